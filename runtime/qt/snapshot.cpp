// A picture of what a control's rectangle shows in its window, controls over it included.
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "runtime/qt/pictures.h"
#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {

PictureBytes QtRunTime::TakeSnapshot(std::int32_t windowHandle) {
  const Control* control = ControlAt(windowHandle);
  if (control == nullptr) {
    return {};
  }
  const QWidget* widget = control->native;
  // Rendered into an image of the control's own size, so the picture has device pixel ratio 1.
  QImage image(widget->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  window_->render(&image, QPoint(), QRegion(widget->geometry()));
  Bytes jpeg = EncodeJpeg(image);
  if (jpeg.empty()) {
    return {};
  }
  return HandOut(std::move(jpeg));
}

}  // namespace vistrel::qt
