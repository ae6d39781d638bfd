#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/file_writing.h"

namespace os {

Result<std::FILE*> OpenToWrite(const std::string& path) {
  // O_NONBLOCK: a FIFO with no reader fails at once (ENXIO) instead of waiting for
  // one; the writes themselves block as on any file.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    return Failure{errno == ENXIO ? "it is a FIFO that nobody reads" : std::strerror(errno)};
  }
  const int flags = fcntl(fd, F_GETFL);
  std::FILE* file =
      flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    return Failure{std::strerror(error)};
  }
  return file;
}

}  // namespace os
