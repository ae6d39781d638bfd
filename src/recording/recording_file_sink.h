#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "recording/recording_machine.h"

// A recording written to a file, each line flushed as it is written: a killed
// program or a full disk loses nothing already played. A write that fails stops the
// recording (the game goes on) and is told once on standard error; Close() then
// says the recording is not whole.
namespace recording {

class FileLineSink : public LineSink {
 public:
  FileLineSink() = default;
  ~FileLineSink() override;
  FileLineSink(const FileLineSink&) = delete;
  FileLineSink& operator=(const FileLineSink&) = delete;

  // Creates or empties the file (a FIFO only when it has a reader); false with the
  // reason when it cannot.
  bool Open(const std::string& path, std::string& error);
  void WriteLine(std::string_view line) override;
  // Closes the file; false when a write failed at any point, or the close.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
};

}  // namespace recording
