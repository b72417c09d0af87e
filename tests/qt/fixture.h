// The main window built by the Qt run time, for the tests of what only Qt does; the shared
// run-time tests use tests/runtime/ with platform.cpp.
#pragma once

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>

#include "composer/form.h"
#include "runtime/qt/qt_run_time.h"
#include "tests/shared/images.h"

namespace vistrel::qt {

// A Qt image as the shared picture helpers compare it.
images::Image FromQt(const QImage& image);

class QtMainWindow : public ::testing::Test {
 protected:
  void SetUp() override;

  template <class T = QWidget>
  T& Control(const char* name) {
    T* found = runTime_.Window()->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  void Click(const char* button) { Control<QPushButton>(button).click(); }
  // What the animation box draws, without the snapshot's loss.
  images::Image Drawn() { return FromQt(Control("动画框1").grab().toImage()); }

  // The next file dialog confirms `path`; `before` runs on it first.
  void ConfirmNextDialog(
      const QString& path, std::function<void(QFileDialog&)> before = [](QFileDialog&) {});
  void CancelNextDialog();
  // The next file dialog gets `path` in its name field and is confirmed as its button does it,
  // so that the dialog's own checks and suffix apply.
  void TypeIntoNextDialog(const QString& path);

  QtRunTime runTime_{kProgramImage};
  QTemporaryDir dir_;
  QStringList messages_;                     // texts of the message boxes shown
  std::function<int(QFileDialog&)> answer_;  // for the next file dialog
};

}  // namespace vistrel::qt
