/*
 * Decodes the form's picture once, cropped to the control's size, then paints it over the
 * button-face colour and forwards mouse presses to onPressed when a handler is set.
 */
#include "runtime/win32/picture_box.h"

namespace vistrel::win32 {

PictureBox::PictureBox(HWND parent, const ControlForm& form)
    : PaintedWindow(parent, form),
      picture_(DecodeBitmap(form.picture, {form.place.width, form.place.height})) {}

void PictureBox::Paint(HDC dc) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  Blend(dc, picture_, {0, 0});
}

void PictureBox::Pressed(std::int32_t button, POINT at) {
  if (onPressed) {
    onPressed(button, at.x, at.y);
  }
}

}  // namespace vistrel::win32
