#include "recording/recording_file_sink.h"

#include <cerrno>
#include <cstring>

#include "system/file_writing.h"

namespace recording {

FileLineSink::~FileLineSink() {
  Close();
}

bool FileLineSink::Open(const std::string& path, std::string& error) {
  Close();
  Result<std::FILE*> opened = os::OpenToWrite(path);
  if (!opened) {
    error = "cannot write " + path + ": " + opened.Why();
    return false;
  }
  file_ = *opened;
  path_ = path;
  failed_ = false;
  return true;
}

void FileLineSink::WriteLine(std::string_view line) {
  if (file_ == nullptr || failed_) return;
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                       std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  if (!written) {
    failed_ = true;
    std::fprintf(stderr, "burgerstand: cannot write the recording %s: %s; it stops here\n",
                 path_.c_str(), std::strerror(errno));
  }
}

bool FileLineSink::Close() {
  if (file_ != nullptr) {
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
  }
  return !failed_;
}

}  // namespace recording
