// What Qt's own file dialogs do beyond what every run time shares: names typed without suffix,
// nothing kept beyond the run.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstring>

#include "tests/qt/fixture.h"

namespace vistrel::qt {
namespace {

struct TypedName {
  const char* title;
  const char* button;
  ControlId dialog;
  QStringList existing;  // files in the folder, each holding its own name
  const char* typed;
  const char* confirmed;
};

class TypedInDialog : public QtMainWindow, public ::testing::WithParamInterface<TypedName> {};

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
TEST_F(QtMainWindow, DialogsWriteNothingIntoTheHomeFolder) {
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
TEST_F(QtMainWindow, EachDialogReopensOnTheNameItConfirmedLast) {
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

}  // namespace
}  // namespace vistrel::qt
