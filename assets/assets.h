// The built-in pictures, embedded from the files beside this header.
#pragma once

#include "runtime/runtime.h"

namespace vistrel::assets {

extern const ByteView kCardJpg;     // the default card, JPEG 460 x 679
extern const ByteView kOverlayPng;  // the lit icon band, PNG 460 x 879 with alpha
extern const ByteView kDialogJpg;   // the service-icon management dialog, JPEG 372 x 435
extern const ByteView kWindowIco;   // the window's icon, 92 x 92

}  // namespace vistrel::assets
