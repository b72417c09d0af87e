/*
 * Looks up an event in the form's bindings and calls the handlers found there.
 */
#include "runtime/core/events.h"

#include <type_traits>
#include <variant>

namespace vistrel::core {

void Call(const EventHandler& handler, const EventArgs& args) {
  std::visit(
      [&args](auto* function) {
        // Chosen at compile time from the handler's signature; a type taking two arguments would
        // not compile in the last branch.
        if constexpr (std::is_invocable_v<decltype(function)>) {
          function();
        } else if constexpr (std::is_invocable_v<decltype(function), std::int32_t>) {
          function(args[0]);
        } else {
          function(args[0], args[1], args[2]);
        }
      },
      handler);
}

void Raise(std::span<const EventBinding> bindings, ControlId control, std::int32_t event,
           const EventArgs& args) {
  // No early exit: duplicate bindings all run, in table order.
  for (const EventBinding& binding : bindings) {
    if (binding.control == control && binding.event == event) {
      Call(binding.handler, args);
    }
  }
}

}  // namespace vistrel::core
