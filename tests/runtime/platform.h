// How a run-time test works the main window as a user would, on one run time. Each run time's
// tests define it beside their own: tests/qt/platform.cpp, tests/win32/platform.cpp.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace vistrel::ui {

// A file dialog as the user meets it.
struct FileDialogSeen {
  bool saving = false;
  std::vector<std::string> filters;  // as offered, the first one chosen
  std::string defaultSuffix;         // added to a bare name, without its dot
  bool existingOnly = false;         // takes only files that exist
  bool asksBeforeReplacing = false;
  std::string suggestedName;
};

// The path the user confirms, or none where they cancel.
using DialogAnswer = std::function<std::optional<std::string>(const FileDialogSeen&)>;

class Platform {
 public:
  // Installs the run time.
  Platform();
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Has the run time load 窗口1; false where no window came up.
  bool LoadMainWindow();

  [[nodiscard]] std::string Title() const;
  [[nodiscard]] bool HasIcon() const;
  // Where the window is placed, and the size of its client area.
  [[nodiscard]] Rect WindowPlace() const;
  // A control's place in the client area; none for a control without a window.
  [[nodiscard]] std::optional<Rect> Place(ControlId control) const;
  [[nodiscard]] bool IsVisible(ControlId control) const;
  // The control that a click at x, y of the client area would reach, or none.
  [[nodiscard]] std::optional<ControlId> ControlAt(int x, int y) const;

  void Click(ControlId button);
  // Answers the next file dialog; any other dialog fails the test.
  void AnswerNextDialog(DialogAnswer answer);
  // The texts of the messages shown, reason included.
  [[nodiscard]] const std::vector<std::string>& Messages() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vistrel::ui
