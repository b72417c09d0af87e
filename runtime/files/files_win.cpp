// The Windows twin of files_posix.cpp: CreateFileW and MoveFileExW, with the system's own
// message for each failure.
#include <windows.h>

#include <memory>
#include <new>
#include <type_traits>

#include "runtime/files/files.h"
#include "runtime/win32/text.h"

namespace vistrel::files {
namespace {

struct CloseHandleDeleter {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseHandleDeleter>;

UniqueHandle Own(HANDLE handle) {
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

std::string LastReason() { return win32::ErrorText(GetLastError()); }

// The folder part of a path, with its separator; empty for a bare name.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

bool WriteAll(HANDLE file, ByteView bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
    DWORD written = 0;
    if (WriteFile(file, bytes.data(), piece, &written, nullptr) == FALSE || written == 0) {
      return false;
    }
    bytes = bytes.subspan(written);
  }
  return true;
}

}  // namespace

ReadResult ReadWhole(std::string_view path) {
  const UniqueHandle file =
      Own(CreateFileW(win32::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file == nullptr) {
    return {std::nullopt, LastReason()};
  }
  // A pipe, a console or a device could block or never end.
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(file.get()) != FILE_TYPE_DISK ||
      GetFileInformationByHandle(file.get(), &information) == FALSE ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {std::nullopt, win32::ErrorText(ERROR_BAD_FILE_TYPE)};
  }
  const std::uint64_t size =
      std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
  if (size > kLargestFile) {
    return {std::nullopt, win32::ErrorText(ERROR_FILE_TOO_LARGE)};
  }
  // A 32-bit address space may well have no room left for a large file.
  std::optional<Bytes> bytes;
  try {
    bytes.emplace(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return {std::nullopt, win32::ErrorText(ERROR_NOT_ENOUGH_MEMORY)};
  }
  std::size_t filled = 0;
  while (filled < bytes->size()) {
    DWORD got = 0;
    const auto want = static_cast<DWORD>(std::min<std::size_t>(bytes->size() - filled, 1U << 20));
    if (ReadFile(file.get(), bytes->data() + filled, want, &got, nullptr) == FALSE) {
      return {std::nullopt, LastReason()};
    }
    if (got == 0) {
      break;  // shrank while being read: what is there now is the file
    }
    filled += got;
  }
  bytes->resize(filled);
  return {std::move(bytes), {}};
}

std::string ReplaceWhole(std::string_view path, ByteView bytes) {
  const std::wstring target = win32::Wide(path);
  // Windows refuses to replace a read-only file and Wine does not; refused here on both.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return win32::ErrorText(ERROR_ACCESS_DENIED);
  }
  std::wstring folder = FolderOf(target);
  if (folder.empty()) {
    folder = L".";
  }
  // GetTempFileNameW makes the file itself, with a short name no other writer takes.
  wchar_t temporary[MAX_PATH + 1] = {};
  if (GetTempFileNameW(folder.c_str(), L"vst", 0, temporary) == 0) {
    return LastReason();
  }
  std::string failure;
  {
    const UniqueHandle file = Own(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file == nullptr || !WriteAll(file.get(), bytes) || FlushFileBuffers(file.get()) == FALSE) {
      failure = LastReason();
    }
  }
  if (failure.empty() && MoveFileExW(temporary, target.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
    failure = LastReason();
  }
  if (!failure.empty()) {
    DeleteFileW(temporary);
  }
  return failure;
}

}  // namespace vistrel::files
