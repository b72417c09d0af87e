// Pictures as the tests look at them, through the shared picture layer, on every run time.
#pragma once

#include <cstdint>

#include "runtime/picture/picture.h"

namespace vistrel::images {

using picture::Image;

// A region of a picture, in its pixels.
struct Area {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where the picture box lies over the animation box, and the overlay's opaque band, in the box's
// own pixels.
inline constexpr Area kDialogArea{35, 169, 372, 435};
inline constexpr Area kBand{0, 603, 460, 274};
inline constexpr picture::Size kBoxSize{460, 878};

// The pixel at x, y; they must lie inside.
std::uint32_t Pixel(const Image& image, int x, int y);
// The whole picture, or a null one.
Image Decode(ByteView bytes);
// `size` filled with one opaque colour, 0xRRGGBB.
Image Filled(picture::Size size, std::uint32_t rgb);
// `top` laid over `base` with its top-left corner at `left`, `top`, blending by its alpha.
Image Over(Image base, const Image& top, int left = 0, int topRow = 0);
// The region `area` of `image`, as a picture of its own.
Image Crop(const Image& image, Area area);
// Mean absolute difference per colour channel over `area`, 0 to 255; 255 where either picture
// does not cover it.
double Difference(const Image& a, const Image& b, Area area);

// The built-in pictures, and what the box should show at start: the card under the overlay.
Image Card();
Image DialogPicture();
Image CardWithOverlay();

}  // namespace vistrel::images
