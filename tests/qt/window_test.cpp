#include <QLineEdit>

#include "tests/qt/fixture.h"

namespace vistrel::qt {
namespace {

TEST_F(MainWindow, HasItsTitleSizeAndPlace) {
  QWidget& window = *runTime_.Window();
  EXPECT_TRUE(window.windowTitle().startsWith(QString::fromUtf8("Vistrel Orlen系列 原创")));
  EXPECT_EQ(window.size(), QSize(523, 905));
  EXPECT_EQ(window.pos(), QPoint(50, 50));
  EXPECT_FALSE(window.windowIcon().isNull());
}

struct ControlCase {
  const char* name;
  QRect place;
  const char* caption;  // buttons only
};

class FormControl : public MainWindow, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(FormControl, StandsWhereTheFormPutsIt) {
  const ControlCase& c = GetParam();
  QWidget& control = Control(c.name);
  EXPECT_EQ(control.geometry(), c.place);
  EXPECT_TRUE(control.isVisible());
  if (c.caption != nullptr) {
    EXPECT_EQ(dynamic_cast<QPushButton&>(control).text(), QString::fromUtf8(c.caption));
  }
}

INSTANTIATE_TEST_SUITE_P(Form, FormControl,
                         ::testing::Values(ControlCase{"按钮1", {467, 13, 40, 64}, "上传图片"},
                                           ControlCase{"按钮3", {467, 77, 40, 56}, "保存图片"},
                                           ControlCase{
                                               "按钮2", {467, 133, 40, 88}, "不要服务图标管理"},
                                           ControlCase{"图片框1", {36, 169, 372, 435}, nullptr},
                                           ControlCase{"动画框1", {1, 0, 460, 878}, nullptr}));

TEST_F(MainWindow, DialogsDrawNothingInTheWindow) {
  EXPECT_EQ(runTime_.Window()->findChild<QWidget*>(QString::fromUtf8("通用对话框1")), nullptr);
  EXPECT_EQ(runTime_.Window()->findChild<QWidget*>(QString::fromUtf8("通用对话框2")), nullptr);
}

TEST_F(MainWindow, PictureBoxLiesOverTheCard) {
  EXPECT_EQ(runTime_.Window()->childAt(36, 169), &Control("图片框1"));
  EXPECT_EQ(runTime_.Window()->childAt(407, 603), &Control("图片框1"));
  EXPECT_EQ(runTime_.Window()->childAt(35, 169), &Control("动画框1"));
  EXPECT_EQ(runTime_.Window()->childAt(200, 604), &Control("动画框1"));
}

struct DialogCase {
  const char* button;
  QFileDialog::AcceptMode mode;
  QFileDialog::FileMode files;
};

class FileDialog : public MainWindow, public ::testing::WithParamInterface<DialogCase> {};

// Both offer one "*.jpg" filter and add ".jpg" to a bare name; neither suggests a name first.
TEST_P(FileDialog, OffersJpegFilesOnly) {
  const DialogCase& c = GetParam();
  bool shown = false;
  answer_ = [&](QFileDialog& dialog) {
    shown = true;
    EXPECT_EQ(dialog.acceptMode(), c.mode);
    EXPECT_EQ(dialog.fileMode(), c.files);
    EXPECT_EQ(dialog.nameFilters(), QStringList{QString::fromUtf8("图片文件(*.jpg)")});
    EXPECT_EQ(dialog.defaultSuffix(), "jpg");
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) {
      EXPECT_TRUE(name->text().isEmpty());
    }
    return int{QDialog::Rejected};
  };
  Click(c.button);
  EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Form, FileDialog,
    ::testing::Values(DialogCase{"按钮1", QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
                      DialogCase{"按钮3", QFileDialog::AcceptSave, QFileDialog::AnyFile}));

TEST_F(MainWindow, DialogFileNameIsEmptyUntilConfirmed) {
  for (const ControlId dialog : {通用对话框1, 通用对话框2}) {
    Text name = ReadProperty<Text>(窗口1, dialog, kFileName);
    ASSERT_FALSE(name.IsNone());
    EXPECT_EQ(name.View(), "");
    FreeValue(std::move(name));
  }
}

}  // namespace
}  // namespace vistrel::qt
