#include "assets/assets.h"
#include "composer/form.h"

namespace vistrel {

// Lays the overlay, with its band of lit service icons, over the card's own icon panel.
void OnWindowCreated() {
  const std::int32_t object = CreateObject(窗口1, 动画框1, kAnimationBoxType, 0, 0);
  SetObjectPicture(窗口1, 动画框1, kAnimationBoxType, object, assets::kOverlayPng);
}

}  // namespace vistrel
