// The Windows file operations on the system's own files, folders and devices.
#include "runtime/files/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/runtime/fixture.h"

namespace vistrel::files {
namespace {

namespace fs = std::filesystem;

// Sorted, because a directory iterator gives its entries in no specified order.
std::vector<fs::path> Names(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  std::ranges::sort(names);
  return names;
}

TEST(WindowsFiles, ReadsARegularFileWhole) {
  const TempDir dir;
  // The zero byte would cut short anything that treats the content as a C string, and the name
  // outside ASCII needs the path taken as UTF-8.
  const Bytes content{'c', 'a', 'r', 'd', 0, 0xFF};
  WriteFile(dir.Path() / u8"头像.jpg", content);
  const ReadResult read = ReadWhole(Utf8(dir.Path() / u8"头像.jpg"));
  ASSERT_TRUE(read.bytes.has_value()) << read.failure;
  EXPECT_EQ(*read.bytes, content);
}

// The path is a function because the temporary folder exists only once the test runs; it may also
// create the file it names.
struct Refusal {
  const char* title;
  std::function<std::string(const fs::path& folder)> path;
};

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, ReadsAsNoneWithTheSystemsReason) {
  const TempDir dir;
  const ReadResult read = ReadWhole(GetParam().path(dir.Path()));
  // A refusal must show in both members: no bytes, and a reason that is not empty.
  EXPECT_FALSE(read.bytes.has_value());
  EXPECT_FALSE(read.failure.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ReadWhole, Refused,
    ::testing::Values(Refusal{"Missing", [](const fs::path& d) { return Utf8(d / "gone.jpg"); }},
                      Refusal{"Folder", [](const fs::path& d) { return Utf8(d); }},
                      Refusal{"Device", [](const fs::path&) { return std::string("NUL"); }},
                      Refusal{"LargerThanAnyPicture",
                              [](const fs::path& d) {
                                WriteFile(d / "huge.jpg", {});
                                // One byte past the limit, the smallest size that must be refused.
                                // Resizing sets the length without the test having to hold that
                                // much content in memory.
                                fs::resize_file(d / "huge.jpg", kLargestFile + 1);
                                return Utf8(d / "huge.jpg");
                              }}),
    [](const auto& test) { return std::string(test.param.title); });

TEST(WindowsFiles, ReplaceHoldsTheNewBytesAndNothingIsLeftBeside) {
  const TempDir dir;
  const fs::path target = dir.Path() / u8"组合.jpg";
  // The first round creates the file and the second replaces it with longer content. Listing the
  // folder after each one would show a temporary file left behind.
  for (const Bytes& content : {Bytes{'n', 'e', 'w'}, Bytes{'n', 'e', 'w', 'e', 'r'}}) {
    EXPECT_EQ(ReplaceWhole(Utf8(target), content), "");
    EXPECT_EQ(ReadFile(target), content);
    EXPECT_EQ(Names(dir.Path()), std::vector<fs::path>{target.filename()});
  }
}

}  // namespace
}  // namespace vistrel::files
