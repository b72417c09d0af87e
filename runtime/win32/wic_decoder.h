// Pictures that the shared layer does not read itself (GIF, BMP and the rest) decode through the
// Windows Imaging Component, always behind the layer's header check: under Wine, WIC allocates
// the whole frame before its size can be asked.
#pragma once

#include "runtime/picture/picture.h"

namespace vistrel::win32 {

// Needs COM on the calling thread.
const picture::PlatformDecoder& WicDecoder();

}  // namespace vistrel::win32
