/*
 * Ties a child window to a C++ object, so that its messages arrive as virtual calls. The
 * constructor creates the window, then stores the object's address in it and swaps in Procedure,
 * which reads that address back for each message. Painting goes through an off-screen bitmap
 * filled by Paint, and button presses go to Pressed. Either side may end first: the owner's
 * destructor destroys the window, and a window destroyed earlier makes its owner let go of the
 * handle.
 */
#include "runtime/win32/painted_window.h"

#include <windowsx.h>

namespace vistrel::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VistrelPaintedWindow";

void RegisterClassOnce() {
  // The initializer of a function-local static runs once, so later windows reuse the class.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window once it knows its owner
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  static_cast<void>(registered);
}

}  // namespace

PaintedWindow::PaintedWindow(HWND parent, const ControlForm& form) {
  RegisterClassOnce();
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (form.visible ? WS_VISIBLE : 0);
  window_.reset(CreateWindowExW(0, kClassName, Wide(form.name).c_str(), style, form.place.left,
                                form.place.top, form.place.width, form.place.height, parent,
                                nullptr, GetModuleHandleW(nullptr), nullptr));
  // The address must be in place before Procedure is: Procedure uses it without a null check.
  // Messages sent during CreateWindowExW still reach DefWindowProcW.
  SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
}

LRESULT CALLBACK PaintedWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<PaintedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_PAINT:
      self->PaintBuffered();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const std::int32_t button = message == WM_LBUTTONDOWN ? 1 : message == WM_RBUTTONDOWN ? 2 : 4;
      self->Pressed(button, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    }
    case WM_NCDESTROY:
      // The window goes before its owner when the parent is destroyed first.
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
      // Released, not reset: the window is already being destroyed, and the owner's destructor
      // must not call DestroyWindow on it again.
      self->window_.release();
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void PaintedWindow::PaintBuffered() const {
  PAINTSTRUCT paint{};
  // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(Handle(), &paint);
  RECT client{};
  GetClientRect(Handle(), &client);
  const Bitmap buffer(picture::Size{client.right, client.bottom});
  {
    // The inner scope deselects the buffer and deletes its device context before the buffer itself
    // goes.
    const MemoryDc memory(buffer);
    Paint(memory.Get());
    BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
  }
  EndPaint(Handle(), &paint);
}

}  // namespace vistrel::win32
