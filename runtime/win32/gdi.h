// Small owners of Win32 and GDI objects.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/picture/picture.h"
#include "runtime/win32/text.h"

namespace vistrel::win32 {

template <class Handle, auto Free>
struct Deleter {
  void operator()(Handle handle) const { Free(handle); }
};
template <class Handle, auto Free>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter<Handle, Free>>;

using UniqueWindow = Unique<HWND, DestroyWindow>;
using UniqueIcon = Unique<HICON, DestroyIcon>;
using UniqueFont = Unique<HFONT, DeleteObject>;

// A 32-bit top-down DIB section, its pixels 0xAARRGGBB premultiplied as picture::Image holds them,
// so that AlphaBlend lays it over what lies beneath.
class Bitmap {
 public:
  Bitmap() = default;
  explicit Bitmap(picture::Size size);  // transparent
  explicit Bitmap(const picture::Image& image);

  [[nodiscard]] bool IsNull() const { return bitmap_ == nullptr; }
  [[nodiscard]] HBITMAP Handle() const { return bitmap_.get(); }
  [[nodiscard]] picture::Size Size() const { return size_; }
  [[nodiscard]] std::span<std::uint32_t> Pixels() const { return pixels_; }

 private:
  Unique<HBITMAP, DeleteObject> bitmap_;
  picture::Size size_;
  std::span<std::uint32_t> pixels_;
};

// A memory device context with `bitmap` selected into it while it lives.
class MemoryDc {
 public:
  explicit MemoryDc(const Bitmap& bitmap);
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  ~MemoryDc();
  [[nodiscard]] HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Lays `bitmap` at natural size with its top-left corner at `at`, blending by its alpha.
void Blend(HDC target, const Bitmap& bitmap, POINT at);

// Decodes a picture through the shared layer, WIC taking the formats it does not read itself;
// only the top-left `shown` region is kept. Null where the bytes hold no picture.
Bitmap DecodeBitmap(ByteView bytes, picture::Size shown);

}  // namespace vistrel::win32
