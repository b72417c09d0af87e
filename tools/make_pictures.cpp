// make_pictures OUTDIR: draws Vistrel's built-in pictures and writes them into OUTDIR.
//
// Everything is drawn from code with one explicitly loaded font, so the same build gives the
// same bytes on every run.

#include <png.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/band_layout.h"

namespace {

using namespace vistrel::pictures;

// Paints five pictures in memory with QPainter and saves two as JPEG, one as PNG and two as ICO.
// main picks a Qt platform, loads the font and then hands the result of each picture function
// straight to a writer; the font has to be loaded before any text is drawn, because UiFont asks
// for it only by family name. The card and the overlay share the icon, arrow and label helpers and
// the band's measurements, which is what makes the overlay fit over the card. Errors travel as
// exceptions to main, which prints them and returns 1, leaving the pictures already written in
// place.
constexpr auto kFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr auto kFontFamily = "Noto Sans CJK SC";
// 96 dots per inch over 0.0254 m is 3779.5, rounded up. The images and the PNG's pHYs chunk both
// use it.
constexpr int kDotsPerMeter = 3780;  // 96 dpi

// The card and the overlay laid on it share a width.
constexpr int kCardWidth = 460;
constexpr int kCardHeight = 679;
// The overlay is taller than the card: the card ends 76 rows into the band, while the band runs on
// to row 876 and leaves rows 877 and 878 transparent.
constexpr int kOverlayHeight = 879;

// Equals the sum of kIconsPerRow (16 + 6 + 7 * 16 + 10), so the dialog's 12 x 12 grid shows the
// same icons as the overlay. Change the two together.
constexpr int kIconCount = 144;
constexpr auto kLabel = "图标管理";

const QColor kPanelColour{33, 37, 45};
const QColor kArrowColour{205, 212, 224};

// Antialiased drawing whose changes to the painter last only as long as this object.
class SmoothScope {
 public:
  // save() stores the whole painter state, so pens, brushes, clips and transforms set during the
  // scope are undone too, not just the antialiasing hint. The painter is borrowed and must outlive
  // the scope.
  explicit SmoothScope(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
  }
  ~SmoothScope() { painter_.restore(); }
  // A copy would call restore() a second time for a single save() and pop a state belonging to the
  // caller.
  SmoothScope(const SmoothScope&) = delete;
  SmoothScope& operator=(const SmoothScope&) = delete;

 private:
  QPainter& painter_;
};

// Sizes are in pixels, so text does not scale with the image's resolution. Without hinting and
// subpixel smoothing the glyphs keep their outline shapes and get plain grey edges. If LoadFont
// has not run, Qt may quietly substitute another family.
QFont UiFont(int pixelSize, bool bold = false) {
  QFont font(kFontFamily);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  return font;
}

// QImage leaves new pixels uninitialised, so the fill is needed even where the picture is to start
// out transparent.
QImage BlankImage(int width, int height, QImage::Format format, QColor fill) {
  QImage image(width, height, format);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(fill);
  return image;
}

// An unlit icon keeps its shading but loses its colour, and fades towards the card's grey.
QColor ForState(QColor colour, bool lit) {
  if (lit) {
    return colour;
  }
  // Squeezes brightness into 120..220: black gives 120, a grey of 128 gives 120 + 50 = 170, white
  // gives 220. Alpha passes through unchanged.
  const int grey = 120 + qGray(colour.rgb()) * 100 / 255;
  return {grey, grey, grey, colour.alpha()};
}

// Puts 2 * points corners around the centre, alternating between the outer and inner radius. The
// angle starts at -90 degrees, which is straight up because y grows downwards, and steps by 180 /
// points degrees, so 36 for a five-pointed star.
QPolygonF Star(QPointF centre, double outer, double inner, int points) {
  QPolygonF polygon;
  for (int i = 0; i < points * 2; ++i) {
    const double radius = (i % 2 == 0) ? outer : inner;
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
    polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
  }
  return polygon;
}

// A disc with a bite taken out of it, the bite's centre given relative to the disc's.
QPainterPath Crescent(QPointF centre, double radius, QPointF biteOffset, double biteRadius) {
  // In DrawLevel the disc has radius 7 and the bite radius 6 at offset (4, -3), a distance of 5.
  // Along that line the disc spans -7..7 and the bite -1..11, which leaves a crescent 6 thick at
  // its widest, open to the upper right.
  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  QPainterPath bite;
  bite.addEllipse(centre + biteOffset, biteRadius, biteRadius);
  return disc.subtracted(bite);
}

// The glyph inside an icon's tile, drawn in a unit box (-1..1) around the tile's centre.
QPainterPath Glyph(int shape) {
  QPainterPath path;
  // The winding rule keeps the overlap of the plus's two bars filled; an odd-even fill would leave
  // a hole in its middle.
  path.setFillRule(Qt::WindingFill);
  switch (shape) {
    case 0:  // star
      // The centre sits 0.08 low because a five-pointed star reaches less far down than up: this
      // one spans about -0.92 to 0.89 and so looks centred.
      path.addPolygon(Star({0, 0.08}, 1.0, 0.42, 5));
      break;
    case 1:  // heart
      // Runs from the bottom tip up the left side to the notch at (0, -0.4), then down the right
      // side with mirrored control points.
      path.moveTo(0, 0.9);
      path.cubicTo(-1.3, 0.0, -0.9, -1.1, 0, -0.4);
      path.cubicTo(0.9, -1.1, 1.3, 0.0, 0, 0.9);
      break;
    case 2:  // diamond
      path.addPolygon(QPolygonF{{0, -1}, {0.8, 0}, {0, 1}, {-0.8, 0}});
      break;
    case 3:  // ring
      // The odd-even rule turns the inner ellipse into a hole; under the winding rule the ring
      // would be a solid disc.
      path.setFillRule(Qt::OddEvenFill);
      path.addEllipse(QPointF(0, 0), 0.85, 0.85);
      path.addEllipse(QPointF(0, 0), 0.42, 0.42);
      break;
    case 4:  // play
      path.addPolygon(QPolygonF{{-0.6, -0.85}, {0.85, 0}, {-0.6, 0.85}});
      break;
    case 5:  // plus
      path.addRect(-0.28, -0.85, 0.56, 1.7);
      path.addRect(-0.85, -0.28, 1.7, 0.56);
      break;
    case 6:  // bolt
      path.addPolygon(QPolygonF{{0.2, -1},
                                {-0.65, 0.15},
                                {-0.05, 0.15},
                                {-0.25, 1},
                                {0.65, -0.2},
                                {0.05, -0.2},
                                {0.35, -1}});
      break;
    default:  // crescent
      // The assignment replaces the whole path, including the fill rule set above. Shape 7 and any
      // value outside 0..6 end up here.
      path = Crescent(QPointF(0, 0), 0.85, QPointF(0.42, -0.3), 0.7);
      break;
  }
  return path;
}

// One service icon: a rounded tile in its own hue carrying a white glyph. Shape and hue both
// follow from the index (8 shapes x 18 hues), so no two of the 144 icons look alike.
void DrawServiceIcon(QPainter& painter, QRectF tile, int index, bool lit) {
  const int shape = index % 8;
  // For indexes 0..143 index / 8 runs over 0..17, so each shape meets each of the 18 hues once;
  // index 144 would repeat icon 0. The factor 7 sets neighbouring shapes 140 degrees apart. Index
  // 12 has shape 4 and (1 + 28) % 18 = 11, giving hue 220.
  const int hue = (index / 8 + shape * 7) % 18 * 20;
  const QColor top = QColor::fromHsv(hue, 150, 255);
  const QColor bottom = QColor::fromHsv(hue, 235, 205);

  // The translate and scale below must not reach the caller, which goes on to place the next icon
  // in image coordinates.
  const SmoothScope smooth(painter);
  QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
  fill.setColorAt(0, ForState(top, lit));
  fill.setColorAt(1, ForState(bottom, lit));
  const double radius = tile.width() * 0.24;
  painter.setPen(QPen(ForState(QColor::fromHsv(hue, 240, 150), lit), 0.8));
  painter.setBrush(fill);
  // The inset of 0.4 is half the pen's width of 0.8, so the outline stays inside the tile.
  painter.drawRoundedRect(tile.adjusted(0.4, 0.4, -0.4, -0.4), radius, radius);

  painter.translate(tile.center());
  // The glyph's unit box becomes 60 percent of the tile, 10.8 by 11.4 pixels for an 18 x 19 one.
  // The pen is switched off next, since its width would be scaled as well.
  painter.scale(tile.width() * 0.3, tile.height() * 0.3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(lit ? QColor(255, 255, 255) : QColor(246, 246, 246));
  painter.drawPath(Glyph(shape));
}

// The pair of paging marks at the end of an icon row: a left-pointing and a right-pointing
// triangle side by side inside `box`.
void DrawArrowPair(QPainter& painter, QRect box, QColor colour) {
  // For kArrowBox the left triangle spans x 375..380.5 and the right one 382.5..388, leaving a gap
  // of 2 pixels. Both are 10 pixels high, centred on the row.
  const double middle = box.top() + box.height() / 2.0;
  const double left = box.left() + 1.0;
  const double right = box.left() + box.width() - 1.0;
  const SmoothScope smooth(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(
      QPolygonF{{left, middle}, {left + 5.5, middle - 5}, {left + 5.5, middle + 5}});
  painter.drawPolygon(
      QPolygonF{{right, middle}, {right - 5.5, middle - 5}, {right - 5.5, middle + 5}});
}

// An 18 x 19 tile in a 22 x 25 cell leaves 2 pixels at each side and 3 above and below. Column 15
// ends at x = 370, just short of the arrows at 374, so a row has room for at most 16 icons.
QRectF IconTile(int rowTop, int column) {
  const double left = kGridLeft + column * kCellWidth + 2;
  const double top = rowTop + 3;
  return {left, top, 18, 19};
}

// Rows of the band's icon grid, `rows` holding each row's icon count, with their arrow pairs,
// starting at `top`.
void DrawIconRows(QPainter& painter, std::span<const int> rows, bool lit, QColor arrowColour,
                  int top) {
  // The index runs on from row to row instead of restarting, so row 1 starts at icon 16 and row 2
  // at icon 22. That is why the first rows look alike on the card and the overlay, apart from
  // being lit.
  int index = 0;
  int rowTop = top;
  for (const int icons : rows) {
    for (int column = 0; column < icons; ++column) {
      DrawServiceIcon(painter, IconTile(rowTop, column), index++, lit);
    }
    DrawArrowPair(painter, kArrowBox.translated(0, rowTop), arrowColour);
    rowTop += kCellHeight;
  }
}

void DrawLabel(QPainter& painter, QRect box, QColor colour) {
  painter.save();
  // The text is centred in a slightly larger rectangle than the box, so the layout has some room,
  // while the clip keeps stray pixels inside the box itself. The save and restore around it take
  // the clip off again.
  painter.setClipRect(box);
  painter.setFont(UiFont(11));
  painter.setPen(colour);
  painter.drawText(box.adjusted(-2, -3, 2, 3), Qt::AlignCenter, QString::fromUtf8(kLabel));
  painter.restore();
}

QImage DrawOverlay() {
  QImage image = BlankImage(kCardWidth, kOverlayHeight, QImage::Format_ARGB32, Qt::transparent);
  QPainter painter(&image);
  // kBandBottom is inclusive, hence the + 1: the band is 876 - 603 + 1 = 274 rows high.
  const QRect band(0, kBandTop, kCardWidth, kBandBottom - kBandTop + 1);
  QLinearGradient frame(band.topLeft(), band.bottomLeft());
  frame.setColorAt(0, QColor(96, 104, 118));
  frame.setColorAt(1, QColor(70, 76, 88));
  painter.fillRect(band, frame);
  painter.fillRect(QRect(0, kBandTop, kCardWidth, 1), QColor(128, 136, 150));
  // Drawn after the light top line, so the two corner pixels come out dark.
  for (const int x : {0, kCardWidth - 1}) {
    painter.fillRect(QRect(x, kBandTop, 1, band.height()), QColor(18, 20, 24));
  }
  // A sunken groove around the panel.
  painter.fillRect(kPanel.adjusted(-1, -1, 1, 1), QColor(22, 25, 30));
  // Each fill covers part of the one before, so the order matters. This light rectangle reaches
  // one pixel past the panel to the right and below; once the panel is painted, a dark line
  // remains at the left and top and a light one at the right and bottom.
  painter.fillRect(kPanel.adjusted(0, 0, 1, 1), QColor(120, 128, 142));
  painter.fillRect(kPanel, kPanelColour);

  DrawIconRows(painter, kIconsPerRow, true, kArrowColour, kGridTop);
  DrawLabel(painter, kLabelBox, QColor(226, 230, 238));
  return image;
}

void DrawAvatar(QPainter& painter, QPointF centre, double radius) {
  const SmoothScope smooth(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255));
  painter.drawEllipse(centre, radius + 4, radius + 4);

  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  // The clip trims the square gradient fill and the lower ellipse to the disc. With a radius of 52
  // that ellipse reaches about 71 below the centre and would otherwise spill over the white ring.
  painter.setClipPath(disc);
  QLinearGradient sky(centre - QPointF(0, radius), centre + QPointF(0, radius));
  sky.setColorAt(0, QColor(255, 214, 160));
  sky.setColorAt(1, QColor(244, 140, 110));
  painter.fillRect(disc.boundingRect(), sky);
  painter.setBrush(QColor(255, 244, 230));
  painter.drawEllipse(centre + QPointF(0, -radius * 0.18), radius * 0.34, radius * 0.36);
  painter.drawEllipse(centre + QPointF(0, radius * 0.82), radius * 0.7, radius * 0.55);
}

// Level marks: crowns, suns, moons and stars, as the usual ladder of badges.
void DrawLevel(QPainter& painter, QPointF at) {
  const SmoothScope smooth(painter);
  painter.setPen(Qt::NoPen);
  // x moves along as the marks are drawn. The point passed in is the crown's left edge at
  // mid-height, while the later marks are placed by their centres: starting from 200 these are
  // 228, 250, 269 and 288.
  double x = at.x();
  const double y = at.y();
  painter.setBrush(QColor(246, 178, 40));
  painter.drawPolygon(QPolygonF{{x, y + 6},
                                {x + 2, y - 5},
                                {x + 5.5, y + 1},
                                {x + 8, y - 7},
                                {x + 10.5, y + 1},
                                {x + 14, y - 5},
                                {x + 16, y + 6}});
  x += 28;
  painter.drawEllipse(QPointF(x, y), 5.5, 5.5);
  for (int ray = 0; ray < 8; ++ray) {
    const double angle = ray * std::numbers::pi / 4;
    // The ray dots cover 6.7 to 9.3 from the centre, leaving a gap of 1.2 around the disc of
    // radius 5.5. The crown's brush is still in use here.
    painter.drawEllipse(QPointF(x + 8 * std::cos(angle), y + 8 * std::sin(angle)), 1.3, 1.3);
  }
  x += 22;
  painter.setBrush(QColor(250, 200, 60));
  painter.drawPath(Crescent(QPointF(x, y), 7, QPointF(4, -3), 6));
  for (int i = 0; i < 2; ++i) {
    x += 19;
    painter.drawPolygon(Star({x, y + 0.5}, 7.5, 3.2, 5));
  }
}

QImage DrawCard() {
  QImage image = BlankImage(kCardWidth, kCardHeight, QImage::Format_RGB32, QColor(247, 248, 250));
  QPainter painter(&image);
  // Stays on for the whole card. The rectangles filled below lie on whole pixels, so their edges
  // remain sharp.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  const QRect banner(0, 0, kCardWidth, 190);
  QLinearGradient sky(banner.topLeft(), banner.bottomRight());
  sky.setColorAt(0, QColor(72, 142, 236));
  sky.setColorAt(1, QColor(128, 98, 220));
  painter.fillRect(banner, sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 34));
  for (const auto& [x, y, r] : std::array<std::array<double, 3>, 4>{
           {{390, 40, 70}, {60, 150, 45}, {300, 170, 30}, {180, 20, 22}}}) {
    painter.drawEllipse(QPointF(x, y), r, r);
  }
  painter.setPen(QColor(255, 255, 255));
  painter.setFont(UiFont(15, true));
  painter.drawText(QRect(16, 12, 200, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("个人资料"));
  painter.setBrush(QColor(255, 255, 255));
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    painter.drawEllipse(QPointF(420 + i * 8, 24), 2, 2);
  }

  // Centred on the banner's lower edge, so half of it overlaps the banner. With its white ring it
  // ends at 190 + 56 = 246, just above the name's box at 250.
  DrawAvatar(painter, QPointF(kCardWidth / 2.0, 190), 52);

  painter.setPen(QColor(34, 36, 40));
  painter.setFont(UiFont(24, true));
  painter.drawText(QRect(0, 250, kCardWidth, 36), Qt::AlignCenter, QString::fromUtf8("林清风"));
  painter.setPen(QColor(128, 132, 140));
  painter.setFont(UiFont(13));
  painter.drawText(QRect(0, 286, kCardWidth, 20), Qt::AlignCenter,
                   QString::fromUtf8("账号 2846193705  ·  在线"));
  painter.setPen(QColor(120, 124, 132));
  painter.drawText(QRect(138, 312, 50, 24), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8("等级"));
  DrawLevel(painter, QPointF(200, 324));

  const std::array<std::array<const char*, 2>, 6> lines{{
      {"个性签名", "今天也要好好生活，慢慢来。"},
      {"地区", "浙江 · 杭州"},
      {"性别", "男  ·  26岁"},
      {"生日", "5月18日  金牛座"},
      {"职业", "软件工程师"},
      {"学校", "浙江大学"},
  }};
  const auto drawRule = [&painter](int y) {
    painter.fillRect(QRect(20, y, kCardWidth - 40, 1), QColor(230, 232, 236));
  };
  // Each line takes 36 pixels, 1 for the rule and 35 for the text. Six lines bring the closing
  // rule to 350 + 216 = 566, above the heading at 576; a seventh would run into that heading.
  int y = 350;
  for (const auto& [label, value] : lines) {
    drawRule(y);
    painter.setPen(QColor(140, 144, 152));
    painter.setFont(UiFont(14));
    painter.drawText(QRect(24, y + 1, 90, 35), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(label));
    painter.setPen(QColor(40, 42, 48));
    painter.setFont(UiFont(15));
    painter.drawText(QRect(116, y + 1, kCardWidth - 140, 35), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(value));
    y += 36;
  }
  drawRule(y);

  painter.setPen(QColor(150, 152, 158));
  painter.setFont(UiFont(12));
  painter.drawText(QRect(24, 576, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("已开通服务"));

  // The card's own icon panel: the first rows of the same icons, all unlit. The overlay's lit
  // band covers exactly this strip.
  const QRect strip(0, kBandTop, kCardWidth, kCardHeight - kBandTop);
  painter.fillRect(strip, QColor(234, 235, 238));
  painter.fillRect(QRect(0, kBandTop, kCardWidth, 1), QColor(214, 216, 220));
  // The strip is 679 - 603 = 76 rows high, which is the top line plus three icon rows of 25. These
  // hold 16 + 6 + 16 = 38 icons, numbers 0 to 37.
  DrawIconRows(painter, std::span(kIconsPerRow).first(3), false, QColor(176, 178, 182),
               kBandTop + 1);
  // The column comes from the overlay's label, but the height is the card's own: rows 635..646 lie
  // in the middle of the second icon row, to the right of its arrows.
  DrawLabel(painter, QRect(kLabelBox.left(), kBandTop + 32, kLabelBox.width(), kLabelBox.height()),
            QColor(150, 152, 156));
  return image;
}

// Changes the painter's pen, brush and font without restoring them, so callers must set their own
// afterwards. Boxes at half-pixel positions, such as 196.5, let the one-pixel border fall on whole
// pixels when antialiasing is on.
void DrawButton(QPainter& painter, QRectF box, QColor border, QColor fill, QColor ink,
                const char* caption) {
  painter.setPen(border);
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 4, 4);
  painter.setFont(UiFont(13));
  painter.setPen(ink);
  painter.drawText(box, Qt::AlignCenter, QString::fromUtf8(caption));
}

QImage DrawDialog() {
  constexpr int kWidth = 372;
  constexpr int kHeight = 435;
  QImage image = BlankImage(kWidth, kHeight, QImage::Format_RGB32, QColor(244, 245, 247));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);

  const QRect title(0, 0, kWidth, 34);
  QLinearGradient bar(title.topLeft(), title.bottomLeft());
  bar.setColorAt(0, QColor(74, 138, 222));
  bar.setColorAt(1, QColor(56, 114, 200));
  painter.fillRect(title, bar);
  DrawServiceIcon(painter, QRectF(9, 8, 18, 18), 0, true);
  painter.setPen(QColor(255, 255, 255));
  painter.setFont(UiFont(14, true));
  painter.drawText(QRect(34, 0, 220, 34), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("服务图标管理"));
  {
    // The block ends the scope right after the cross, so its thick round pen and antialiasing do
    // not carry over to the rest of the dialog.
    const SmoothScope smooth(painter);
    painter.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(346, 12), QPointF(356, 22));
    painter.drawLine(QPointF(356, 12), QPointF(346, 22));
  }

  painter.setPen(QColor(110, 114, 122));
  painter.setFont(UiFont(12));
  painter.drawText(QRect(16, 40, kWidth - 32, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("点击图标可点亮或熄灭，拖动可调整顺序。"));

  const QRect grid(14, 66, 344, 296);
  painter.fillRect(grid, QColor(200, 204, 212));
  painter.fillRect(grid.adjusted(1, 1, -1, -1), QColor(255, 255, 255));
  for (int index = 0; index < kIconCount; ++index) {
    const int row = index / 12;
    const int column = index % 12;
    // Tiles of 20 pixels are spaced 28 across and 24 down. The last column ends at x = 350 and the
    // last row at y = 356, which leaves the same margins of 8 and 6 as at the left and top.
    DrawServiceIcon(painter,
                    QRectF(grid.left() + 8 + column * 28, grid.top() + 6 + row * 24, 20, 20), index,
                    true);
  }

  painter.setPen(QColor(110, 114, 122));
  // The font is still the 12-pixel one set for the hint above, since DrawServiceIcon restores the
  // painter. The counts are plain text and do not follow kIconCount.
  painter.drawText(QRect(16, 368, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("已点亮 144 / 144"));

  painter.setRenderHint(QPainter::Antialiasing);
  DrawButton(painter, QRectF(196.5, 395.5, 76, 27), QColor(46, 104, 190), QColor(64, 128, 216),
             QColor(255, 255, 255), "确定");
  DrawButton(painter, QRectF(282.5, 395.5, 76, 27), QColor(180, 184, 192), QColor(255, 255, 255),
             QColor(50, 52, 58), "取消");

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(120, 126, 138));
  painter.setBrush(Qt::NoBrush);
  // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height, so
  // the - 1 keeps the right and bottom lines inside the image.
  painter.drawRect(QRect(0, 0, kWidth - 1, kHeight - 1));
  return image;
}

// A "V" built from two strokes meeting at the bottom, in a box of the given size.
QPainterPath VMark(QRectF box, double stroke) {
  // Traces the outline of both strokes in one closed path. For a 48 x 44 box with stroke 13 the
  // inner notch lies 14.3 above the bottom, and the flat foot is 14.3 wide.
  QPainterPath path;
  path.moveTo(box.left(), box.top());
  path.lineTo(box.left() + stroke, box.top());
  path.lineTo(box.center().x(), box.bottom() - stroke * 1.1);
  path.lineTo(box.right() - stroke, box.top());
  path.lineTo(box.right(), box.top());
  path.lineTo(box.center().x() + stroke * 0.55, box.bottom());
  path.lineTo(box.center().x() - stroke * 0.55, box.bottom());
  path.closeSubpath();
  return path;
}

// The window icon: an opaque tile inside a half-transparent rim; alpha takes only 0, 150, 255.
QImage DrawWindowIcon() {
  constexpr int kSize = 92;
  QImage image = BlankImage(kSize, kSize, QImage::Format_ARGB32, Qt::transparent);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  // Edges without antialiasing keep the alpha to the three levels.
  painter.setBrush(QColor(40, 170, 180, 150));
  painter.drawRoundedRect(QRect(0, 0, kSize, kSize), 24, 24);
  QLinearGradient tile(0, 6, 0, 86);
  tile.setColorAt(0, QColor(52, 206, 196));
  tile.setColorAt(1, QColor(28, 118, 196));
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setBrush(tile);
  painter.drawRoundedRect(QRect(6, 6, 80, 80), 18, 18);
  // Source mode made the tile replace the rim's pixels, alpha included. Normal blending has to be
  // back before the shadow below, whose alpha of 70 would otherwise be written into the opaque
  // tile.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

  // Smooth edges are harmless from here on: both V marks lie within the tile, and blending over
  // opaque pixels leaves them opaque, so no new alpha level appears.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 40, 80, 70));
  painter.drawPath(VMark(QRectF(23, 26, 48, 44), 13));
  painter.setBrush(QColor(255, 255, 255));
  painter.drawPath(VMark(QRectF(22, 23, 48, 44), 13));
  return image;
}

// The executable's icon: a round badge with soft edges and a shadow, carrying an italic "V".
QImage DrawExeIcon() {
  constexpr int kSize = 32;
  QImage image = BlankImage(kSize, kSize, QImage::Format_ARGB32, Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QRadialGradient shadow(QPointF(16.5, 17.5), 15.5);
  // The colour before the first stop is constant, so the shadow is even out to 0.75 * 15.5, about
  // 11.6 pixels, and then fades to nothing. Its centre lies 1 right of and 2 below the badge's, so
  // it shows mostly at the lower right.
  shadow.setColorAt(0.75, QColor(0, 0, 0, 110));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  painter.setBrush(shadow);
  painter.drawEllipse(QPointF(16.5, 17.5), 15.5, 15.5);

  QLinearGradient badge(4, 3, 26, 28);
  badge.setColorAt(0, QColor(255, 170, 72));
  badge.setColorAt(1, QColor(226, 64, 72));
  painter.setBrush(badge);
  painter.drawEllipse(QPointF(15.5, 15.5), 13, 13);
  painter.setBrush(QColor(255, 255, 255, 60));
  painter.drawEllipse(QPointF(15.5, 10), 9, 5.5);

  painter.translate(15.5, 16);
  // The shear acts around the V's own centre because the translate comes first. It moves the top,
  // at y = -7.5, right by 1.65 and the bottom left by as much, which makes the V lean to the
  // right.
  painter.shear(-0.22, 0);
  painter.setBrush(QColor(255, 255, 255));
  painter.drawPath(VMark(QRectF(-8, -7.5, 16, 15), 4.4));
  return image;
}

std::string CannotWrite(const QString& path) { return "cannot write " + path.toStdString(); }

void WriteJpeg(const QImage& image, const QString& path) {
  QImageWriter writer(path, "jpg");
  writer.setQuality(92);
  // The format is given by name, so the path's suffix plays no part in choosing it. A Qt build
  // without JPEG support also ends up in this error branch.
  if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
    throw std::runtime_error(CannotWrite(path) + ": " + writer.errorString().toStdString());
  }
}

// Low byte first whatever the machine's own order, as icon files need: 0x1234 becomes 34 12. Bits
// above the lowest 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// An existing file is replaced. A write that takes fewer bytes than given counts as a failure,
// just like a file that cannot be opened.
void WriteBytes(std::span<const std::uint8_t> bytes, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size())) {
    throw std::runtime_error(CannotWrite(path));
  }
}

// One 32-bit image in an icon file: colour bitmap bottom-up, then the 1-bit mask (set where the
// image is fully transparent) for readers that ignore alpha.
void WriteIco(const QImage& source, const QString& path) {
  // The 6-byte directory and its single 16-byte entry. This is also the offset at which the image
  // data starts.
  constexpr std::uint32_t kHeaderBytes = 6 + 16;
  constexpr std::uint32_t kBitmapHeaderBytes = 40;
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  // Mask rows hold one bit per pixel, padded to whole 32-bit words: a width of 92 needs 12 bytes
  // and a width of 32 needs 4. The 92-pixel icon comes to 40 + 33856 + 1104 = 35000 image bytes.
  const std::uint32_t maskStride = (width + 31) / 32 * 4;
  const std::uint32_t colourBytes = width * height * 4;
  const std::uint32_t maskBytes = maskStride * height;
  const std::uint32_t imageBytes = kBitmapHeaderBytes + colourBytes + maskBytes;

  std::vector<std::uint8_t> out;
  out.reserve(kHeaderBytes + imageBytes);
  Put16(out, 0);  // ICONDIR
  Put16(out, 1);
  Put16(out, 1);
  // Width and height get one byte each in the entry, so this works for sides up to 255, and for
  // 256, which the format stores as 0. The icons made here have sides of 92 and 32.
  out.push_back(static_cast<std::uint8_t>(width));  // ICONDIRENTRY
  out.push_back(static_cast<std::uint8_t>(height));
  out.push_back(0);
  out.push_back(0);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, imageBytes);
  Put32(out, kHeaderBytes);
  Put32(out, kBitmapHeaderBytes);  // BITMAPINFOHEADER
  Put32(out, width);
  // The bitmap header counts the colour rows and the mask rows together, so a 92-pixel icon states
  // 184.
  Put32(out, height * 2);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, colourBytes + maskBytes);
  for (int i = 0; i < 4; ++i) {  // resolution and palette sizes, all unused
    Put32(out, 0);
  }

  std::vector<std::uint8_t> mask(maskBytes, 0);
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Counts rows from the bottom of the picture, so the mask is stored in the same bottom-up
    // order as the colours written in this loop.
    const auto row = static_cast<std::uint32_t>(image.height() - 1 - y);
    for (std::uint32_t x = 0; x < width; ++x) {
      // A fully transparent pixel loses any colour it still carried. Readers that use the mask
      // combine the colour with the background by XOR, so only zero leaves the background
      // unchanged there.
      const QRgb pixel = qAlpha(line[x]) == 0 ? 0 : line[x];
      Put32(out, pixel);  // little-endian ARGB is B, G, R, A
      if (qAlpha(pixel) == 0) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in the row's second
        // byte.
        mask[row * maskStride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  out.insert(out.end(), mask.begin(), mask.end());
  WriteBytes(out, path);
}

// Owns libpng's write and info structures and frees both together. The pointers it hands out stay
// valid only while the object lives.
class PngWriter {
 public:
  PngWriter()
      : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
        info_(png_ == nullptr ? nullptr : png_create_info_struct(png_)) {
    // info_ is null if either structure could not be created. The destructor does not run when a
    // constructor throws, so whatever was created is freed here.
    if (info_ == nullptr) {
      png_destroy_write_struct(&png_, &info_);
      throw std::runtime_error("libpng: out of memory");
    }
  }
  ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  // Must stay declared before info_, because members are initialised in declaration order and
  // info_ is created from png_.
  png_structp png_;
  png_infop info_;
};

void CloseFile(std::FILE* file) { std::fclose(file); }

// RGBA PNG with exactly IHDR, pHYs, cHRM, one IDAT and IEND. libpng would put cHRM before pHYs,
// so cHRM goes out as a raw chunk after the known ones.
void WritePng(const QImage& source, const QString& path) {
  // This format stores the bytes as R, G, B, A on any machine, with colours not multiplied by
  // alpha, which is how PNG rows are laid out.
  const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
  const std::unique_ptr<std::FILE, decltype(&CloseFile)> file(
      std::fopen(QFile::encodeName(path).constData(), "wb"), &CloseFile);
  if (file == nullptr) {
    throw std::runtime_error(CannotWrite(path));
  }

  const PngWriter writer;
  png_structp png = writer.png();
  png_infop info = writer.info();
  // libpng reports errors by longjmp; everything with a destructor already exists here.
  if (setjmp(png_jmpbuf(png)) != 0) {
    // Leaves by an ordinary exception, so the file is closed and libpng's structures are freed.
    // The partly written file stays on disk.
    throw std::runtime_error("libpng failed on " + path.toStdString());
  }
  png_init_io(png, file.get());
  const auto width = static_cast<png_uint_32>(image.width());
  const auto height = static_cast<png_uint_32>(image.height());
  // One IDAT: the compressor's buffer holds the whole deflated image.
  png_set_compression_buffer_size(png, (width * 4 + 1) * height + 4096);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, kDotsPerMeter, kDotsPerMeter, PNG_RESOLUTION_METER);

  // sRGB primaries and white point, in units of 1/100000.
  std::array<std::uint8_t, 32> chrm{};
  const std::array<std::uint32_t, 8> points{31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t b = 0; b < 4; ++b) {
      // PNG numbers are big-endian: 31270 becomes 00 00 7A 26. The white point comes first, then
      // red, green and blue, each as x and y.
      chrm[i * 4 + b] = static_cast<std::uint8_t>(points[i] >> (24 - 8 * b));
    }
  }
  // libpng reads chunk names as 5 bytes each, the terminating zero included.
  constexpr std::array<png_byte, 5> kChrmName{'c', 'H', 'R', 'M', '\0'};
  // The capital M marks cHRM as not safe to copy, and libpng leaves out such a raw chunk unless
  // told to keep it.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, kChrmName.data(), 1);
  png_unknown_chunk chunk{};
  std::ranges::copy(kChrmName, std::begin(chunk.name));
  chunk.data = chrm.data();
  chunk.size = chrm.size();
  // This position makes png_write_info send the chunk after pHYs and before the image data,
  // although an RGBA picture has no palette.
  chunk.location = PNG_HAVE_PLTE;
  png_set_unknown_chunks(png, info, &chunk, 1);

  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    png_write_row(png, image.constScanLine(y));
  }
  // With no info structure passed, only IEND follows the image data.
  png_write_end(png, nullptr);
}

// Needs the QGuiApplication to exist. The file check comes first so that a missing font gets a
// message saying what to install.
void LoadFont() {
  const std::string fontFile = std::string("font file ") + kFontFile;
  if (!QFile::exists(kFontFile)) {
    throw std::runtime_error(fontFile + " is missing; install Debian's fonts-noto-cjk");
  }
  const int id = QFontDatabase::addApplicationFont(kFontFile);
  // A font collection can hold several families. Checking for the expected one makes a mismatch
  // stop the run here instead of letting Qt draw with a substitute.
  if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(kFontFamily)) {
    throw std::runtime_error(fontFile + " does not hold " + kFontFamily);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing here needs a screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const QGuiApplication app(argc, argv);
  // Checked after the application object is built, because Qt removes its own options from argc
  // and argv; only this tool's arguments are left to count.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures OUTDIR\n");
    return 2;
  }
  try {
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The folder is never created here, so a mistyped path ends in an error before anything is
    // drawn.
    if (!out.exists()) {
      throw std::runtime_error(std::string("no such folder: ") + argv[1]);
    }
    LoadFont();
    WriteJpeg(DrawCard(), out.filePath("card.jpg"));
    WritePng(DrawOverlay(), out.filePath("overlay.png"));
    WriteJpeg(DrawDialog(), out.filePath("dialog.jpg"));
    WriteIco(DrawWindowIcon(), out.filePath("window.ico"));
    WriteIco(DrawExeIcon(), out.filePath("vistrel.ico"));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_pictures: %s\n", error.what());
    return 1;
  }
  return 0;
}
