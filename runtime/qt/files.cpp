// Whole-file reads and writes, through the operations every run time shares.
#include "runtime/files/files.h"

#include "runtime/qt/qt_run_time.h"

namespace vistrel::qt {

// The reason is not kept: an unreadable file reads as none, and no message shows it.
PictureBytes QtRunTime::ReadFileBytes(std::string_view fileName) {
  files::ReadResult read = files::ReadWhole(fileName);
  if (!read.bytes) {
    return {};
  }
  return HandOut(std::move(*read.bytes));
}

std::string QtRunTime::WriteFileBytes(std::string_view fileName, ByteView bytes) {
  return files::ReplaceWhole(fileName, bytes);
}

}  // namespace vistrel::qt
