#include "toolkit/game_file_cache.h"

bool GameFileCache::Read(const std::string& path, std::size_t limit,
                         std::vector<std::uint8_t>& bytes, std::string& why) {
  // changed: Unchanged picture files are read once
  const auto found = kept_.find(path);
  if (found != kept_.end()) {
    platform::FileStamp now;
    if (found->second.limit == limit && platform::StampRegularFile(path, now) &&
        platform::SameFileState(now, found->second.stamp)) {
      bytes = found->second.bytes;
      return true;
    }
    kept_.erase(found);
  }
  ++fileReads_;
  platform::FileStamp stamp;
  if (!platform::ReadRegularFile(path, limit, bytes, why, &stamp)) return false;
  // A file that changed just before it was read may change again within the same tick
  // of the file system's clock, and its stamp would not show it: it is not kept.
  if (stamp.settled) {
    if (kept_.size() >= kMostKept) kept_.clear();
    kept_[path] = Kept{limit, stamp, bytes};
  }
  return true;
}

void GameFileCache::Reset() {
  kept_.clear();
  fileReads_ = 0;
}

GameFileCache& GameFiles() {
  static GameFileCache cache;
  return cache;
}
