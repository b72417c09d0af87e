// Common dialogs and the failure message.
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>

#include "runtime/core/dialog_filter.h"
#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {
namespace {

// "label|pattern|label|pattern" as Qt name filters: "label (pattern)", where the label does not
// already end with the pattern in brackets.
QStringList NameFilters(std::string_view filter) {
  QStringList filters;
  for (const core::FilterEntry& entry : core::ParseFilter(filter)) {
    const QString label = ToQt(entry.label);
    const QString patterns = ToQt(entry.pattern).replace(';', ' ');
    const QString bracketed = '(' + patterns + ')';
    filters << (label.endsWith(bracketed) ? label : label + ' ' + bracketed);
  }
  return filters;
}

// Opens a file that exists under the name as typed; only where none does, the default suffix
// applies. Qt's own dialog adds the suffix to every name that lacks one, and while the name is
// typed it selects the listed file that has the suffix.
class FileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (acceptMode() == AcceptOpen && field != nullptr && !field->text().isEmpty()) {
      const QFileInfo typed(directory(), field->text());
      if (typed.isFile()) {
        setDefaultSuffix({});
        selectFile(typed.absoluteFilePath());  // in place of the selection the typing made
      }
    }
    QFileDialog::accept();
  }
};

}  // namespace

bool QtRunTime::ShowDialog(ControlId window, ControlId control, DataType type) {
  Control* found = Find(window, control, type);
  if (found == nullptr || type != kCommonDialogType) {
    return false;
  }
  const ControlForm& form = *found->form;
  // Qt's dialog keeps its folder and history in the user's settings, to open there next run; a
  // place no file can be made keeps nothing beyond this run. A native dialog would keep them in
  // a history of its own, so Qt's is used.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
  FileDialog dialog(window_.get());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const bool saving = form.dialog == DialogKind::kSaveFile;
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Opening takes only existing files; saving asks before replacing one (Qt's default).
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(NameFilters(form.filter));
  QString suffix = ToQt(form.defaultSuffix);
  dialog.setDefaultSuffix(suffix.startsWith('.') ? suffix.mid(1) : suffix);
  if (!found->fileName.empty()) {
    dialog.selectFile(ToQt(found->fileName));
  }
  if (runModal_(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return false;
  }
  found->fileName = dialog.selectedFiles().constFirst().toStdString();
  return true;
}

void QtRunTime::ShowFailure(std::string_view message, std::string_view reason) {
  QMessageBox box(QMessageBox::Warning, window_ != nullptr ? window_->windowTitle() : QString(),
                  ToQt(message), QMessageBox::Ok, window_.get());
  box.setInformativeText(ToQt(reason));
  runModal_(box);
}

}  // namespace vistrel::qt
