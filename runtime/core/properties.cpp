#include "runtime/core/properties.h"

namespace vistrel::core {

Property Route(DataType type, PropertyIndex index) {
  if (index == kVisibleFlag) {
    return Property::kVisible;  // of every control; one without a window reads as hidden
  }
  if (type == kButtonType && index == kCaption) {
    return Property::kCaption;
  }
  if (type == kCommonDialogType && index == kFileName) {
    return Property::kFileName;
  }
  if (type == kAnimationBoxType && index == kPicture) {
    return Property::kBoxPicture;
  }
  return Property::kNone;
}

}  // namespace vistrel::core
