// Pictures made for the tests, the fuzzer's seeds and the benchmarks: photo-like content in
// every format the program reads, and headers that claim more than their files hold.
#pragma once

#include <cstddef>

#include "runtime/picture/picture.h"

namespace vistrel::samples {

using picture::Image;
using picture::Size;

// Gradients, ripples and noise, opaque: a flat picture would flatter every decoder.
Image Photo(Size size, unsigned seed = 1);
// The same with an alpha that runs from clear at the left to opaque at the right.
Image TranslucentPhoto(Size size, unsigned seed = 1);
// `upright` stored so that EXIF `orientation` shows it upright again.
Image StoredFor(const Image& upright, int orientation);

struct JpegOptions {
  bool progressive = false;
  int quality = 90;
  int orientation = 0;  // 0: no EXIF block
  bool gray = false;
  int restartRows = 0;  // 0: no restart markers
};
Bytes Jpeg(const Image& image, JpegOptions options = {});

struct PngOptions {
  bool interlaced = false;
  bool alpha = false;
  int orientation = 0;  // 0: no eXIf chunk
};
Bytes Png(const Image& image, PngOptions options = {});

// A few pixels of four colours, as most GIFs are drawn.
Bytes Gif(Size size);
// 24-bit, bottom-up.
Bytes Bmp(const Image& image);

// A few hundred bytes whose header claims `size`.
Bytes JpegClaiming(Size size, bool progressive);
Bytes PngClaiming(Size size);
Bytes GifClaiming(Size size);
Bytes BmpClaiming(Size size);
// A PNG of `size` whose compressed stream goes on to inflate to `inflated` bytes. Past the
// picture's rows it lies in a chunk with a wrong checksum, so a reader that goes on fails.
Bytes PngInflatingTo(Size size, std::size_t inflated);

}  // namespace vistrel::samples
