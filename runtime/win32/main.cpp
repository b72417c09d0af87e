#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "runtime/win32/win32_run_time.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  // COM for WIC and the common dialogs; common controls 6 through the manifest.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    return 1;
  }
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  {
    vistrel::win32::Win32RunTime runTime(vistrel::kProgramImage);
    runTime.Start();
  }
  CoUninitialize();
  return 0;
}
