// Raising a control's event on the handler the form binds to it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "runtime/runtime.h"

namespace vistrel::core {

// Arguments an event does not carry are 0.
using EventArgs = std::array<std::int32_t, 3>;

// Calls the handler with as many of `args` as it takes.
void Call(const EventHandler& handler, const EventArgs& args);

// Calls every handler bound to the control's event.
void Raise(std::span<const EventBinding> bindings, ControlId control, std::int32_t event,
           const EventArgs& args);

}  // namespace vistrel::core
