// The main window on whichever run time the test program is built for, and ways to look at what
// it shows through the shared picture layer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "composer/form.h"
#include "tests/runtime/platform.h"
#include "tests/shared/images.h"

namespace vistrel {

// A fresh folder of its own, removed with everything in it.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A path as the run time takes it: UTF-8.
std::string Utf8(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, ByteView content);
Bytes ReadFile(const std::filesystem::path& path);

// What the save button writes, decoded.
images::Image Snapshot();

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform_.LoadMainWindow()); }

  // The next file dialog confirms `path`; `before` runs while it is open.
  void ConfirmNextDialog(const std::filesystem::path& path, std::function<void()> before = {});
  void CancelNextDialog();

  ui::Platform platform_;
  TempDir dir_;
};

}  // namespace vistrel
