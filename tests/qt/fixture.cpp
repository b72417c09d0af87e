#include "tests/qt/fixture.h"

#include <QPainter>
#include <cstdlib>

#include "assets/assets.h"

namespace vistrel::qt {

QImage Decode(ByteView bytes) {
  return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()))
      .convertToFormat(QImage::Format_RGB32);
}

QImage CardPicture() { return Decode(assets::kCardJpg); }
QImage DialogPicture() { return Decode(assets::kDialogJpg); }

QImage CardWithOverlay() {
  QImage image(460, 878, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.drawImage(0, 0, CardPicture());
  painter.drawImage(
      0, 0,
      QImage::fromData(assets::kOverlayPng.data(), static_cast<int>(assets::kOverlayPng.size())));
  return image;
}

double Difference(const QImage& a, const QImage& b, const QRect& area) {
  long long total = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
               std::abs(qBlue(p) - qBlue(q));
    }
  }
  return static_cast<double>(total) / (3.0 * area.width() * area.height());
}

void MainWindow::SetUp() {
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

void MainWindow::ConfirmNextDialog(const QString& path, std::function<void(QFileDialog&)> before) {
  answer_ = [path, before = std::move(before)](QFileDialog& dialog) {
    before(dialog);
    dialog.selectFile(path);
    return int{QDialog::Accepted};
  };
}

void MainWindow::TypeIntoNextDialog(const QString& path) {
  answer_ = [path](QFileDialog& dialog) {
    dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
    return dialog.result();
  };
}

void MainWindow::CancelNextDialog() {
  answer_ = [](QFileDialog&) { return int{QDialog::Rejected}; };
}

QImage Snapshot() {
  PictureBytes picture = TakeSnapshot(GetWindowHandle(窗口1, 动画框1, kAnimationBoxType));
  QImage image = Decode(picture.View());
  if (!picture.IsNone()) {
    FreeValue(std::move(picture));
  }
  return image;
}

}  // namespace vistrel::qt
