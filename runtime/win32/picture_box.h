#pragma once

#include <functional>

#include "runtime/win32/painted_window.h"

namespace vistrel::win32 {

// Shows its picture at natural size from its top-left corner, on the window's own colour.
class PictureBox final : public PaintedWindow {
 public:
  PictureBox(HWND parent, const ControlForm& form);

  void Paint(HDC dc) const override;

  // Raised with the button, x and y of a mouse press.
  std::function<void(std::int32_t, std::int32_t, std::int32_t)> onPressed;

 private:
  void Pressed(std::int32_t button, POINT at) override;

  Bitmap picture_;
};

}  // namespace vistrel::win32
