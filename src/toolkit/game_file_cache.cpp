#include "toolkit/game_file_cache.h"

#include "toolkit/toolkit_run_state.h"

Result<std::vector<std::uint8_t>> GameFileCache::Read(const std::string& path, std::size_t limit) {
  // changed: Unchanged picture files are read once
  const auto found = kept_.find(path);
  if (found != kept_.end()) {
    const std::optional<os::FileStamp> now = os::StampRegularFile(path);
    if (found->second.limit == limit && now && os::SameFileState(*now, found->second.stamp)) {
      return found->second.bytes;
    }
    kept_.erase(found);
  }
  ++fileReads_;
  os::FileStamp stamp;
  Result<std::vector<std::uint8_t>> bytes = os::ReadRegularFile(path, limit, &stamp);
  // A file that changed just before it was read may change again within the same tick
  // of the file system's clock, and its stamp would not show it: it is not kept.
  if (bytes && stamp.settled) {
    if (kept_.size() >= kMostKept) kept_.clear();
    kept_[path] = Kept{limit, stamp, *bytes};
  }
  return bytes;
}

GameFileCache& GameFiles() {
  return ToolkitRun().files;
}
