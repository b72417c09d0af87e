#include "runtime/core/ledger.h"

namespace vistrel::core {

Ledger::Freed Ledger::Free(std::uint64_t handle) {
  const bool wasLive = live_.erase(handle) != 0;
  const bool wasFreed = !freed_.insert(handle).second;
  if (wasLive) {
    return Freed::kOnce;
  }
  return wasFreed ? Freed::kTwice : Freed::kNeverHandedOut;
}

}  // namespace vistrel::core
