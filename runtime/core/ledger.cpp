/*
 * Settles whether a freed handle was live, already freed or unknown, and finds the live block a
 * view covers exactly, sharing its ownership.
 */
#include "runtime/core/ledger.h"

namespace vistrel::core {

Ledger::Freed Ledger::Free(std::uint64_t handle) {
  const bool wasLive = live_.erase(handle) != 0;
  blocks_.erase(handle);
  const bool wasFreed = !freed_.insert(handle).second;
  if (wasLive) {
    return Freed::kOnce;
  }
  return wasFreed ? Freed::kTwice : Freed::kNeverHandedOut;
}

SharedBytes Ledger::LiveBlock(ByteView bytes) const {
  for (const auto& [handle, held] : blocks_) {
    // An expired entry locks to null and is passed over.
    SharedBytes block = held.lock();
    if (block != nullptr && block->data() == bytes.data() && block->size() == bytes.size()) {
      return block;
    }
  }
  return nullptr;
}

}  // namespace vistrel::core
