#pragma once

#include <QImage>
#include <QSize>

#include "runtime/runtime.h"

namespace vistrel::qt {

// Decodes a whole picture file at natural size, keeping only the part that fits in `shown` from
// its top-left corner (all of it where `shown` is invalid). A null image where the bytes hold no
// picture Qt can read, or one too large to decode.
QImage DecodePicture(ByteView bytes, QSize shown);

// A baseline JPEG of the image.
Bytes EncodeJpeg(const QImage& image);

}  // namespace vistrel::qt
