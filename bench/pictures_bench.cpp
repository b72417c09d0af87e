// What a user waits for after a click, each beside its baseline: loads of photo-sized pictures
// against a full decode of the same file by QImageReader, and a save against a bare compose and
// encode of the same picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "assets/assets.h"
#include "composer/form.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/qt_run_time.h"
#include "tests/samples/samples.h"

namespace vistrel::qt {
namespace {

// The photos, made once and written where every benchmark reads them.
class Photos {
 public:
  Photos() {
    Write("baseline.jpg", samples::Jpeg(samples::Photo({6000, 4000})));
    Write("progressive.jpg", samples::Jpeg(samples::Photo({6000, 4000}), {.progressive = true}));
    Write("large.png", samples::Png(samples::Photo({8000, 8000})));
  }
  [[nodiscard]] std::string Path(const char* name) const {
    return dir_.filePath(name).toStdString();
  }

 private:
  void Write(const char* name, const Bytes& bytes) const {
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  QTemporaryDir dir_;
};

const Photos& ThePhotos() {
  static const Photos photos;
  return photos;
}

const char* PhotoName(const benchmark::State& state) {
  static const char* const kNames[] = {"baseline.jpg", "progressive.jpg", "large.png"};
  return kNames[state.range(0)];
}

// Read, set as the card, drawn.
void Load(benchmark::State& state) {
  const std::string path = ThePhotos().Path(PhotoName(state));
  QtRunTime runTime(kProgramImage);
  runTime.LoadWindow(窗口1);
  for (auto _ : state) {
    PictureBytes picture = ReadFileBytes(path);
    WriteProperty(窗口1, 动画框1, kPicture, picture);
    FreeValue(std::move(picture));
    benchmark::DoNotOptimize(runTime.Window()->grab());
  }
  runTime.EndProgram();
}
BENCHMARK(Load)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void FullDecode(benchmark::State& state) {
  const QString path = QString::fromStdString(ThePhotos().Path(PhotoName(state)));
  QImageReader::setAllocationLimit(0);
  for (auto _ : state) {
    QImageReader reader(path);
    benchmark::DoNotOptimize(reader.read());
  }
}
BENCHMARK(FullDecode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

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
  runTime.EndProgram();
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

// The same picture composed from decoded pictures and encoded, and nothing else.
void ComposeAndEncode(benchmark::State& state) {
  const auto decode = [](ByteView bytes) {
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
  };
  const QImage card = decode(assets::kCardJpg);
  const QImage overlay = decode(assets::kOverlayPng);
  const QImage dialog = decode(assets::kDialogJpg);
  for (auto _ : state) {
    QImage image(460, 878, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, card);
    painter.drawImage(0, 0, overlay);
    painter.drawImage(35, 169, dialog);
    painter.end();
    benchmark::DoNotOptimize(EncodeJpeg(image));
  }
}
BENCHMARK(ComposeAndEncode)->Unit(benchmark::kMillisecond);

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
