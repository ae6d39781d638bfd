#include "platform/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/fatal_error.h"
#include "platform/platform_run_state.h"

namespace {

constexpr std::size_t kBlockHeader = 4;

std::uint64_t writes = 0;
// The rows written since the writes count `rowsSince`.
std::uint64_t rowsSince = 0;
int rowsTop = kScreenHeight;
int rowsBottom = -1;

std::uint8_t ColourIndex(std::int16_t colour) {
  if (colour == kDefaultColour) return 15;
  return static_cast<std::uint8_t>(colour & 0xFF);
}

// The rows of the timer bar and the sides of its boxes are drawn at every pass of the
// open store. A column is one store a row; a row is the C library's memset, which
// the compiler would otherwise make a string instruction, slow to start for rows as
// short as these, because it knows a row is at most 320 pixels.
void FillRow(std::uint8_t* row, std::size_t width, std::uint8_t index) {
  if (width == 1) {
    *row = index;
    return;
  }
#if defined(__GNUC__) && defined(__x86_64__)
  asm("" : "+r"(width));  // the compiler forgets what it knows of the width
#endif
  std::memset(row, index, width);
}

// Sets every on-screen pixel of the rectangle between the two corners.
void FillClipped(int x1, int y1, int x2, int y2, std::uint8_t index) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  const int width = right - left + 1;
  if (width <= 0) return;
  CountScreenWrite(top, bottom);
  std::uint8_t* row = TheScreen().data() + top * kScreenWidth + left;
  for (int y = top; y <= bottom; ++y, row += kScreenWidth) {
    FillRow(row, static_cast<std::size_t>(width), index);
  }
}

bool OnScreen(int left, int top, int right, int bottom) {
  return left >= 0 && top >= 0 && right < kScreenWidth && bottom < kScreenHeight;
}

std::uint16_t ReadWord(const BlockBuffer& buffer, std::size_t at) {
  return static_cast<std::uint16_t>(buffer[at] | (buffer[at + 1] << 8));
}

void WriteWord(BlockBuffer& buffer, std::size_t at, int value) {
  buffer[at] = static_cast<std::uint8_t>(value & 0xFF);
  buffer[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

[[noreturn]] void IllegalFunctionCall() {
  throw FatalError("Illegal function call");
}

}  // namespace

ScreenPixels& TheScreen() {
  return PlatformRun().screen;
}

std::uint64_t ScreenWrites() {
  return writes;
}

void CountScreenWrite() {
  CountScreenWrite(0, kScreenHeight - 1);
}

void CountScreenWrite(int top, int bottom) {
  ++writes;
  rowsTop = std::min(rowsTop, top);
  rowsBottom = std::max(rowsBottom, bottom);
}

WrittenRows LookAtWrittenRows(std::uint64_t since) {
  const WrittenRows rows{since == rowsSince, rowsTop, rowsBottom};
  rowsSince = writes;
  rowsTop = kScreenHeight;
  rowsBottom = -1;
  return rows;
}

void ClearScreen() {
  CountScreenWrite();
  TheScreen().fill(0);
}

void PlotPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  CountScreenWrite(y, y);
  TheScreen()[y * kScreenWidth + x] = ColourIndex(colour);
}

void DrawBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour) {
  const std::uint8_t index = ColourIndex(colour);
  FillClipped(x1, y1, x2, y1, index);
  FillClipped(x1, y2, x2, y2, index);
  FillClipped(x1, y1, x1, y2, index);
  FillClipped(x2, y1, x2, y2, index);
}

void FillBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour) {
  FillClipped(x1, y1, x2, y2, ColourIndex(colour));
}

void CopyBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               BlockBuffer& buffer) {
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  const int top = std::min(y1, y2);
  const int bottom = std::max(y1, y2);
  if (!OnScreen(left, top, right, bottom)) IllegalFunctionCall();
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  if (buffer.size() < kBlockHeader + static_cast<std::size_t>(w) * h) IllegalFunctionCall();
  WriteWord(buffer, 0, w * 8);
  WriteWord(buffer, 2, h);
  const auto& pixels = TheScreen();
  auto out = buffer.begin() + kBlockHeader;
  for (int y = top; y <= bottom; ++y) {
    out = std::copy_n(pixels.begin() + y * kScreenWidth + left, w, out);
  }
}

void PutBlock(std::int16_t x, std::int16_t y, const BlockBuffer& buffer, PutMode mode) {
  if (buffer.size() < kBlockHeader) IllegalFunctionCall();
  const int w = ReadWord(buffer, 0) / 8;
  const int h = ReadWord(buffer, 2);
  if (w == 0 || h == 0) return;  // an empty block puts nothing
  if (!OnScreen(x, y, x + w - 1, y + h - 1)) IllegalFunctionCall();
  if (buffer.size() < kBlockHeader + static_cast<std::size_t>(w) * h) IllegalFunctionCall();
  CountScreenWrite();
  auto& pixels = TheScreen();
  auto in = buffer.begin() + kBlockHeader;
  for (int row = 0; row < h; ++row, in += w) {
    auto out = pixels.begin() + (y + row) * kScreenWidth + x;
    if (mode == PutMode::kReplace) {
      std::copy_n(in, w, out);
    } else {
      std::transform(in, in + w, out, out, [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(a ^ b);
      });
    }
  }
}
