// The Win32 run time's side of the run-time tests: real windows on Wine's display, the common
// dialogs answered through the run time's dialog runner.
#include "tests/runtime/platform.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <utility>

#include "composer/form.h"
#include "runtime/win32/text.h"
#include "runtime/win32/win32_run_time.h"

namespace vistrel::ui {
namespace {

// Gives null for an id that the form does not list, which HandleOf passes on as a null window.
const ControlForm* FormOf(ControlId control) {
  for (const ControlForm& form : k窗口1Form.controls) {
    if (form.id == control) {
      return &form;
    }
  }
  return nullptr;
}

HWND HandleOf(ControlId control) {
  const ControlForm* form = FormOf(control);
  if (form == nullptr) {
    return nullptr;
  }
  // The handle comes back as an integer, so it is widened to pointer size before it becomes an
  // HWND.
  return reinterpret_cast<HWND>(
      static_cast<std::intptr_t>(GetWindowHandle(窗口1, control, form->type)));
}

// The labels of "label\0pattern\0...\0\0".
std::vector<std::string> FilterLabels(const wchar_t* list) {
  // Steps over label and pattern in pairs: for "Pictures\0*.jpg\0\0" it keeps "Pictures", skips 9
  // units, then the pattern's 6, and stops at the empty label. A null list gives no labels.
  std::vector<std::string> labels;
  for (const wchar_t* at = list; at != nullptr && *at != L'\0';) {
    const std::wstring_view label(at);
    labels.push_back(win32::Utf8(label));
    at += label.size() + 1;
    at += std::wstring_view(at).size() + 1;  // the pattern
  }
  return labels;
}

}  // namespace

struct Platform::State {
  win32::Win32RunTime runTime{kProgramImage};
  DialogAnswer answer;
  std::vector<std::string> messages;
};

// Both runners capture `this` and reach the state through it, so they hold for as long as this
// object lives. They stand in for the dialogs and message boxes, which would otherwise wait for a
// user.
Platform::Platform() : state_(std::make_unique<State>()) {
  state_->runTime.SetDialogRunner([this](OPENFILENAMEW& dialog, bool saving) {
    // Without a prepared answer the test fails, but the dialog still returns as if cancelled, so
    // the run goes on.
    if (!state_->answer) {
      ADD_FAILURE() << "a dialog opened that the test did not expect";
      return false;
    }
    // Gathered before the answer is written, because lpstrFile carries the suggested name in and
    // the chosen path out.
    const FileDialogSeen seen{
        .saving = saving,
        .filters = FilterLabels(dialog.lpstrFilter),
        .defaultSuffix = dialog.lpstrDefExt != nullptr ? win32::Utf8(dialog.lpstrDefExt) : "",
        .existingOnly = (dialog.Flags & OFN_FILEMUSTEXIST) != 0,
        .asksBeforeReplacing = (dialog.Flags & OFN_OVERWRITEPROMPT) != 0,
        .suggestedName = win32::Utf8(dialog.lpstrFile),
    };
    // The exchange empties the stored answer, so each one serves a single dialog and a second
    // dialog without a new answer is reported. No path from the answer means that the user
    // cancelled.
    const std::optional<std::string> path = std::exchange(state_->answer, nullptr)(seen);
    if (!path) {
      return false;
    }
    const std::wstring wide = win32::Wide(*path);
    EXPECT_LT(wide.size(), dialog.nMaxFile);
    // One unit of the buffer is kept for the closing NUL: with nMaxFile at 260, at most 259 are
    // copied. A longer path is cut, and the expectation above reports it.
    wide.copy(dialog.lpstrFile, dialog.nMaxFile - 1);
    dialog.lpstrFile[std::min<std::size_t>(wide.size(), dialog.nMaxFile - 1)] = L'\0';
    return true;
  });
  state_->runTime.SetMessageRunner(
      [this](HWND /*owner*/, const std::wstring& text, const std::wstring& /*caption*/) {
        state_->messages.push_back(win32::Utf8(text));
      });
}

Platform::~Platform() = default;

bool Platform::LoadMainWindow() {
  state_->runTime.LoadWindow(窗口1);
  return state_->runTime.Window() != nullptr;
}

std::string Platform::Title() const {
  std::wstring title(256, L'\0');
  // none
  title.resize(static_cast<std::size_t>(
      GetWindowTextW(state_->runTime.Window(), title.data(), static_cast<int>(title.size()))));
  return win32::Utf8(title);
}

bool Platform::HasIcon() const {
  return SendMessageW(state_->runTime.Window(), WM_GETICON, ICON_BIG, 0) != 0;
}

Rect Platform::WindowPlace() const {
  HWND window = state_->runTime.Window();
  RECT frame{};
  RECT client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  // The position is the outer frame's, on the screen, but the size is that of the client area. A
  // client rectangle starts at 0, 0, so its right and bottom are the width and height.
  return {frame.left, frame.top, client.right, client.bottom};
}

std::optional<Rect> Platform::Place(ControlId control) const {
  HWND handle = HandleOf(control);
  if (handle == nullptr) {
    return std::nullopt;
  }
  RECT place{};
  GetWindowRect(handle, &place);
  // Treats the rectangle as two points and moves both from screen coordinates to the parent's
  // client area.
  MapWindowPoints(HWND_DESKTOP, GetParent(handle), reinterpret_cast<POINT*>(&place), 2);
  return Rect{place.left, place.top, place.right - place.left, place.bottom - place.top};
}

bool Platform::IsVisible(ControlId control) const {
  HWND handle = HandleOf(control);
  // Windows also reports a control as hidden while its parent window is hidden.
  return handle != nullptr && IsWindowVisible(handle) != FALSE;
}

std::optional<ControlId> Platform::ControlAt(int x, int y) const {
  // Where no child lies at the point, this gives the window itself, which matches no control and
  // so ends as nullopt.
  HWND found = ChildWindowFromPointEx(state_->runTime.Window(), {x, y}, CWP_SKIPINVISIBLE);
  for (const ControlForm& form : k窗口1Form.controls) {
    // The null test matters because HandleOf can be null too, and two nulls would compare equal.
    if (found != nullptr && HandleOf(form.id) == found) {
      return form.id;
    }
  }
  return std::nullopt;
}

// SendMessageW returns after the click has been handled, so an answer for a dialog it opens must
// be set beforehand.
void Platform::Click(ControlId button) { SendMessageW(HandleOf(button), BM_CLICK, 0, 0); }

void Platform::AnswerNextDialog(DialogAnswer answer) { state_->answer = std::move(answer); }

const std::vector<std::string>& Platform::Messages() const { return state_->messages; }

}  // namespace vistrel::ui
