// The run time on Win32, for 32-bit Windows. The control table, property routing, events, exit
// routines and value handles come from runtime/core; the files beside this one hold what is
// Windows' own: window.cpp (window, buttons, loop), picture_box.cpp, animation_box.cpp,
// dialogs.cpp, snapshot.cpp, wic_decoder.cpp. Files go through runtime/files, as on Linux.
//
// What it does, and where it differs from the Qt run time:
// - Window handles are real HWNDs: every control but a common dialog is a child window.
// - Buttons are BUTTON controls; their captions are broken into even lines by the shared rule and
//   drawn by Windows, in a font with the GB2312 character set so that a CJK face is found.
// - Pictures decode through the shared picture layer, WIC taking the formats the layer does not
//   read itself.
// - The snapshot composes the box's own painting with the picture box over it, since PrintWindow
//   draws no child windows under Wine; windows of other programs are never in it.
// - File dialogs are the common dialogs (GetOpenFileNameW, GetSaveFileNameW), owned by the window;
//   how a name typed without suffix is taken is the system dialog's own rule.
// - The window is placed at the form's place and sized so that its client area is the form's
//   size (AdjustWindowRectEx); it cannot be resized, as on Linux.
// - The built-in pictures are the executable's own resources, not bytes compiled into the code.
// - The process is system DPI aware (the manifest): the form is in pixels, so the window is
//   never stretched and shows the card pixel for pixel, as a save writes it.
// - Texts are UTF-8 in the program and UTF-16 only at the Win32 calls.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/form_run_time.h"
#include "runtime/runtime.h"
#include "runtime/win32/gdi.h"

namespace vistrel::win32 {

class AnimationBox;
class PictureBox;

class Win32RunTime final : public core::FormRunTime<HWND> {
 public:
  // Needs COM on the calling thread, for WIC.
  explicit Win32RunTime(const ProgramImage& image);
  ~Win32RunTime() override;
  Win32RunTime(const Win32RunTime&) = delete;
  Win32RunTime& operator=(const Win32RunTime&) = delete;

  // Runs a file dialog and gives whether a name was confirmed; tests answer dialogs through it.
  using DialogRunner = std::function<bool(OPENFILENAMEW&, bool saving)>;
  void SetDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
  // Shows a message with the window's title as its caption; tests read messages through it.
  using MessageRunner =
      std::function<void(HWND owner, const std::wstring& text, const std::wstring& caption)>;
  void SetMessageRunner(MessageRunner runner) { showMessage_ = std::move(runner); }

  // The built window, or null before LoadWindow and after it closed.
  [[nodiscard]] HWND Window() const { return window_.get(); }

  void RunMessageLoop(std::int32_t mode) override;
  bool ShowDialog(ControlId window, ControlId control, DataType type) override;
  PictureBytes TakeSnapshot(std::int32_t windowHandle) override;
  void ShowFailure(std::string_view message, std::string_view reason) override;

 private:
  void OpenWindow(const WindowForm& form) override;
  HWND CreateControl(const ControlForm& form) override;
  void ShowWindow() override;
  void CloseWindow() override;
  bool IsShown(HWND control) override;
  void SetShown(HWND control, bool shown) override;
  std::string Caption(HWND button) override;
  void SetCaption(HWND button, std::string_view caption) override;
  core::SharedBytes BoxPicture(HWND box) override;
  void SetBoxPicture(HWND box, core::SharedBytes picture) override;
  std::int32_t AddBoxObject(HWND box, core::Point place) override;
  bool SetBoxObjectPicture(HWND box, std::int32_t object, ByteView picture) override;
  std::int32_t WindowHandleOf(const Control& control) const override;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  AnimationBox* Box(HWND box) const;

  UniqueWindow window_;
  UniqueIcon icon_;
  UniqueFont font_;
  struct Button {
    ControlId id{};
    std::string caption;  // as written, before breaking into lines
  };
  std::map<HWND, Button> buttons_;
  std::map<HWND, std::unique_ptr<PictureBox>> pictureBoxes_;
  std::map<HWND, std::unique_ptr<AnimationBox>> boxes_;
  DialogRunner runDialog_ = [](OPENFILENAMEW& dialog, bool saving) {
    return (saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)) != FALSE;
  };
  MessageRunner showMessage_ = [](HWND owner, const std::wstring& text,
                                  const std::wstring& caption) {
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
  };
};

}  // namespace vistrel::win32
