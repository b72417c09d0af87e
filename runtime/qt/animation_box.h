#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "runtime/core/box_objects.h"
#include "runtime/core/ledger.h"
#include "runtime/runtime.h"

namespace vistrel::qt {

// Draws its background picture, then its objects over it, each at natural size from its own
// top-left corner and alpha-blended; never scaled.
class AnimationBox final : public QWidget {
 public:
  explicit AnimationBox(QWidget* parent);

  // Replaces only the background; none (null) or an undecodable picture leaves the box's own
  // colour.
  void SetBackground(core::SharedBytes picture);
  // The same, with the picture already decoded to what the box shows.
  void SetBackground(core::SharedBytes picture, QImage shown);
  // The bytes last written, as written; null for none.
  [[nodiscard]] const core::SharedBytes& Background() const { return backgroundBytes_; }

  // Identifiers start at 1.
  std::int32_t CreateObject(QPoint place);
  bool SetObjectPicture(std::int32_t object, ByteView picture);

  // Raised with the identifier of the topmost object under the pointer, or 0.
  std::function<void(std::int32_t)> onPressed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  core::SharedBytes backgroundBytes_;
  QImage background_;
  core::BoxObjects<QImage> objects_;
};

}  // namespace vistrel::qt
