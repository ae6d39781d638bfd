#include "toolkit/image_file.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "toolkit/platform/fatal_error.h"
#include "toolkit/platform/screen.h"

namespace {
constexpr std::size_t kHeaderBytes = 7;
constexpr std::size_t kLengthAt = 5;
}  // namespace

void DrawImage(const std::string& name, std::int16_t x, std::int16_t y, std::int16_t capacity,
               std::int16_t mode) {
  // A capacity below 0 leaves no room at all: such a buffer holds nothing.
  const std::size_t bufferBytes = capacity < 0 ? 0 : 4 * (static_cast<std::size_t>(capacity) + 1);
  BlockBuffer buffer(bufferBytes, 0);

  std::ifstream file(name, std::ios::binary);
  if (!file) throw FatalError("File not found");
  std::array<char, kHeaderBytes> header{};
  file.read(header.data(), header.size());
  std::size_t length = 0;
  if (static_cast<std::size_t>(file.gcount()) == header.size()) {
    length = static_cast<std::uint8_t>(header[kLengthAt]) |
             (static_cast<std::size_t>(static_cast<std::uint8_t>(header[kLengthAt + 1])) << 8);
  }
  // The length field is not trusted beyond the buffer: a larger one is read only as
  // far as the buffer holds.
  // mended: Image length past the buffer
  const std::size_t wanted = std::min(length, buffer.size());
  if (wanted > 0)
    file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(wanted));

  if (mode == 0) PutBlock(x, y, buffer, PutMode::kReplace);
  if (mode == 1) PutBlock(x, y, buffer, PutMode::kExclusiveOr);
}
