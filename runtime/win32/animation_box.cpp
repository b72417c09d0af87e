/*
 * Keeps a background and a set of placed objects, and draws them into the device context Paint is
 * given. The setters decode their bytes at once and ask for a repaint, so Paint works from ready
 * bitmaps. A mouse press goes through Pressed, which finds the object hit and passes its
 * identifier to onPressed.
 */
#include "runtime/win32/animation_box.h"

namespace vistrel::win32 {

AnimationBox::AnimationBox(HWND parent, const ControlForm& form) : PaintedWindow(parent, form) {
  SetBackground(std::make_shared<const Bytes>(form.picture.begin(), form.picture.end()));
}

picture::Size AnimationBox::Size() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return {client.right, client.bottom};
}

void AnimationBox::SetBackground(core::SharedBytes picture) {
  // Only what the box can show is decoded.
  background_ = picture != nullptr ? DecodeBitmap(*picture, Size()) : Bitmap();
  backgroundBytes_ = std::move(picture);
  Repaint();
}

std::int32_t AnimationBox::CreateObject(core::Point place) { return objects_.Create(place); }

bool AnimationBox::SetObjectPicture(std::int32_t object, ByteView picture) {
  Bitmap decoded = DecodeBitmap(picture, Size());
  const bool shown = !decoded.IsNull();
  const picture::Size size = decoded.Size();
  // Bytes that do not decode still go in, as a null bitmap that Blend skips; the result is then
  // false even when the object was found.
  const bool found = objects_.SetPicture(object, std::move(decoded), {size.width, size.height});
  Repaint();
  return found && shown;
}

void AnimationBox::Paint(HDC dc) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  Blend(dc, background_, {0, 0});
  for (const auto& object : objects_.All()) {
    Blend(dc, object.picture, {object.place.x, object.place.y});
  }
}

void AnimationBox::Pressed(std::int32_t /*button*/, POINT at) {
  const std::int32_t hit = objects_.At({at.x, at.y}, [](const Bitmap& picture, core::Point inside) {
    const auto row = static_cast<std::size_t>(inside.y);
    const auto column = static_cast<std::size_t>(inside.x);
    const auto width = static_cast<std::size_t>(picture.Size().width);
    // The top byte is alpha, so a fully transparent pixel is no hit. In a picture 10 wide, the
    // point (3, 2) reads pixel 2 * 10 + 3 = 23.
    return (picture.Pixels()[row * width + column] >> 24) != 0;
  });
  if (onPressed) {
    onPressed(hit);
  }
}

}  // namespace vistrel::win32
