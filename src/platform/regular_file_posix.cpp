/*
 * Stamps and reads regular files through POSIX calls. A look by name uses stat alone. A read opens
 * first and then checks the descriptor itself, so the check, the stamp and the bytes all concern
 * the same file. Failures come back as false, for a read with a reason as well.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/regular_file.h"

namespace platform {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes the descriptor however the read ends.
struct Descriptor {
  int fd;
  // A failed open leaves a negative descriptor, which there is nothing to close for.
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp StampOf(const struct stat& info) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.number = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.written = Nanoseconds(info.st_mtim);
  stamp.changed = Nanoseconds(info.st_ctim);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Written at 10 s, a file is settled from 13 s on. A write time ahead of the clock gives a
  // negative difference, so it isn't settled.
  stamp.settled = Nanoseconds(now) - stamp.written >= std::int64_t{kSettledSeconds} * 1000000000;
  return stamp;
}

}  // namespace

bool StampRegularFile(const std::string& name, FileStamp& stamp) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file passes.
  if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  stamp = StampOf(info);
  return true;
}

bool ReadRegularFile(const std::string& name, std::size_t limit, std::vector<std::uint8_t>& bytes,
                     std::string& why, FileStamp* stamp) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer. What is opened is then
  // checked, so a file swapped after a look at its name is not read either.
  const Descriptor file{open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (fstat(file.fd, &info) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    why = "it is " + KindOf(info.st_mode) + ", not a file";
    return false;
  }
  // Stamped before reading, so a write during the read can't be hidden behind a newer stamp.
  if (stamp != nullptr) *stamp = StampOf(info);
  bytes.assign(limit, 0);
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = read(file.fd, bytes.data() + got, limit - got);
    // A signal that interrupts the read before any byte came is no failure, so the same read is
    // tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Cut to what was read: a 10-byte file with a limit of 100 leaves 10 bytes. This step is reached
  // only on success.
  bytes.resize(got);
  return true;
}

}  // namespace platform
