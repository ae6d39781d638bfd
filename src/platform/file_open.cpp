/*
 * Counts a file as written only when the callback, the flush and the close all succeed.
 */
#include "platform/file_open.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

bool WriteWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                    std::string& why) {
  std::FILE* file = OpenToWrite(path, why);
  if (file == nullptr) return false;
  errno = 0;
  const bool written = write(file) && std::fflush(file) == 0;
  // Kept before fclose, which may put its own error in errno.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  why = std::strerror(!written && writeError != 0 ? writeError : errno);
  std::error_code ignored;
  // Only a regular file is removed: a device or pipe named by path stays.
  if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
  return false;
}

}  // namespace platform
