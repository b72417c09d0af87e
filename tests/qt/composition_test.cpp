// What the animation box shows, and so what a save writes: card, overlay band, dialog picture.
#include "tests/qt/fixture.h"

namespace vistrel::qt {
namespace {

// Snapshots have been through lossy JPEG, so they only have to come this close to the expected
// picture. Where something must be covered, the test asks for more than 4 * 6 = 24.
constexpr double kJpegTolerance = 6;

TEST_F(MainWindow, SnapshotIsTheWholeBoxAsJpeg) {
  PictureBytes picture = TakeSnapshot(GetWindowHandle(窗口1, 动画框1, kAnimationBoxType));
  ASSERT_FALSE(picture.IsNone());
  const ByteView bytes = picture.View();
  ASSERT_GE(bytes.size(), 2U);
  // FF D8 is the marker that starts a JPEG stream.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(Decode(bytes).size(), QSize(460, 878));
  FreeValue(std::move(picture));
}

TEST_F(MainWindow, NoSnapshotOfAControlWithoutAWindow) {
  EXPECT_EQ(GetWindowHandle(窗口1, 通用对话框2, kCommonDialogType), 0);
  EXPECT_TRUE(TakeSnapshot(0).IsNone());
  EXPECT_TRUE(TakeSnapshot(99).IsNone());
}

TEST_F(MainWindow, AtStartTheBandCoversTheCardsPanelAndTheDialogPictureLiesOver) {
  const QImage shown = Snapshot();
  const QImage expected = CardWithOverlay();
  // These strips surround the dialog picture: rows 0 to 168 in full, then columns 0 to 34 and 407
  // to 459 beside it. The gap is 407 - 35 = 372 pixels, the width compared below.
  EXPECT_LT(Difference(shown, expected, QRect(0, 0, 460, 169)), kJpegTolerance);
  EXPECT_LT(Difference(shown, expected, QRect(0, 169, 35, 434)), kJpegTolerance);
  EXPECT_LT(Difference(shown, expected, QRect(407, 169, 53, 434)), kJpegTolerance);
  // Only the top edge moves, so the band's first row is left out.
  EXPECT_LT(Difference(shown, expected, kBand.adjusted(0, 1, 0, 0)), kJpegTolerance);
  EXPECT_LT(Difference(shown.copy(kDialogArea), DialogPicture(), QRect(0, 0, 372, 435)),
            kJpegTolerance);
  // The card's own panel is gone under the band.
  EXPECT_GT(Difference(shown, CardPicture(), QRect(0, 604, 460, 75)), 4 * kJpegTolerance);
}

TEST_F(MainWindow, HidingTheDialogPictureUncoversCardAndBand) {
  Click("按钮2");
  EXPECT_FALSE(Control("图片框1").isVisible());
  EXPECT_EQ(Control<QPushButton>("按钮2").text(), QString::fromUtf8("显示服务图标管理"));
  const QImage hidden = Snapshot();
  // With the dialog picture hidden, one rectangle checks everything but the last of the 878 rows.
  EXPECT_LT(Difference(hidden, CardWithOverlay(), QRect(0, 0, 460, 877)), kJpegTolerance);

  Click("按钮2");
  EXPECT_TRUE(Control("图片框1").isVisible());
  EXPECT_EQ(Control<QPushButton>("按钮2").text(), QString::fromUtf8("隐藏服务图标管理"));
  EXPECT_LT(Difference(Snapshot().copy(kDialogArea), DialogPicture(), QRect(0, 0, 372, 435)),
            kJpegTolerance);
}

}  // namespace
}  // namespace vistrel::qt
