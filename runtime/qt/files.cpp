// Whole-file reads and writes.
#include <QFile>
#include <QSaveFile>
#include <algorithm>

#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {
namespace {

// No picture is this large; refusing it keeps a stray pick from exhausting memory.
constexpr std::size_t kLargestFile = std::size_t{256} << 20;
constexpr std::size_t kPiece = std::size_t{1} << 20;

}  // namespace

PictureBytes QtRunTime::ReadFileBytes(std::string_view fileName) {
  QFile file(ToQt(fileName));
  if (!file.open(QIODevice::ReadOnly)) {
    lastFailure_ = file.errorString();
    return {};
  }
  // In pieces, straight into the block handed out, since a device such as /dev/zero has no size
  // to check first.
  Bytes data;
  qint64 got = 0;
  do {
    const std::size_t filled = data.size();
    data.resize(filled + kPiece);
    got = file.read(reinterpret_cast<char*>(data.data() + filled), static_cast<qint64>(kPiece));
    data.resize(filled + static_cast<std::size_t>(std::max<qint64>(got, 0)));
  } while (got > 0 && data.size() <= kLargestFile);
  if (got < 0) {
    lastFailure_ = file.errorString();
    return {};
  }
  if (data.size() > kLargestFile) {
    lastFailure_ = QStringLiteral("文件过大");
    return {};
  }
  return HandOut(std::move(data));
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
