#include "toolkit/game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/fatal_error.h"

namespace {

[[noreturn]] void NotFound(const std::string& name, const std::string& why) {
  throw FatalError("File not found", WhereGameFileIs(name) + " (" + why + ")");
}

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
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

std::string WhereGameFileIs(const std::string& name) {
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::current_path(failed);
  return name + " in " + (failed ? std::string("the current directory") : folder.string());
}

std::vector<std::uint8_t> ReadGameFile(const std::string& name, std::size_t limit) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer. What is opened is then
  // checked, so a file swapped after a look at its name is not read either.
  const Descriptor file{open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) NotFound(name, std::strerror(errno));
  struct stat info {};
  if (fstat(file.fd, &info) != 0) NotFound(name, std::strerror(errno));
  // mended: Artwork that is not a file
  if (!S_ISREG(info.st_mode)) NotFound(name, "it is " + KindOf(info.st_mode) + ", not a file");

  std::vector<std::uint8_t> bytes(limit);
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = read(file.fd, bytes.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) NotFound(name, std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}
