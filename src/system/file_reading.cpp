/*
 * Two checks built on ReadableFile: one opens a file, tests its kind and then reads it, the other
 * only opens and tests, and the file closes unread.
 */
#include "system/file_reading.h"

namespace os {

Result<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t limit,
                                                  FileStamp* stamp) {
  Result<ReadableFile> file = ReadableFile::Open(path);
  if (!file) return Failure{file.Why()};
  if (file->Kind() != FileKind::kRegular) return Failure{NotAFile(file->Kind())};
  if (stamp != nullptr) *stamp = file->Stamp();
  return file->ReadUpTo(limit);
}

Status CheckReadable(const std::string& path) {
  Result<ReadableFile> file = ReadableFile::Open(path);
  if (!file) return Failure{file.Why()};
  // Looser than ReadRegularFile: a character device such as /dev/null passes here.
  switch (file->Kind()) {
    case FileKind::kDirectory:
      return Failure{NotAFile(FileKind::kDirectory)};
    case FileKind::kFifo:
      return Failure{"it is a FIFO (give a file, or - and the pipe on standard input)"};
    default:
      return {};
  }
}

}  // namespace os
