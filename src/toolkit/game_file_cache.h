#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/result.h"
#include "system/file_reading.h"

// The bytes of the game's files as last read, each kept with the file's stamp (its
// identity, size and times). A read of a file whose stamp, taken with one system call,
// is the one kept gives the kept bytes; any other read (a file never read, changed,
// replaced, gone, or read while it had only just changed) reads the file itself, so
// that a file that went missing stops the game at that very call and a changed file
// shows its new bytes.
class GameFileCache {
 public:
  // As os::ReadRegularFile.
  Result<std::vector<std::uint8_t>> Read(const std::string& path, std::size_t limit);
  // How many reads went to the files themselves.
  std::uint64_t FileReads() const { return fileReads_; }

 private:
  struct Kept {
    std::size_t limit = 0;
    os::FileStamp stamp;
    std::vector<std::uint8_t> bytes;
  };
  // The game reads a few dozen files; a program that names more starts over.
  static constexpr std::size_t kMostKept = 64;

  std::map<std::string, Kept, std::less<>> kept_;
  std::uint64_t fileReads_ = 0;
};

// The game's one cache: the run in play's (toolkit/toolkit_run_state.h).
GameFileCache& GameFiles();
