// Saving: what the box shows reaches the named file, under its name with the suffix.
#include "tests/runtime/fixture.h"

namespace vistrel {
namespace {

TEST_F(MainWindow, SaveWritesTheSnapshotUnderTheConfirmedName) {
  const auto folder = dir_.Path() / u8"图片";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  ConfirmNextDialog(folder / u8"组合.jpg");
  platform_.Click(按钮3);

  const Bytes saved = ReadFile(folder / u8"组合.jpg");
  ASSERT_GE(saved.size(), 2U);
  EXPECT_EQ(saved[0], 0xFF);
  EXPECT_EQ(saved[1], 0xD8);
  const images::Image image = images::Decode(saved);
  EXPECT_EQ(image.size, images::kBoxSize);
  EXPECT_LT(images::Difference(image, Snapshot(), {0, 0, 460, 878}), 2);
  EXPECT_TRUE(platform_.Messages().empty());
}

TEST_F(MainWindow, CancelledSaveWritesNothing) {
  CancelNextDialog();
  platform_.Click(按钮3);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));
  EXPECT_TRUE(platform_.Messages().empty());
}

}  // namespace
}  // namespace vistrel
