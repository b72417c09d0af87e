// Whole-file reads and atomic replaces, through the shared file operations.
#include "runtime/files/files.h"

#include "runtime/win32/win32_run_time.h"

namespace vistrel::win32 {

// The reason is not kept: an unreadable file reads as none, and no message shows it.
PictureBytes Win32RunTime::ReadFileBytes(std::string_view fileName) {
  files::ReadResult read = files::ReadWhole(fileName);
  if (!read.bytes) {
    return {};
  }
  return HandOut(std::move(*read.bytes));
}

std::string Win32RunTime::WriteFileBytes(std::string_view fileName, ByteView bytes) {
  return files::ReplaceWhole(fileName, bytes);
}

}  // namespace vistrel::win32
