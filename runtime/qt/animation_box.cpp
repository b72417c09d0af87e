#include "runtime/qt/animation_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "runtime/qt/pictures.h"
#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {

AnimationBox::AnimationBox(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void AnimationBox::SetBackground(std::optional<ByteView> picture) {
  if (picture) {
    SetBackground(*picture, DecodePicture(*picture, size()));
  } else {
    backgroundBytes_.reset();
    background_ = QImage();
    update();
  }
}

void AnimationBox::SetBackground(ByteView picture, QImage shown) {
  backgroundBytes_.emplace(picture.begin(), picture.end());
  background_ = std::move(shown);
  update();
}

std::int32_t AnimationBox::CreateObject(QPoint place) {
  return objects_.Create({place.x(), place.y()});
}

bool AnimationBox::SetObjectPicture(std::int32_t object, ByteView picture) {
  QImage image = DecodePicture(picture, size());  // only what lies inside the box is drawn
  const bool decoded = !image.isNull();
  const core::Size size{image.width(), image.height()};
  if (!objects_.SetPicture(object, std::move(image), size)) {
    return false;
  }
  update();
  return decoded;
}

void AnimationBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), background_);
  for (const auto& object : objects_.All()) {
    painter.drawImage(QPoint(object.place.x, object.place.y), object.picture);
  }
}

void AnimationBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const std::int32_t hit =
      objects_.At({at.x(), at.y()}, [](const QImage& picture, core::Point inside) {
        return qAlpha(picture.pixel(inside.x, inside.y)) != 0;
      });
  if (onPressed) {
    onPressed(hit);
  }
}

const std::optional<Bytes>& QtRunTime::BoxPicture(QWidget* box) {
  return static_cast<AnimationBox*>(box)->Background();
}

void QtRunTime::SetBoxPicture(QWidget* box, std::optional<ByteView> picture) {
  static_cast<AnimationBox*>(box)->SetBackground(picture);
}

std::int32_t QtRunTime::AddBoxObject(QWidget* box, core::Point place) {
  return static_cast<AnimationBox*>(box)->CreateObject({place.x, place.y});
}

bool QtRunTime::SetBoxObjectPicture(QWidget* box, std::int32_t object, ByteView picture) {
  return static_cast<AnimationBox*>(box)->SetObjectPicture(object, picture);
}

}  // namespace vistrel::qt
