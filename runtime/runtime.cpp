/*
 * Routes the program's free functions to the one RunTime object that exists at the time.
 * Constructing a RunTime stores its address in `installed`, each operation reaches it through
 * Current(), and destroying it clears the pointer. A run time must therefore be constructed before
 * the first operation and outlive the last.
 */
#include "runtime/runtime.h"

#include <cstdio>
#include <cstdlib>

namespace vistrel {
namespace {

RunTime* installed = nullptr;  // not owned: the run time installs itself for its lifetime

// Stops the process with a message when nothing is installed, so the forwarders below need no
// check of their own.
RunTime& Current() {
  if (installed == nullptr) {
    std::fputs("vistrel: a run-time operation was called with no run time installed\n", stderr);
    std::abort();
  }
  return *installed;
}

// Keeps none apart from empty: a none becomes nullopt, while a picture of zero bytes becomes a
// view of length 0.
std::optional<ByteView> View(const PictureBytes& picture) {
  if (picture.IsNone()) {
    return std::nullopt;
  }
  return picture.View();
}

}  // namespace

RunTime::RunTime() {
  // Checked before the assignment, so a second run time can't displace the first.
  if (installed != nullptr) {
    std::fputs("vistrel: a second run time was created\n", stderr);
    std::abort();
  }
  installed = this;
}

RunTime::~RunTime() { installed = nullptr; }

void LoadWindow(ControlId window) { Current().LoadWindow(window); }
void RunMessageLoop(std::int32_t mode) { Current().RunMessageLoop(mode); }
void EndProgram() { Current().EndProgram(); }
void RegisterRoutine(std::int32_t request, void (*routine)()) {
  Current().RegisterRoutine(request, routine);
}

// The type must match exactly, with no conversion: asking for Text where the property holds the
// number 1 yields a none, and asking for std::int32_t where it holds a text yields 0.
template <class T>
T ReadProperty(ControlId window, ControlId control, PropertyIndex index) {
  PropertyValue value = Current().ReadProperty(window, control, index);
  if (auto* typed = std::get_if<T>(&value)) {
    // Moved out because Text and PictureBytes can't be copied.
    return std::move(*typed);
  }
  return T{};
}
// The template's body is visible only here, so callers elsewhere link against these three
// instances; another T needs its own line.
template std::int32_t ReadProperty<std::int32_t>(ControlId, ControlId, PropertyIndex);
template Text ReadProperty<Text>(ControlId, ControlId, PropertyIndex);
template PictureBytes ReadProperty<PictureBytes>(ControlId, ControlId, PropertyIndex);

bool WriteProperty(ControlId window, ControlId control, PropertyIndex index, std::int32_t value) {
  return Current().WriteProperty(window, control, index, value);
}
bool WriteProperty(ControlId window, ControlId control, PropertyIndex index,
                   std::string_view text) {
  return Current().WriteProperty(window, control, index, text);
}
bool WriteProperty(ControlId window, ControlId control, PropertyIndex index,
                   const PictureBytes& picture) {
  return Current().WriteProperty(window, control, index, View(picture));
}

// Moving into a local leaves the caller's object a none with handle 0, so it can't pass the same
// handle again. The local keeps the value alive until the run time's FreeValue has returned.
void FreeValue(Text&& text) {
  const Text freed = std::move(text);
  Current().FreeValue(freed.Handle());
}
void FreeValue(PictureBytes&& bytes) {
  const PictureBytes freed = std::move(bytes);
  Current().FreeValue(freed.Handle());
}

bool ShowDialog(ControlId window, ControlId control, DataType type) {
  return Current().ShowDialog(window, control, type);
}
// A result that isn't none belongs to the caller, who gives it back through FreeValue.
PictureBytes ReadFileBytes(std::string_view fileName) { return Current().ReadFileBytes(fileName); }
std::string WriteFileBytes(std::string_view fileName, ByteView bytes) {
  return Current().WriteFileBytes(fileName, bytes);
}
std::int32_t GetWindowHandle(ControlId window, ControlId control, DataType type) {
  return Current().GetWindowHandle(window, control, type);
}
PictureBytes TakeSnapshot(std::int32_t windowHandle) {
  return Current().TakeSnapshot(windowHandle);
}
void ShowFailure(std::string_view message, std::string_view reason) {
  Current().ShowFailure(message, reason);
}

std::int32_t CreateObject(ControlId window, ControlId control, DataType type, std::int32_t left,
                          std::int32_t top) {
  return Current().CreateObject(window, control, type, left, top);
}
// `picture` is passed on as a view, so the caller's bytes must last for the whole call.
bool SetObjectPicture(ControlId window, ControlId control, DataType type, std::int32_t object,
                      ByteView picture) {
  return Current().SetObjectPicture(window, control, type, object, picture);
}

}  // namespace vistrel
