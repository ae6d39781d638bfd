/*
 * Turns a bare file name into a path in the game's folder and reads it through the run's file
 * cache. The folder is one process-wide setting, empty until SetGameFolder is called, and a failed
 * read becomes a FatalError.
 */
#include "toolkit/game_file.h"

#include <filesystem>
#include <utility>

#include "platform/fatal_error.h"
#include "toolkit/game_file_cache.h"

namespace {

std::filesystem::path& GameFolder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void SetGameFolder(std::filesystem::path folder) {
  GameFolder() = std::move(folder);
}

std::string WhereGameFileIs(const std::string& name) {
  // With an error code these calls do not throw, so a failed lookup still yields a usable message.
  std::error_code failed;
  const std::filesystem::path folder = GameFolder().empty()
                                           ? std::filesystem::current_path(failed)
                                           : std::filesystem::absolute(GameFolder(), failed);
  return name + " in " + (failed ? std::string("the current directory") : folder.string());
}

std::vector<std::uint8_t> ReadGameFile(const std::string& name, std::size_t limit) {
  const std::string path = GameFolder().empty() ? name : (GameFolder() / name).string();
  // mended: Artwork that is not a file
  Result<std::vector<std::uint8_t>> bytes = GameFiles().Read(path, limit);
  if (!bytes) throw FatalError("File not found", WhereGameFileIs(name) + " (" + bytes.Why() + ")");
  return std::move(*bytes);
}
