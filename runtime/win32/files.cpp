// Whole-file reads and atomic replaces, through the shared file operations.
#include "runtime/files/files.h"

#include "runtime/win32/win32_run_time.h"

namespace vistrel::win32 {

PictureBytes Win32RunTime::ReadFileBytes(std::string_view fileName) {
  files::ReadResult read = files::ReadWhole(fileName);
  if (!read.bytes) {
    lastFailure_ = std::move(read.failure);
    return {};
  }
  return HandOut(std::move(*read.bytes));
}

bool Win32RunTime::WriteFileBytes(std::string_view fileName, ByteView bytes) {
  lastFailure_ = files::ReplaceWhole(fileName, bytes);
  return lastFailure_.empty();
}

}  // namespace vistrel::win32
