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
  objects_.push_back({place, QImage()});
  return static_cast<std::int32_t>(objects_.size());
}

bool AnimationBox::SetObjectPicture(std::int32_t object, ByteView picture) {
  if (object < 1 || static_cast<std::size_t>(object) > objects_.size()) {
    return false;
  }
  Object& target = objects_[static_cast<std::size_t>(object - 1)];
  target.picture = DecodePicture(picture, size() - QSize(target.place.x(), target.place.y()));
  update();
  return !target.picture.isNull();
}

void AnimationBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), background_);
  for (const Object& object : objects_) {
    painter.drawImage(object.place, object.picture);
  }
}

void AnimationBox::mousePressEvent(QMouseEvent* event) {
  std::int32_t hit = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const Object& object = objects_[i];
    const QPoint at = event->position().toPoint() - object.place;
    if (object.picture.valid(at) && qAlpha(object.picture.pixel(at)) != 0) {
      hit = static_cast<std::int32_t>(i + 1);
    }
  }
  if (onPressed) {
    onPressed(hit);
  }
}

std::int32_t QtRunTime::CreateObject(ControlId window, ControlId control, DataType type,
                                     std::int32_t left, std::int32_t top) {
  const Control* box = Find(window, control, type);
  if (box == nullptr || type != kAnimationBoxType) {
    return 0;
  }
  return static_cast<AnimationBox*>(box->widget)->CreateObject({left, top});
}

bool QtRunTime::SetObjectPicture(ControlId window, ControlId control, DataType type,
                                 std::int32_t object, ByteView picture) {
  const Control* box = Find(window, control, type);
  if (box == nullptr || type != kAnimationBoxType) {
    return false;
  }
  return static_cast<AnimationBox*>(box->widget)->SetObjectPicture(object, picture);
}

}  // namespace vistrel::qt
