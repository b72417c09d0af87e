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
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr auto kFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr auto kFontFamily = "Noto Sans CJK SC";
constexpr int kDotsPerMeter = 3780;  // 96 dpi

// The icon band: where the overlay's panel and its grid of lit icons sit.
constexpr int kWidth = 460;
constexpr int kBandTop = 603;
constexpr int kBandBottom = 876;  // inclusive
constexpr QRect kPanel{16, 613, 432, 256};
constexpr int kGridLeft = 20;
constexpr int kGridTop = 616;
constexpr int kCellWidth = 22;
constexpr int kCellHeight = 25;
constexpr std::array kIconsPerRow{16, 6, 16, 16, 16, 16, 16, 16, 16, 10};
constexpr int kIconCount = 144;
constexpr QRect kArrowBox{374, 0, 15, kCellHeight};  // x range 374..388, y relative to a row
constexpr QRect kLabelBox{394, 733, 46, 12};
constexpr auto kLabel = "图标管理";

const QColor kPanelColour{33, 37, 45};
const QColor kArrowColour{205, 212, 224};

QFont uiFont(int pixelSize, bool bold = false) {
  QFont font(kFontFamily);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  return font;
}

QImage blankImage(int width, int height, QImage::Format format, QColor fill) {
  QImage image(width, height, format);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(fill);
  return image;
}

// An unlit icon keeps its shading but loses its colour, and fades towards the card's grey.
QColor forState(QColor colour, bool lit) {
  if (lit) return colour;
  const int grey = 120 + qGray(colour.rgb()) * 100 / 255;
  return QColor(grey, grey, grey, colour.alpha());
}

QPolygonF star(QPointF centre, double outer, double inner, int points) {
  QPolygonF polygon;
  for (int i = 0; i < points * 2; ++i) {
    const double radius = (i % 2 == 0) ? outer : inner;
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
    polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
  }
  return polygon;
}

// The glyph inside an icon's tile, drawn in a unit box (-1..1) around the tile's centre.
QPainterPath glyph(int shape) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  switch (shape) {
    case 0:
      path.addPolygon(star({0, 0.08}, 1.0, 0.42, 5));
      break;
    case 1:  // heart
      path.moveTo(0, 0.9);
      path.cubicTo(-1.3, 0.0, -0.9, -1.1, 0, -0.4);
      path.cubicTo(0.9, -1.1, 1.3, 0.0, 0, 0.9);
      break;
    case 2:
      path.addPolygon(QPolygonF{{0, -1}, {0.8, 0}, {0, 1}, {-0.8, 0}});
      break;
    case 3:  // ring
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
    default: {  // crescent
      QPainterPath disc;
      disc.addEllipse(QPointF(0, 0), 0.85, 0.85);
      QPainterPath bite;
      bite.addEllipse(QPointF(0.42, -0.3), 0.7, 0.7);
      path = disc.subtracted(bite);
      break;
    }
  }
  return path;
}

// One service icon: a rounded tile in its own hue carrying a white glyph. Shape and hue both
// follow from the index (8 shapes x 18 hues), so no two of the 144 icons look alike.
void drawServiceIcon(QPainter& painter, QRectF tile, int index, bool lit) {
  const int shape = index % 8;
  const int hue = (index / 8 + shape * 7) % 18 * 20;
  const QColor top = QColor::fromHsv(hue, 150, 255);
  const QColor bottom = QColor::fromHsv(hue, 235, 205);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
  fill.setColorAt(0, forState(top, lit));
  fill.setColorAt(1, forState(bottom, lit));
  const double radius = tile.width() * 0.24;
  painter.setPen(QPen(forState(QColor::fromHsv(hue, 240, 150), lit), 0.8));
  painter.setBrush(fill);
  painter.drawRoundedRect(tile.adjusted(0.4, 0.4, -0.4, -0.4), radius, radius);

  painter.translate(tile.center());
  painter.scale(tile.width() * 0.3, tile.height() * 0.3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(lit ? QColor(255, 255, 255) : QColor(246, 246, 246));
  painter.drawPath(glyph(shape));
  painter.restore();
}

// The pair of paging marks at the end of an icon row: a left-pointing and a right-pointing
// triangle side by side inside `box`.
void drawArrowPair(QPainter& painter, QRect box, QColor colour) {
  const double middle = box.top() + box.height() / 2.0;
  const double left = box.left() + 1.0;
  const double right = box.left() + box.width() - 1.0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(
      QPolygonF{{left, middle}, {left + 5.5, middle - 5}, {left + 5.5, middle + 5}});
  painter.drawPolygon(
      QPolygonF{{right, middle}, {right - 5.5, middle - 5}, {right - 5.5, middle + 5}});
  painter.restore();
}

QRectF iconTile(int row, int column, int top) {
  return QRectF(kGridLeft + column * kCellWidth + 2, top + row * kCellHeight + 3, 18, 19);
}

// The first `rows` rows of the band's icon grid, with their arrow pairs, starting at `top`.
void drawIconRows(QPainter& painter, int rows, bool lit, QColor arrowColour, int top) {
  int index = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kIconsPerRow[static_cast<std::size_t>(row)]; ++column) {
      drawServiceIcon(painter, iconTile(row, column, top), index++, lit);
    }
    drawArrowPair(painter, kArrowBox.translated(0, top + row * kCellHeight), arrowColour);
  }
}

void drawLabel(QPainter& painter, QRect box, QColor colour) {
  painter.save();
  painter.setClipRect(box);
  painter.setFont(uiFont(11));
  painter.setPen(colour);
  painter.drawText(box.adjusted(-2, -3, 2, 3), Qt::AlignCenter, QString::fromUtf8(kLabel));
  painter.restore();
}

QImage drawOverlay() {
  QImage image = blankImage(kWidth, 879, QImage::Format_ARGB32, Qt::transparent);
  QPainter painter(&image);
  const QRect band(0, kBandTop, kWidth, kBandBottom - kBandTop + 1);
  QLinearGradient frame(band.topLeft(), band.bottomLeft());
  frame.setColorAt(0, QColor(96, 104, 118));
  frame.setColorAt(1, QColor(70, 76, 88));
  painter.fillRect(band, frame);
  painter.fillRect(QRect(0, kBandTop, kWidth, 1), QColor(128, 136, 150));
  painter.fillRect(QRect(0, kBandTop, 1, band.height()), QColor(18, 20, 24));
  painter.fillRect(QRect(kWidth - 1, kBandTop, 1, band.height()), QColor(18, 20, 24));
  // A sunken groove around the panel.
  painter.fillRect(kPanel.adjusted(-1, -1, 1, 1), QColor(22, 25, 30));
  painter.fillRect(kPanel.adjusted(0, 0, 1, 1), QColor(120, 128, 142));
  painter.fillRect(kPanel, kPanelColour);

  drawIconRows(painter, static_cast<int>(kIconsPerRow.size()), true, kArrowColour, kGridTop);
  drawLabel(painter, kLabelBox, QColor(226, 230, 238));
  return image;
}

void drawAvatar(QPainter& painter, QPointF centre, double radius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255));
  painter.drawEllipse(centre, radius + 4, radius + 4);

  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  painter.setClipPath(disc);
  QLinearGradient sky(centre - QPointF(0, radius), centre + QPointF(0, radius));
  sky.setColorAt(0, QColor(255, 214, 160));
  sky.setColorAt(1, QColor(244, 140, 110));
  painter.fillRect(disc.boundingRect(), sky);
  painter.setBrush(QColor(255, 244, 230));
  painter.drawEllipse(centre + QPointF(0, -radius * 0.18), radius * 0.34, radius * 0.36);
  painter.drawEllipse(centre + QPointF(0, radius * 0.82), radius * 0.7, radius * 0.55);
  painter.restore();
}

// Level marks: crowns, suns, moons and stars, as the usual ladder of badges.
void drawLevel(QPainter& painter, QPointF at) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QColor gold(246, 178, 40);
  double x = at.x();
  const double y = at.y();
  painter.setBrush(gold);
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
    painter.drawEllipse(QPointF(x + 8 * std::cos(angle), y + 8 * std::sin(angle)), 1.3, 1.3);
  }
  x += 22;
  QPainterPath moon;
  moon.addEllipse(QPointF(x, y), 7, 7);
  QPainterPath bite;
  bite.addEllipse(QPointF(x + 4, y - 3), 6, 6);
  painter.setBrush(QColor(250, 200, 60));
  painter.drawPath(moon.subtracted(bite));
  for (int i = 0; i < 2; ++i) {
    x += 19;
    painter.drawPolygon(star({x, y + 0.5}, 7.5, 3.2, 5));
  }
  painter.restore();
}

QImage drawCard() {
  QImage image = blankImage(kWidth, 679, QImage::Format_RGB32, QColor(247, 248, 250));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  // Banner with a few soft bubbles.
  const QRect banner(0, 0, kWidth, 190);
  QLinearGradient sky(banner.topLeft(), banner.bottomRight());
  sky.setColorAt(0, QColor(72, 142, 236));
  sky.setColorAt(1, QColor(128, 98, 220));
  painter.fillRect(banner, sky);
  painter.setPen(Qt::NoPen);
  for (const auto& [x, y, r] : std::array<std::array<double, 3>, 4>{
           {{390, 40, 70}, {60, 150, 45}, {300, 170, 30}, {180, 20, 22}}}) {
    painter.setBrush(QColor(255, 255, 255, 34));
    painter.drawEllipse(QPointF(x, y), r, r);
  }
  painter.setPen(QColor(255, 255, 255));
  painter.setFont(uiFont(15, true));
  painter.drawText(QRect(16, 12, 200, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("个人资料"));
  painter.setBrush(QColor(255, 255, 255));
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) painter.drawEllipse(QPointF(420 + i * 8, 24), 2, 2);

  drawAvatar(painter, QPointF(kWidth / 2.0, 190), 52);

  painter.setPen(QColor(34, 36, 40));
  painter.setFont(uiFont(24, true));
  painter.drawText(QRect(0, 250, kWidth, 36), Qt::AlignCenter, QString::fromUtf8("林清风"));
  painter.setPen(QColor(128, 132, 140));
  painter.setFont(uiFont(13));
  painter.drawText(QRect(0, 286, kWidth, 20), Qt::AlignCenter,
                   QString::fromUtf8("账号 2846193705  ·  在线"));
  painter.setPen(QColor(120, 124, 132));
  painter.drawText(QRect(138, 312, 50, 24), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8("等级"));
  drawLevel(painter, QPointF(200, 324));

  const std::array<std::array<const char*, 2>, 6> lines{{
      {"个性签名", "今天也要好好生活，慢慢来。"},
      {"地区", "浙江 · 杭州"},
      {"性别", "男  ·  26岁"},
      {"生日", "5月18日  金牛座"},
      {"职业", "软件工程师"},
      {"学校", "浙江大学"},
  }};
  int y = 350;
  for (const auto& [label, value] : lines) {
    painter.fillRect(QRect(20, y, kWidth - 40, 1), QColor(230, 232, 236));
    painter.setPen(QColor(140, 144, 152));
    painter.setFont(uiFont(14));
    painter.drawText(QRect(24, y + 1, 90, 35), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(label));
    painter.setPen(QColor(40, 42, 48));
    painter.setFont(uiFont(15));
    painter.drawText(QRect(116, y + 1, kWidth - 140, 35), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(value));
    y += 36;
  }
  painter.fillRect(QRect(20, y, kWidth - 40, 1), QColor(230, 232, 236));

  painter.setPen(QColor(150, 152, 158));
  painter.setFont(uiFont(12));
  painter.drawText(QRect(24, 576, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("已开通服务"));

  // The card's own icon panel: the first rows of the same icons, all unlit. The overlay's lit
  // band covers exactly this strip.
  const QRect strip(0, kBandTop, kWidth, 679 - kBandTop);
  painter.fillRect(strip, QColor(234, 235, 238));
  painter.fillRect(QRect(0, kBandTop, kWidth, 1), QColor(214, 216, 220));
  drawIconRows(painter, 3, false, QColor(176, 178, 182), kBandTop + 1);
  drawLabel(painter, QRect(kLabelBox.left(), kBandTop + 32, kLabelBox.width(), kLabelBox.height()),
            QColor(150, 152, 156));
  return image;
}

QImage drawDialog() {
  constexpr int width = 372;
  constexpr int height = 435;
  QImage image = blankImage(width, height, QImage::Format_RGB32, QColor(244, 245, 247));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);

  const QRect title(0, 0, width, 34);
  QLinearGradient bar(title.topLeft(), title.bottomLeft());
  bar.setColorAt(0, QColor(74, 138, 222));
  bar.setColorAt(1, QColor(56, 114, 200));
  painter.fillRect(title, bar);
  drawServiceIcon(painter, QRectF(9, 8, 18, 18), 0, true);
  painter.setPen(QColor(255, 255, 255));
  painter.setFont(uiFont(14, true));
  painter.drawText(QRect(34, 0, 220, 34), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("服务图标管理"));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(346, 12), QPointF(356, 22));
  painter.drawLine(QPointF(356, 12), QPointF(346, 22));
  painter.restore();

  painter.setPen(QColor(110, 114, 122));
  painter.setFont(uiFont(12));
  painter.drawText(QRect(16, 40, width - 32, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("点击图标可点亮或熄灭，拖动可调整顺序。"));

  // All 144 icons, lit, 12 to a row.
  const QRect grid(14, 66, 344, 296);
  painter.fillRect(grid, QColor(200, 204, 212));
  painter.fillRect(grid.adjusted(1, 1, -1, -1), QColor(255, 255, 255));
  for (int index = 0; index < kIconCount; ++index) {
    const int row = index / 12;
    const int column = index % 12;
    drawServiceIcon(painter,
                    QRectF(grid.left() + 8 + column * 28, grid.top() + 6 + row * 24, 20, 20), index,
                    true);
  }

  painter.setPen(QColor(110, 114, 122));
  painter.drawText(QRect(16, 368, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("已点亮 144 / 144"));

  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF ok(196.5, 395.5, 76, 27);
  const QRectF cancel(282.5, 395.5, 76, 27);
  painter.setPen(QColor(46, 104, 190));
  painter.setBrush(QColor(64, 128, 216));
  painter.drawRoundedRect(ok, 4, 4);
  painter.setPen(QColor(180, 184, 192));
  painter.setBrush(QColor(255, 255, 255));
  painter.drawRoundedRect(cancel, 4, 4);
  painter.setFont(uiFont(13));
  painter.setPen(QColor(255, 255, 255));
  painter.drawText(ok, Qt::AlignCenter, QString::fromUtf8("确定"));
  painter.setPen(QColor(50, 52, 58));
  painter.drawText(cancel, Qt::AlignCenter, QString::fromUtf8("取消"));

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(120, 126, 138));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(0, 0, width - 1, height - 1));
  return image;
}

// A "V" built from two strokes meeting at the bottom, in a box of the given size.
QPainterPath vMark(QRectF box, double stroke) {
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
QImage drawWindowIcon() {
  constexpr int size = 92;
  QImage image = blankImage(size, size, QImage::Format_ARGB32, Qt::transparent);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  // Edges without antialiasing keep the alpha to the three levels.
  painter.setBrush(QColor(40, 170, 180, 150));
  painter.drawRoundedRect(QRect(0, 0, size, size), 24, 24);
  QLinearGradient tile(0, 6, 0, 86);
  tile.setColorAt(0, QColor(52, 206, 196));
  tile.setColorAt(1, QColor(28, 118, 196));
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setBrush(tile);
  painter.drawRoundedRect(QRect(6, 6, 80, 80), 18, 18);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 40, 80, 70));
  painter.drawPath(vMark(QRectF(23, 26, 48, 44), 13));
  painter.setBrush(QColor(255, 255, 255));
  painter.drawPath(vMark(QRectF(22, 23, 48, 44), 13));
  return image;
}

// The executable's icon: a round badge with soft edges and a shadow, carrying an italic "V".
QImage drawExeIcon() {
  constexpr int size = 32;
  QImage image = blankImage(size, size, QImage::Format_ARGB32, Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QRadialGradient shadow(QPointF(16.5, 17.5), 15.5);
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
  painter.shear(-0.22, 0);
  painter.setBrush(QColor(255, 255, 255));
  painter.drawPath(vMark(QRectF(-8, -7.5, 16, 15), 4.4));
  return image;
}

void writeJpeg(const QImage& image, const QString& path) {
  QImageWriter writer(path, "jpg");
  writer.setQuality(92);
  if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                             writer.errorString().toStdString());
  }
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

void writeBytes(std::span<const std::uint8_t> bytes, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size())) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
}

// One 32-bit image in an icon file: colour bitmap bottom-up, then the 1-bit mask (set where the
// image is fully transparent) for readers that ignore alpha.
void writeIco(const QImage& source, const QString& path) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  const std::uint32_t maskStride = (width + 31) / 32 * 4;
  const std::uint32_t colourBytes = width * height * 4;
  const std::uint32_t maskBytes = maskStride * height;
  const std::uint32_t imageBytes = 40 + colourBytes + maskBytes;

  std::vector<std::uint8_t> out;
  put16(out, 0);  // ICONDIR
  put16(out, 1);
  put16(out, 1);
  out.push_back(static_cast<std::uint8_t>(width));  // ICONDIRENTRY
  out.push_back(static_cast<std::uint8_t>(height));
  out.push_back(0);
  out.push_back(0);
  put16(out, 1);
  put16(out, 32);
  put32(out, imageBytes);
  put32(out, 6 + 16);
  put32(out, 40);  // BITMAPINFOHEADER
  put32(out, width);
  put32(out, height * 2);
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);
  put32(out, colourBytes + maskBytes);
  for (int i = 0; i < 4; ++i) put32(out, 0);

  std::vector<std::uint8_t> mask(maskBytes, 0);
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const auto row = static_cast<std::uint32_t>(image.height() - 1 - y);
    for (std::uint32_t x = 0; x < width; ++x) {
      const QRgb pixel = qAlpha(line[x]) == 0 ? 0 : line[x];
      put32(out, pixel);  // little-endian ARGB is B, G, R, A
      if (qAlpha(pixel) == 0)
        mask[row * maskStride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  out.insert(out.end(), mask.begin(), mask.end());
  writeBytes(out, path);
}

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngWriter() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png != nullptr) info = png_create_info_struct(png);
    if (info == nullptr) throw std::runtime_error("libpng: out of memory");
  }
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
};

void closeFile(std::FILE* file) { std::fclose(file); }

// RGBA PNG with exactly IHDR, pHYs, cHRM, one IDAT and IEND. libpng would put cHRM before pHYs,
// so cHRM goes out as a raw chunk after the known ones.
void writePng(const QImage& source, const QString& path) {
  const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
  const std::unique_ptr<std::FILE, decltype(&closeFile)> file(
      std::fopen(QFile::encodeName(path).constData(), "wb"), &closeFile);
  if (!file) throw std::runtime_error("cannot write " + path.toStdString());

  PngWriter writer;
  // libpng reports errors by longjmp; everything with a destructor already exists here.
  if (setjmp(png_jmpbuf(writer.png)))
    throw std::runtime_error("libpng failed on " + path.toStdString());
  png_init_io(writer.png, file.get());
  const auto width = static_cast<png_uint_32>(image.width());
  const auto height = static_cast<png_uint_32>(image.height());
  // One IDAT: the compressor's buffer holds the whole deflated image.
  png_set_compression_buffer_size(writer.png, (width * 4 + 1) * height + 4096);
  png_set_IHDR(writer.png, writer.info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(writer.png, writer.info, kDotsPerMeter, kDotsPerMeter, PNG_RESOLUTION_METER);

  // sRGB primaries and white point, in units of 1/100000.
  std::array<std::uint8_t, 32> chrm{};
  const std::array<std::uint32_t, 8> points{31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t b = 0; b < 4; ++b) {
      chrm[i * 4 + b] = static_cast<std::uint8_t>(points[i] >> (24 - 8 * b));
    }
  }
  png_byte chrmName[] = "cHRM";
  png_set_keep_unknown_chunks(writer.png, PNG_HANDLE_CHUNK_ALWAYS, chrmName, 1);
  png_unknown_chunk chunk{};
  std::copy(std::begin(chrmName), std::end(chrmName), chunk.name);
  chunk.data = chrm.data();
  chunk.size = chrm.size();
  chunk.location = PNG_HAVE_PLTE;
  png_set_unknown_chunks(writer.png, writer.info, &chunk, 1);

  png_write_info(writer.png, writer.info);
  for (int y = 0; y < image.height(); ++y) png_write_row(writer.png, image.constScanLine(y));
  png_write_end(writer.png, nullptr);
}

void loadFont() {
  if (!QFile::exists(kFontFile)) {
    throw std::runtime_error(std::string("font file ") + kFontFile +
                             " is missing; install Debian's fonts-noto-cjk");
  }
  const int id = QFontDatabase::addApplicationFont(kFontFile);
  if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(kFontFamily)) {
    throw std::runtime_error(std::string("font file ") + kFontFile + " does not hold " +
                             kFontFamily);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing here needs a screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures OUTDIR\n");
    return 2;
  }
  try {
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) throw std::runtime_error(std::string("no such folder: ") + argv[1]);
    loadFont();
    writeJpeg(drawCard(), out.filePath("card.jpg"));
    writePng(drawOverlay(), out.filePath("overlay.png"));
    writeJpeg(drawDialog(), out.filePath("dialog.jpg"));
    writeIco(drawWindowIcon(), out.filePath("window.ico"));
    writeIco(drawExeIcon(), out.filePath("vistrel.ico"));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_pictures: %s\n", error.what());
    return 1;
  }
  return 0;
}
