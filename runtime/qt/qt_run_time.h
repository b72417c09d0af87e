// The run time on Qt 6 Widgets. The operations are spread over the files beside this one:
// window.cpp (form, properties, events, loop), animation_box.cpp, dialogs.cpp, files.cpp,
// snapshot.cpp. Window handles are the run time's own numbers; controls have no native windows.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/runtime.h"

class QWidget;

namespace vistrel::qt {

// Texts cross the seam as UTF-8.
inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class QtRunTime final : public RunTime {
 public:
  // Needs a QApplication.
  explicit QtRunTime(const ProgramImage& image);
  ~QtRunTime() override;
  QtRunTime(const QtRunTime&) = delete;
  QtRunTime& operator=(const QtRunTime&) = delete;

  // Enters the program through its entry routine.
  void Start() const;

  // Runs a modal dialog and gives its result code; tests answer dialogs through it.
  using ModalRunner = std::function<int(QDialog&)>;
  void SetModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }

  // The built window, or null before LoadWindow and after EndProgram.
  [[nodiscard]] QWidget* Window() const { return window_.get(); }

  void LoadWindow(ControlId window) override;
  void RunMessageLoop(std::int32_t mode) override;
  void EndProgram() override;
  void RegisterRoutine(std::int32_t request, void (*routine)()) override;
  PropertyValue ReadProperty(ControlId window, ControlId control, PropertyIndex index) override;
  bool WriteProperty(ControlId window, ControlId control, PropertyIndex index,
                     PropertyInput value) override;
  void FreeValue(std::uint64_t handle) override;
  bool ShowDialog(ControlId window, ControlId control, DataType type) override;
  PictureBytes ReadFileBytes(std::string_view fileName) override;
  std::string WriteFileBytes(std::string_view fileName, ByteView bytes) override;
  std::int32_t GetWindowHandle(ControlId window, ControlId control, DataType type) override;
  PictureBytes TakeSnapshot(std::int32_t windowHandle) override;
  std::int32_t CreateObject(ControlId window, ControlId control, DataType type, std::int32_t left,
                            std::int32_t top) override;
  bool SetObjectPicture(ControlId window, ControlId control, DataType type, std::int32_t object,
                        ByteView picture) override;
  void ShowFailure(std::string_view message, std::string_view reason) override;

 private:
  struct Control {
    const ControlForm* form;
    QWidget* widget;   // owned by the window; null for a common dialog
    QString fileName;  // a common dialog's confirmed name
  };

  Control* Find(ControlId window, ControlId control);
  Control* Find(ControlId window, ControlId control, DataType type);
  void Raise(ControlId control, std::int32_t event, std::vector<std::int32_t> args);
  template <class T>
  Owned<T> HandOut(T value) {
    return {std::move(value), nextHandle_++};
  }

  const ProgramImage& image_;
  const WindowForm* form_ = nullptr;
  std::unique_ptr<QWidget> window_;
  std::vector<Control> controls_;  // in the form's order; a window handle is an index + 1
  std::vector<void (*)()> exitRoutines_;
  std::uint64_t nextHandle_ = 1;
  ModalRunner runModal_ = [](QDialog& dialog) { return dialog.exec(); };
};

}  // namespace vistrel::qt
