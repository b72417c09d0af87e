// Loading a card picture: it replaces the background only, and bad files never cost the overlay.
#include <zlib.h>

#include <random>

#include "assets/assets.h"
#include "tests/runtime/fixture.h"

namespace vistrel {
namespace {

using images::Area;
using images::kBand;

constexpr double kJpegTolerance = 6;

TEST_F(MainWindow, LoadedPictureReplacesTheCardUnderTheSameOverlay) {
  // Narrower and lower than the box of 460 by 878, so part of the box stays uncovered by the
  // picture.
  const images::Image red200 = images::Filled({200, 700}, 0xFF0000);
  const Bytes file = picture::EncodeJpeg(red200.size, red200.pixels);
  ASSERT_FALSE(file.empty());
  // The name is not ASCII, so the load also depends on the path arriving intact as UTF-8.
  const auto path = dir_.Path() / u8"头像.jpg";
  WriteFile(path, file);
  ConfirmNextDialog(path);
  platform_.Click(按钮1);
  platform_.Click(按钮2);  // uncover the whole card

  auto picture = ReadProperty<PictureBytes>(窗口1, 动画框1, kPicture);
  // The property holds the file's own bytes, not a re-encoded picture.
  EXPECT_TRUE(std::ranges::equal(picture.View(), file));
  FreeValue(std::move(picture));

  const images::Image shown = Snapshot();
  const images::Image red = images::Filled(images::kBoxSize, 0xFF0000);
  EXPECT_LT(images::Difference(shown, red, Area{0, 0, 200, 603}), kJpegTolerance);
  EXPECT_LT(images::Difference(shown, images::CardWithOverlay(), kBand), kJpegTolerance);
  // Beside the smaller picture only the box's own colour shows.
  EXPECT_GT(images::Difference(shown, red, Area{210, 0, 250, 603}), 50);
}

TEST_F(MainWindow, CancelledLoadKeepsTheCard) {
  CancelNextDialog();
  platform_.Click(按钮1);
  auto picture = ReadProperty<PictureBytes>(窗口1, 动画框1, kPicture);
  // Compares only the length with the built-in card.
  EXPECT_EQ(picture.View().size(), assets::kCardJpg.size());
  FreeValue(std::move(picture));
}

// One file that cannot serve as a full card. With removedBeforeRead the file is deleted after it
// is written but before the dialog returns its path.
struct BadFile {
  const char* title;
  Bytes content;
  bool removedBeforeRead;
  bool drawsNothing;  // a truncated JPEG may still decode in part
};

class BadPicture : public MainWindow, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadPicture, ShowsNoBackgroundAndKeepsTheOverlay) {
  const BadFile& c = GetParam();
  const auto path = dir_.Path() / "bad.jpg";
  WriteFile(path, c.content);
  // Capturing by reference works because the click below runs this while path and c are still in
  // scope.
  ConfirmNextDialog(path, [&] {
    if (c.removedBeforeRead) {
      std::filesystem::remove(path);
    }
  });
  platform_.Click(按钮1);
  platform_.Click(按钮2);

  auto picture = ReadProperty<PictureBytes>(窗口1, 动画框1, kPicture);
  // Only a missing file leaves the property none. Content that cannot be decoded, even an empty
  // file, is still held as the picture.
  EXPECT_EQ(picture.IsNone(), c.removedBeforeRead);
  if (!picture.IsNone()) {
    FreeValue(std::move(picture));
  }
  const images::Image shown = Snapshot();
  EXPECT_LT(images::Difference(shown, images::CardWithOverlay(), kBand), kJpegTolerance);
  // Above the band the shown box must clearly differ from the card, which proves that the old
  // background did not stay.
  if (c.drawsNothing) {
    EXPECT_GT(images::Difference(shown, images::CardWithOverlay(), Area{0, 0, 460, 603}), 10);
  }
}

Bytes Truncated() {
  // A third of the card keeps the start of a real JPEG and loses its end.
  const ByteView part = assets::kCardJpg.first(assets::kCardJpg.size() / 3);
  return {part.begin(), part.end()};
}

Bytes Random() {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 generator(7);
  Bytes bytes(4096);
  for (std::uint8_t& byte : bytes) {
    byte = static_cast<std::uint8_t>(generator());
  }
  return bytes;
}

// A PNG header that claims far more pixels than any decoder should allocate for.
Bytes HugePng() {
  // Writes the highest byte first, as PNG requires: 100000 is 0x000186A0 and becomes 00 01 86 A0.
  const auto bigEndian = [](Bytes& to, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      to.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFU));
    }
  };
  // The chunk type is kept together with the data because the checksum covers both, while the
  // length 13 counts only the data: 4 + 4 + 5.
  Bytes ihdr{'I', 'H', 'D', 'R'};
  bigEndian(ihdr, 100000);
  bigEndian(ihdr, 100000);
  // Eight bits a channel with colour type 6, RGBA, makes four bytes a pixel, so the claimed
  // picture would need 40,000,000,000 bytes.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
  png.reserve(png.size() + ihdr.size() + 4);  // keeps GCC 12 from a false -Warray-bounds
  png.insert(png.end(), ihdr.begin(), ihdr.end());
  // The checksum is right, so a decoder cannot turn the header down as damaged before it looks at
  // the size.
  bigEndian(png, static_cast<std::uint32_t>(crc32(0, ihdr.data(), static_cast<uInt>(ihdr.size()))));
  return png;
}

INSTANTIATE_TEST_SUITE_P(Load, BadPicture,
                         ::testing::Values(BadFile{"RemovedInBetween", {'x'}, true, true},
                                           BadFile{"Empty", {}, false, true},
                                           BadFile{"Truncated", Truncated(), false, false},
                                           BadFile{"RandomBytes", Random(), false, true},
                                           BadFile{"TooLargeToDecode", HugePng(), false, true}),
                         [](const auto& test) { return std::string(test.param.title); });

// A file no picture could fill is refused.
TEST_F(MainWindow, FilesTooLargeForAnyPictureReadAsNone) {
  const auto sparse = dir_.Path() / "huge.jpg";
  WriteFile(sparse, {});
  // Growing the empty file sets its length to 300 MiB, 314,572,800 bytes, without writing that
  // much content.
  std::filesystem::resize_file(sparse, std::uintmax_t{300} << 20);
  EXPECT_TRUE(ReadFileBytes(Utf8(sparse)).IsNone());
}

}  // namespace
}  // namespace vistrel
