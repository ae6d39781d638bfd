// Any file drawn as an image: DrawImage must draw exactly what the file's data say,
// or stop the game with one of its own messages and draw nothing, whatever the
// header, length field, block size, position, capacity and mode say. The expected
// screen is worked out here from the image-file rules: the data fill a zero buffer
// of 4 x (capacity + 1) bytes only as far as the buffer and the file hold; the block
// at its start is put wholly on the screen (right and bottom edges included) or the
// draw stops with "Illegal function call".
//
// Input: x, y, capacity (16-bit little-endian each), mode (one signed byte), then
// the bytes of the file. An input of those seven bytes alone draws an empty file;
// a shorter one draws a file that does not exist.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "toolkit/image_file.h"

namespace {

std::string& ImagePath() {
  static std::string path;
  return path;
}

void RemoveImage() {
  std::remove(ImagePath().c_str());
}

std::int16_t Word(const std::uint8_t* p) {
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

// A background that no block of zeros matches, so that every pixel drawn shows.
void FillPattern(ScreenPixels& screen) {
  for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i * 7 + 1);
}

constexpr std::size_t kHeaderBytes = 7;
constexpr std::size_t kBlockHeaderBytes = 4;

struct Expected {
  std::vector<std::uint8_t> buffer;
  int w = 0, h = 0;
  bool draws = false;  // the block goes on the screen
  bool stops = false;  // the draw must stop the game
};

// What the rules say DrawImage does with the file, the input's bytes from 7 on.
Expected Expect(const std::uint8_t* data, std::size_t size, int x, int y, int capacity, int mode) {
  Expected e;
  if (size < 7) {  // no file at all
    e.stops = true;
    return e;
  }
  const std::uint8_t* file = data + 7;
  const std::size_t fileBytes = size - 7;
  e.buffer.assign(capacity < 0 ? 0 : 4 * (static_cast<std::size_t>(capacity) + 1), 0);
  // A file cut inside its header has no data; one cut inside its data gives what it has.
  std::size_t length = 0;
  if (fileBytes >= kHeaderBytes) length = static_cast<std::size_t>(file[5] | (file[6] << 8));
  const std::size_t available = fileBytes >= kHeaderBytes ? fileBytes - kHeaderBytes : 0;
  const std::size_t n = std::min({length, available, e.buffer.size()});
  std::copy_n(file + kHeaderBytes, n, e.buffer.begin());
  if (mode != 0 && mode != 1) return e;               // nothing is drawn
  if (e.buffer.size() < kBlockHeaderBytes) return e;  // no block: refused or nothing
  e.w = Word(e.buffer.data()) / 8;
  e.h = Word(e.buffer.data() + 2);
  if (e.w == 0 || e.h == 0) return e;  // an empty block puts nothing
  if (e.w < 0 || e.h < 0) return e;    // no such block: refused or nothing, but never drawn
  const bool onScreen =
      x >= 0 && y >= 0 && x + e.w - 1 < kScreenWidth && y + e.h - 1 < kScreenHeight;
  // A block larger than its buffer is refused too: nothing is read beyond the buffer.
  const bool held = e.buffer.size() >= kBlockHeaderBytes + static_cast<std::size_t>(e.w) * e.h;
  e.draws = onScreen && held;
  e.stops = !onScreen;
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = std::getenv("TMPDIR");
  std::string name =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/burgerstand-image-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) std::abort();
  close(fd);
  ImagePath() = name;
  std::atexit(RemoveImage);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = ImagePath();
  std::string name = path;
  std::int16_t x = 0, y = 0, capacity = 0, mode = 0;
  if (size < 7) {
    name = path + ".missing";
  } else {
    x = Word(data);
    y = Word(data + 2);
    capacity = Word(data + 4);
    // A signed byte on purpose: negative modes are inputs to try too.
    // NOLINTNEXTLINE(bugprone-signed-char-misuse,cert-str34-c)
    mode = static_cast<std::int8_t>(data[6]);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 7 && std::fwrite(data + 7, 1, size - 7, file) != size - 7) std::abort();
    if (std::fclose(file) != 0) std::abort();
  }

  ScreenPixels& screen = TheScreen();
  FillPattern(screen);
  const ScreenPixels before = screen;
  bool stopped = false;
  try {
    DrawImage(name, x, y, capacity, mode);
  } catch (const FatalError&) {
    stopped = true;  // the game's own stop: a missing file, a block off the screen
  }

  const Expected expected = Expect(data, size, x, y, capacity, mode);
  if (expected.stops && !stopped) __builtin_trap();  // a block that should have been refused
  if (expected.draws && stopped) __builtin_trap();   // a block that should have been drawn
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const int px = static_cast<int>(i) % kScreenWidth, py = static_cast<int>(i) / kScreenWidth;
    std::uint8_t want = before[i];
    if (expected.draws && px >= x && px < x + expected.w && py >= y && py < y + expected.h) {
      const std::size_t at =
          kBlockHeaderBytes + static_cast<std::size_t>((py - y) * expected.w + (px - x));
      const std::uint8_t ink = expected.buffer[at];
      want = mode == 0 ? ink : static_cast<std::uint8_t>(before[i] ^ ink);
    }
    if (screen[i] != want) __builtin_trap();
  }
  return 0;
}
