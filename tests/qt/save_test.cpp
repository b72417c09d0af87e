// A save that the system refuses says why and keeps the old file whole: a read-only folder, a
// file size limit, a full disk.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "tests/qt/fixture.h"
#include "tests/unprivileged.h"

namespace vistrel::qt {
namespace {

// A file that cannot be opened reads as empty, so comparing with text that is not empty also
// catches a missing file.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros need a function that returns void. The file is closed and flushed on return,
// so the content is in place for the next step.
void Write(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(content), content.size());
}

// The system's text for `error`, as a failure message shows it.
QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Lets no file grow past `bytes` while it lives, so a write fails halfway.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &was_), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, the write fails with EFBIG instead,
    // so this must come before the limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes. The hard limit stays, so the old value can be restored without
    // privileges.
    const rlimit limit{bytes, was_.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    // The limit is lifted before the handler returns, so no write can meet the low limit with the
    // signal active again.
    setrlimit(RLIMIT_FSIZE, &was_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit was_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(QtMainWindow, SaveIntoReadOnlyFolderReportsAndKeepsTheFile) {
  const QString folder = dir_.filePath("locked");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString target = folder + "/card.jpg";
  const QByteArray before("the picture saved last time");
  Write(target, before);
  // QTemporaryDir makes its folder for the owner alone. Others need read and search rights here,
  // or the save would already fail on the way to the locked folder.
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadOther | QFile::ExeOther);
  QFile::setPermissions(folder,
                        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
  ConfirmNextDialog(target);
  {
    // Root may write despite folder permissions, so only the save itself runs under this guard.
    const Unprivileged user;
    Click("按钮3");
  }
  // The folder must be writable again, or its file could not be removed when dir_ cleans up.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(target));
  EXPECT_TRUE(messages_.front().contains(SystemReason(EACCES))) << messages_.front().toStdString();
  EXPECT_EQ(Read(target), before);
  // Hidden files are listed too, so a temporary file left behind by the failed save would show up.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"card.jpg"});
}

TEST_F(QtMainWindow, SaveThatFailsHalfwayKeepsTheOldFileWhole) {
  const QString target = dir_.filePath("card.jpg");
  const QByteArray before("the picture saved last time");
  Write(target, before);
  ConfirmNextDialog(target);
  {
    // The limit holds for the whole process, so it covers just the click and is gone before the
    // results are checked.
    const FileSizeLimit limit(1024);  // far less than any snapshot
    Click("按钮3");
  }
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(target));
  EXPECT_TRUE(messages_.front().contains(SystemReason(EFBIG))) << messages_.front().toStdString();
  EXPECT_EQ(Read(target), before);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"card.jpg"});
}

// A small file system of its own over `folder` while it lives.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& folder) : folder_(folder.toStdString()) {
    // Of the 256 KiB, at most 64 blocks of 4096 bytes fit. A failed mount is kept as text rather
    // than reported, so the test can skip itself.
    if (mount("vistrel-test", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0) {
      failure_ = std::strerror(errno);
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    // Only a mount that succeeded is undone. MNT_DETACH takes it out of the tree even if something
    // in it is still open.
    if (failure_.empty()) {
      EXPECT_EQ(umount2(folder_.c_str(), MNT_DETACH), 0) << std::strerror(errno);
    }
  }

  // Why it could not be mounted; empty once mounted.
  [[nodiscard]] const std::string& Failure() const { return failure_; }

 private:
  std::string folder_;
  std::string failure_;
};

TEST_F(QtMainWindow, SaveOnAFullDiskReportsWhyAndKeepsTheFile) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "mounting a small disk to fill takes root";
  }
  const QString folder = dir_.filePath("disk");
  ASSERT_TRUE(QDir().mkpath(folder));
  // As a local, the disk is unmounted before the fixture's dir_ removes the folder beneath it.
  const SmallDisk disk(folder);
  if (!disk.Failure().empty()) {
    GTEST_SKIP() << "a small disk could not be mounted: " << disk.Failure();
  }
  const QString target = folder + "/card.jpg";
  const QByteArray before("the picture saved last time");
  // The old picture has to be written while there is still room.
  Write(target, before);
  {
    QFile filler(folder + "/filler");
    // Unbuffered writes go straight to the system, so a full disk shows in the result of write()
    // and not only at a later flush.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    // The loop ends at the first block that is not written whole.
    while (filler.write(block) == block.size()) {
    }
  }
  ConfirmNextDialog(target);
  Click("按钮3");

  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(target));
  EXPECT_TRUE(messages_.front().contains(SystemReason(ENOSPC))) << messages_.front().toStdString();
  EXPECT_EQ(Read(target), before);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"card.jpg", "filler"}));
}

}  // namespace
}  // namespace vistrel::qt
