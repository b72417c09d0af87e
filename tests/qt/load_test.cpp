// Loading a card picture: it replaces the background only, and bad files never cost the overlay.
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <functional>
#include <random>
#include <string>

#include "assets/assets.h"
#include "tests/qt/fixture.h"
#include "tests/samples/memory.h"
#include "tests/samples/samples.h"

namespace vistrel::qt {
namespace {

constexpr double kJpegTolerance = 6;

Bytes WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  return {content.begin(), content.end()};
}

QByteArray Png(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data;
}

// A PNG header that claims far more pixels than any decoder should allocate for.
QByteArray HugePng() {
  QByteArray ihdr("IHDR");
  for (const quint32 side : {100000U, 100000U}) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      ihdr.append(static_cast<char>((side >> shift) & 0xFF));
    }
  }
  ihdr.append("\x08\x06\x00\x00\x00", 5);
  const uLong crc =
      crc32(0, reinterpret_cast<const Bytef*>(ihdr.data()), static_cast<uInt>(ihdr.size()));
  QByteArray png("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
  png.append(ihdr);
  for (int shift = 24; shift >= 0; shift -= 8) {
    png.append(static_cast<char>((crc >> shift) & 0xFF));
  }
  return png;
}

TEST_F(MainWindow, LoadedPictureReplacesTheCardUnderTheSameOverlay) {
  QImage red(200, 700, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString path = dir_.filePath(QString::fromUtf8("头像.png"));
  const Bytes file = WriteFile(path, Png(red));
  ConfirmNextDialog(path);
  Click("按钮1");
  Click("按钮2");  // uncover the whole card

  auto picture = ReadProperty<PictureBytes>(窗口1, 动画框1, kPicture);
  const ByteView read = picture.View();
  EXPECT_EQ(Bytes(read.begin(), read.end()), file);
  FreeValue(std::move(picture));

  const QImage shown = Snapshot();
  QImage redArea(460, 878, QImage::Format_RGB32);
  redArea.fill(Qt::red);
  EXPECT_LT(Difference(shown, redArea, QRect(0, 0, 200, 603)), kJpegTolerance);
  EXPECT_LT(Difference(shown, CardWithOverlay(), kBand), kJpegTolerance);
  // Beside the smaller picture only the box's own colour shows.
  EXPECT_GT(Difference(shown, redArea, QRect(210, 0, 250, 603)), 50);
}

TEST_F(MainWindow, CancelledLoadKeepsTheCard) {
  CancelNextDialog();
  Click("按钮1");
  auto picture = ReadProperty<PictureBytes>(窗口1, 动画框1, kPicture);
  EXPECT_EQ(picture.View().size(), assets::kCardJpg.size());
  FreeValue(std::move(picture));
}

struct BadFile {
  const char* title;
  QByteArray content;
  bool removedBeforeRead;
  bool drawsNothing;  // a truncated JPEG may still decode in part
};

class BadPicture : public MainWindow, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadPicture, ShowsNoBackgroundAndKeepsTheOverlay) {
  const BadFile& c = GetParam();
  const QString path = dir_.filePath("bad.jpg");
  WriteFile(path, c.content);
  ConfirmNextDialog(path, [&](QFileDialog&) {
    if (c.removedBeforeRead) {
      QFile::remove(path);
    }
  });
  Click("按钮1");
  Click("按钮2");

  auto picture = ReadProperty<PictureBytes>(窗口1, 动画框1, kPicture);
  EXPECT_EQ(picture.IsNone(), c.removedBeforeRead);
  if (!picture.IsNone()) {
    FreeValue(std::move(picture));
  }
  const QImage shown = Snapshot();
  EXPECT_LT(Difference(shown, CardWithOverlay(), kBand), kJpegTolerance);
  if (c.drawsNothing) {
    EXPECT_GT(Difference(shown, CardWithOverlay(), QRect(0, 0, 460, 603)), 10);
  }
}

QByteArray Truncated() {
  const auto* card = reinterpret_cast<const char*>(assets::kCardJpg.data());
  return {card, static_cast<qsizetype>(assets::kCardJpg.size() / 3)};
}

QByteArray Random() {
  std::mt19937 generator(7);
  QByteArray bytes(4096, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(generator());
  }
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(Load, BadPicture,
                         ::testing::Values(BadFile{"RemovedInBetween", "x", true, true},
                                           BadFile{"Empty", "", false, true},
                                           BadFile{"Truncated", Truncated(), false, false},
                                           BadFile{"RandomBytes", Random(), false, true},
                                           BadFile{"TooLargeToDecode", HugePng(), false, true}),
                         [](const auto& test) { return std::string(test.param.title); });

// A file no picture could fill is refused, even where it has no size to check first.
TEST_F(MainWindow, FilesTooLargeForAnyPictureReadAsNone) {
  const QString sparse = dir_.filePath("huge.jpg");
  {
    QFile file(sparse);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64{300} << 20));
  }
  for (const QString& path : {sparse, QString("/dev/zero")}) {
    EXPECT_TRUE(ReadFileBytes(path.toStdString()).IsNone()) << path.toStdString();
  }
}

// The most resident memory the process held since it was made, less what it held then.
class PeakMemory {
 public:
  PeakMemory() : start_(samples::ResidentBytes()) { samples::ResetPeak(); }
  [[nodiscard]] long long Growth() const { return samples::PeakResidentBytes() - start_; }

 private:
  long long start_;
};

struct BombFile {
  const char* title;
  std::function<Bytes()> make;
};

class BombPicture : public MainWindow, public ::testing::WithParamInterface<BombFile> {};

// A header that claims more than a picture may have is refused from the header alone.
TEST_P(BombPicture, IsRefusedAndCostsLittle) {
  const Bytes bomb = GetParam().make();
  const QString path = dir_.filePath("bomb.jpg");
  WriteFile(path, QByteArray(reinterpret_cast<const char*>(bomb.data()),
                             static_cast<qsizetype>(bomb.size())));
  ConfirmNextDialog(path);
  Click("按钮2");
  const PeakMemory peak;
  Click("按钮1");
  EXPECT_LT(peak.Growth(), 64LL << 20);

  auto picture = ReadProperty<PictureBytes>(窗口1, 动画框1, kPicture);
  EXPECT_EQ(Bytes(picture.View().begin(), picture.View().end()), bomb)
      << "the box keeps the bytes as written";
  FreeValue(std::move(picture));
  const QImage shown = Snapshot();
  EXPECT_LT(Difference(shown, CardWithOverlay(), kBand), kJpegTolerance);
  EXPECT_GT(Difference(shown, CardWithOverlay(), QRect(0, 0, 460, 603)), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Load, BombPicture,
    ::testing::Values(BombFile{"ProgressiveJpeg20000",
                               [] {
                                 return samples::JpegClaiming({20000, 20000}, true);
                               }},
                      BombFile{"ProgressiveJpeg65000",
                               [] {
                                 return samples::JpegClaiming({65000, 65000}, true);
                               }},
                      BombFile{"BaselineJpeg20000",
                               [] {
                                 return samples::JpegClaiming({20000, 20000}, false);
                               }},
                      BombFile{"BaselineJpeg65000",
                               [] {
                                 return samples::JpegClaiming({65000, 65000}, false);
                               }},
                      BombFile{"Png65000",
                               [] {
                                 return samples::PngClaiming({65000, 65000});
                               }},
                      BombFile{"Gif65000",
                               [] {
                                 return samples::GifClaiming({65000, 65000});
                               }},
                      BombFile{"Bmp65000",
                               [] {
                                 return samples::BmpClaiming({65000, 65000});
                               }}),
    [](const auto& test) { return std::string(test.param.title); });

struct ShownFile {
  const char* title;
  std::function<Bytes(const samples::Image&)> encode;
  double tolerance;
};

class ShownPicture : public MainWindow, public ::testing::WithParamInterface<ShownFile> {};

// What the box shows of a picture larger than itself: its top-left, upright, at natural size.
TEST_P(ShownPicture, FillsTheBoxWithItsTopLeft) {
  const samples::Image upright = samples::Photo({700, 1000}, 5);
  const Bytes file = GetParam().encode(upright);
  const QString path = dir_.filePath("photo.jpg");
  WriteFile(path, QByteArray(reinterpret_cast<const char*>(file.data()),
                             static_cast<qsizetype>(file.size())));
  ConfirmNextDialog(path);
  Click("按钮1");
  Click("按钮2");
  const QImage expected = QImage(reinterpret_cast<const uchar*>(upright.pixels.data()), 700, 1000,
                                 QImage::Format_ARGB32_Premultiplied)
                              .convertToFormat(QImage::Format_RGB32);
  EXPECT_LE(Difference(Drawn(), expected, QRect(0, 0, 460, 603)), GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Load, ShownPicture,
    ::testing::Values(
        ShownFile{"JpegStoredTurnedWithOrientation6",
                  [](const samples::Image& i) {
                    return samples::Jpeg(samples::StoredFor(i, 6),
                                         {.quality = 95, .orientation = 6});
                  },
                  kJpegTolerance},
        ShownFile{"ProgressiveJpeg",
                  [](const samples::Image& i) {
                    return samples::Jpeg(i, {.progressive = true, .quality = 95});
                  },
                  kJpegTolerance},
        ShownFile{"InterlacedPng",
                  [](const samples::Image& i) { return samples::Png(i, {.interlaced = true}); }, 0},
        ShownFile{"Bmp", [](const samples::Image& i) { return samples::Bmp(i); }, 0}),
    [](const auto& test) { return std::string(test.param.title); });

TEST_F(MainWindow, GifShowsThroughQtsReader) {
  const Bytes gif = samples::Gif({40, 30});
  const QString path = dir_.filePath("small.jpg");
  const QByteArray content(reinterpret_cast<const char*>(gif.data()),
                           static_cast<qsizetype>(gif.size()));
  WriteFile(path, content);
  ConfirmNextDialog(path);
  Click("按钮1");
  Click("按钮2");
  const QImage expected = QImage::fromData(content).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(expected.size(), QSize(40, 30));
  EXPECT_EQ(Difference(Drawn(), expected, QRect(0, 0, 40, 30)), 0);
}

}  // namespace
}  // namespace vistrel::qt
