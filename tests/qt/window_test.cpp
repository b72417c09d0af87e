#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <cstring>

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

struct TypedName {
  const char* title;
  const char* button;
  ControlId dialog;
  QStringList existing;  // files in the folder, each holding its own name
  const char* typed;
  const char* confirmed;
};

class TypedInDialog : public MainWindow, public ::testing::WithParamInterface<TypedName> {};

// The open dialog takes a file that exists under the name as typed, and adds the suffix only
// where none does; the save dialog always adds it to a bare name.
TEST_P(TypedInDialog, ConfirmsTheNameThatItShould) {
  const TypedName& c = GetParam();
  const QString folder = dir_.path() + '/';
  for (const QString& name : c.existing) {
    QFile file(folder + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name.toUtf8());
  }
  TypeIntoNextDialog(folder + QString::fromUtf8(c.typed));
  Click(c.button);

  Text name = ReadProperty<Text>(窗口1, c.dialog, kFileName);
  EXPECT_EQ(QString::fromUtf8(name.View()), folder + QString::fromUtf8(c.confirmed));
  FreeValue(std::move(name));
  for (const QString& existing : c.existing) {
    QFile file(folder + existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), existing.toUtf8()) << existing.toStdString();
  }
  if (c.dialog == 通用对话框1) {
    auto picture = ReadProperty<PictureBytes>(窗口1, 动画框1, kPicture);
    const Bytes expected(c.confirmed, c.confirmed + std::strlen(c.confirmed));
    EXPECT_EQ(Bytes(picture.View().begin(), picture.View().end()), expected);
    FreeValue(std::move(picture));
  }
}

INSTANTIATE_TEST_SUITE_P(Form, TypedInDialog,
                         ::testing::Values(TypedName{"OpenExistingWithoutSuffix",
                                                     "按钮1",
                                                     通用对话框1,
                                                     {"IMG_0001"},
                                                     "IMG_0001",
                                                     "IMG_0001"},
                                           TypedName{"OpenAddsSuffixWhereNoSuchFile",
                                                     "按钮1",
                                                     通用对话框1,
                                                     {"card.jpg"},
                                                     "card",
                                                     "card.jpg"},
                                           TypedName{"OpenTakesTheNameAsTypedFirst",
                                                     "按钮1",
                                                     通用对话框1,
                                                     {"photo", "photo.jpg"},
                                                     "photo",
                                                     "photo"},
                                           TypedName{"SaveAddsSuffixThoughTheNameExists",
                                                     "按钮3",
                                                     通用对话框2,
                                                     {"组合"},
                                                     "组合",
                                                     "组合.jpg"}),
                         [](const auto& test) { return std::string(test.param.title); });

// Qt's dialogs would keep their folder and history in the user's settings for the next run.
TEST_F(MainWindow, DialogsWriteNothingIntoTheHomeFolder) {
  const QString saved = dir_.filePath("saved.jpg");
  for (const char* button : {"按钮1", "按钮3"}) {
    CancelNextDialog();
    Click(button);
  }
  TypeIntoNextDialog(saved);
  Click("按钮3");
  ASSERT_TRUE(QFile::exists(saved));

  // The test program's own home and configuration folders, private to it.
  const QString home = qEnvironmentVariable("HOME");
  ASSERT_TRUE(home.startsWith(QDir::tempPath())) << home.toStdString();
  QStringList written;
  for (const QString& folder : {home, qEnvironmentVariable("XDG_CONFIG_HOME")}) {
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
      written << entries.next();
    }
  }
  EXPECT_TRUE(written.isEmpty()) << written.join(' ').toStdString();
}

// Within the run, not beyond it.
TEST_F(MainWindow, EachDialogReopensOnTheNameItConfirmedLast) {
  const QString picture = dir_.filePath("card.jpg");
  {
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ConfirmNextDialog(picture);
  Click("按钮1");
  QStringList shown;
  for (const char* button : {"按钮1", "按钮3"}) {
    answer_ = [&](QFileDialog& dialog) {
      shown << dialog.selectedFiles().value(0);
      return int{QDialog::Rejected};
    };
    Click(button);
  }
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], picture);
  EXPECT_NE(shown[1], picture);
}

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
