#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The 320 x 200 screen of one-byte colour indices and the drawing services over it.
// Portable code: the backends only show it.

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

using ScreenPixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// The one screen of the game: the run in play's (platform/platform_run_state.h).
ScreenPixels& TheScreen();

// How many times the drawing services below have written the screen (ClearScreen
// included): while the count stands still, the screen holds what it held. It only
// grows, across runs too. Code that writes TheScreen()'s pixels itself counts its
// write with CountScreenWrite(), which may name the rows it wrote (top to bottom).
std::uint64_t ScreenWrites();
void CountScreenWrite();
void CountScreenWrite(int top, int bottom);

// The rows that the writes since the last look touched, top to bottom (none when top
// > bottom), for one who looks at every write: known only when `since`, the writes
// count of its own last look, is the count at which the rows were last looked at. A
// look starts the rows again.
struct WrittenRows {
  bool known;
  int top;
  int bottom;
};
WrittenRows LookAtWrittenRows(std::uint64_t since);

// Colour argument -1 means the default colour, 15.
constexpr std::int16_t kDefaultColour = -1;

enum class PutMode { kReplace, kExclusiveOr };

// A buffer that receives and holds ImageBlocks: width field (pixels x 8), height
// field, then the pixels row by row. Its size is fixed by its owner.
using BlockBuffer = std::vector<std::uint8_t>;

void ClearScreen();
void PlotPixel(std::int16_t x, std::int16_t y, std::int16_t colour);
void DrawBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour);
void FillBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour);
// Stops with "Illegal function call" when the rectangle is not wholly on the screen
// or the buffer cannot hold the block.
void CopyBlock(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               BlockBuffer& buffer);
// Stops with "Illegal function call" when the block is not wholly on the screen or
// the buffer is shorter than the block it claims to hold.
void PutBlock(std::int16_t x, std::int16_t y, const BlockBuffer& buffer, PutMode mode);
