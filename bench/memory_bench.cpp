// Resident memory that loads cost: a 100-megapixel JPEG and PNG against the file's size, and a
// thousand cycles of load, toggle and save against the first. Prints one line per figure:
// name, figure in bytes, baseline in bytes.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "composer/form.h"
#include "runtime/qt/qt_run_time.h"
#include "tests/samples/memory.h"
#include "tests/samples/samples.h"

namespace vistrel::qt {
namespace {

std::string Write(const QTemporaryDir& dir, const char* name, const Bytes& bytes) {
  std::string path = dir.filePath(name).toStdString();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

void Load(const std::string& path) {
  PictureBytes picture = ReadFileBytes(path);
  WriteProperty(窗口1, 动画框1, kPicture, picture);
  FreeValue(std::move(picture));
}

// The peak resident memory that a load adds, against the file's size.
void PeakOfLoad(QtRunTime& runTime, const char* name, const std::string& path, std::size_t size) {
  WriteProperty(窗口1, 动画框1, kPicture, PictureBytes());  // the previous picture goes first
  runTime.Window()->grab();
  const long long before = samples::ResidentBytes();
  samples::ResetPeak();
  Load(path);
  runTime.Window()->grab();
  std::printf("%s %lld %zu\n", name, samples::PeakResidentBytes() - before, size);
}

void Run() {
  QtRunTime runTime(kProgramImage);
  runTime.LoadWindow(窗口1);
  const QTemporaryDir dir;
  {
    const Bytes jpeg = samples::Jpeg(samples::Photo({12500, 8000}));
    const std::string path = Write(dir, "100mp.jpg", jpeg);
    PeakOfLoad(runTime, "peak_100mp_jpeg", path, jpeg.size());
  }
  {
    const Bytes png = samples::Png(samples::Photo({12500, 8000}));
    const std::string path = Write(dir, "100mp.png", png);
    PeakOfLoad(runTime, "peak_100mp_png", path, png.size());
  }
  const std::string photo = Write(dir, "photo.jpg", samples::Jpeg(samples::Photo({3000, 2000})));
  const std::string saved = dir.filePath("saved.jpg").toStdString();
  auto* toggle = runTime.Window()->findChild<QWidget*>("按钮2");
  const auto cycle = [&] {
    Load(photo);
    QMetaObject::invokeMethod(toggle, "click");
    PictureBytes snapshot = TakeSnapshot(GetWindowHandle(窗口1, 动画框1, kAnimationBoxType));
    WriteFileBytes(saved, snapshot.View());
    FreeValue(std::move(snapshot));
  };
  cycle();
  const long long first = samples::ResidentBytes();
  for (int i = 1; i < 1000; ++i) {
    cycle();
  }
  std::printf("cycles_1000 %lld %lld\n", samples::ResidentBytes() - first, first);
  runTime.EndProgram();
}

}  // namespace
}  // namespace vistrel::qt

int main(int argc, char* argv[]) {
  const QApplication application(argc, argv);  // scripts/bench runs it offscreen
  vistrel::qt::Run();
  return 0;
}
