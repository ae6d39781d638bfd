#include "toolkit/game_file.h"

#include <filesystem>

#include "platform/fatal_error.h"
#include "platform/regular_file.h"

std::string WhereGameFileIs(const std::string& name) {
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::current_path(failed);
  return name + " in " + (failed ? std::string("the current directory") : folder.string());
}

std::vector<std::uint8_t> ReadGameFile(const std::string& name, std::size_t limit) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  // mended: Artwork that is not a file
  if (!platform::ReadRegularFile(name, limit, bytes, why)) {
    throw FatalError("File not found", WhereGameFileIs(name) + " (" + why + ")");
  }
  return bytes;
}
