// The main window's form: its controls' identifiers and the handlers bound to their events.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

namespace vistrel {

inline constexpr ControlId 窗口1{0x52010001};
inline constexpr ControlId 动画框1{0x16010006};
inline constexpr ControlId 按钮1{0x16010008};
inline constexpr ControlId 图片框1{0x1601000D};
inline constexpr ControlId 按钮2{0x16010014};
inline constexpr ControlId 按钮3{0x16010018};
inline constexpr ControlId 通用对话框2{0x1601001D};
inline constexpr ControlId 通用对话框1{0x1601001E};

extern const WindowForm k窗口1Form;

void OnWindowCreated();
void OnUploadClicked();
void OnToggleClicked();
void OnSaveClicked();
void OnPictureBoxEvent(std::int32_t button, std::int32_t x, std::int32_t y);
void OnAnimationBoxEvent(std::int32_t object);

}  // namespace vistrel
