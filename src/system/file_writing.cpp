/*
 * Writes a file through a caller's function and removes a regular file left incomplete.
 */
#include "system/file_writing.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace os {

Status WriteWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  Result<std::FILE*> opened = OpenToWrite(path);
  if (!opened) return Failure{opened.Why()};
  std::FILE* file = *opened;
  // Cleared so that an older error is not taken for this write's.
  errno = 0;
  const bool written = write(file) && std::fflush(file) == 0;
  // Saved before fclose, which may overwrite it.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return {};
  const std::string why = std::strerror(!written && writeError != 0 ? writeError : errno);
  std::error_code ignored;
  // A device or FIFO at the path is left alone.
  if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
  return Failure{why};
}

}  // namespace os
