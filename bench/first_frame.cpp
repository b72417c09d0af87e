// Linked into a program, ends it once its first full frame is drawn, so that a whole process's
// time to that frame can be measured from outside.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdlib>

namespace {

// Once the first paint has begun, the rest of that frame is drawn and flushed before the event
// loop next turns to its timers.
class FirstFrame final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] { std::_Exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

void WatchForTheFirstFrame() {
  auto* watcher = new FirstFrame;
  watcher->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watcher);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstFrame)
