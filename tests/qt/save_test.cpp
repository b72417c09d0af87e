// Saving: what the box shows reaches the named file, and a failed save keeps the old file whole.
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <csignal>

#include "tests/qt/fixture.h"

namespace vistrel::qt {
namespace {

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(MainWindow, SaveWritesTheSnapshotUnderTheNameWithItsSuffix) {
  const QString folder = dir_.filePath(QString::fromUtf8("图片"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ConfirmNextDialog(folder + QString::fromUtf8("/组合"));
  Click("按钮3");

  const QByteArray saved = Read(folder + QString::fromUtf8("/组合.jpg"));
  ASSERT_TRUE(saved.startsWith("\xFF\xD8"));
  const QImage image = QImage::fromData(saved, "JPG").convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(image.size(), QSize(460, 878));
  EXPECT_LT(Difference(image, Snapshot(), QRect(0, 0, 460, 878)), 2);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(MainWindow, CancelledSaveWritesNothing) {
  CancelNextDialog();
  Click("按钮3");
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
  EXPECT_TRUE(messages_.isEmpty());
}

// Keeps the effective user unprivileged while it lives, so folder permissions apply to root too.
class Unprivileged {
 public:
  Unprivileged() : was_(geteuid()) {
    if (was_ == 0) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  ~Unprivileged() {
    if (was_ == 0) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  uid_t was_;
};

// Lets no file grow past `bytes` while it lives, so a write fails halfway.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &was_), 0);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, was_.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &was_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit was_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(MainWindow, SaveIntoReadOnlyFolderReportsAndKeepsTheFile) {
  const QString folder = dir_.filePath("locked");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString target = folder + "/card.jpg";
  const QByteArray before("the picture saved last time");
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
  }
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadOther | QFile::ExeOther);
  QFile::setPermissions(folder,
                        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
  ConfirmNextDialog(target);
  {
    const Unprivileged user;
    Click("按钮3");
  }
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(target));
  EXPECT_EQ(Read(target), before);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"card.jpg"});
}

TEST_F(MainWindow, SaveThatFailsHalfwayKeepsTheOldFileWhole) {
  const QString target = dir_.filePath("card.jpg");
  const QByteArray before("the picture saved last time");
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
  }
  ConfirmNextDialog(target);
  {
    const FileSizeLimit limit(1024);  // far less than any snapshot
    Click("按钮3");
  }
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(target));
  EXPECT_EQ(Read(target), before);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"card.jpg"});
}

}  // namespace
}  // namespace vistrel::qt
