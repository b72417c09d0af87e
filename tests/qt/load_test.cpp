// Loading on Qt beyond what every run time shares: what a bomb header costs in memory, and what
// the box draws of a large picture, without the snapshot's loss.
#include <algorithm>
#include <functional>
#include <string>

#include "tests/qt/fixture.h"
#include "tests/runtime/fixture.h"
#include "tests/samples/memory.h"
#include "tests/samples/samples.h"

namespace vistrel::qt {
namespace {

using images::Area;

constexpr double kJpegTolerance = 6;

// The most resident memory the process held since it was made, less what it held then.
class PeakMemory {
 public:
  // The current size is read before the peak is reset, so an earlier and higher peak of the
  // process does not count as growth.
  PeakMemory() : start_(samples::ResidentBytes()) { samples::ResetPeak(); }
  [[nodiscard]] long long Growth() const { return samples::PeakResidentBytes() - start_; }

 private:
  long long start_;
};

void Write(const QString& path, const Bytes& content) {
  vistrel::WriteFile(std::filesystem::path(path.toStdString()), content);
}

// The bytes are made by a function, so a case builds its file only when its test runs; the title
// becomes the last part of the test's name.
struct BombFile {
  const char* title;
  std::function<Bytes()> make;
};

class BombPicture : public QtMainWindow, public ::testing::WithParamInterface<BombFile> {};

// A header that claims more than a picture may have is refused from the header alone.
TEST_P(BombPicture, IsRefusedAndCostsLittle) {
  const Bytes bomb = GetParam().make();
  // The PNG, GIF and BMP cases are saved under this name too, so the suffix says nothing about the
  // format inside.
  const QString path = dir_.filePath("bomb.jpg");
  Write(path, bomb);
  ConfirmNextDialog(path);
  // This hides the dialog picture, which would otherwise cover part of the box in the snapshot
  // below. It happens before the measurement starts, so that only the load counts.
  Click("按钮2");
  const PeakMemory peak;
  Click("按钮1");
  // The limit is 64 * 2^20 = 67,108,864 bytes. Decoding even the smaller claim at 4 bytes a pixel
  // would take 20000 * 20000 * 4 = 1.6 billion bytes, so a reader that allocates by the header
  // goes far past it.
  EXPECT_LT(peak.Growth(), 64LL << 20);

  auto picture = ReadProperty<PictureBytes>(窗口1, 动画框1, kPicture);
  EXPECT_TRUE(std::ranges::equal(picture.View(), bomb)) << "the box keeps the bytes as written";
  FreeValue(std::move(picture));
  const images::Image shown = Snapshot();
  // The band must still be drawn over a picture that cannot be shown, while the 603 rows above
  // must no longer look like the card that was there at the start.
  EXPECT_LT(images::Difference(shown, images::CardWithOverlay(), images::kBand), kJpegTolerance);
  EXPECT_GT(images::Difference(shown, images::CardWithOverlay(), Area{0, 0, 460, 603}), 10);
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
  // The largest difference allowed: the JPEG cases need some room for coding loss, while PNG and
  // BMP are lossless and must match exactly.
  double tolerance;
};

class ShownPicture : public QtMainWindow, public ::testing::WithParamInterface<ShownFile> {};

// What the box shows of a picture larger than itself: its top-left, upright, at natural size.
TEST_P(ShownPicture, FillsTheBoxWithItsTopLeft) {
  // The photo is larger than the compared area both ways, 700 against 460 and 1000 against 603, so
  // a box that scaled or centred it would show other pixels there.
  const samples::Image upright = samples::Photo({700, 1000}, 5);
  const QString path = dir_.filePath("photo.jpg");
  Write(path, GetParam().encode(upright));
  ConfirmNextDialog(path);
  Click("按钮1");
  // Without this click the dialog picture would lie over the loaded photo.
  Click("按钮2");
  // The comparison includes equality, as a tolerance of 0 could not be met otherwise. It stops at
  // row 603 because the overlay band lies further down.
  EXPECT_LE(images::Difference(Drawn(), upright, Area{0, 0, 460, 603}), GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Load, ShownPicture,
    ::testing::Values(
        ShownFile{"JpegStoredTurnedWithOrientation6",
                  [](const samples::Image& i) {
                    // Orientation 6 tells a viewer to turn the stored pixels a quarter clockwise,
                    // so the photo is stored turned the other way. A reader that ignored the tag
                    // would show it lying on its side.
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

TEST_F(QtMainWindow, GifShowsThroughQtsReader) {
  const Bytes gif = samples::Gif({40, 30});
  const QString path = dir_.filePath("small.jpg");
  Write(path, gif);
  ConfirmNextDialog(path);
  Click("按钮1");
  Click("按钮2");
  // Qt decodes the same bytes directly to give the expected pixels, in the premultiplied format
  // that FromQt works in.
  const QImage expected = QImage::fromData(gif.data(), static_cast<int>(gif.size()))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // A failed decode gives a null image of size 0 x 0, so this stops the test before it compares
  // against nothing.
  ASSERT_EQ(expected.size(), QSize(40, 30));
  EXPECT_EQ(images::Difference(Drawn(), FromQt(expected), Area{0, 0, 40, 30}), 0);
}

}  // namespace
}  // namespace vistrel::qt
