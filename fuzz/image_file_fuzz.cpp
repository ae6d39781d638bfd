// Any file drawn as an image: DrawImage must either draw it or stop the game with
// one of its own messages, whatever the header, length field, block size, position,
// capacity and mode say.
//
// Input: x, y, capacity (16-bit little-endian each), mode (one signed byte), then
// the bytes of the file. An input of those seven bytes alone draws an empty file;
// a shorter one draws a file that does not exist.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/image_file.h"
#include "toolkit/platform/fatal_error.h"
#include "toolkit/platform/screen.h"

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

  // A block is put with its top-left corner at (x, y); a stopped draw puts nothing,
  // and so does a mode other than 0 and 1.
  for (int py = 0; py < kScreenHeight; ++py) {
    for (int px = 0; px < kScreenWidth; ++px) {
      const std::size_t i = static_cast<std::size_t>(py * kScreenWidth + px);
      if (screen[i] == before[i]) continue;
      if (stopped || (mode != 0 && mode != 1) || px < x || py < y) __builtin_trap();
    }
  }
  return 0;
}
