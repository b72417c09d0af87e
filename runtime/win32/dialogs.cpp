// Common dialogs and the failure message.
#include "runtime/core/dialog_filter.h"
#include "runtime/win32/win32_run_time.h"

namespace vistrel::win32 {
namespace {

// Room for the longest path Windows takes.
constexpr std::size_t kPathRoom = 32768;

// "label\0pattern\0...\0\0", as OPENFILENAMEW takes a filter.
std::wstring FilterList(std::string_view filter) {
  std::wstring list;
  for (const core::FilterEntry& entry : core::ParseFilter(filter)) {
    list += Wide(entry.label) + L'\0' + Wide(entry.pattern) + L'\0';
  }
  return list + L'\0';
}

}  // namespace

bool Win32RunTime::ShowDialog(ControlId window, ControlId control, DataType type) {
  Control* found = Find(window, control, type);
  if (found == nullptr || type != kCommonDialogType) {
    return false;
  }
  const ControlForm& form = *found->form;
  const bool saving = form.dialog == DialogKind::kSaveFile;
  const std::wstring filter = FilterList(form.filter);
  std::wstring extension = Wide(form.defaultSuffix);
  if (extension.starts_with(L'.')) {
    extension.erase(0, 1);
  }
  std::wstring path = Wide(found->fileName);
  path.resize(std::max(path.size() + 1, kPathRoom), L'\0');

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Window();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // Opening takes only existing files; saving asks before replacing one, as on Linux. The
  // program keeps nothing beyond the run, so the pick goes into no list of recent documents.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                 OFN_DONTADDTORECENT | (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  if (!runDialog_(dialog, saving)) {
    return false;
  }
  found->fileName = Utf8(path.c_str());
  return true;
}

void Win32RunTime::ShowFailure(std::string_view message, std::string_view reason) {
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(Window())) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(
      GetWindowTextW(Window(), caption.data(), static_cast<int>(caption.size()))));
  // The reason beneath the message, as the Qt run time's message box shows it.
  const std::string text =
      reason.empty() ? std::string(message) : std::string(message) + "\n\n" + std::string(reason);
  showMessage_(Window(), Wide(text), caption);
}

}  // namespace vistrel::win32
