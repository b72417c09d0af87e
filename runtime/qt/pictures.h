// The picture layer as the Qt run time uses it, with Qt's readers for the formats that the
// layer leaves to the platform (GIF, BMP, ICO and the rest).
#pragma once

#include <QImage>
#include <QSize>

#include "runtime/picture/picture.h"
#include "runtime/runtime.h"

namespace vistrel::qt {

// The top-left `shown` of the upright picture (all of it where `shown` is invalid); a null image
// where the bytes hold no picture that can be shown within the budget.
QImage DecodePicture(ByteView bytes, QSize shown);

// A baseline JPEG of the image over white, as the layer encodes it; an RGB32 or premultiplied
// ARGB32 image is read where it lies.
Bytes EncodeJpeg(const QImage& image);

}  // namespace vistrel::qt
