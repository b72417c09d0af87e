// Pictures for every run time: headers read first, only the shown region decoded, and the
// snapshot's JPEG. Depends on libjpeg-turbo and libpng, on neither Qt nor Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace vistrel::picture {

// The most one decode may use beyond the file's own bytes, on every platform.
inline constexpr std::size_t kBudget = std::size_t{256} << 20;
// The most pixels a picture may have. A rotated picture is read down to its last row, so this
// bounds the time a load takes; every camera and scanner picture lies well below it.
inline constexpr std::uint64_t kMaxPixels = std::uint64_t{128} << 20;

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Row-major pixels, each 0xAARRGGBB premultiplied: QImage::Format_ARGB32_Premultiplied, and a
// 32-bit top-down DIB as AlphaBlend takes it.
struct Image {
  Size size;
  std::vector<std::uint32_t> pixels;
  [[nodiscard]] bool IsNull() const { return pixels.empty(); }
};

enum class Format { kJpeg, kPng, kGif, kBmp, kOther };

struct Header {
  Format format = Format::kOther;
  Size size;            // as stored
  int orientation = 1;  // EXIF, 1 to 8
  bool progressive = false;
};

// What the platform decodes itself (GIF, BMP and the rest), always behind the header check.
struct PlatformDecoder {
  // From the header alone; asked only of formats whose size the layer does not read itself.
  std::function<std::optional<Size>(ByteView)> readSize;
  std::function<Image(ByteView)> decode;  // the whole picture
};

struct Decoded {
  Image image;          // null on failure
  std::string failure;  // why, where the image is null
};

// The header alone; none where the bytes hold no picture this layer or the platform knows.
std::optional<Header> ReadHeader(ByteView bytes, const PlatformDecoder& platform);

// The top-left `shown` region of the upright picture, or all of it where it is smaller.
Decoded Decode(ByteView bytes, Size shown, const PlatformDecoder& platform);

// Whether every pixel's alpha is 255.
bool Opaque(std::span<const std::uint32_t> pixels);

// Baseline JPEG, quality 92, of `size` rows of pixels laid out as Image holds them, as if over
// opaque white; empty on failure.
Bytes EncodeJpeg(Size size, std::span<const std::uint32_t> pixels);

}  // namespace vistrel::picture
