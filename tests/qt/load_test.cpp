// Loading a card picture: it replaces the background only, and bad files never cost the overlay.
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <random>

#include "assets/assets.h"
#include "tests/qt/fixture.h"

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

}  // namespace
}  // namespace vistrel::qt
