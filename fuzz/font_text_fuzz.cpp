// Any font file, then any text drawn with it: LoadFont must load a full file or stop
// with its own message, and DrawText must draw only its colour and advance the pen
// by one cell per character, wherever the pen starts and whatever the bytes are.
//
// Input: x, y (16-bit little-endian each), the colour index (one byte, then one byte
// that is not read), size (one signed byte), the text length n (16-bit), n bytes of
// text, then the bytes of the font file; with no font bytes at all the file is missing.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "toolkit/font_text.h"
#include "toolkit/game_file.h"

namespace {

constexpr std::size_t kHeader = 9;
constexpr const char* kFontFile = "system1.fnt";

std::string& WorkDir() {
  static std::string dir;
  return dir;
}

void RemoveWorkDir() {
  std::remove((WorkDir() + "/" + kFontFile).c_str());
  rmdir(WorkDir().c_str());
}

std::int16_t Word(const std::uint8_t* p) {
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

}  // namespace

// LoadFont reads the font from the game's folder: a directory of our own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string name =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/burgerstand-font-XXXXXX";
  if (mkdtemp(name.data()) == nullptr) std::abort();
  WorkDir() = name;
  SetGameFolder(name);
  std::atexit(RemoveWorkDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  const std::int16_t x = Word(data);
  const std::int16_t y = Word(data + 2);
  const Colour colour{data[4]};
  // A signed byte on purpose: negative sizes are inputs to try too.
  // NOLINTNEXTLINE(bugprone-signed-char-misuse,cert-str34-c)
  const std::int16_t textSize = static_cast<std::int8_t>(data[6]);
  const std::size_t wanted = static_cast<std::uint16_t>(Word(data + 7));
  const std::size_t textLength = std::min(wanted, size - kHeader);
  const std::string text(reinterpret_cast<const char*>(data + kHeader), textLength);
  const std::uint8_t* fontBytes = data + kHeader + textLength;
  const std::size_t fontLength = size - kHeader - textLength;

  const std::string fontPath = WorkDir() + "/" + kFontFile;
  std::remove(fontPath.c_str());
  if (fontLength > 0) {
    std::FILE* file = std::fopen(fontPath.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (std::fwrite(fontBytes, 1, fontLength, file) != fontLength) std::abort();
    if (std::fclose(file) != 0) std::abort();
  }

  bool stopped = false;
  try {
    LoadFont();
  } catch (const FatalError&) {
    stopped = true;  // missing or short: the game stops here
  }
  // A file of the full length loads (the rest of a longer one is not read); any
  // other stops, and nothing else does.
  if (stopped != (fontLength < kFontBytes)) __builtin_trap();
  if (!stopped && std::memcmp(TheFont().data(), fontBytes, kFontBytes) != 0) __builtin_trap();

  // Draw even after a stop: whatever the font buffer holds must still be safe.
  ScreenPixels& screen = TheScreen();
  screen.fill(0);
  std::int16_t pen = x;
  DrawText(text, pen, y, colour, TextSize{textSize});

  const auto expectedPen =
      static_cast<std::int16_t>(x + static_cast<long>(textLength) * (5 + 5 * textSize));
  if (pen != expectedPen) __builtin_trap();
  const std::uint8_t ink = colour.index;
  for (const std::uint8_t pixel : screen) {
    if (pixel == 0) continue;
    if ((textSize != 0 && textSize != 1) || pixel != ink) __builtin_trap();
  }
  return 0;
}
