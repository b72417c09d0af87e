// Arbitrary bytes through the picture layer, then as the loaded picture, then a snapshot of the
// box: what a user's file goes through.
#include <QApplication>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "composer/form.h"
#include "runtime/picture/picture.h"
#include "runtime/qt/qt_run_time.h"

namespace {

struct Window {
  Window() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    runTime.LoadWindow(vistrel::窗口1);
  }
  int argc = 1;
  std::array<char, 8> name{"fuzz"};
  std::array<char*, 2> argv{name.data(), nullptr};
  QApplication application{argc, argv.data()};
  vistrel::qt::QtRunTime runTime{vistrel::kProgramImage};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vistrel;
  static const auto window = std::make_unique<Window>();
  const ByteView bytes(data, size);
  picture::ReadHeader(bytes, {});
  picture::Decode(bytes, {460, 878}, {});
  window->runTime.WriteProperty(窗口1, 动画框1, kPicture, std::optional<ByteView>(bytes));
  PictureBytes snapshot = TakeSnapshot(GetWindowHandle(窗口1, 动画框1, kAnimationBoxType));
  if (!snapshot.IsNone()) {
    FreeValue(std::move(snapshot));
  }
  return 0;
}
