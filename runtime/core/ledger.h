// The numbers of the values a run time hands out, and which of them are still out.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>

#include "runtime/runtime.h"

namespace vistrel::core {

// A byte block that never changes, held by whoever needs it.
using SharedBytes = std::shared_ptr<const Bytes>;

class Ledger {
 public:
  enum class Freed { kOnce, kTwice, kNeverHandedOut };

  // Handles count from 1; 0 is a none's.
  template <class T>
  Owned<T> HandOut(T value) {
    return HandOut(std::make_shared<const T>(std::move(value)));
  }

  // A block the run time keeps too, handed out without a copy.
  template <class T>
  Owned<T> HandOut(std::shared_ptr<const T> value) {
    if constexpr (std::is_same_v<T, Bytes>) {
      blocks_.emplace(next_, value);
    }
    live_.insert(next_);
    return {std::move(value), next_++};
  }

  Freed Free(std::uint64_t handle);

  // The byte block handed out and not yet freed that `bytes` views whole, or null: one the run
  // time may keep rather than copy.
  [[nodiscard]] SharedBytes LiveBlock(ByteView bytes) const;

  [[nodiscard]] const std::set<std::uint64_t>& Unfreed() const { return live_; }

 private:
  std::uint64_t next_ = 1;
  std::set<std::uint64_t> live_;
  std::set<std::uint64_t> freed_;
  std::map<std::uint64_t, std::weak_ptr<const Bytes>> blocks_;  // the live ones
};

}  // namespace vistrel::core
