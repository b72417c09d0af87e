/*
 * Constant tables describing the main window, tied together by k窗口1Form. The run time creates the
 * controls in table order and, when an event is raised, searches the bindings for its handler.
 * Picture entries copy views from the assets, so those views must be initialised before these
 * tables are built.
 */
#include "composer/form.h"

#include <array>

#include "assets/assets.h"

namespace vistrel {
namespace {

// ParseFilter splits this at the bar into one entry: label "图片文件(*.jpg)", pattern "*.jpg".
constexpr std::string_view kPictureFilter = "图片文件(*.jpg)|*.jpg";
constexpr std::string_view kPictureSuffix = ".jpg";

// In the form's order: where two controls overlap, the earlier lies on top.
const std::array kControls{
    ControlForm{.name = "通用对话框2",
                .type = kCommonDialogType,
                .id = 通用对话框2,
                .place = {489, 224, 26, 26},
                .visible = false,
                .dialog = DialogKind::kSaveFile,
                .filter = kPictureFilter,
                .defaultSuffix = kPictureSuffix},
    ControlForm{.name = "通用对话框1",
                .type = kCommonDialogType,
                .id = 通用对话框1,
                .place = {464, 224, 26, 26},
                .visible = false,
                .dialog = DialogKind::kOpenFile,
                .filter = kPictureFilter,
                .defaultSuffix = kPictureSuffix},
    ControlForm{.name = "按钮3",
                .type = kButtonType,
                .id = 按钮3,
                .place = {467, 77, 40, 56},
                .caption = "保存图片"},
    ControlForm{.name = "按钮2",
                .type = kButtonType,
                .id = 按钮2,
                .place = {467, 133, 40, 88},
                .caption = "不要服务图标管理"},
    ControlForm{.name = "图片框1",
                .type = kPictureBoxType,
                .id = 图片框1,
                .place = {36, 169, 372, 435},
                .picture = assets::kDialogJpg},
    ControlForm{.name = "按钮1",
                .type = kButtonType,
                .id = 按钮1,
                .place = {467, 13, 40, 64},
                .caption = "上传图片"},
    ControlForm{.name = "动画框1",
                .type = kAnimationBoxType,
                .id = 动画框1,
                .place = {1, 0, 460, 878},
                .picture = assets::kCardJpg},
};

// A binding runs only when both its control and its event number equal those raised. The handler's
// signature decides what it receives: nothing for the window and the buttons, three arguments for
// 图片框1, one for 动画框1.
const std::array kEvents{
    EventBinding{窗口1, kWindowCreatedEvent, OnWindowCreated},
    EventBinding{按钮1, kClickEvent, OnUploadClicked},
    EventBinding{按钮2, kClickEvent, OnToggleClicked},
    EventBinding{按钮3, kClickEvent, OnSaveClicked},
    EventBinding{图片框1, -1, OnPictureBoxEvent},
    EventBinding{动画框1, 0, OnAnimationBoxEvent},
};

}  // namespace

// The visible controls reach 467 + 40 = 507 across and 878 down, within the 523 x 905 given here.
const WindowForm k窗口1Form{
    .id = 窗口1,
    .place = {50, 50, 523, 905},
    .title = "Vistrel Orlen系列 原创vistrel@example.org",
    .icon = assets::kWindowIco,
    .controls = kControls,
    .events = kEvents,
};

// Bound in the form, and meant to do nothing.
void OnPictureBoxEvent(std::int32_t /*button*/, std::int32_t /*x*/, std::int32_t /*y*/) {}

void OnAnimationBoxEvent(std::int32_t /*object*/) {}

}  // namespace vistrel
