#pragma once

#include <functional>

#include "runtime/core/box_objects.h"
#include "runtime/core/ledger.h"
#include "runtime/win32/painted_window.h"

namespace vistrel::win32 {

// Draws its background picture, then its objects over it, each at natural size from its own
// top-left corner and alpha-blended; never scaled.
class AnimationBox final : public PaintedWindow {
 public:
  AnimationBox(HWND parent, const ControlForm& form);

  // Replaces only the background; none (null) or an undecodable picture leaves the box's own
  // colour.
  void SetBackground(core::SharedBytes picture);
  // The bytes last written, as written.
  [[nodiscard]] const core::SharedBytes& Background() const { return backgroundBytes_; }

  // Identifiers start at 1.
  std::int32_t CreateObject(core::Point place);
  bool SetObjectPicture(std::int32_t object, ByteView picture);

  void Paint(HDC dc) const override;

  // Raised with the identifier of the topmost object under the pointer, or 0.
  std::function<void(std::int32_t)> onPressed;

 private:
  void Pressed(std::int32_t button, POINT at) override;
  [[nodiscard]] picture::Size Size() const;

  core::SharedBytes backgroundBytes_;
  Bitmap background_;
  core::BoxObjects<Bitmap> objects_;
};

}  // namespace vistrel::win32
