/*
 * Reads files through POSIX descriptors. Open takes kind and stamp from the opened descriptor by
 * fstat, while StampRegularFile asks the path and opens nothing. ReadableFile carries the
 * descriptor as a void* and alone owns it until its destructor closes it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "system/file_reading.h"

namespace os {
namespace {

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::kDevice;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kOther;
}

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
  // Written at 10.0 s and stamped at 12.9 s is not settled, at 13.0 s it is. A write time ahead of
  // the clock gives a negative age, so never settled.
  stamp.settled = Nanoseconds(now) - stamp.written >= std::int64_t{kSettledSeconds} * 1000000000;
  return stamp;
}

int Descriptor(void* handle) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

void* Handle(int fd) {
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
}

}  // namespace

Result<ReadableFile> ReadableFile::Open(const std::string& path) {
  // O_NONBLOCK: a FIFO opens at once, writer or not. What is opened is then asked what
  // it is, so a file swapped after a look at its name is not read either.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure{std::strerror(errno)};
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    // Saved first, as close may overwrite errno.
    const int error = errno;
    close(fd);
    return Failure{std::strerror(error)};
  }
  const FileKind kind = KindOf(info.st_mode);
  return ReadableFile(Handle(fd), kind, kind == FileKind::kRegular ? StampOf(info) : FileStamp{});
}

std::optional<FileStamp> StampRegularFile(const std::string& path) {
  struct stat info {};
  // Needs no read permission on the file itself, so a stamp does not prove that Open will succeed.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return StampOf(info);
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(other.handle_), kind_(other.kind_), stamp_(other.stamp_) {
  // Without the -1 both destructors would close the same descriptor.
  other.handle_ = Handle(-1);
}

ReadableFile::~ReadableFile() {
  if (Descriptor(handle_) >= 0) close(Descriptor(handle_));
}

Result<std::vector<std::uint8_t>> ReadableFile::ReadUpTo(std::size_t limit) {
  // The full limit is allocated before reading, however short the file.
  std::vector<std::uint8_t> bytes(limit, 0);
  std::size_t got = 0;
  while (got < limit) {
    // One read may return less than asked: with limit 10, a 4-byte file gives 4, then 0, which
    // ends the loop.
    const ssize_t n = read(Descriptor(handle_), bytes.data() + got, limit - got);
    // A signal came before any byte was read; trying again loses nothing.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure{std::strerror(errno)};
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

Status StandardInputReadable() {
  struct stat info {};
  if (fstat(STDIN_FILENO, &info) != 0) return Failure{std::strerror(errno)};
  if (S_ISDIR(info.st_mode)) return Failure{NotAFile(FileKind::kDirectory)};
  return {};
}

}  // namespace os
