#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "recording/recording_machine.h"

// A recording written to a file, each line flushed as it is written: a killed
// program or a full disk loses nothing already played. What a write that fails does
// is the owner's choice: the window's recording stops there (the game goes on), is
// told once on standard error, and Close() then says the recording is not whole; the
// harness's run stops at once (RecordingNotWritten), as at any write it cannot make.
namespace recording {

enum class OnWriteFailure {
  kTellAndPlayOn,  // the recording stops, told once on standard error; the game goes on
  kStop,           // throws RecordingNotWritten
};

class FileLineSink : public LineSink {
 public:
  explicit FileLineSink(OnWriteFailure onFailure = OnWriteFailure::kTellAndPlayOn)
      : onFailure_(onFailure) {}
  ~FileLineSink() override;
  FileLineSink(const FileLineSink&) = delete;
  FileLineSink& operator=(const FileLineSink&) = delete;

  // Creates or empties the file (a FIFO only when it has a reader); refused with the
  // reason when it cannot.
  Status Open(const std::string& path);
  // Opens the recording `path` (a file, never a FIFO) to write on at its end, after
  // its last whole line: a last line cut short (the program was killed as it wrote
  // it) is cut off at the first write. Nothing changes in the file before that write.
  // Refused with the reason when it cannot be read or written.
  Status OpenToGoOn(const std::string& path);
  void WriteLine(std::string_view line) override;
  // Closes the file; false when a write failed at any point, or the close.
  bool Close();
  // Closes the file; where a failure stops the run, one at the close throws.
  void Finish() override;

 private:
  // A write or the close failed at line `line` of the recording, for errno's reason.
  void Failed(std::int64_t line);

  OnWriteFailure onFailure_;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::int64_t lines_ = 0;  // written whole
  bool failed_ = false;
  int closeError_ = 0;                  // errno of a close that failed
  std::optional<std::int64_t> goOnAt_;  // where the first write goes, after OpenToGoOn

  // Before the first line written on after OpenToGoOn: false when it cannot be placed.
  bool PlaceAtTheEnd();
};

}  // namespace recording
