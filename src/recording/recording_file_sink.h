#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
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
  // Opens the recording `path` (a file, never a FIFO) to write on at its end, after
  // its last whole line: a last line cut short (the program was killed as it wrote
  // it) is cut off at the first write. Nothing changes in the file before that write.
  // False with the reason when it cannot be read or written.
  bool OpenToGoOn(const std::string& path, std::string& error);
  void WriteLine(std::string_view line) override;
  // Closes the file; false when a write failed at any point, or the close.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
  std::optional<std::int64_t> goOnAt_;  // where the first write goes, after OpenToGoOn

  // Before the first line written on after OpenToGoOn: false when it cannot be placed.
  bool PlaceAtTheEnd();
};

}  // namespace recording
