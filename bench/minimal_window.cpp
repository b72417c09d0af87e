// The baseline for start-up: the least a Qt program does to show the card and three buttons with
// the same captions, in a window of the same size.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include "assets/assets.h"
#include "composer/form.h"

int main(int argc, char* argv[]) {
  const QApplication application(argc, argv);
  const vistrel::WindowForm& form = vistrel::kProgramImage.windows.front();
  QWidget window;
  window.setFixedSize(form.place.width, form.place.height);
  auto* card = new QLabel(&window);
  card->setPixmap(QPixmap::fromImage(QImage::fromData(
      vistrel::assets::kCardJpg.data(), static_cast<int>(vistrel::assets::kCardJpg.size()))));
  card->setGeometry(1, 0, 460, 878);
  card->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (const vistrel::ControlForm& control : form.controls) {
    if (control.type == vistrel::kButtonType) {
      auto* button = new QPushButton(
          QString::fromUtf8(control.caption.data(), static_cast<qsizetype>(control.caption.size())),
          &window);
      button->setGeometry(control.place.left, control.place.top, control.place.width,
                          control.place.height);
    }
  }
  window.show();
  return QApplication::exec();
}
