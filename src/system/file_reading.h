#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"
#include "system/file_kind.h"

// Opening a file to read without ever waiting: a FIFO with nobody at its other end
// would hold a plain open() until someone came; here it opens at once and is told
// for what it is. One implementation for POSIX systems, one for Windows (which has
// no FIFOs in its folders). Every reader of the programs' files opens through this.
namespace os {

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

  // Up to `limit` bytes from the start, fewer when the file is shorter.
  Result<std::vector<std::uint8_t>> ReadUpTo(std::size_t limit);

 private:
  ReadableFile(void* handle, FileKind kind) : handle_(handle), kind_(kind) {}

  void* handle_;  // the system's own: a descriptor or a HANDLE
  FileKind kind_;
};

// Reads up to `limit` bytes of `path`, which must be a regular file: a directory, a
// pipe or a device is refused (NotAFile), never waited on.
Result<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t limit);

// Whether `path` can be read as a script or a recording: refused when it cannot be
// opened, or is a directory or a FIFO (standard input, `-`, is the way to read a
// pipe).
Status CheckReadable(const std::string& path);

// Whether standard input can be read: refused when it is closed or a directory,
// which would otherwise read as empty.
Status StandardInputReadable();

}  // namespace os
