// Texts are UTF-8 in the program and UTF-16 only at the Win32 calls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace vistrel::win32 {

std::wstring Wide(std::string_view text);
std::string Utf8(std::wstring_view text);
// The system's own message for a Win32 error code, in the user's language.
std::string ErrorText(DWORD error);

}  // namespace vistrel::win32
