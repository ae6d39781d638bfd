#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reading a file that must be a regular file, on the operating system's own terms:
// a directory, a pipe or a device is refused when it is opened, never waited on.
// One implementation for POSIX systems, one for Windows.
namespace platform {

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

// Reads up to `limit` bytes from the start of the file `name`. False, with the
// reason in `why` ("it is a directory, not a file", the system's own text), when the
// file is missing, cannot be read or is not a regular file. With `stamp`, also the
// stamp of the file that was opened, taken before its bytes were read.
bool ReadRegularFile(const std::string& name, std::size_t limit, std::vector<std::uint8_t>& bytes,
                     std::string& why, FileStamp* stamp = nullptr);

// The stamp of the regular file `name`, in one system call; false when there is no
// such file or it is not a regular file (ReadRegularFile then says why).
bool StampRegularFile(const std::string& name, FileStamp& stamp);

}  // namespace platform
