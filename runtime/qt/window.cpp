// Builds a window from its form, reads and writes control properties, raises bound events and
// runs the message loop.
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

#include "runtime/qt/animation_box.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {
namespace {

// The caption in the fewest lines that fit `width`, its characters shared out evenly, so that
// "上传图片" reads as two pairs rather than three and one.
QString Balanced(const QString& text, const QFontMetrics& metrics, int width) {
  for (qsizetype lines = 1; lines < text.size(); ++lines) {
    const qsizetype perLine = (text.size() + lines - 1) / lines;
    QStringList parts;
    bool fits = true;
    for (qsizetype at = 0; at < text.size(); at += perLine) {
      parts << text.mid(at, perLine);
      fits = fits && metrics.horizontalAdvance(parts.back()) <= width;
    }
    if (fits) {
      return parts.join('\n');
    }
  }
  return text;
}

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
    painter.drawText(inside, Qt::AlignCenter, Balanced(text(), fontMetrics(), inside.width()));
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

QtRunTime::QtRunTime(const ProgramImage& image) : image_(image) {
  // Qt's own readers, which decode GIF, BMP and the icon, keep to the same budget.
  QImageReader::setAllocationLimit(static_cast<int>(picture::kBudget >> 20));
}

QtRunTime::~QtRunTime() = default;

void QtRunTime::Start() const { image_.entry(); }

void QtRunTime::RegisterRoutine(std::int32_t request, void (*routine)()) {
  if (request == 3 && routine != nullptr) {
    exitRoutines_.push_back(routine);
  }
}

void QtRunTime::LoadWindow(ControlId window) {
  if (window_ != nullptr) {
    return;
  }
  for (const WindowForm& form : image_.windows) {
    if (form.id == window) {
      form_ = &form;
    }
  }
  if (form_ == nullptr) {
    qCritical("vistrel: the program holds no window 0x%08X", static_cast<unsigned>(window));
    return;
  }
  // The built-in pictures decode side by side; building the window waits only for the slowest.
  const auto decode = [](ByteView bytes, QSize shown) {
    return std::async(bytes.empty() ? std::launch::deferred : std::launch::async, DecodePicture,
                      bytes, shown);
  };
  std::future<QImage> icon = decode(form_->icon, QSize());
  std::vector<std::future<QImage>> pictures;
  for (const ControlForm& control : form_->controls) {
    pictures.push_back(decode(control.picture, QSize(control.place.width, control.place.height)));
  }
  window_ = std::make_unique<QWidget>();
  window_->setWindowTitle(ToQt(form_->title));
  window_->setFixedSize(form_->place.width, form_->place.height);
  window_->move(form_->place.left, form_->place.top);

  for (const ControlForm& control : form_->controls) {
    QImage picture = pictures[controls_.size()].get();
    QWidget* widget = nullptr;
    if (control.type == kButtonType) {
      auto* button = new CaptionButton(ToQt(control.caption), window_.get());
      QObject::connect(button, &QPushButton::clicked,
                       [this, id = control.id] { Raise(id, kClickEvent, {}); });
      widget = button;
    } else if (control.type == kPictureBoxType) {
      auto* box = new PictureBox(window_.get(), std::move(picture));
      box->onPressed = [this, id = control.id](std::int32_t button, std::int32_t x,
                                               std::int32_t y) {
        Raise(id, -1, {button, x, y});
      };
      widget = box;
    } else if (control.type == kAnimationBoxType) {
      auto* box = new AnimationBox(window_.get());
      box->SetBackground(control.picture, std::move(picture));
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
    controls_.push_back({&control, widget, {}});
  }
  window_->setWindowIcon(QIcon(QPixmap::fromImage(icon.get())));  // the slowest: Qt's ICO reader
  window_->show();
  Raise(window, kWindowCreatedEvent, {});
}

void QtRunTime::RunMessageLoop(std::int32_t /*mode*/) {
  if (window_ != nullptr) {
    QApplication::exec();
  }
}

void QtRunTime::EndProgram() {
  for (void (*routine)() : exitRoutines_) {
    routine();
  }
  exitRoutines_.clear();
  controls_.clear();
  window_.reset();
  form_ = nullptr;
}

QtRunTime::Control* QtRunTime::Find(ControlId window, ControlId control) {
  if (form_ == nullptr || window != form_->id) {
    return nullptr;
  }
  for (Control& found : controls_) {
    if (found.form->id == control) {
      return &found;
    }
  }
  return nullptr;
}

QtRunTime::Control* QtRunTime::Find(ControlId window, ControlId control, DataType type) {
  Control* found = Find(window, control);
  return found != nullptr && found->form->type == type ? found : nullptr;
}

void QtRunTime::Raise(ControlId control, std::int32_t event, std::vector<std::int32_t> args) {
  if (form_ == nullptr) {
    return;
  }
  for (const EventBinding& binding : form_->events) {
    if (binding.control != control || binding.event != event) {
      continue;
    }
    args.resize(3);  // arguments the event does not carry are 0
    std::visit(
        [&args](auto* handler) {
          if constexpr (std::is_invocable_v<decltype(handler)>) {
            handler();
          } else if constexpr (std::is_invocable_v<decltype(handler), std::int32_t>) {
            handler(args[0]);
          } else {
            handler(args[0], args[1], args[2]);
          }
        },
        binding.handler);
  }
}

PropertyValue QtRunTime::ReadProperty(ControlId window, ControlId control, PropertyIndex index) {
  Control* found = Find(window, control);
  if (found == nullptr) {
    return 0;
  }
  const DataType type = found->form->type;
  if (index == kVisibleFlag) {
    return found->widget != nullptr && !found->widget->isHidden() ? 1 : 0;
  }
  if (type == kButtonType && index == kCaption) {
    return HandOut(static_cast<QPushButton*>(found->widget)->text().toStdString());
  }
  if (type == kCommonDialogType && index == kFileName) {
    return HandOut(found->fileName.toStdString());
  }
  if (type == kAnimationBoxType && index == kPicture) {
    const std::optional<Bytes>& picture = static_cast<AnimationBox*>(found->widget)->Background();
    return picture ? HandOut(*picture) : PictureBytes();
  }
  return 0;
}

bool QtRunTime::WriteProperty(ControlId window, ControlId control, PropertyIndex index,
                              PropertyInput value) {
  Control* found = Find(window, control);
  if (found == nullptr) {
    return false;
  }
  const DataType type = found->form->type;
  const auto* number = std::get_if<std::int32_t>(&value);
  const auto* text = std::get_if<std::string_view>(&value);
  const auto* picture = std::get_if<std::optional<ByteView>>(&value);
  if (index == kVisibleFlag && number != nullptr && found->widget != nullptr) {
    found->widget->setVisible(*number != 0);
    return true;
  }
  if (type == kButtonType && index == kCaption && text != nullptr) {
    static_cast<QPushButton*>(found->widget)->setText(ToQt(*text));
    return true;
  }
  if (type == kCommonDialogType && index == kFileName && text != nullptr) {
    found->fileName = ToQt(*text);
    return true;
  }
  if (type == kAnimationBoxType && index == kPicture && picture != nullptr) {
    static_cast<AnimationBox*>(found->widget)->SetBackground(*picture);
    return true;
  }
  return false;
}

// Values are owned by their holders and freed when those go; nothing is kept here.
void QtRunTime::FreeValue(std::uint64_t /*handle*/) {}

std::int32_t QtRunTime::GetWindowHandle(ControlId window, ControlId control, DataType type) {
  const Control* found = Find(window, control, type);
  if (found == nullptr || found->widget == nullptr) {
    return 0;
  }
  return static_cast<std::int32_t>(found - controls_.data()) + 1;
}

}  // namespace vistrel::qt
