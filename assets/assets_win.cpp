// On Windows the built-in pictures are the executable's own resources (assets/vistrel.rc).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "assets/assets.h"
#include "assets/resources.h"

namespace vistrel::assets {
namespace {

ByteView Resource(int id) {
  HRSRC found = FindResourceExW(nullptr, RT_RCDATA, MAKEINTRESOURCEW(id),
                                MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
  HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr) {
    std::fprintf(stderr, "vistrel: the program lacks its built-in picture %d\n", id);
    std::abort();
  }
  return {static_cast<const std::uint8_t*>(data), SizeofResource(nullptr, found)};
}

}  // namespace

// Before any other static initialiser, since the form's tables copy these views.
__attribute__((init_priority(101))) const ByteView kCardJpg = Resource(VISTREL_CARD_JPG);
__attribute__((init_priority(101))) const ByteView kOverlayPng = Resource(VISTREL_OVERLAY_PNG);
__attribute__((init_priority(101))) const ByteView kDialogJpg = Resource(VISTREL_DIALOG_JPG);
__attribute__((init_priority(101))) const ByteView kWindowIco = Resource(VISTREL_WINDOW_ICO);

}  // namespace vistrel::assets
