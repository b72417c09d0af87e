// The part of a run time that every platform shares: the window built from its form, the control
// table, property routing, events, the exit routines and the handles of values handed out. A
// platform derives from FormRunTime and implements the native hooks below, plus the operations
// that stay native (the loop, the dialogs, the snapshot, the failure message). Files go through
// the operations every platform shares (runtime/files).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/core/box_objects.h"
#include "runtime/core/events.h"
#include "runtime/core/ledger.h"
#include "runtime/core/properties.h"
#include "runtime/files/files.h"
#include "runtime/runtime.h"

namespace vistrel::core {

// The image's form of `window`, or null.
const WindowForm* FindForm(const ProgramImage& image, ControlId window);

inline constexpr std::int32_t kExitRoutine = 3;  // RegisterRoutine's request for one

// Native is the platform's handle of a control's window (a widget, an HWND).
template <class Native>
class FormRunTime : public RunTime {
 public:
  explicit FormRunTime(const ProgramImage& image) : image_(image) {}

  // Enters the program through its entry routine.
  void Start() const { image_.entry(); }

  void LoadWindow(ControlId window) final {
    if (form_ != nullptr) {
      return;
    }
    form_ = FindForm(image_, window);
    if (form_ == nullptr) {
      std::fprintf(stderr, "vistrel: the program holds no window 0x%08X\n",
                   static_cast<unsigned>(window));
      return;
    }
    OpenWindow(*form_);
    for (const ControlForm& control : form_->controls) {
      controls_.push_back({&control, CreateControl(control), {}});
    }
    ShowWindow();
    Raise(window, kWindowCreatedEvent);
  }

  void EndProgram() final {
    for (void (*routine)() : exitRoutines_) {
      routine();
    }
    exitRoutines_.clear();
    controls_.clear();
    CloseWindow();
    form_ = nullptr;
  }

  void RegisterRoutine(std::int32_t request, void (*routine)()) final {
    if (request == kExitRoutine && routine != nullptr) {
      exitRoutines_.push_back(routine);
    }
  }

  PropertyValue ReadProperty(ControlId window, ControlId control, PropertyIndex index) final {
    const Control* found = Find(window, control);
    if (found == nullptr) {
      return 0;
    }
    switch (Route(found->form->type, index)) {
      case Property::kVisible:
        return found->native != Native{} && IsShown(found->native) ? 1 : 0;
      case Property::kCaption:
        return HandOut(Caption(found->native));
      case Property::kFileName:
        return HandOut(found->fileName);
      case Property::kBoxPicture:
        if (SharedBytes picture = BoxPicture(found->native)) {
          return HandOut(std::move(picture));
        }
        return PictureBytes();
      case Property::kNone:
        break;
    }
    return 0;
  }

  bool WriteProperty(ControlId window, ControlId control, PropertyIndex index,
                     PropertyInput value) final {
    Control* found = Find(window, control);
    if (found == nullptr) {
      return false;
    }
    const auto* number = std::get_if<std::int32_t>(&value);
    const auto* text = std::get_if<std::string_view>(&value);
    const auto* picture = std::get_if<std::optional<ByteView>>(&value);
    switch (Route(found->form->type, index)) {
      case Property::kVisible:
        if (number == nullptr || found->native == Native{}) {
          return false;
        }
        SetShown(found->native, *number != 0);
        return true;
      case Property::kCaption:
        if (text == nullptr) {
          return false;
        }
        SetCaption(found->native, *text);
        return true;
      case Property::kFileName:
        if (text == nullptr) {
          return false;
        }
        found->fileName = *text;
        return true;
      case Property::kBoxPicture:
        if (picture == nullptr) {
          return false;
        }
        SetBoxPicture(found->native, *picture ? Keep(**picture) : nullptr);
        return true;
      case Property::kNone:
        break;
    }
    return false;
  }

  // The reason of a failed read is not kept: an unreadable file reads as none, and no message
  // shows it.
  PictureBytes ReadFileBytes(std::string_view fileName) final {
    files::ReadResult read = files::ReadWhole(fileName);
    if (!read.bytes) {
      return {};
    }
    return HandOut(std::move(*read.bytes));
  }

  std::string WriteFileBytes(std::string_view fileName, ByteView bytes) final {
    return files::ReplaceWhole(fileName, bytes);
  }

  // Values are owned by their holders and freed when those go; only the handle is given back.
  void FreeValue(std::uint64_t handle) final { ledger_.Free(handle); }

  // The platform's handle of the control's window (WindowHandleOf); 0 for a control without one.
  std::int32_t GetWindowHandle(ControlId window, ControlId control, DataType type) final {
    const Control* found = Find(window, control, type);
    if (found == nullptr || found->native == Native{}) {
      return 0;
    }
    return WindowHandleOf(*found);
  }

  std::int32_t CreateObject(ControlId window, ControlId control, DataType type, std::int32_t left,
                            std::int32_t top) final {
    const Control* box = Find(window, control, type);
    if (box == nullptr || type != kAnimationBoxType) {
      return 0;
    }
    return AddBoxObject(box->native, {left, top});
  }

  bool SetObjectPicture(ControlId window, ControlId control, DataType type, std::int32_t object,
                        ByteView picture) final {
    const Control* box = Find(window, control, type);
    if (box == nullptr || type != kAnimationBoxType) {
      return false;
    }
    return SetBoxObjectPicture(box->native, object, picture);
  }

 protected:
  struct Control {
    const ControlForm* form = nullptr;
    Native native{};       // {} for a control without a window: a common dialog
    std::string fileName;  // a common dialog's confirmed name
  };

  // The native hooks. OpenWindow builds the window, not yet shown; CreateControl builds a
  // control in it, placed and shown or hidden as its form says and lying under those built
  // before, and returns {} for one without a window.
  virtual void OpenWindow(const WindowForm& form) = 0;
  virtual Native CreateControl(const ControlForm& form) = 0;
  virtual void ShowWindow() = 0;
  // Destroys the window and its controls; also called when none is open.
  virtual void CloseWindow() = 0;
  virtual bool IsShown(Native control) = 0;
  virtual void SetShown(Native control, bool shown) = 0;
  virtual std::string Caption(Native button) = 0;
  virtual void SetCaption(Native button, std::string_view caption) = 0;
  // The box's background, as last written; null for none.
  virtual SharedBytes BoxPicture(Native box) = 0;
  virtual void SetBoxPicture(Native box, SharedBytes picture) = 0;
  virtual std::int32_t AddBoxObject(Native box, Point place) = 0;
  virtual bool SetBoxObjectPicture(Native box, std::int32_t object, ByteView picture) = 0;

  // A control of the loaded window, or null.
  Control* Find(ControlId window, ControlId control) {
    if (form_ == nullptr || window != form_->id) {
      return nullptr;
    }
    for (Control& found : controls_) {
      if (found.form->id == control) {
        return &found;
      }
    }
    return nullptr;
  }

  Control* Find(ControlId window, ControlId control, DataType type) {
    Control* found = Find(window, control);
    return found != nullptr && found->form->type == type ? found : nullptr;
  }

  // What GetWindowHandle gives for a control with a window: by default its place in the form + 1,
  // for a platform whose controls have no handles of their own.
  virtual std::int32_t WindowHandleOf(const Control& control) const {
    return static_cast<std::int32_t>(&control - controls_.data()) + 1;
  }

  // The control that GetWindowHandle gave `windowHandle`, or null.
  const Control* ControlAt(std::int32_t windowHandle) const {
    for (const Control& found : controls_) {
      if (found.native != Native{} && WindowHandleOf(found) == windowHandle) {
        return &found;
      }
    }
    return nullptr;
  }

  // Runs the handlers bound to the control's event; nothing before LoadWindow.
  void Raise(ControlId control, std::int32_t event, const EventArgs& args = {}) {
    if (form_ != nullptr) {
      core::Raise(form_->events, control, event, args);
    }
  }

  // A value, or a shared block handed out without a copy.
  template <class T>
  auto HandOut(T value) {
    return ledger_.HandOut(std::move(value));
  }

 private:
  // The bytes to keep: a block this run time handed out is shared, since it never changes;
  // anything else is copied, since its holder may change or free it.
  SharedBytes Keep(ByteView bytes) const {
    SharedBytes block = ledger_.LiveBlock(bytes);
    return block != nullptr ? block : std::make_shared<const Bytes>(bytes.begin(), bytes.end());
  }

  const ProgramImage& image_;
  const WindowForm* form_ = nullptr;
  std::vector<Control> controls_;  // in the form's order
  std::vector<void (*)()> exitRoutines_;
  Ledger ledger_;
};

}  // namespace vistrel::core
