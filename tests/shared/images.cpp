/*
 * Handles pictures in memory as rows of 32-bit pixels, top row first, with alpha in the highest
 * byte. Decode and Filled produce pictures, Over and Crop derive new ones from them, and
 * Difference boils two down to one number that a test can bound. Crop and Difference share one
 * bounds check, while Pixel does none and leaves that to its caller. No state is kept between
 * calls.
 */
#include "tests/shared/images.h"

#include <cstdlib>
#include <limits>

#include "assets/assets.h"

namespace vistrel::images {
namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFU; }

// An area that ends exactly on the picture's edge still fits: kBand ends at row 603 + 274 = 877,
// within a box 878 high.
bool Covers(const Image& image, Area area) {
  return area.left >= 0 && area.top >= 0 && area.left + area.width <= image.size.width &&
         area.top + area.height <= image.size.height && !image.IsNull();
}

std::size_t Index(picture::Size size, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
         static_cast<std::size_t>(x);
}

}  // namespace

std::uint32_t Pixel(const Image& image, int x, int y) {
  return image.pixels[Index(image.size, x, y)];
}

Image Decode(ByteView bytes) {
  constexpr int kAll = std::numeric_limits<int>::max();
  return picture::Decode(bytes, {kAll, kAll}, {}).image;
}

Image Filled(picture::Size size, std::uint32_t rgb) {
  Image image{size, {}};
  image.pixels.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
                      0xFF000000U | rgb);
  return image;
}

Image Over(Image base, const Image& top, int left, int topRow) {
  for (int y = 0; y < top.size.height; ++y) {
    for (int x = 0; x < top.size.width; ++x) {
      const int bx = left + x;
      const int by = topRow + y;
      // Parts of `top` that hang over an edge are dropped, so negative offsets are allowed and the
      // base keeps its size.
      if (bx < 0 || by < 0 || bx >= base.size.width || by >= base.size.height) {
        continue;
      }
      const std::uint32_t source = Pixel(top, x, y);
      std::uint32_t& target = base.pixels[Index(base.size, bx, by)];
      // Premultiplied: what shows through is the target scaled by the source's transparency.
      const std::uint32_t through = 255 - Channel(source, 24);
      std::uint32_t blended = 0;
      for (const int shift : {0, 8, 16, 24}) {
        // Adding 127 rounds the division to the nearest. Half-clear over opaque stays opaque:
        // alpha 128 + (255 * 127 + 127) / 255 = 128 + 127 = 255.
        const std::uint32_t value =
            Channel(source, shift) + (Channel(target, shift) * through + 127) / 255;
        // A colour above its own alpha could push the sum past 255; without the cap it would carry
        // into the next channel.
        blended |= std::min(value, 255U) << shift;
      }
      target = blended;
    }
  }
  return base;
}

Image Crop(const Image& image, Area area) {
  if (!Covers(image, area)) {
    return {};
  }
  Image part{{area.width, area.height}, {}};
  for (int y = 0; y < area.height; ++y) {
    const auto from = image.pixels.begin() +
                      static_cast<std::ptrdiff_t>(area.top + y) * image.size.width + area.left;
    part.pixels.insert(part.pixels.end(), from, from + area.width);
  }
  return part;
}

double Difference(const Image& a, const Image& b, Area area) {
  // Covers lets an empty area through, and that would divide by zero below.
  if (!Covers(a, area) || !Covers(b, area) || area.width <= 0 || area.height <= 0) {
    return 255;
  }
  long long total = 0;
  for (int y = area.top; y < area.top + area.height; ++y) {
    for (int x = area.left; x < area.left + area.width; ++x) {
      const std::uint32_t p = Pixel(a, x, y);
      const std::uint32_t q = Pixel(b, x, y);
      for (const int shift : {0, 8, 16}) {
        total +=
            std::abs(static_cast<int>(Channel(p, shift)) - static_cast<int>(Channel(q, shift)));
      }
    }
  }
  // The 3.0 comes first so that the product is computed as a double and cannot overflow an int.
  return static_cast<double>(total) / (3.0 * area.width * area.height);
}

Image Card() { return Decode(assets::kCardJpg); }
Image DialogPicture() { return Decode(assets::kDialogJpg); }

Image CardWithOverlay() {
  return Over(Over(Filled(kBoxSize, 0x000000), Card()), Decode(assets::kOverlayPng));
}

}  // namespace vistrel::images
