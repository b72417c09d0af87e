/*
 * Gives the run-time tests their scratch folder, byte-level file access and decoded snapshots, and
 * queues answers for file dialogs. A queued answer is used only when a later click opens the
 * dialog, so tests queue it before clicking.
 */
#include "tests/runtime/fixture.h"

#include <fstream>
#include <iterator>
#include <random>

namespace vistrel {

TempDir::TempDir() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  // create_directory returns false for a name already taken, so another random name is tried;
  // other failures throw.
  do {
    path_ = base / ("vistrel-test-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

void WriteFile(const std::filesystem::path& path, ByteView content) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(content.data()),
             static_cast<std::streamsize>(content.size()));
  EXPECT_TRUE(file.good()) << Utf8(path);
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened reads as empty bytes.
  return {std::istreambuf_iterator<char>(file), {}};
}

images::Image Snapshot() {
  PictureBytes picture = TakeSnapshot(GetWindowHandle(窗口1, 动画框1, kAnimationBoxType));
  images::Image image = images::Decode(picture.View());
  if (!picture.IsNone()) {
    FreeValue(std::move(picture));
  }
  return image;
}

void MainWindow::ConfirmNextDialog(const std::filesystem::path& path,
                                   std::function<void()> before) {
  // The path is converted and captured by value, because the answer runs after this call has
  // returned.
  platform_.AnswerNextDialog(
      [path = Utf8(path), before = std::move(before)](const ui::FileDialogSeen& /*seen*/) {
        // Calling an empty std::function would throw.
        if (before) {
          before();
        }
        return std::optional<std::string>(path);
      });
}

void MainWindow::CancelNextDialog() {
  platform_.AnswerNextDialog(
      [](const ui::FileDialogSeen& /*seen*/) { return std::optional<std::string>(); });
}

}  // namespace vistrel
