#pragma once

#include <string>

#include "runtime/runtime.h"

namespace vistrel {

// Stand in for a none when a value is passed on to a further command.
inline const std::string kEmptyText;
inline const Bytes kEmptyBytes;

}  // namespace vistrel
