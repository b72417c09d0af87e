#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "runtime/files/files.h"

namespace vistrel::files {
namespace {

std::string Reason(int error) { return std::system_category().message(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  [[nodiscard]] int Get() const { return fd_; }
  // Closes it now, so that a failing close can be told apart; false with errno set on failure.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// A name the system cannot take: it would stop at the first NUL.
bool HasNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

// Why a file that is not a regular one is refused.
std::string NotRegular(const struct stat& status) {
  return S_ISDIR(status.st_mode) ? Reason(EISDIR) : "不是普通文件";
}

// Reads until `block` is full or the file ends; the count read, or -1 with errno set.
ssize_t ReadFully(int fd, std::span<std::uint8_t> block) {
  std::size_t filled = 0;
  while (filled < block.size()) {
    const ssize_t got = ::read(fd, block.data() + filled, block.size() - filled);
    if (got == 0) {
      break;
    }
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return -1;
    }
    filled += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(filled);
}

bool WriteFully(int fd, ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
  return true;
}

// A new file in `folder` under a short name of ours, so that any target name the system takes
// still works and a leftover is recognisable. Removed when it goes, unless renamed away first.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& folder) : fd_(Create(folder, name_, error_)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!name_.empty()) {
      ::unlink(name_.c_str());
    }
  }

  // errno of the failed creation, or 0.
  [[nodiscard]] int Error() const { return error_; }
  [[nodiscard]] int Fd() const { return fd_.Get(); }
  bool Close() { return fd_.Close(); }
  bool RenameTo(const std::string& target) {
    if (::rename(name_.c_str(), target.c_str()) != 0) {
      return false;
    }
    name_.clear();
    return true;
  }

 private:
  // The new file's descriptor and `name`; or -1, with `name` left empty and `error` set.
  static int Create(const std::string& folder, std::string& name, int& error) {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::array<std::uint8_t, 8> random{};
      if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size())) {
        error = errno;
        return -1;
      }
      std::string candidate = folder + "/.vistrel-";
      for (const std::uint8_t byte : random) {
        candidate += kLetters[byte % kLetters.size()];
      }
      // 0666 less the umask, as any new file gets.
      const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        name = std::move(candidate);
        return fd;
      }
      if (errno != EEXIST) {
        error = errno;
        return -1;
      }
    }
    error = EEXIST;
    return -1;
  }

  std::string name_;  // empty once renamed away
  int error_ = 0;
  Descriptor fd_;  // last: Create fills in the two above
};

// Through a link, the file it names is replaced and the link stays.
std::string Resolved(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
    return path;
  }
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  return real != nullptr ? std::string(real.get()) : path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ReadResult ReadWhole(std::string_view path) {
  if (HasNul(path)) {
    return {std::nullopt, Reason(EINVAL)};
  }
  const std::string name(path);
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) {
    return {std::nullopt, Reason(errno)};
  }
  // Opening a device or a FIFO could block or have effects of its own, so only a regular file is
  // opened, and what was opened is checked again in case the name changed in between.
  if (!S_ISREG(status.st_mode)) {
    return {std::nullopt, NotRegular(status)};
  }
  const Descriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0) {
    return {std::nullopt, Reason(errno)};
  }
  if (!S_ISREG(status.st_mode)) {
    return {std::nullopt, NotRegular(status)};
  }
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > kLargestFile) {
    return {std::nullopt, Reason(EFBIG)};
  }
  std::optional<Bytes> bytes;
  try {
    bytes.emplace(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return {std::nullopt, Reason(ENOMEM)};
  }
  // A file that shrinks meanwhile is read to its new end; what one that grows gains past the
  // size found here is left unread.
  const ssize_t got = ReadFully(file.Get(), *bytes);
  if (got < 0) {
    return {std::nullopt, Reason(errno)};
  }
  bytes->resize(static_cast<std::size_t>(got));
  return {std::move(bytes), {}};
}

std::string ReplaceWhole(std::string_view path, ByteView bytes) {
  if (path.empty()) {
    return Reason(ENOENT);
  }
  if (HasNul(path)) {
    return Reason(EINVAL);
  }
  const std::string target = Resolved(std::string(path));
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    return Reason(EISDIR);
  }
  // The rename would get past a file that may not be written; it stays as it is.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return Reason(errno);
  }
  TemporaryFile temporary(FolderOf(target));
  if (temporary.Fd() < 0) {
    return Reason(temporary.Error());
  }
  if ((exists && ::fchmod(temporary.Fd(), existing.st_mode & 07777) != 0) ||
      !WriteFully(temporary.Fd(), bytes) || ::fsync(temporary.Fd()) != 0 || !temporary.Close() ||
      !temporary.RenameTo(target)) {
    return Reason(errno);
  }
  return {};
}

}  // namespace vistrel::files
