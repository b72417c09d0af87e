// The window built from the form: its place, its controls, their stacking and the two dialogs.
#include "tests/runtime/fixture.h"

namespace vistrel {
namespace {

// The title is checked only by its beginning; the place combines the window's position with the
// size of its client area.
TEST_F(MainWindow, HasItsTitleSizeAndPlace) {
  EXPECT_TRUE(platform_.Title().starts_with("Vistrel Orlen系列 原创"));
  const Rect place = platform_.WindowPlace();
  EXPECT_EQ(place.left, 50);
  EXPECT_EQ(place.top, 50);
  EXPECT_EQ(place.width, 523);
  EXPECT_EQ(place.height, 905);
  EXPECT_TRUE(platform_.HasIcon());
}

// One control and the rectangle expected for it in client coordinates. A null caption skips the
// caption check.
struct ControlCase {
  const char* name;
  ControlId control;
  Rect place;
  const char* caption;  // buttons only
};

class FormControl : public MainWindow, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(FormControl, StandsWhereTheFormPutsIt) {
  const ControlCase& c = GetParam();
  const std::optional<Rect> place = platform_.Place(c.control);
  // Stops here for a control without a window, since the optional is dereferenced below.
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->left, c.place.left);
  EXPECT_EQ(place->top, c.place.top);
  EXPECT_EQ(place->width, c.place.width);
  EXPECT_EQ(place->height, c.place.height);
  EXPECT_TRUE(platform_.IsVisible(c.control));
  if (c.caption != nullptr) {
    Text caption = ReadProperty<Text>(窗口1, c.control, kCaption);
    EXPECT_EQ(caption.View(), c.caption);
    FreeValue(std::move(caption));
  }
}

// The three buttons share a column without gaps: 13 + 64 = 77 is the top of the second, and 77 +
// 56 = 133 the top of the third.
INSTANTIATE_TEST_SUITE_P(
    Form, FormControl,
    ::testing::Values(ControlCase{"Upload", 按钮1, {467, 13, 40, 64}, "上传图片"},
                      ControlCase{"Save", 按钮3, {467, 77, 40, 56}, "保存图片"},
                      ControlCase{"Toggle", 按钮2, {467, 133, 40, 88}, "不要服务图标管理"},
                      ControlCase{"PictureBox", 图片框1, {36, 169, 372, 435}, nullptr},
                      ControlCase{"AnimationBox", 动画框1, {1, 0, 460, 878}, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MainWindow, DialogsDrawNothingInTheWindow) {
  EXPECT_FALSE(platform_.Place(通用对话框1).has_value());
  EXPECT_FALSE(platform_.Place(通用对话框2).has_value());
}

TEST_F(MainWindow, PictureBoxLiesOverTheCard) {
  // The first two points are the picture box's opposite corner pixels, as 36 + 372 - 1 = 407 and
  // 169 + 435 - 1 = 603. The next two lie one pixel left of it and one below it, where the click
  // must reach the card.
  EXPECT_EQ(platform_.ControlAt(36, 169), 图片框1);
  EXPECT_EQ(platform_.ControlAt(407, 603), 图片框1);
  EXPECT_EQ(platform_.ControlAt(35, 169), 动画框1);
  EXPECT_EQ(platform_.ControlAt(200, 604), 动画框1);
}

struct DialogCase {
  const char* name;
  ControlId button;
  bool saving;
};

class FileDialog : public MainWindow, public ::testing::WithParamInterface<DialogCase> {};

// Both offer one "*.jpg" filter and add ".jpg" to a bare name; neither suggests a name first.
// Opening takes only existing files; saving asks before replacing one.
TEST_P(FileDialog, OffersJpegFilesOnly) {
  const DialogCase& c = GetParam();
  // The expectations in the answer run only if a dialog opens, so this flag makes the test fail
  // when none does.
  bool shown = false;
  platform_.AnswerNextDialog([&](const ui::FileDialogSeen& seen) {
    shown = true;
    EXPECT_EQ(seen.saving, c.saving);
    // The two flags exclude each other: opening demands an existing file, saving asks about one.
    EXPECT_EQ(seen.existingOnly, !c.saving);
    EXPECT_EQ(seen.asksBeforeReplacing, c.saving);
    EXPECT_EQ(seen.filters, std::vector<std::string>{"图片文件(*.jpg)"});
    EXPECT_EQ(seen.defaultSuffix, "jpg");
    EXPECT_EQ(seen.suggestedName, "");
    // Answers as a cancel, so the click ends without a file being chosen.
    return std::optional<std::string>();
  });
  platform_.Click(c.button);
  EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Form, FileDialog,
                         ::testing::Values(DialogCase{"Open", 按钮1, false},
                                           DialogCase{"Save", 按钮3, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(MainWindow, DialogFileNameIsEmptyUntilConfirmed) {
  for (const ControlId dialog : {通用对话框1, 通用对话框2}) {
    Text name = ReadProperty<Text>(窗口1, dialog, kFileName);
    // An unconfirmed name is an empty text, which is not the same as none, and this is settled
    // before the text is viewed.
    ASSERT_FALSE(name.IsNone());
    EXPECT_EQ(name.View(), "");
    FreeValue(std::move(name));
  }
}

}  // namespace
}  // namespace vistrel
