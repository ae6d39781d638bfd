/*
 * Writes the screen as a paletted PNG through libpng. WriteScreenShot leaves the file to
 * os::WriteWholeFile and passes it a callback, whose result tells whether the picture was written.
 * WritePng frees libpng's structures on each way out but does not close the file.
 */
#include "backends/headless/screen_shot.h"

#include <png.h>

#include <array>
#include <cstdio>

#include "platform/palette.h"
#include "system/file_writing.h"

namespace {

bool WritePng(std::FILE* file, const ScreenPixels& screen) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports its errors by long jump; nothing with a destructor lives in here.
  if (setjmp(png_jmpbuf(png))) {
    // `png` and `info` were set before setjmp and not changed since, so they still hold their
    // values after the jump.
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 256> colours{};
  const Palette& palette = DefaultPalette();
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = png_color{palette[i][0], palette[i][1], palette[i][2]};
  }
  // The palette must be in `info` before png_write_info, which writes the chunks that precede the
  // pixels.
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    png_write_row(png, screen.data() + y * kScreenWidth);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Status WriteScreenShot(const std::string& path, const ScreenPixels& screen) {
  return os::WriteWholeFile(path, [&screen](std::FILE* file) { return WritePng(file, screen); });
}
