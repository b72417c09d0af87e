/*
 * Converts between UTF-8 and UTF-16 and words Win32 error codes. Both conversions call the system
 * twice, first with no buffer to learn the length, then to fill a string of that length.
 */
#include "runtime/win32/text.h"

namespace vistrel::win32 {

std::wstring Wide(std::string_view text) {
  // The system call rejects a length of 0, so empty text returns early.
  if (text.empty()) {
    return {};
  }
  const auto size = static_cast<int>(text.size());
  // The count is in UTF-16 units and, as the length is passed explicitly, includes no added
  // terminator: the two UTF-8 bytes C3 A9 give 1.
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const auto size = static_cast<int>(text.size());
  std::string narrow(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), static_cast<int>(narrow.size()),
                      nullptr, nullptr);
  return narrow;
}

std::string ErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // When the system has no message the length is 0 and the view empty, so code 5000 would read
  // "error 5000".
  std::wstring_view text(buffer, length);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.remove_suffix(1);
  }
  std::string reason = text.empty() ? "error " + std::to_string(error) : Utf8(text);
  // The view points into this buffer, so it is freed after the text has been copied into reason.
  LocalFree(buffer);
  return reason;
}

}  // namespace vistrel::win32
