// The numbers of the values a run time hands out, and which of them are still out.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "runtime/runtime.h"

namespace vistrel::core {

class Ledger {
 public:
  enum class Freed { kOnce, kTwice, kNeverHandedOut };

  // Handles count from 1; 0 is a none's.
  template <class T>
  Owned<T> HandOut(T value) {
    live_.insert(next_);
    return {std::move(value), next_++};
  }

  Freed Free(std::uint64_t handle);

  [[nodiscard]] const std::set<std::uint64_t>& Unfreed() const { return live_; }

 private:
  std::uint64_t next_ = 1;
  std::set<std::uint64_t> live_;
  std::set<std::uint64_t> freed_;
};

}  // namespace vistrel::core
