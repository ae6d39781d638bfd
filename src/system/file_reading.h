#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "system/file_kind.h"

// Opening a file to read without ever waiting: a FIFO with nobody at its other end
// would hold a plain open() until someone came; here it opens at once and is told
// for what it is. One implementation for POSIX systems, one for Windows (which has
// no FIFOs in its folders). Every reader of the programs' files opens through this.
namespace os {

// A file's state as the system tells it in one call: which file it is (its device
// and number; 0 on Windows, which tells them only of an open file), its size, the
// time it was last written and the time its entry last changed (POSIX) or it was
// made (Windows), in nanoseconds. A file rewritten, replaced or touched has another
// stamp, unless the file system's clock did not move in between: `settled` says the
// stamp was taken long enough (kSettledSeconds) after the file was last written for
// a later write to show in its time. `settled` is no part of the state.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  std::uint64_t size = 0;
  std::int64_t written = 0;
  std::int64_t changed = 0;
  bool settled = false;
};

// Coarse file system clocks tick every 2 s (FAT); a second more for the clock's
// reading itself.
constexpr int kSettledSeconds = 3;

inline bool SameFileState(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.number == b.number && a.size == b.size &&
         a.written == b.written && a.changed == b.changed;
}

class ReadableFile {
 public:
  // The file, opened, or the system's reason it cannot be (missing, no permission).
  static Result<ReadableFile> Open(const std::string& path);

  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile& operator=(ReadableFile&&) = delete;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;
  ~ReadableFile();

  // What was opened: the very file, not what its name pointed to a moment before.
  FileKind Kind() const { return kind_; }
  // Its stamp, taken as it was opened (a regular file's; the zero stamp otherwise).
  const FileStamp& Stamp() const { return stamp_; }

  // Up to `limit` bytes from the start, fewer when the file is shorter.
  Result<std::vector<std::uint8_t>> ReadUpTo(std::size_t limit);

 private:
  ReadableFile(void* handle, FileKind kind, FileStamp stamp = {})
      : handle_(handle), kind_(kind), stamp_(stamp) {}

  void* handle_;  // the system's own: a descriptor or a HANDLE
  FileKind kind_;
  FileStamp stamp_;
};

// Reads up to `limit` bytes of `path`, which must be a regular file: a directory, a
// pipe or a device is refused (NotAFile), never waited on. With `stamp`, also the
// stamp of the file that was opened, taken before its bytes were read.
Result<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t limit,
                                                  FileStamp* stamp = nullptr);

// The stamp of the regular file `path`, in one system call; nothing when there is no
// such file or it is not a regular file (ReadRegularFile then says why).
std::optional<FileStamp> StampRegularFile(const std::string& path);

// Whether `path` can be read as a script or a recording: refused when it cannot be
// opened, or is a directory or a FIFO (standard input, `-`, is the way to read a
// pipe).
Status CheckReadable(const std::string& path);

// Whether standard input can be read: refused when it is closed or a directory,
// which would otherwise read as empty.
Status StandardInputReadable();

}  // namespace os
