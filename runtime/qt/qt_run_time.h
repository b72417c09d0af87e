// The run time on Qt 6 Widgets. The control table, property routing, events, exit routines and
// value handles come from runtime/core; the files beside this one hold what is Qt's own:
// window.cpp (window, buttons, picture box, loop), animation_box.cpp, dialogs.cpp,
// snapshot.cpp. Files go through runtime/files.
//
// What it does, and where it differs from other platforms:
// - Window handles are the run time's own numbers (a control's place in the form + 1): Qt's
//   child widgets have no native windows.
// - Buttons draw their caption themselves, broken into even lines to fit the narrow width.
// - Pictures decode through the shared picture layer; GIF, BMP and the rest through Qt's image
//   readers behind its header check (pictures.cpp).
// - The snapshot renders the window's widgets over the box's rectangle, so a shown picture box
//   is in it; windows of other programs never are.
// - File dialogs are Qt's own, parented to the window and run modally where it is.
// - Texts are UTF-8 in the program and QString only at Qt's calls.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/form_run_time.h"
#include "runtime/runtime.h"

class QWidget;

namespace vistrel::qt {

// Texts cross the seam as UTF-8.
inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class QtRunTime final : public core::FormRunTime<QWidget*> {
 public:
  // Needs a QApplication.
  explicit QtRunTime(const ProgramImage& image);
  ~QtRunTime() override;
  QtRunTime(const QtRunTime&) = delete;
  QtRunTime& operator=(const QtRunTime&) = delete;

  // Runs a modal dialog and gives its result code; tests answer dialogs through it.
  using ModalRunner = std::function<int(QDialog&)>;
  void SetModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }

  // The built window, or null before LoadWindow and after EndProgram.
  [[nodiscard]] QWidget* Window() const { return window_.get(); }

  void RunMessageLoop(std::int32_t mode) override;
  bool ShowDialog(ControlId window, ControlId control, DataType type) override;
  PictureBytes TakeSnapshot(std::int32_t windowHandle) override;
  void ShowFailure(std::string_view message, std::string_view reason) override;

 private:
  void OpenWindow(const WindowForm& form) override;
  QWidget* CreateControl(const ControlForm& control) override;
  void ShowWindow() override;
  void CloseWindow() override;
  bool IsShown(QWidget* control) override;
  void SetShown(QWidget* control, bool shown) override;
  std::string Caption(QWidget* button) override;
  void SetCaption(QWidget* button, std::string_view caption) override;
  core::SharedBytes BoxPicture(QWidget* box) override;
  void SetBoxPicture(QWidget* box, core::SharedBytes picture) override;
  std::int32_t AddBoxObject(QWidget* box, core::Point place) override;
  bool SetBoxObjectPicture(QWidget* box, std::int32_t object, ByteView picture) override;

  std::unique_ptr<QWidget> window_;  // owns the controls' widgets
  // The built-in pictures, decoding while the window is built.
  std::future<QImage> icon_;
  std::map<const ControlForm*, std::future<QImage>> decoding_;
  ModalRunner runModal_ = [](QDialog& dialog) { return dialog.exec(); };
};

}  // namespace vistrel::qt
