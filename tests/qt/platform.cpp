// The Qt run time's side of the run-time tests: widgets on Qt's offscreen platform, dialogs
// answered through the run time's modal runner.
#include "tests/runtime/platform.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "composer/form.h"
#include "runtime/qt/qt_run_time.h"

namespace vistrel::ui {

struct Platform::State {
  qt::QtRunTime runTime{kProgramImage};
  DialogAnswer answer;
  std::vector<std::string> messages;

  // Finds a control in two steps: the form table turns the id into a name, and the window is
  // searched for a child with that object name. The result is null before the window is loaded and
  // for an id that the form does not list.
  [[nodiscard]] QWidget* Widget(ControlId control) const {
    for (const ControlForm& form : k窗口1Form.controls) {
      if (form.id == control && runTime.Window() != nullptr) {
        return runTime.Window()->findChild<QWidget*>(qt::ToQt(form.name));
      }
    }
    return nullptr;
  }
};

Platform::Platform() : state_(std::make_unique<State>()) {
  state_->runTime.SetModalRunner([this](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      state_->messages.push_back((box->text() + '\n' + box->informativeText()).toStdString());
      return int{QMessageBox::Ok};
    }
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (files == nullptr || !state_->answer) {
      ADD_FAILURE() << "a dialog opened that the test did not expect";
      return int{QDialog::Rejected};
    }
    FileDialogSeen seen;
    seen.saving = files->acceptMode() == QFileDialog::AcceptSave;
    seen.defaultSuffix = files->defaultSuffix().toStdString();
    seen.existingOnly = files->fileMode() == QFileDialog::ExistingFile;
    // An open dialog replaces nothing, so this stays false for it whatever the option says.
    seen.asksBeforeReplacing = seen.saving && !files->testOption(QFileDialog::DontConfirmOverwrite);
    for (const QString& filter : files->nameFilters()) {
      seen.filters.push_back(filter.toStdString());
    }
    // This is the object name that Qt gives the name field in its own file dialog. If there is no
    // such field, the suggested name is left as it was.
    if (auto* name = files->findChild<QLineEdit*>("fileNameEdit")) {
      seen.suggestedName = name->text().toStdString();
    }
    // The stored answer is cleared before it is called, so it serves one dialog and a second,
    // unexpected one fails the test above. An answer without a path cancels the dialog.
    const std::optional<std::string> path = std::exchange(state_->answer, nullptr)(seen);
    if (!path) {
      return int{QDialog::Rejected};
    }
    // The dialog is reported as accepted without a call to accept(), so the checks it makes there
    // do not run.
    files->selectFile(qt::ToQt(*path));
    return int{QDialog::Accepted};
  });
}

// Defined here because the unique_ptr can destroy State only where its definition is known.
Platform::~Platform() = default;

bool Platform::LoadMainWindow() {
  state_->runTime.LoadWindow(窗口1);
  return state_->runTime.Window() != nullptr;
}

std::string Platform::Title() const {
  return state_->runTime.Window()->windowTitle().toStdString();
}

bool Platform::HasIcon() const { return !state_->runTime.Window()->windowIcon().isNull(); }

Rect Platform::WindowPlace() const {
  // For a window, Qt counts the frame in x() and y() but not in width() and height().
  const QWidget& window = *state_->runTime.Window();
  return {window.x(), window.y(), window.width(), window.height()};
}

std::optional<Rect> Platform::Place(ControlId control) const {
  const QWidget* widget = state_->Widget(control);
  if (widget == nullptr) {
    return std::nullopt;
  }
  // The place is relative to the parent widget, not to the screen.
  const QRect place = widget->geometry();
  return Rect{place.x(), place.y(), place.width(), place.height()};
}

bool Platform::IsVisible(ControlId control) const {
  const QWidget* widget = state_->Widget(control);
  return widget != nullptr && widget->isVisible();
}

std::optional<ControlId> Platform::ControlAt(int x, int y) const {
  // childAt() skips hidden widgets and returns the innermost one at the point, in window
  // coordinates. If that is not itself a control of the form, there is no result.
  const QWidget* found = state_->runTime.Window()->childAt(x, y);
  for (const ControlForm& form : k窗口1Form.controls) {
    if (found != nullptr && state_->Widget(form.id) == found) {
      return form.id;
    }
  }
  return std::nullopt;
}

void Platform::Click(ControlId button) {
  if (auto* push = qobject_cast<QPushButton*>(state_->Widget(button))) {
    // click() does nothing on a disabled button, so such a click passes without a failure here.
    push->click();
  } else {
    ADD_FAILURE() << "no button " << static_cast<unsigned>(button);
  }
}

void Platform::AnswerNextDialog(DialogAnswer answer) { state_->answer = std::move(answer); }

const std::vector<std::string>& Platform::Messages() const { return state_->messages; }

}  // namespace vistrel::ui
