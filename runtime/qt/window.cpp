// The window and its controls as Qt widgets, their visibility and captions, and the message
// loop.
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidget>
#include <future>

#include "runtime/core/captions.h"
#include "runtime/qt/animation_box.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {
namespace {

// A push button whose caption wraps inside its narrow width.
class CaptionButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    const QFontMetrics metrics = fontMetrics();
    const std::string caption = text().toStdString();
    QStringList lines;
    for (const std::string_view line : core::BreakEvenly(
             caption,
             [&metrics](std::string_view part) { return metrics.horizontalAdvance(ToQt(part)); },
             inside.width())) {
      lines << ToQt(line);
    }
    painter.drawText(inside, Qt::AlignCenter, lines.join('\n'));
  }
};

// Shows its picture at natural size from its top-left corner.
class PictureBox final : public QWidget {
 public:
  PictureBox(QWidget* parent, QImage picture) : QWidget(parent), picture_(std::move(picture)) {}

  // Raised with the button, x and y of a mouse press.
  std::function<void(std::int32_t, std::int32_t, std::int32_t)> onPressed;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override { QPainter(this).drawImage(0, 0, picture_); }
  void mousePressEvent(QMouseEvent* event) override {
    if (onPressed) {
      const QPoint at = event->position().toPoint();
      onPressed(static_cast<std::int32_t>(event->button()), at.x(), at.y());
    }
  }

 private:
  QImage picture_;
};

}  // namespace

QtRunTime::QtRunTime(const ProgramImage& image) : FormRunTime(image) {
  // Qt's own readers, which decode GIF, BMP and the icon, keep to the same budget.
  QImageReader::setAllocationLimit(static_cast<int>(picture::kBudget >> 20));
}

QtRunTime::~QtRunTime() = default;

void QtRunTime::OpenWindow(const WindowForm& form) {
  // The built-in pictures decode side by side; building the window waits only for the slowest.
  const auto decode = [](ByteView bytes, QSize shown) {
    return std::async(bytes.empty() ? std::launch::deferred : std::launch::async, DecodePicture,
                      bytes, shown);
  };
  icon_ = decode(form.icon, QSize());
  for (const ControlForm& control : form.controls) {
    decoding_.emplace(&control,
                      decode(control.picture, QSize(control.place.width, control.place.height)));
  }
  window_ = std::make_unique<QWidget>();
  window_->setWindowTitle(ToQt(form.title));
  window_->setFixedSize(form.place.width, form.place.height);
  window_->move(form.place.left, form.place.top);
}

QWidget* QtRunTime::CreateControl(const ControlForm& control) {
  QImage picture = decoding_.extract(&control).mapped().get();
  QWidget* widget = nullptr;
  if (control.type == kButtonType) {
    auto* button = new CaptionButton(ToQt(control.caption), window_.get());
    QObject::connect(button, &QPushButton::clicked,
                     [this, id = control.id] { Raise(id, kClickEvent); });
    widget = button;
  } else if (control.type == kPictureBoxType) {
    auto* box = new PictureBox(window_.get(), std::move(picture));
    box->onPressed = [this, id = control.id](std::int32_t button, std::int32_t x, std::int32_t y) {
      Raise(id, -1, {button, x, y});
    };
    widget = box;
  } else if (control.type == kAnimationBoxType) {
    auto* box = new AnimationBox(window_.get());
    box->SetBackground(
        std::make_shared<const Bytes>(control.picture.begin(), control.picture.end()),
        std::move(picture));
    box->onPressed = [this, id = control.id](std::int32_t object) { Raise(id, 0, {object}); };
    widget = box;
  }
  if (widget != nullptr) {
    widget->setObjectName(ToQt(control.name));
    widget->setGeometry(control.place.left, control.place.top, control.place.width,
                        control.place.height);
    widget->setVisible(control.visible);
    widget->lower();  // each later control lies under the ones before it
  }
  return widget;
}

void QtRunTime::ShowWindow() {
  window_->setWindowIcon(QIcon(QPixmap::fromImage(icon_.get())));  // the slowest: Qt's ICO reader
  window_->show();
}

void QtRunTime::CloseWindow() { window_.reset(); }

void QtRunTime::RunMessageLoop(std::int32_t /*mode*/) {
  if (window_ != nullptr) {
    QApplication::exec();
  }
}

bool QtRunTime::IsShown(QWidget* control) { return !control->isHidden(); }

void QtRunTime::SetShown(QWidget* control, bool shown) { control->setVisible(shown); }

std::string QtRunTime::Caption(QWidget* button) {
  return static_cast<QPushButton*>(button)->text().toStdString();
}

void QtRunTime::SetCaption(QWidget* button, std::string_view caption) {
  static_cast<QPushButton*>(button)->setText(ToQt(caption));
}

}  // namespace vistrel::qt
