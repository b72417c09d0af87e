// A save that Windows refuses says why, and leaves the old file and the folder as they were.
#include <windows.h>

#include <algorithm>

#include "tests/runtime/fixture.h"

namespace vistrel {
namespace {

// As the folder differs from test to test, each case sets up its obstacle inside it when the test
// runs.
struct Refusal {
  const char* title;
  // Makes a save into `folder` fail; gives the name to save under.
  std::function<std::filesystem::path(const std::filesystem::path& folder)> arrange;
};

class RefusedSave : public MainWindow, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSave, ReportsAndKeepsTheOldFile) {
  const std::filesystem::path target = GetParam().arrange(dir_.Path());
  // Recursive and sorted, so that a stray temporary file shows up at any depth and the two
  // listings compare in order.
  const auto listing = [&] {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path())) {
      names.push_back(entry.path());
    }
    std::ranges::sort(names);
    return names;
  };
  const auto before = listing();
  // Empty where the target is a folder or does not exist; the bytes are compared again only for a
  // regular file.
  const Bytes old = std::filesystem::is_regular_file(target) ? ReadFile(target) : Bytes();
  // Must come before the click, which opens the dialog and returns after it has been answered.
  ConfirmNextDialog(target);
  platform_.Click(按钮3);

  ASSERT_EQ(platform_.Messages().size(), 1U);
  const std::string& message = platform_.Messages().front();
  // The message must name the file. In the length check below, "。" takes three bytes in UTF-8:
  // found at byte 30 it ends at 33, and the message must be at least 35 bytes long.
  EXPECT_NE(message.find(Utf8(target)), std::string::npos) << message;
  // The system's reason follows the program's own sentence.
  EXPECT_GT(message.size(), message.find("。") + 4) << message;
  EXPECT_EQ(listing(), before);
  if (std::filesystem::is_regular_file(target)) {
    EXPECT_EQ(ReadFile(target), old);
  }
  // Windows does not delete a file marked read-only.
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

const Bytes kOld{'o', 'l', 'd'};

INSTANTIATE_TEST_SUITE_P(
    Save, RefusedSave,
    ::testing::Values(Refusal{"ReadOnlyFile",
                              [](const std::filesystem::path& folder) {
                                WriteFile(folder / "card.jpg", kOld);
                                SetFileAttributesW((folder / "card.jpg").c_str(),
                                                   FILE_ATTRIBUTE_READONLY);
                                return folder / "card.jpg";
                              }},
                      Refusal{"NameOfAFolder",
                              [](const std::filesystem::path& folder) {
                                std::filesystem::create_directory(folder / "card.jpg");
                                // The file inside shows in the listing, so a save that replaced or
                                // emptied the folder would be noticed.
                                WriteFile(folder / "card.jpg" / "inside", kOld);
                                return folder / "card.jpg";
                              }},
                      Refusal{"MissingFolder",
                              [](const std::filesystem::path& folder) {
                                // The parent folder is not created, and the unchanged listing also
                                // proves that the save did not create it.
                                return folder / "gone" / "card.jpg";
                              }}),
    [](const auto& test) { return std::string(test.param.title); });

}  // namespace
}  // namespace vistrel
