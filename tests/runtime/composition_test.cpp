// What the animation box shows, and so what a save writes: card, overlay band, dialog picture.
#include "tests/runtime/fixture.h"

namespace vistrel {
namespace {

using images::Area;
using images::kDialogArea;

// JPEG coding shifts pixel values a little, so matching areas only have to differ by less than
// this, and areas that must not match have to exceed a multiple of it.
constexpr double kJpegTolerance = 6;

TEST_F(MainWindow, SnapshotIsTheWholeBoxAsJpeg) {
  PictureBytes picture = TakeSnapshot(GetWindowHandle(窗口1, 动画框1, kAnimationBoxType));
  ASSERT_FALSE(picture.IsNone());
  const ByteView bytes = picture.View();
  // The length is asserted first, because the two start-of-image bytes FF D8 are then read by
  // index.
  ASSERT_GE(bytes.size(), 2U);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(images::Decode(bytes).size, images::kBoxSize);
  // Freed last, since bytes is a view of this picture and not a copy.
  FreeValue(std::move(picture));
}

TEST_F(MainWindow, NoSnapshotOfAControlWithoutAWindow) {
  EXPECT_EQ(GetWindowHandle(窗口1, 通用对话框2, kCommonDialogType), 0);
  EXPECT_TRUE(TakeSnapshot(0).IsNone());
  EXPECT_TRUE(TakeSnapshot(99).IsNone());
}

TEST_F(MainWindow, AtStartTheBandCoversTheCardsPanelAndTheDialogPictureLiesOver) {
  const images::Image shown = Snapshot();
  const images::Image expected = images::CardWithOverlay();
  // Four strips frame the dialog picture, which fills columns 35 to 406 and rows 169 to 603 of the
  // box. The right strip runs from 407 to 459, as 407 + 53 = 460, and the bottom one starts at row
  // 604.
  EXPECT_LT(images::Difference(shown, expected, Area{0, 0, 460, 169}), kJpegTolerance);
  EXPECT_LT(images::Difference(shown, expected, Area{0, 169, 35, 434}), kJpegTolerance);
  EXPECT_LT(images::Difference(shown, expected, Area{407, 169, 53, 434}), kJpegTolerance);
  EXPECT_LT(images::Difference(shown, expected, Area{0, 604, 460, 273}), kJpegTolerance);
  EXPECT_LT(images::Difference(images::Crop(shown, kDialogArea), images::DialogPicture(),
                               Area{0, 0, 372, 435}),
            kJpegTolerance);
  // The card's own panel is gone under the band.
  EXPECT_GT(images::Difference(shown, images::Card(), Area{0, 604, 460, 75}), 4 * kJpegTolerance);
}

TEST_F(MainWindow, HidingTheDialogPictureUncoversCardAndBand) {
  // The text is copied into a std::string before its value is freed, so the result outlives it.
  const auto caption = [] {
    Text text = ReadProperty<Text>(窗口1, 按钮2, kCaption);
    std::string value(text.View());
    FreeValue(std::move(text));
    return value;
  };
  platform_.Click(按钮2);
  EXPECT_FALSE(platform_.IsVisible(图片框1));
  EXPECT_EQ(caption(), "显示服务图标管理");
  EXPECT_LT(images::Difference(Snapshot(), images::CardWithOverlay(), Area{0, 0, 460, 877}),
            kJpegTolerance);

  // The second click restores the picture, and the caption now names hiding it.
  platform_.Click(按钮2);
  EXPECT_TRUE(platform_.IsVisible(图片框1));
  EXPECT_EQ(caption(), "隐藏服务图标管理");
  EXPECT_LT(images::Difference(images::Crop(Snapshot(), kDialogArea), images::DialogPicture(),
                               Area{0, 0, 372, 435}),
            kJpegTolerance);
}

}  // namespace
}  // namespace vistrel
