#include "composer/form.h"

namespace vistrel {

// Puts the whole of the file the user picks in place of the card picture, under the overlay.
void OnUploadClicked() {
  if (!ShowDialog(窗口1, 通用对话框1, kCommonDialogType)) {
    return;
  }
  Text fileName = ReadProperty<Text>(窗口1, 通用对话框1, kFileName);
  PictureBytes picture = ReadFileBytes(fileName.View());
  if (!fileName.IsNone()) {
    FreeValue(std::move(fileName));
  }
  // An unreadable file goes as none: the box then shows no background and keeps its overlay.
  WriteProperty(窗口1, 动画框1, kPicture, picture);
  if (!picture.IsNone()) {
    FreeValue(std::move(picture));
  }
}

}  // namespace vistrel
