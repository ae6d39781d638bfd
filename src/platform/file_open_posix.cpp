#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_open.h"

namespace platform {

bool CheckReadable(const std::string& path, std::string& why) {
  // O_NONBLOCK: a FIFO opens at once, writer or not, and is then refused.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return why = std::strerror(errno), false;
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  if (!known) why = std::strerror(errno);
  close(fd);
  if (!known) return false;
  if (S_ISDIR(info.st_mode)) return why = "it is a directory", false;
  if (S_ISFIFO(info.st_mode)) {
    return why = "it is a FIFO (give a file, or - and the pipe on standard input)", false;
  }
  return true;
}

std::FILE* OpenToWrite(const std::string& path, std::string& why) {
  // O_NONBLOCK: a FIFO with no reader fails at once (ENXIO) instead of waiting for
  // one; the writes themselves block as on any file.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = errno == ENXIO ? "it is a FIFO that nobody reads" : std::strerror(errno);
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
  std::FILE* file =
      flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    why = std::strerror(errno);
    close(fd);
  }
  return file;
}

bool StandardInputReadable(std::string& why) {
  struct stat info {};
  if (fstat(STDIN_FILENO, &info) != 0) return why = std::strerror(errno), false;
  if (S_ISDIR(info.st_mode)) return why = "it is a directory", false;
  return true;
}

}  // namespace platform
