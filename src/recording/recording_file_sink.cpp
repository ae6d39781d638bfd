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
  lines_ = 0;
  failed_ = false;
  return true;
}

void FileLineSink::WriteLine(std::string_view line) {
  if (file_ == nullptr || failed_) return;
  errno = 0;
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                       std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  if (!written) return Failed(lines_ + 1);
  ++lines_;
}

void FileLineSink::Failed(std::int64_t line) {
  failed_ = true;
  const std::string why = errno != 0 ? std::strerror(errno) : "an error of the output";
  if (onFailure_ == OnWriteFailure::kStop) {
    throw RecordingNotWritten{"cannot write the recording " + path_ + " at its line " +
                              std::to_string(line) + ": " + why};
  }
  std::fprintf(stderr, "burgerstand: cannot write the recording %s: %s; it stops here\n",
               path_.c_str(), why.c_str());
}

bool FileLineSink::Close() {
  if (file_ != nullptr) {
    errno = 0;
    if (std::fclose(file_) != 0 && !failed_) {
      failed_ = true;
      closeError_ = errno;
    }
    file_ = nullptr;
  }
  return !failed_;
}

void FileLineSink::Finish() {
  const bool writeFailed = failed_;
  if (Close() || writeFailed || onFailure_ != OnWriteFailure::kStop) return;
  // The file could not be closed: what it holds may not all be on the disk.
  errno = closeError_;
  Failed(lines_);
}

}  // namespace recording
