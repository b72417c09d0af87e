// The built-in pictures in assets/: their containers, the icon band's layout, and that the
// generator reproduces them byte for byte.

#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/band_layout.h"

namespace {

using namespace vistrel::pictures;

// The macro must be a string literal, since it is joined with the text after it at compile time.
QString AssetPath(const QString& name) {
  return QStringLiteral(VISTREL_SOURCE_DIR "/assets/") + name;
}

// A failed read is recorded without stopping the test, and the caller gets an empty array. Callers
// that read at fixed offsets therefore check the size or signature first. Two unreadable files
// would compare equal, but the test still fails through the recorded failure.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return {};
  }
  return file.readAll();
}

std::uint32_t ByteAt(const QByteArray& data, qsizetype at) {
  // A char may be signed, and without this cast a byte such as 0xFF would widen to 0xFFFFFFFF and
  // spoil the shifts below. The index must lie within the data.
  return static_cast<std::uint8_t>(data.at(at));
}

// High byte first, as JPEG and PNG store numbers: FF D8 reads as 0xFFD8.
std::uint32_t Be16(const QByteArray& data, qsizetype at) {
  return ByteAt(data, at) << 8 | ByteAt(data, at + 1);
}

std::uint32_t Be32(const QByteArray& data, qsizetype at) {
  return Be16(data, at) << 16 | Be16(data, at + 2);
}

// Low byte first, as ICO files store numbers: 20 00 in hex reads as 32.
std::uint32_t Le16(const QByteArray& data, qsizetype at) {
  return ByteAt(data, at) | ByteAt(data, at + 1) << 8;
}

std::uint32_t Le32(const QByteArray& data, qsizetype at) {
  return Le16(data, at) | Le16(data, at + 2) << 16;
}

// Decodes as a viewer would, so the checks see what the program will see.
QImage Decode(const QString& name, const char* expectedFormat) {
  QImageReader reader(AssetPath(name));
  // These are EXPECT checks because ASSERT can only be used in functions that return void. After a
  // failure the caller may therefore receive a null image, and tests that depend on the size
  // assert it themselves.
  EXPECT_EQ(reader.format(), QByteArray(expectedFormat)) << name.toStdString();
  QImage image = reader.read();
  EXPECT_FALSE(image.isNull()) << name.toStdString() << ": " << reader.errorString().toStdString();
  // One fixed format with four bytes a pixel and colour not premultiplied, so tests can compare
  // single pixels and raw bytes whatever the decoder produced.
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Test names from file names: "card.jpg" -> "card_jpg".
template <typename Case>
std::string FileLabel(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file;
  // Test names may hold only letters, digits and underscores, so the dot has to go.
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

// Zero for any pure grey, and larger the stronger the colour: (200, 120, 130) gives 80, which is
// just enough for Saturated.
int Spread(QRgb pixel) {
  const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
  const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
  return high - low;
}

bool Saturated(QRgb pixel) { return Spread(pixel) >= 80; }

// How many pixels of `area` satisfy `test`.
template <typename Test>
int CountPixels(const QImage& image, const QRect& area, Test test) {
  int count = 0;
  // QRect's right and bottom are the last column and row inside it, hence `<=`. The area must lie
  // within the image.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (test(image.pixel(x, y))) {
        ++count;
      }
    }
  }
  return count;
}

// The key counted most often; ties go to the smallest key.
template <typename Key>
Key MostCommon(const std::map<Key, int>& counts) {
  // The map must not be empty, because there would be no element to dereference.
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// JPEG: the frame header, which QImage does not report.
struct JpegFrame {
  std::uint32_t marker = 0;
  std::uint32_t height = 0;
  std::uint32_t width = 0;
  std::uint32_t components = 0;
};

// Walks the segments from the start of the file until it meets a frame header, and gives nothing
// if the start marker is absent, a segment does not begin with 0xFF, or the data runs out.
std::optional<JpegFrame> ReadJpegFrame(const QByteArray& data) {
  if (data.size() < 4 || Be16(data, 0) != 0xFFD8) {
    return std::nullopt;
  }
  qsizetype at = 2;
  while (at + 4 <= data.size() && ByteAt(data, at) == 0xFF) {
    const std::uint32_t marker = Be16(data, at);
    const std::uint32_t length = Be16(data, at + 2);
    // Frame headers use the markers C0 to CF except three: C4 holds Huffman tables, C8 is
    // reserved, and CC holds arithmetic coding settings.
    const bool frame = marker >= 0xFFC0 && marker <= 0xFFCF && marker != 0xFFC4 &&
                       marker != 0xFFC8 && marker != 0xFFCC;
    // Ten bytes reach through the fields needed: marker 2, length 2, sample precision 1, height 2,
    // width 2 and component count 1. That puts height at offset 5, before width at 7.
    if (frame && at + 10 <= data.size()) {
      return JpegFrame{marker, Be16(data, at + 5), Be16(data, at + 7), ByteAt(data, at + 9)};
    }
    // Compressed data follows this marker without a length to skip by, so the walk cannot go on.
    if (marker == 0xFFDA) {  // scan data before any frame header
      return std::nullopt;
    }
    // The length counts its own two bytes but not the marker's. A segment at 2 with length 16 puts
    // the next one at 20.
    at += 2 + length;
  }
  return std::nullopt;
}

struct JpegCase {
  const char* file;
  int width;
  int height;
};

class JpegPicture : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegPicture, IsBaselineColourOfItsSize) {
  const auto& [file, width, height] = GetParam();
  const auto frame = ReadJpegFrame(ReadFile(AssetPath(file)));
  ASSERT_TRUE(frame.has_value()) << "no frame header in " << file;
  EXPECT_EQ(frame->marker, 0xFFC0U) << "not a baseline frame";
  EXPECT_EQ(frame->components, 3U);
  EXPECT_EQ(frame->width, static_cast<std::uint32_t>(width));
  EXPECT_EQ(frame->height, static_cast<std::uint32_t>(height));

  const QImage image = Decode(file, "jpeg");
  EXPECT_EQ(image.size(), QSize(width, height));
  // Three components could still hold nothing but grey, so the decoded pixels are checked too.
  EXPECT_FALSE(image.isGrayscale());
}

INSTANTIATE_TEST_SUITE_P(Pictures, JpegPicture,
                         ::testing::Values(JpegCase{"card.jpg", 460, 679},
                                           JpegCase{"dialog.jpg", 372, 435}),
                         FileLabel<JpegCase>);

// The card's icon strip, rows 603-678, is the part the lit band replaces: it shows icons, but
// all of them grey, while the rest of the card is in colour.
TEST(CardPicture, IconStripIsGreyButNotBlank) {
  const QImage card = Decode("card.jpg", "jpeg");
  ASSERT_EQ(card.size(), QSize(460, 679));
  // The rectangle is 603 high and so covers rows 0 to 602, ending right above the strip.
  EXPECT_GT(CountPixels(card, QRect(0, 0, card.width(), 603), Saturated), 5000);

  std::map<int, int> lumaCount;
  for (int y = 603; y < 679; ++y) {
    for (int x = 0; x < card.width(); ++x) {
      const QRgb pixel = card.pixel(x, y);
      // JPEG can leave a slight tint on grey, so a small spread is allowed, well under the 80 that
      // counts as saturated.
      ASSERT_LE(Spread(pixel), 24) << "coloured pixel at " << x << "," << y;
      ++lumaCount[qGray(pixel)];
    }
  }
  const int background = MostCommon(lumaCount);
  int marks = 0;
  for (const auto& [luma, count] : lumaCount) {
    // The commonest luma is the background, and only pixels clearly lighter or darker count as
    // marks. With a background of 200 those are lumas below 160 or above 240. The strip has 460 x
    // 76 = 34,960 pixels, of which more than 2000 must be marks.
    if (std::abs(luma - background) > 40) {
      marks += count;
    }
  }
  EXPECT_GT(marks, 2000) << "the strip shows no icons";
}

// PNG: the chunk sequence and header, checked against each chunk's CRC.
struct PngChunk {
  std::string type;
  QByteArray data;
};

std::vector<PngChunk> ReadPngChunks(const QByteArray& data) {
  const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
  if (!data.startsWith(signature)) {
    ADD_FAILURE() << "no PNG signature";
    return {};
  }
  std::vector<PngChunk> chunks;
  qsizetype at = signature.size();
  // The smallest chunk is 12 bytes: length 4, type 4 and checksum 4, with no data.
  while (at + 12 <= data.size()) {
    const auto length = static_cast<qsizetype>(Be32(data, at));
    // A chunk that claims more than is left ends the walk with `at` short of the end, so the check
    // after the loop reports it just as it reports stray trailing bytes.
    if (at + 12 + length > data.size()) {
      break;
    }
    // The checksum covers the type and the data but not the length field.
    const QByteArray typeAndData = data.mid(at + 4, 4 + length);
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()),
                           static_cast<uInt>(typeAndData.size()));
    EXPECT_EQ(crc, Be32(data, at + 8 + length)) << "bad CRC in chunk " << chunks.size();
    chunks.push_back({typeAndData.left(4).toStdString(), typeAndData.mid(4)});
    at += 12 + length;
  }
  EXPECT_EQ(at, data.size()) << "bytes after the last whole chunk";
  return chunks;
}

TEST(OverlayPicture, HasExactlyTheChunksOfAnRgbaImage) {
  const auto chunks = ReadPngChunks(ReadFile(AssetPath("overlay.png")));
  std::vector<std::string> types;
  types.reserve(chunks.size());
  for (const auto& chunk : chunks) {
    types.push_back(chunk.type);
  }
  // Order and number both count: an added text chunk or a second IDAT would fail.
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "pHYs", "cHRM", "IDAT", "IEND"}));
  ASSERT_FALSE(chunks.empty());
  const QByteArray& header = chunks.front().data;
  ASSERT_EQ(header.size(), 13);
  EXPECT_EQ(Be32(header, 0), 460U);
  EXPECT_EQ(Be32(header, 4), 879U);
  EXPECT_EQ(ByteAt(header, 8), 8U);   // bit depth
  EXPECT_EQ(ByteAt(header, 9), 6U);   // colour type: RGBA
  EXPECT_EQ(ByteAt(header, 10), 0U);  // compression
  EXPECT_EQ(ByteAt(header, 11), 0U);  // filter
  EXPECT_EQ(ByteAt(header, 12), 0U);  // interlace
}

constexpr int kRows = static_cast<int>(kIconsPerRow.size());
constexpr int kColumns = 16;
constexpr int kArrowLeft = kArrowBox.left();
constexpr int kArrowRight = kArrowBox.right();

// `at` throws for a row outside the table, so callers must check the row first.
int IconsInRow(int row) { return kIconsPerRow.at(static_cast<std::size_t>(row)); }

class Band : public ::testing::Test {
 protected:
  // Runs once before the suite's tests, which then share the decoded picture and its background
  // colour and only read them.
  static void SetUpTestSuite() {
    overlay_ = Decode("overlay.png", "png");
    // The panel's own colour: what most of it shows.
    std::map<QRgb, int> count;
    for (int y = kPanel.top(); y <= kPanel.bottom(); ++y) {
      for (int x = kPanel.left(); x <= kPanel.right(); ++x) {
        ++count[overlay_.pixel(x, y)];
      }
    }
    background_ = MostCommon(count);
  }
  static void TearDownTestSuite() { overlay_ = QImage(); }

  // Cells touch without gaps, so dividing a pixel's offset from the grid's corner by the cell size
  // finds its cell again, as ColourStaysInsideTheIconCells does.
  static QRect Cell(int row, int column) {
    return {kGridLeft + column * kCellWidth, kGridTop + row * kCellHeight, kCellWidth, kCellHeight};
  }

  // Measured against the panel's own colour, so it means something only once SetUpTestSuite has
  // set `background_`.
  static bool Bright(QRgb pixel) { return qGray(pixel) > qGray(background_) + 80; }

  inline static QImage overlay_;
  inline static QRgb background_ = 0;
};

TEST_F(Band, AlphaIsOpaqueOnTheBandAndClearElsewhere) {
  ASSERT_EQ(overlay_.size(), QSize(460, 879));
  for (int y = 0; y < overlay_.height(); ++y) {
    const int expected = (y >= kBandTop && y <= kBandBottom) ? 255 : 0;
    for (int x = 0; x < overlay_.width(); ++x) {
      ASSERT_EQ(qAlpha(overlay_.pixel(x, y)), expected) << "at " << x << "," << y;
    }
  }
}

TEST_F(Band, FrameHasDarkSideEdgesAndAPanelDarkerThanItself) {
  int frameDarkest = 255;
  for (int y = kBandTop; y <= kBandBottom; ++y) {
    // On each row of the band the outermost pixel must be more than 30 grey levels darker than its
    // inner neighbour, on both sides.
    EXPECT_LT(qGray(overlay_.pixel(0, y)) + 30, qGray(overlay_.pixel(1, y))) << "row " << y;
    EXPECT_LT(qGray(overlay_.pixel(459, y)) + 30, qGray(overlay_.pixel(458, y))) << "row " << y;
    // Sample columns on the left and right frame. The darkest of them is kept, so the panel has to
    // be darker than every sampled point and not just than their average.
    for (const int x : {2, 8, 13, 450, 457}) {
      frameDarkest = std::min(frameDarkest, qGray(overlay_.pixel(x, y)));
    }
  }
  EXPECT_LT(qGray(background_) + 20, frameDarkest);
  EXPECT_LT(Spread(background_), 30) << "the panel is meant to be a neutral dark";
}

TEST_F(Band, EveryIconCellHoldsColourAndEmptyCellsHoldNone) {
  ASSERT_EQ(overlay_.size(), QSize(460, 879));
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int colour = CountPixels(overlay_, Cell(row, column), Saturated);
      // Icons fill a row from the left, so the row's count alone decides which cells must hold
      // colour and which must hold none.
      if (column < IconsInRow(row)) {
        EXPECT_GT(colour, 100) << "icon row " << row << ", column " << column;
      } else {
        EXPECT_EQ(colour, 0) << "empty cell at row " << row << ", column " << column;
      }
    }
  }
}

TEST_F(Band, ColourStaysInsideTheIconCells) {
  for (int y = kBandTop; y <= kBandBottom; ++y) {
    for (int x = 0; x < overlay_.width(); ++x) {
      if (!Saturated(overlay_.pixel(x, y))) {
        continue;
      }
      const int row = (y - kGridTop) / kCellHeight;
      const int column = (x - kGridLeft) / kCellWidth;
      // Integer division rounds toward zero, so a pixel one above or left of the grid would also
      // land in row or column 0; the first two comparisons rule that out. `row < kRows` must stand
      // before IconsInRow, which throws for a row past the table.
      const bool inIcon = y >= kGridTop && x >= kGridLeft && row < kRows && column < kColumns &&
                          column < IconsInRow(row);
      ASSERT_TRUE(inIcon) << "colour at " << x << "," << y;
    }
  }
}

TEST_F(Band, IconsAreAllDifferent) {
  std::set<QByteArray> seen;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < IconsInRow(row); ++column) {
      const QImage icon = overlay_.copy(Cell(row, column));
      // The raw bytes can serve as a key because ARGB32 rows have no padding whose content might
      // differ.
      seen.insert(QByteArray(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes()));
    }
  }
  // The set drops repeats, so two equal icons would leave 143. The icon counts in the layout must
  // also add up to 144.
  EXPECT_EQ(seen.size(), 144U);
}

// Right of the icons the panel shows nothing but the arrow pairs and the label.
TEST_F(Band, PanelIsPlainBesideTheArrowsAndTheLabel) {
  // The +1 is needed because kArrowRight is the last column inside the box. The rectangle spans
  // the full height of all icon rows.
  const QRect arrows(kArrowLeft, kGridTop, kArrowRight - kArrowLeft + 1, kRows * kCellHeight);
  for (int y = kPanel.top(); y <= kPanel.bottom(); ++y) {
    for (int x = kGridLeft + kColumns * kCellWidth; x <= kPanel.right(); ++x) {
      if (arrows.contains(x, y) || kLabelBox.contains(x, y)) {
        continue;
      }
      // PNG is lossless, so the plain panel has to match its background exactly.
      ASSERT_EQ(overlay_.pixel(x, y), background_) << "at " << x << "," << y;
    }
  }
}

// Each row ends with a left-pointing and a right-pointing mark. A triangle's tallest column is
// its base, so a left-pointing mark has its base right of its middle and a right-pointing one
// left of it.
TEST_F(Band, EveryRowEndsWithALeftAndARightArrow) {
  // Splits the arrow box into two halves. If it ran from 400 to 419, the middle would be 410,
  // giving 400-409 for the left mark and 410-419 for the right one.
  constexpr int kMiddle = (kArrowLeft + kArrowRight + 1) / 2;
  for (int row = 0; row < kRows; ++row) {
    // Only the cell's top and height are used, to take the rows that belong to this line of icons.
    const QRect box = Cell(row, 0);
    for (const bool pointsLeft : {true, false}) {
      const int from = pointsLeft ? kArrowLeft : kMiddle;
      const int to = pointsLeft ? kMiddle - 1 : kArrowRight;
      int tallest = from;
      int tallestCount = 0;
      double inkX = 0;
      int ink = 0;
      for (int x = from; x <= to; ++x) {
        const int count = CountPixels(overlay_, QRect(x, box.top(), 1, box.height()), Bright);
        if (count > tallestCount) {
          tallest = x;
          tallestCount = count;
        }
        // Sums each column weighted by its bright pixels, so that `inkX / ink` is the mark's mean
        // column. Column heights of 1, 3, 5 and 7 at 0 to 3 give 34 / 16 = 2.125; the tallest
        // column, 3, lies right of that, so the mark points left.
        inkX += x * count;
        ink += count;
      }
      // Besides proving there is a mark, this stops the test before a division by zero ink.
      ASSERT_GT(ink, 10) << "no mark in row " << row << (pointsLeft ? " left" : " right");
      EXPECT_GE(tallestCount, 6) << "row " << row;
      if (pointsLeft) {
        EXPECT_GT(tallest, inkX / ink) << "row " << row << ": left mark points right";
      } else {
        EXPECT_LT(tallest, inkX / ink) << "row " << row << ": right mark points left";
      }
    }
  }
}

TEST_F(Band, LabelFillsItsBox) {
  // The limits start beyond any real position, so the first bright pixel sets all four. If there
  // is none, `right` and `bottom` stay at -1 and the checks fail.
  int left = overlay_.width();
  int right = -1;
  int top = overlay_.height();
  int bottom = -1;
  int ink = 0;
  for (int y = kLabelBox.top(); y <= kLabelBox.bottom(); ++y) {
    for (int x = kLabelBox.left(); x <= kLabelBox.right(); ++x) {
      if (!Bright(overlay_.pixel(x, y))) {
        continue;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      ++ink;
    }
  }
  EXPECT_GT(ink, 60);
  // The ink must come within 3 columns and 2 rows of the box's edges. Only the inside of the box
  // is searched here; PanelIsPlainBesideTheArrowsAndTheLabel covers ink that strays out of it.
  EXPECT_LE(left, kLabelBox.left() + 3);
  EXPECT_GE(right, kLabelBox.right() - 3);
  EXPECT_LE(top, kLabelBox.top() + 2);
  EXPECT_GE(bottom, kLabelBox.bottom() - 2);
}

// ICO: one 32-bit image with its AND mask; the reader is ours because QImage hides the layout.
struct IconCase {
  const char* file;
  int size;
  // Header bytes, colour rows and mask rows together. For 92 pixels that is 62 + 92 x 92 x 4 + 92
  // x 12 = 35,022, and for 32 it is 62 + 4096 + 128 = 4286.
  qsizetype fileBytes;
};

class IconPicture : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconPicture, HoldsOne32BitImageWithAMask) {
  const auto& [file, size, fileBytes] = GetParam();
  const QByteArray data = ReadFile(AssetPath(file));
  // The exact size is asserted first, so every fixed offset read below lies within the data.
  ASSERT_EQ(data.size(), fileBytes);
  const auto side = static_cast<std::uint32_t>(size);
  EXPECT_EQ(Le16(data, 0), 0U);  // ICONDIR
  EXPECT_EQ(Le16(data, 2), 1U);
  EXPECT_EQ(Le16(data, 4), 1U);
  EXPECT_EQ(ByteAt(data, 6), side);  // ICONDIRENTRY
  EXPECT_EQ(ByteAt(data, 7), side);
  EXPECT_EQ(ByteAt(data, 8), 0U);
  EXPECT_EQ(ByteAt(data, 9), 0U);
  EXPECT_EQ(Le16(data, 10), 1U);
  EXPECT_EQ(Le16(data, 12), 32U);
  // Everything after the 6-byte directory and its single 16-byte entry belongs to the image, which
  // therefore starts at offset 22.
  EXPECT_EQ(Le32(data, 14), static_cast<std::uint32_t>(fileBytes - 22));
  EXPECT_EQ(Le32(data, 18), 22U);
  EXPECT_EQ(Le32(data, 22), 40U);  // BITMAPINFOHEADER
  EXPECT_EQ(Le32(data, 26), side);
  // The height in an icon's bitmap header counts the colour rows and the mask rows together, so it
  // is twice the side.
  EXPECT_EQ(Le32(data, 30), side * 2);
  EXPECT_EQ(Le16(data, 34), 1U);
  EXPECT_EQ(Le16(data, 36), 32U);
  EXPECT_EQ(Le32(data, 38), 0U);

  // Colour rows bottom-up, then mask rows padded to 4 bytes; set bits mark clear pixels.
  const QImage decoded = Decode(file, "ico");
  ASSERT_EQ(decoded.size(), QSize(size, size));
  // The pixels start after the 6-byte directory, the 16-byte entry and the 40-byte bitmap header.
  constexpr qsizetype kColour = 62;
  const qsizetype width = size;
  const qsizetype mask = kColour + width * width * 4;
  // One bit per pixel, rounded up to whole 32-bit words: 92 pixels take 3 words or 12 bytes, and
  // 32 pixels take 4 bytes.
  const qsizetype maskStride = (width + 31) / 32 * 4;
  for (int y = 0; y < size; ++y) {
    const int row = size - 1 - y;
    for (int x = 0; x < size; ++x) {
      // Pixels are stored as blue, green, red, alpha, so alpha is the fourth byte.
      const auto alpha = static_cast<int>(ByteAt(data, kColour + (row * width + x) * 4 + 3));
      // The leftmost pixel is the highest bit of its byte: x = 10 is read from byte 1 after a
      // shift by 5.
      const bool clear = (ByteAt(data, mask + row * maskStride + x / 8) >> (7 - x % 8) & 1) != 0;
      ASSERT_EQ(clear, alpha == 0) << "mask at " << x << "," << y;
      ASSERT_EQ(qAlpha(decoded.pixel(x, y)), alpha) << "decoded at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, IconPicture,
                         ::testing::Values(IconCase{"window.ico", 92, 35022},
                                           IconCase{"vistrel.ico", 32, 4286}),
                         FileLabel<IconCase>);

std::set<int> AlphaValues(const QImage& image) {
  std::set<int> values;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      values.insert(qAlpha(image.pixel(x, y)));
    }
  }
  return values;
}

TEST(WindowIcon, AlphaIsClearHalfOrOpaque) {
  // The whole set is compared, so a single pixel with a fourth alpha value fails, and so does the
  // absence of one of the three.
  EXPECT_EQ(AlphaValues(Decode("window.ico", "ico")), (std::set<int>{0, 150, 255}));
}

TEST(ExecutableIcon, HasSoftEdges) {
  const auto values = AlphaValues(Decode("vistrel.ico", "ico"));
  EXPECT_TRUE(values.contains(0));
  EXPECT_TRUE(values.contains(255));
  // Many levels between clear and opaque are what soft edges amount to, in contrast to the window
  // icon's three.
  EXPECT_GE(values.size(), 16U);
}

TEST(ExecutableIcon, DiffersFromTheWindowIcon) {
  // The default scaling picks existing pixels without blending them, so the comparison sees the
  // window icon's own colours at 32x32.
  const QImage window = Decode("window.ico", "ico").scaled(32, 32);
  const QImage executable = Decode("vistrel.ico", "ico");
  int differing = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb a = window.pixel(x, y);
      const QRgb b = executable.pixel(x, y);
      // Sums the three colour differences and leaves alpha out. More than 300 of the 1024 pixels
      // must differ by over 90 in total.
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
              std::abs(qBlue(a) - qBlue(b)) >
          90) {
        ++differing;
      }
    }
  }
  EXPECT_GT(differing, 300);
}

// The complete output of the generator: the folder listing is compared with this list, so a
// picture added to the generator must be added here too.
constexpr std::array kPictures{"card.jpg", "overlay.png", "dialog.jpg", "window.ico",
                               "vistrel.ico"};

// Gives the program's exit code, or -1 if it could not start, ran longer than two minutes or
// crashed. `errors` is filled only when the program has finished in time.
int RunGenerator(const QStringList& arguments, QString* errors = nullptr) {
  QProcess generator;
  generator.start(QStringLiteral(MAKE_PICTURES), arguments);
  if (!generator.waitForFinished(120000)) {
    return -1;
  }
  if (errors != nullptr) {
    *errors = QString::fromLocal8Bit(generator.readAllStandardError());
  }
  return generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
}

TEST(Generator, ReproducesTheCommittedPictures) {
  const QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  ASSERT_EQ(RunGenerator({out.path()}), 0);
  QStringList expected;
  for (const char* name : kPictures) {
    expected << name;
  }
  // The folder is listed by name, while kPictures is not in that order.
  expected.sort();
  // Checks for extra files as well as absent ones.
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name), expected);
  for (const char* name : kPictures) {
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files' bytes.
    EXPECT_TRUE(ReadFile(out.filePath(name)) == ReadFile(AssetPath(name)))
        << name << " differs from assets/; rebuild the `pictures` target";
  }
}

TEST(Generator, RefusesAMissingFolder) {
  const QTemporaryDir parent;
  QString errors;
  // The path lies inside a fresh temporary folder, so it cannot exist already.
  EXPECT_NE(RunGenerator({parent.filePath("absent")}, &errors), 0);
  EXPECT_TRUE(errors.contains("absent")) << errors.toStdString();
  // The generator must neither create the absent folder nor leave anything beside it.
  EXPECT_TRUE(QDir(parent.path()).isEmpty());
}

}  // namespace
