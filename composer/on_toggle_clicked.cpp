#include <string_view>

#include "composer/form.h"

namespace vistrel {
namespace {

// Each caption names what the next click does.
constexpr std::string_view kShowCaption = "显示服务图标管理";
constexpr std::string_view kHideCaption = "隐藏服务图标管理";

}  // namespace

// Hides the dialog picture when it is shown, and shows it otherwise.
void OnToggleClicked() {
  if (ReadProperty<std::int32_t>(窗口1, 图片框1, kVisibleFlag) == 1) {
    WriteProperty(窗口1, 图片框1, kVisibleFlag, 0);
    WriteProperty(窗口1, 按钮2, kCaption, kShowCaption);
  } else {
    WriteProperty(窗口1, 图片框1, kVisibleFlag, 1);
    WriteProperty(窗口1, 按钮2, kCaption, kHideCaption);
  }
}

}  // namespace vistrel
