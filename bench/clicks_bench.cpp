// The work behind what a user waits for: the window coming up, a save, a load.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "composer/form.h"
#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {
namespace {

void StartUp(benchmark::State& state) {
  for (auto _ : state) {
    QtRunTime runTime(kProgramImage);
    runTime.LoadWindow(窗口1);
    runTime.EndProgram();
  }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

// Everything a confirmed save does after the dialog closes.
void Save(benchmark::State& state) {
  QtRunTime runTime(kProgramImage);
  runTime.LoadWindow(窗口1);
  const QTemporaryDir dir;
  const std::string target = dir.filePath("saved.jpg").toStdString();
  for (auto _ : state) {
    PictureBytes picture = TakeSnapshot(GetWindowHandle(窗口1, 动画框1, kAnimationBoxType));
    WriteFileBytes(target, picture.View());
    FreeValue(std::move(picture));
  }
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

// Loading a camera-sized photo as the card: read, decode what the box shows, draw.
void LoadPhoto(benchmark::State& state) {
  QtRunTime runTime(kProgramImage);
  runTime.LoadWindow(窗口1);
  const QTemporaryDir dir;
  const QString path = dir.filePath("photo.jpg");
  QImage photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 3 / 4,
               QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  photo.save(path, "JPG");
  for (auto _ : state) {
    PictureBytes picture = ReadFileBytes(path.toStdString());
    WriteProperty(窗口1, 动画框1, kPicture, picture);
    FreeValue(std::move(picture));
    runTime.Window()->grab();
  }
}
BENCHMARK(LoadPhoto)->Arg(460)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistrel::qt

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
