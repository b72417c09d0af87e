// A child window of our own class that paints itself, double-buffered, through Paint; the picture
// box and the animation box derive from it.
#pragma once

#include <windows.h>

#include "runtime/runtime.h"
#include "runtime/win32/gdi.h"

namespace vistrel::win32 {

class PaintedWindow {
 public:
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;
  virtual ~PaintedWindow() = default;

  [[nodiscard]] HWND Handle() const { return window_.get(); }
  // What the window shows, drawn into `dc` from its top-left corner: for WM_PAINT and the
  // snapshot alike.
  virtual void Paint(HDC dc) const = 0;

 protected:
  // Placed and shown as `form` says.
  PaintedWindow(HWND parent, const ControlForm& form);
  // A mouse button went down at `at`; `button` as the run time numbers them (1 left, 2 right,
  // 4 middle).
  virtual void Pressed(std::int32_t button, POINT at) = 0;
  void Repaint() const { InvalidateRect(Handle(), nullptr, FALSE); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PaintBuffered() const;

  UniqueWindow window_;
};

}  // namespace vistrel::win32
