/*
 * Lets a test drive the window with nobody at the dialogs: a modal runner, installed before the
 * window loads, collects message box texts in messages_ and passes a file dialog to answer_. The
 * methods that prepare a dialog only store answer_, so they must come before the click that opens
 * it. An answer serves one dialog, and a file dialog that finds none fails the test.
 */
#include "tests/qt/fixture.h"

namespace vistrel::qt {

images::Image FromQt(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  images::Image converted{{argb.width(), argb.height()}, {}};
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    converted.pixels.insert(converted.pixels.end(), row, row + argb.width());
  }
  return converted;
}

void QtMainWindow::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  runTime_.SetModalRunner([this](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      messages_ << box->text() + '\n' + box->informativeText();
      return int{QMessageBox::Ok};
    }
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (files == nullptr || !answer_) {
      ADD_FAILURE() << "a dialog opened that the test did not expect";
      return int{QDialog::Rejected};
    }
    return std::exchange(answer_, nullptr)(*files);
  });
  runTime_.LoadWindow(窗口1);
  ASSERT_NE(runTime_.Window(), nullptr);
}

void QtMainWindow::ConfirmNextDialog(const QString& path,
                                     std::function<void(QFileDialog&)> before) {
  answer_ = [path, before = std::move(before)](QFileDialog& dialog) {
    before(dialog);
    dialog.selectFile(path);
    return int{QDialog::Accepted};
  };
}

void QtMainWindow::TypeIntoNextDialog(const QString& path) {
  answer_ = [path](QFileDialog& dialog) {
    dialog.selectFile(path);
    // accept() is protected in QFileDialog but public in QDialog; as it is virtual, the file
    // dialog's own version still runs.
    static_cast<QDialog&>(dialog).accept();
    return dialog.result();
  };
}

void QtMainWindow::CancelNextDialog() {
  answer_ = [](QFileDialog&) { return int{QDialog::Rejected}; };
}

}  // namespace vistrel::qt
