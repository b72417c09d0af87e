// Pictures the shared layer leaves to Windows decode through WIC, behind the layer's header check.
#include "tests/runtime/fixture.h"

namespace vistrel {
namespace {

// A 24-bit bottom-up BMP of `size` in one colour, 0xRRGGBB.
Bytes Bmp(picture::Size size, std::uint32_t rgb) {
  const auto rowBytes = static_cast<std::uint32_t>((size.width * 3 + 3) / 4 * 4);
  const auto pixelBytes = rowBytes * static_cast<std::uint32_t>(size.height);
  Bytes bmp;
  const auto put = [&bmp](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      bmp.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
  };
  bmp.push_back('B');
  bmp.push_back('M');
  put(54 + pixelBytes, 4);
  put(0, 4);
  put(54, 4);  // where the pixels begin
  put(40, 4);  // BITMAPINFOHEADER
  put(static_cast<std::uint32_t>(size.width), 4);
  put(static_cast<std::uint32_t>(size.height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);  // no compression
  put(pixelBytes, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      put(rgb, 3);  // blue, green, red
    }
    for (auto pad = static_cast<std::uint32_t>(size.width * 3); pad < rowBytes; ++pad) {
      bmp.push_back(0);
    }
  }
  return bmp;
}

TEST_F(MainWindow, BmpLoadsThroughWicUnderTheOverlay) {
  const auto path = dir_.Path() / "card.bmp";
  WriteFile(path, Bmp({200, 700}, 0x2080FF));
  ConfirmNextDialog(path);
  platform_.Click(按钮1);
  platform_.Click(按钮2);

  const images::Image shown = Snapshot();
  const images::Image blue = images::Filled(images::kBoxSize, 0x2080FF);
  EXPECT_LT(images::Difference(shown, blue, {0, 0, 200, 603}), 6);
  EXPECT_LT(images::Difference(shown, images::CardWithOverlay(), images::kBand), 6);
  EXPECT_GT(images::Difference(shown, blue, {210, 0, 250, 603}), 50);
}

}  // namespace
}  // namespace vistrel
