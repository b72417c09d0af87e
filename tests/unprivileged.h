// Test helper: drops the effective user to nobody, so that permissions apply to root too.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

namespace vistrel {

// Keeps the effective user unprivileged while it lives.
class Unprivileged {
 public:
  Unprivileged() : was_(geteuid()) {
    if (was_ == 0) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  ~Unprivileged() {
    if (was_ == 0) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  uid_t was_;
};

}  // namespace vistrel
