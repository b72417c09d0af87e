// What the picture layer's format files share; not for use outside runtime/picture.
#pragma once

#include <optional>
#include <string>

#include "runtime/picture/picture.h"

namespace vistrel::picture::detail {

// A rectangle of the picture as stored, before any orientation is applied.
struct Region {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The orientation a TIFF structure (the body of an EXIF block) records; 1 where it records none.
int ExifOrientation(ByteView tiff);

// "needs 300 MiB, more than the 256 MiB a picture may use"
std::string OverBudget(std::size_t bytes);

std::optional<Header> ReadJpegHeader(ByteView bytes);
std::optional<Header> ReadPngHeader(ByteView bytes);

// `region` of the stored picture, which lies inside it.
Decoded DecodeJpeg(ByteView bytes, Region region);
Decoded DecodePng(ByteView bytes, Region region);

}  // namespace vistrel::picture::detail
