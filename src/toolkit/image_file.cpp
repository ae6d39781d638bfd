#include "toolkit/image_file.h"

#include <algorithm>
#include <string>

#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "toolkit/game_file.h"

namespace {
constexpr std::size_t kHeaderBytes = 7;
constexpr std::size_t kLengthAt = 5;

// A 16-bit word of the block's header, as the block holds it.
int Word(const BlockBuffer& buffer, std::size_t at) {
  return buffer.size() < at + 2 ? 0 : buffer[at] | (buffer[at + 1] << 8);
}
}  // namespace

void DrawImage(const std::string& name, std::int16_t x, std::int16_t y, std::int16_t capacity,
               std::int16_t mode) {
  // A capacity below 0 leaves no room at all: such a buffer holds nothing.
  const std::size_t bufferBytes = capacity < 0 ? 0 : 4 * (static_cast<std::size_t>(capacity) + 1);
  BlockBuffer buffer(bufferBytes, 0);

  const std::vector<std::uint8_t> file = ReadGameFile(name, kHeaderBytes + buffer.size());
  if (file.size() > kHeaderBytes) {
    const std::size_t length =
        file[kLengthAt] | (static_cast<std::size_t>(file[kLengthAt + 1]) << 8);
    // The length field is not trusted beyond the buffer: a larger one is read only as
    // far as the buffer holds, and a file that ends early leaves the rest zero.
    // mended: Image length past the buffer
    const std::size_t wanted = std::min({length, file.size() - kHeaderBytes, buffer.size()});
    std::copy_n(file.begin() + kHeaderBytes, wanted, buffer.begin());
  }

  try {
    if (mode == 0) PutBlock(x, y, buffer, PutMode::kReplace);
    if (mode == 1) PutBlock(x, y, buffer, PutMode::kExclusiveOr);
  } catch (const FatalError& stop) {
    // The player reads the game's own message; standard error names the picture.
    throw FatalError(stop.what(),
                     WhereGameFileIs(name) + " (a block " + std::to_string(Word(buffer, 0) / 8) +
                         " x " + std::to_string(Word(buffer, 2)) + " at " + std::to_string(x) +
                         ", " + std::to_string(y) + " does not fit its buffer or the screen)");
  }
}
