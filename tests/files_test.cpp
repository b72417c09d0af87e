// Whole-file reads and atomic replaces, on the system's own files, folders and FIFOs.
#include "runtime/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "tests/unprivileged.h"

namespace vistrel::files {
namespace {

namespace fs = std::filesystem;

Bytes AsBytes(std::string_view text) { return {text.begin(), text.end()}; }

// A file that cannot be opened also reads as empty, so an empty result alone does not prove that
// the file exists.
std::string Content(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Truncates what was there. The temporary stream closes at the end of the statement, so the
// content is in the file when this returns.
void Put(const fs::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Directory iteration has no fixed order; sorting makes two listings comparable.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

fs::perms Mode(const fs::path& path) { return fs::status(path).permissions(); }

// Gives each test a fresh folder of its own, so a listing of `dir_` shows exactly what the test
// and the code under test put there.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so it needs a writable string, which then holds the
    // folder's real name.
    std::string pattern = (fs::temp_directory_path() / "files_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Open to the unprivileged user that the failures are tried as.
    fs::permissions(dir_, fs::perms(0777));
  }
  void TearDown() override {
    std::error_code ignored;
    // A test may leave the folder read-only, and then its entries could not be removed by an
    // ordinary user. The error-code overloads keep a failed cleanup from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
};

TEST_F(Files, ReadsARegularFileWhole) {
  // The empty file must give bytes that are present but empty, not a none. The second content
  // holds bytes above 0x7F, which must come back unchanged.
  for (const std::string_view content : {std::string_view(""), std::string_view("\xFF\xD8 a")}) {
    Put(dir_ / "card.jpg", content);
    const ReadResult read = ReadWhole((dir_ / "card.jpg").string());
    ASSERT_TRUE(read.bytes.has_value()) << read.failure;
    EXPECT_EQ(*read.bytes, AsBytes(content));
  }
}

// A case that fails: what it is made of, and the reason it must fail with.
struct Failure {
  const char* title;
  // Makes the file or folder to try in `dir` and gives its path.
  std::function<std::string(const fs::path& dir)> make;
  // Compared whole with the text returned, so the system's reasons are taken from strerror instead
  // of being spelled out.
  std::string reason;
};

class Refused : public Files, public ::testing::WithParamInterface<Failure> {};

// Each returns at once, without blocking on a FIFO with no writer or reading a device.
TEST_P(Refused, ReadsAsNoneWithItsReason) {
  const Failure& c = GetParam();
  const ReadResult read = ReadWhole(c.make(dir_));
  EXPECT_FALSE(read.bytes.has_value());
  EXPECT_EQ(read.failure, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    ReadWhole, Refused,
    ::testing::Values(
        Failure{"Missing", [](const fs::path& dir) { return (dir / "none.jpg").string(); },
                std::strerror(ENOENT)},
        Failure{"Folder", [](const fs::path& dir) { return dir.string(); }, std::strerror(EISDIR)},
        Failure{"FifoWithoutWriter",
                [](const fs::path& dir) {
                  std::string path = (dir / "fifo.jpg").string();
                  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a
                  // function that returns void.
                  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
                  return path;
                },
                "不是普通文件"},
        Failure{"Device", [](const fs::path&) { return std::string("/dev/zero"); }, "不是普通文件"},
        Failure{"LargerThanAnyPicture",
                [](const fs::path& dir) {
                  // resize_file needs an existing file, so an empty one is made first. One byte
                  // over kLargestFile is the smallest size that must be refused.
                  const fs::path path = dir / "huge.jpg";
                  Put(path, "");
                  fs::resize_file(path, kLargestFile + 1);  // sparse: takes no room
                  return path.string();
                },
                std::strerror(EFBIG)},
        Failure{"NameWithNul", [](const fs::path&) { return std::string("a\0b.jpg", 7); },
                std::strerror(EINVAL)}),
    [](const auto& test) { return std::string(test.param.title); });

class Replaced : public Files, public ::testing::WithParamInterface<std::string> {};

// Any name the system takes, up to its 255 bytes, though the temporary file's lies beside it.
TEST_P(Replaced, HoldsTheNewBytesAndNothingIsLeftBeside) {
  const fs::path target = dir_ / fs::u8path(GetParam());
  Put(target, "the picture saved last time");
  EXPECT_EQ(ReplaceWhole(target.string(), AsBytes("new")), "");
  EXPECT_EQ(Content(target), "new");
  // A temporary file left behind would show up here as a second name.
  EXPECT_EQ(Names(dir_), std::vector<std::string>{target.filename().string()});
}

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

// The names are 8, 250, 255 and 249 bytes long ("图" takes 3 bytes, 83 times). Adding a suffix to
// the 255-byte name would pass the system's limit, so the temporary file's name cannot be built
// that way. The sizes also serve as test names and so must differ.
INSTANTIATE_TEST_SUITE_P(ReplaceWhole, Replaced,
                         ::testing::Values("card.jpg", Repeated("a", 246) + ".jpg",
                                           Repeated("b", 255), Repeated("图", 83)),
                         [](const auto& test) { return std::to_string(test.param.size()); });

TEST_F(Files, NewFileGetsTheUsualPermissions) {
  // The umask belongs to the whole process, so it is set to a known value and put back before
  // anything is checked. A usual new file then gets 0666 without 022, which is 0644.
  const mode_t was = umask(022);
  const std::string error = ReplaceWhole((dir_ / "new.jpg").string(), AsBytes("x"));
  umask(was);
  EXPECT_EQ(error, "");
  EXPECT_EQ(Content(dir_ / "new.jpg"), "x");
  EXPECT_EQ(Mode(dir_ / "new.jpg"), fs::perms(0644));
}

TEST_F(Files, ReplacedFileKeepsItsPermissionBits) {
  const fs::path target = dir_ / "card.jpg";
  Put(target, "old");
  // An unusual mode on purpose: neither a private temporary file's 0600 nor the 0644 of a new file
  // under the common umask would pass for it.
  fs::permissions(target, fs::perms(0604));
  EXPECT_EQ(ReplaceWhole(target.string(), AsBytes("new")), "");
  EXPECT_EQ(Content(target), "new");
  EXPECT_EQ(Mode(target), fs::perms(0604));
}

TEST_F(Files, ThroughALinkTheFileItNamesIsReplaced) {
  Put(dir_ / "card.jpg", "old");
  // The link's target is relative and resolves against the link's own folder. Renaming over the
  // link itself would turn it into a regular file and leave card.jpg with "old"; the checks below
  // catch both.
  fs::create_symlink("card.jpg", dir_ / "link.jpg");
  EXPECT_EQ(ReplaceWhole((dir_ / "link.jpg").string(), AsBytes("new")), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.jpg"));
  EXPECT_EQ(Content(dir_ / "card.jpg"), "new");
}

class Fails : public Files, public ::testing::WithParamInterface<Failure> {};

// On failure the reason is the system's, what was there stays as it was, and nothing is added.
TEST_P(Fails, WithItsReasonAndLeavesEverythingAsItWas) {
  const Failure& c = GetParam();
  // The case is set up and the folder recorded before the switch of user, since some cases take
  // away the very permissions that the setup needs.
  const std::string target = c.make(dir_);
  const std::vector<std::string> before = Names(dir_);
  // The target may be a folder or missing; only a regular file has content to compare afterwards.
  const std::string content = fs::is_regular_file(target) ? Content(target) : "";
  {
    // Root ignores permission bits, so the read-only cases would succeed if tried as root. The
    // object lives only for this one call.
    const Unprivileged user;
    EXPECT_EQ(ReplaceWhole(target, AsBytes("new")), c.reason);
  }
  EXPECT_EQ(Names(dir_), before);
  if (fs::is_regular_file(target)) {
    EXPECT_EQ(Content(target), content);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ReplaceWhole, Fails,
    ::testing::Values(
        Failure{"InMissingFolder",
                [](const fs::path& dir) { return (dir / "none" / "card.jpg").string(); },
                std::strerror(ENOENT)},
        Failure{"OverAFolder",
                [](const fs::path& dir) {
                  fs::create_directory(dir / "card.jpg");
                  return (dir / "card.jpg").string();
                },
                std::strerror(EISDIR)},
        Failure{"OverAReadOnlyFile",
                [](const fs::path& dir) {
                  // The folder stays writable, and a rename asks only for the folder's permission,
                  // so it would replace this file without complaint. The refusal has to come from
                  // looking at the file's own mode.
                  Put(dir / "card.jpg", "old");
                  fs::permissions(dir / "card.jpg", fs::perms(0444));
                  return (dir / "card.jpg").string();
                },
                std::strerror(EACCES)},
        Failure{"InAReadOnlyFolder",
                [](const fs::path& dir) {
                  // The reverse case: the file is writable by everyone, but nothing can be created
                  // beside it. The call must fail rather than fall back to writing in place. The
                  // folder is closed last, after the file has been made in it.
                  Put(dir / "card.jpg", "old");
                  fs::permissions(dir / "card.jpg", fs::perms(0666));
                  fs::permissions(dir, fs::perms(0555));
                  return (dir / "card.jpg").string();
                },
                std::strerror(EACCES)},
        Failure{"EmptyName", [](const fs::path&) { return std::string(); }, std::strerror(ENOENT)}),
    [](const auto& test) { return std::string(test.param.title); });

}  // namespace
}  // namespace vistrel::files
