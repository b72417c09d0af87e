#include <string>

#include "composer/form.h"

namespace vistrel {

// Writes what the animation box shows to the file the user names.
void OnSaveClicked() {
  if (!ShowDialog(窗口1, 通用对话框2, kCommonDialogType)) {
    return;
  }
  const std::int32_t handle = GetWindowHandle(窗口1, 动画框1, kAnimationBoxType);
  PictureBytes picture = TakeSnapshot(handle);
  Text fileName = ReadProperty<Text>(窗口1, 通用对话框2, kFileName);
  const std::string name(fileName.View());
  // Without a picture nothing is written, so a file the user chose to replace keeps its content.
  const std::string failure =
      picture.IsNone() ? "未能截取画面" : WriteFileBytes(name, picture.View());
  if (!failure.empty()) {
    // A save that fails must not look like one that worked.
    ShowFailure("图片未能保存到“" + name + "”。", failure);
  }
  if (!fileName.IsNone()) {
    FreeValue(std::move(fileName));
  }
  if (!picture.IsNone()) {
    FreeValue(std::move(picture));
  }
}

}  // namespace vistrel
