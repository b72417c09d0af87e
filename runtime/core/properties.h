// Which of a control's values a property index names; index 10 means another for each type.
#pragma once

#include "runtime/runtime.h"

namespace vistrel::core {

enum class Property { kNone, kVisible, kCaption, kFileName, kBoxPicture };

Property Route(DataType type, PropertyIndex index);

}  // namespace vistrel::core
