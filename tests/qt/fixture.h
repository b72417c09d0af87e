// The main window built by the Qt run time, and ways to look at what it shows.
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

namespace vistrel::qt {

// Where the picture box lies over the animation box, in the box's own pixels.
inline const QRect kDialogArea(35, 169, 372, 435);
inline const QRect kBand(0, 603, 460, 274);

QImage Decode(ByteView bytes);
QImage CardPicture();
QImage DialogPicture();
// The card with the overlay laid on it, as the box should draw them.
QImage CardWithOverlay();
// Mean absolute difference per channel between two images over `area`.
double Difference(const QImage& a, const QImage& b, const QRect& area);
// What the save button writes, decoded.
QImage Snapshot();

class MainWindow : public ::testing::Test {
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
  QImage Drawn() {
    return Control("动画框1").grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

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
