// A picture of what a control's rectangle shows in its window, the controls over it included.
// Composed from each control's own painting: PrintWindow draws no child windows under Wine.
#include <algorithm>

#include "runtime/win32/animation_box.h"
#include "runtime/win32/picture_box.h"
#include "runtime/win32/win32_run_time.h"

namespace vistrel::win32 {
namespace {

// Where a control lies in its parent's client area.
RECT PlaceInParent(HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

}  // namespace

PictureBytes Win32RunTime::TakeSnapshot(std::int32_t windowHandle) {
  const Control* found = ControlAt(windowHandle);
  if (found == nullptr) {
    return {};
  }
  const RECT area = PlaceInParent(found->native);
  const Bitmap canvas(picture::Size{area.right - area.left, area.bottom - area.top});
  if (canvas.IsNull()) {
    return {};
  }
  const auto paint = [&](HWND control, HDC dc) {
    if (const auto box = boxes_.find(control); box != boxes_.end()) {
      box->second->Paint(dc);
    } else if (const auto picture = pictureBoxes_.find(control); picture != pictureBoxes_.end()) {
      picture->second->Paint(dc);
    } else {
      SendMessageW(control, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                   PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    }
  };
  {
    const MemoryDc dc(canvas);
    RECT whole{0, 0, area.right - area.left, area.bottom - area.top};
    FillRect(dc.Get(), &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    paint(found->native, dc.Get());
    // Then each shown sibling that lies over it, from the nearest up, clipped to the rectangle.
    for (HWND over = GetWindow(found->native, GW_HWNDPREV); over != nullptr;
         over = GetWindow(over, GW_HWNDPREV)) {
      RECT place = PlaceInParent(over);
      RECT shared{};
      if (!IsShown(over) || IntersectRect(&shared, &place, &area) == FALSE) {
        continue;
      }
      const int saved = SaveDC(dc.Get());
      IntersectClipRect(dc.Get(), shared.left - area.left, shared.top - area.top,
                        shared.right - area.left, shared.bottom - area.top);
      SetViewportOrgEx(dc.Get(), place.left - area.left, place.top - area.top, nullptr);
      paint(over, dc.Get());
      RestoreDC(dc.Get(), saved);
    }
  }
  GdiFlush();
  // GDI leaves alpha unset where it fills; the window shows every pixel opaque.
  std::ranges::for_each(canvas.Pixels(), [](std::uint32_t& pixel) { pixel |= 0xFF000000U; });
  Bytes jpeg = picture::EncodeJpeg(canvas.Size(), canvas.Pixels());
  if (jpeg.empty()) {
    return {};
  }
  return HandOut(std::move(jpeg));
}

}  // namespace vistrel::win32
