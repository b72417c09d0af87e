// Whole-file reads and writes.
#include <QFile>
#include <QSaveFile>

#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {
namespace {

// No picture is this large; refusing it keeps a stray pick from exhausting memory.
constexpr qsizetype kLargestFile = qsizetype{256} << 20;
constexpr qint64 kPiece = qint64{1} << 20;

}  // namespace

PictureBytes QtRunTime::ReadFileBytes(std::string_view fileName) {
  QFile file(ToQt(fileName));
  if (!file.open(QIODevice::ReadOnly)) {
    lastFailure_ = file.errorString();
    return {};
  }
  // In pieces, since a device such as /dev/zero has no size to check first.
  QByteArray data;
  while (data.size() <= kLargestFile) {
    const QByteArray piece = file.read(kPiece);
    if (piece.isEmpty()) {
      break;
    }
    data += piece;
  }
  if (file.error() != QFileDevice::NoError) {
    lastFailure_ = file.errorString();
    return {};
  }
  if (data.size() > kLargestFile) {
    lastFailure_ = QStringLiteral("文件过大");
    return {};
  }
  return HandOut(Bytes(data.begin(), data.end()));
}

// Through a temporary file renamed over the target, so a failed write leaves the old file whole.
bool QtRunTime::WriteFileBytes(std::string_view fileName, ByteView bytes) {
  QSaveFile file(ToQt(fileName));
  const auto size = static_cast<qint64>(bytes.size());
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.commit()) {
    lastFailure_ = file.errorString();
    return false;
  }
  return true;
}

}  // namespace vistrel::qt
