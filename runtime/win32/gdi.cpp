/*
 * Backs a bitmap with pixel memory that GDI and the program share, and lays it over a device
 * context by its alpha. DecodeBitmap turns picture bytes into such a bitmap; Blend selects it into
 * a short-lived MemoryDc as the source. Failure travels as a null Bitmap, which Blend ignores.
 */
#include "runtime/win32/gdi.h"

#include <algorithm>

#include "runtime/win32/wic_decoder.h"

namespace vistrel::win32 {

Bitmap::Bitmap(picture::Size size) : size_(size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // pixels_ views memory that belongs to the DIB section and ends with bitmap_. On failure it
  // stays empty while size_ keeps the requested size, so IsNull is the test.
  if (bitmap_ != nullptr) {
    pixels_ = {static_cast<std::uint32_t*>(bits),
               static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)};
    std::ranges::fill(pixels_, 0U);
  }
}

Bitmap::Bitmap(const picture::Image& image) : Bitmap(image.size) {
  if (!IsNull() && image.pixels.size() == pixels_.size()) {
    std::ranges::copy(image.pixels, pixels_.begin());
  }
}

MemoryDc::MemoryDc(const Bitmap& bitmap)
    : dc_(CreateCompatibleDC(nullptr)), previous_(SelectObject(dc_, bitmap.Handle())) {}

MemoryDc::~MemoryDc() {
  // GDI does not delete a bitmap that is still selected into a device context, so the earlier one
  // goes back first.
  SelectObject(dc_, previous_);
  DeleteDC(dc_);
}

void Blend(HDC target, const Bitmap& bitmap, POINT at) {
  if (bitmap.IsNull()) {
    return;
  }
  const MemoryDc source(bitmap);
  const picture::Size size = bitmap.Size();
  // The constant alpha of 255 adds no fading of its own: the pixels' alpha decides alone.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(target, at.x, at.y, size.width, size.height, source.Get(), 0, 0, size.width,
             size.height, blend);
}

Bitmap DecodeBitmap(ByteView bytes, picture::Size shown) {
  const picture::Decoded decoded = picture::Decode(bytes, shown, WicDecoder());
  return decoded.image.IsNull() ? Bitmap() : Bitmap(decoded.image);
}

}  // namespace vistrel::win32
