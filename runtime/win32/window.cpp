// Builds the window and its controls from the form, and runs the message loop.
#include <algorithm>
#include <numeric>

#include "runtime/core/captions.h"
#include "runtime/win32/animation_box.h"
#include "runtime/win32/picture_box.h"
#include "runtime/win32/win32_run_time.h"

namespace vistrel::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"VistrelWindow";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kCaptionPixels = 12;  // the font's character height
constexpr int kCaptionMargin = 3;   // each side, inside the button's frame

// The window icon from an icon file's first image.
UniqueIcon IconFromFile(ByteView file) {
  constexpr std::size_t kDirectory = 6;
  constexpr std::size_t kEntry = 16;
  if (file.size() < kDirectory + kEntry) {
    return nullptr;
  }
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                                      static_cast<std::uint32_t>(file[at + 3]) << 24);
  };
  const std::uint32_t size = u32(kDirectory + 8);
  const std::uint32_t offset = u32(kDirectory + 12);
  if (offset > file.size() || size > file.size() - offset) {
    return nullptr;
  }
  return UniqueIcon(CreateIconFromResourceEx(const_cast<BYTE*>(file.data() + offset), size, TRUE,
                                             0x00030000, 0, 0, LR_DEFAULTCOLOR));
}

// The caption in even lines that fit the button, as BUTTON draws a multi-line text.
std::wstring BrokenCaption(HWND button, HFONT font, std::string_view caption) {
  RECT client{};
  GetClientRect(button, &client);
  HDC dc = GetDC(button);
  const HGDIOBJ previous = SelectObject(dc, font);
  const auto measure = [dc](std::string_view text) {
    const std::wstring wide = Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  };
  const std::vector<std::string_view> lines =
      core::BreakEvenly(caption, measure, client.right - 2 * kCaptionMargin);
  SelectObject(dc, previous);
  ReleaseDC(button, dc);
  std::wstring text;
  for (const std::string_view line : lines) {
    text += (text.empty() ? L"" : L"\r\n") + Wide(line);
  }
  return text;
}

void RegisterWindowClassOnce() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  static_cast<void>(registered);
}

}  // namespace

Win32RunTime::Win32RunTime(const ProgramImage& image) : FormRunTime(image) {}

Win32RunTime::~Win32RunTime() { CloseWindow(); }

void Win32RunTime::OpenWindow(const WindowForm& form) {
  RegisterWindowClassOnce();
  // The form gives the client area; the frame goes around it.
  RECT frame{0, 0, form.place.width, form.place.height};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
  window_.reset(CreateWindowExW(0, kWindowClass, Wide(form.title).c_str(),
                                kWindowStyle | WS_CLIPCHILDREN, form.place.left, form.place.top,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr));
  SetWindowLongPtrW(Window(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  icon_ = IconFromFile(form.icon);
  if (icon_ != nullptr) {
    SendMessageW(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.get()));
    SendMessageW(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.get()));
  }
  // GB2312 makes the font mapper pick a face that holds Chinese.
  font_.reset(CreateFontW(-kCaptionPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, L""));
}

HWND Win32RunTime::CreateControl(const ControlForm& form) {
  HWND control = nullptr;
  if (form.type == kButtonType) {
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE |
                        BS_CENTER | BS_VCENTER | (form.visible ? WS_VISIBLE : 0);
    control =
        CreateWindowExW(0, L"BUTTON", L"", style, form.place.left, form.place.top, form.place.width,
                        form.place.height, Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    buttons_[control].id = form.id;
    SetCaption(control, form.caption);
  } else if (form.type == kPictureBoxType) {
    auto box = std::make_unique<PictureBox>(Window(), form);
    box->onPressed = [this, id = form.id](std::int32_t button, std::int32_t x, std::int32_t y) {
      Raise(id, -1, {button, x, y});
    };
    control = box->Handle();
    pictureBoxes_[control] = std::move(box);
  } else if (form.type == kAnimationBoxType) {
    auto box = std::make_unique<AnimationBox>(Window(), form);
    box->onPressed = [this, id = form.id](std::int32_t object) { Raise(id, 0, {object}); };
    control = box->Handle();
    boxes_[control] = std::move(box);
  }
  if (control != nullptr) {
    // Each later control lies under the ones before it.
    SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return control;
}

void Win32RunTime::ShowWindow() {
  ::ShowWindow(Window(), SW_SHOWNORMAL);
  UpdateWindow(Window());
}

void Win32RunTime::CloseWindow() {
  window_.reset();  // its children with it
  boxes_.clear();
  pictureBoxes_.clear();
  buttons_.clear();
  icon_.reset();
  font_.reset();
}

bool Win32RunTime::IsShown(HWND control) {
  return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32RunTime::SetShown(HWND control, bool shown) {
  ::ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
}

std::string Win32RunTime::Caption(HWND button) {
  const auto found = buttons_.find(button);
  return found != buttons_.end() ? found->second.caption : std::string();
}

void Win32RunTime::SetCaption(HWND button, std::string_view caption) {
  buttons_[button].caption = caption;
  SetWindowTextW(button, BrokenCaption(button, font_.get(), caption).c_str());
}

AnimationBox* Win32RunTime::Box(HWND box) const {
  const auto found = boxes_.find(box);
  return found != boxes_.end() ? found->second.get() : nullptr;
}

core::SharedBytes Win32RunTime::BoxPicture(HWND box) { return Box(box)->Background(); }

void Win32RunTime::SetBoxPicture(HWND box, core::SharedBytes picture) {
  Box(box)->SetBackground(std::move(picture));
}

std::int32_t Win32RunTime::AddBoxObject(HWND box, core::Point place) {
  return Box(box)->CreateObject(place);
}

bool Win32RunTime::SetBoxObjectPicture(HWND box, std::int32_t object, ByteView picture) {
  return Box(box)->SetObjectPicture(object, picture);
}

std::int32_t Win32RunTime::WindowHandleOf(const Control& control) const {
  // A 32-bit program's handles fit the run time's integer.
  return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(control.native));
}

LRESULT CALLBACK Win32RunTime::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32RunTime*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        const auto found = self->buttons_.find(reinterpret_cast<HWND>(lParam));
        if (found != self->buttons_.end()) {
          self->Raise(found->second.id, kClickEvent);
        }
        return 0;
      }
      break;
    case WM_DESTROY:
      if (self->window_ != nullptr) {  // closed by the user, not by EndProgram
        PostQuitMessage(0);
      }
      return 0;
    case WM_NCDESTROY:
      static_cast<void>(self->window_.release());  // Windows destroys it; the owner lets go
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Win32RunTime::RunMessageLoop(std::int32_t /*mode*/) {
  if (Window() == nullptr) {
    return;
  }
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (Window() == nullptr || IsDialogMessageW(Window(), &message) == FALSE) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

}  // namespace vistrel::win32
