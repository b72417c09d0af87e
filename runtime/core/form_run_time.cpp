/*
 * Finds a window's form by identifier; the pointer returned refers into the image's own table.
 */
#include "runtime/core/form_run_time.h"

namespace vistrel::core {

const WindowForm* FindForm(const ProgramImage& image, ControlId window) {
  for (const WindowForm& form : image.windows) {
    if (form.id == window) {
      return &form;
    }
  }
  return nullptr;
}

}  // namespace vistrel::core
