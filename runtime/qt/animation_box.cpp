/*
 * Keeps a background picture and a set of placed objects, and paints them in that order, so
 * objects cover the background. Setters decode first, store the result and call update(), which
 * only schedules a repaint; painting and hit testing then use the stored images. The QtRunTime
 * methods at the end forward to the box.
 */
#include "runtime/qt/animation_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "runtime/qt/pictures.h"
#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {

AnimationBox::AnimationBox(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void AnimationBox::SetBackground(core::SharedBytes picture) {
  // Decoded for the box's present size, and before the bytes are moved away below.
  QImage shown = picture != nullptr ? DecodePicture(*picture, size()) : QImage();
  SetBackground(std::move(picture), std::move(shown));
}

void AnimationBox::SetBackground(core::SharedBytes picture, QImage shown) {
  backgroundBytes_ = std::move(picture);
  background_ = std::move(shown);
  update();
}

std::int32_t AnimationBox::CreateObject(QPoint place) {
  return objects_.Create({place.x(), place.y()});
}

bool AnimationBox::SetObjectPicture(std::int32_t object, ByteView picture) {
  QImage image = DecodePicture(picture, size());  // only what lies inside the box is drawn
  const bool decoded = !image.isNull();
  // Taken before the move below empties the image; an undecodable picture gives 0 by 0.
  const core::Size size{image.width(), image.height()};
  if (!objects_.SetPicture(object, std::move(image), size)) {
    return false;
  }
  update();
  // False also when the object was found but its new picture did not decode.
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
        // Only alpha 0 fails the test; a pixel of alpha 1 still counts as hit.
        return qAlpha(picture.pixel(inside.x, inside.y)) != 0;
      });
  if (onPressed) {
    onPressed(hit);
  }
}

core::SharedBytes QtRunTime::BoxPicture(QWidget* box) {
  // The cast is unchecked: box must be a non-null AnimationBox, here and in the methods below.
  return static_cast<AnimationBox*>(box)->Background();
}

void QtRunTime::SetBoxPicture(QWidget* box, core::SharedBytes picture) {
  static_cast<AnimationBox*>(box)->SetBackground(std::move(picture));
}

std::int32_t QtRunTime::AddBoxObject(QWidget* box, core::Point place) {
  return static_cast<AnimationBox*>(box)->CreateObject({place.x, place.y});
}

bool QtRunTime::SetBoxObjectPicture(QWidget* box, std::int32_t object, ByteView picture) {
  return static_cast<AnimationBox*>(box)->SetObjectPicture(object, picture);
}

}  // namespace vistrel::qt
