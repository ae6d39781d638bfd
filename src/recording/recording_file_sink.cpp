/*
 * Writes recording lines to a C stream, flushing after each. Open starts with an empty file;
 * OpenToGoOn scans an existing one and leaves in goOnAt_ the place where the first WriteLine must
 * go. A failure sets failed_, which makes WriteLine do nothing until a file is opened again. Both
 * opens, Finish and the destructor go through Close, which may be called repeatedly.
 */
#include "recording/recording_file_sink.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "system/file_reading.h"
#include "system/file_writing.h"

namespace recording {

FileLineSink::~FileLineSink() {
  Close();
}

Status FileLineSink::Open(const std::string& path) {
  Close();
  Result<std::FILE*> opened = os::OpenToWrite(path);
  if (!opened) return Failure{"cannot write " + path + ": " + opened.Why()};
  file_ = *opened;
  path_ = path;
  lines_ = 0;
  failed_ = false;
  return {};
}

Status FileLineSink::OpenToGoOn(const std::string& path) {
  Close();
  if (const Status readable = os::CheckReadable(path); !readable) {
    return Failure{"cannot read " + path + ": " + readable.Why()};
  }
  file_ = std::fopen(path.c_str(), "r+b");
  if (file_ == nullptr) return Failure{"cannot write " + path + ": " + std::strerror(errno)};
  // The end of the last whole line, and the lines before it.
  std::int64_t at = 0;
  std::int64_t end = 0;
  std::int64_t lines = 0;
  char block[65536];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, file_)) > 0;) {
    for (std::size_t i = 0; i < n; ++i) {
      if (block[i] != '\n') continue;
      end = at + static_cast<std::int64_t>(i) + 1;
      ++lines;
    }
    at += static_cast<std::int64_t>(n);
  }
  if (std::ferror(file_) != 0) {
    Failure failure{"cannot read " + path + ": " + std::strerror(errno)};
    Close();
    return failure;
  }
  path_ = path;
  lines_ = lines;
  failed_ = false;
  goOnAt_ = end;
  return {};
}

bool FileLineSink::PlaceAtTheEnd() {
  const std::int64_t at = *goOnAt_;
  goOnAt_.reset();
  std::error_code failed;
  if (std::fflush(file_) != 0) return false;
  // When the size cannot be read, `failed` keeps the file from being resized and carries the
  // reason to the check below.
  if (static_cast<std::int64_t>(std::filesystem::file_size(path_, failed)) != at && !failed) {
    std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(at), failed);
  }
  if (failed) {
    errno = failed.value();
    return false;
  }
  // The stream was last read from, and C wants a seek before it is written to.
  return std::fseek(file_, static_cast<long>(at), SEEK_SET) == 0;
}

void FileLineSink::WriteLine(std::string_view line) {
  if (file_ == nullptr || failed_) return;
  // Cleared so that Failed() does not give an older call's error as the reason.
  errno = 0;
  const bool placed = !goOnAt_ || PlaceAtTheEnd();
  const bool written = placed && std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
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
    // After a failed write the close adds no second error: closeError_ is set only when the close
    // is the first failure.
    if (std::fclose(file_) != 0 && !failed_) {
      failed_ = true;
      closeError_ = errno;
    }
    file_ = nullptr;
  }
  goOnAt_.reset();
  return !failed_;
}

void FileLineSink::Finish() {
  // Taken before Close(), whose false does not tell a failed write, already told by Failed(), from
  // a failed close.
  const bool writeFailed = failed_;
  if (Close() || writeFailed || onFailure_ != OnWriteFailure::kStop) return;
  // The file could not be closed: what it holds may not all be on the disk.
  errno = closeError_;
  Failed(lines_);
}

}  // namespace recording
