// The drawing services at the sizes the screens and the line editor use them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "toolkit/font_text.h"
#include "toolkit/line_editor.h"

namespace {

// Forty characters of the kind the screens write: letters, digits, blanks, signs.
constexpr std::string_view kFortyCharacters = "Total inventory cost: 18.76 for 20 items";
static_assert(kFortyCharacters.size() == 40);

// One line of 40 characters from the left edge; at size 1 (10 pixels a character) the
// last eight fall beyond the right edge, where each of their pixels is still tested
// and dropped.
void BM_DrawText(benchmark::State& state) {
  const std::string line(kFortyCharacters);
  const auto size = static_cast<TextSize>(state.range(0));
  ClearScreen();
  for (auto _ : state) {
    std::int16_t x = 0;
    DrawText(line, x, 100, kWhite, size);
    benchmark::DoNotOptimize(x);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_DrawText)->Arg(0)->Arg(1);

// The line editor's caret: a 6 x 8 block put by exclusive-or.
void BM_CaretPut(benchmark::State& state) {
  ClearScreen();
  for (auto _ : state) {
    PutBlock(245, 104, Caret(), PutMode::kExclusiveOr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CaretPut);

// A key typed in front of 50 characters: the editor moves the right part and the
// caret's cell one cell on, a strip of (5 x 50 + 6) x 7 pixels, as its MoveStrip does
// (buffer emptied, block copied, strip cleared, block put back shifted).
void BM_StripMove(benchmark::State& state) {
  constexpr std::size_t kStripBytes = 1001 * 2;
  constexpr std::int16_t kPen = 20;
  constexpr std::int16_t kTop = 104;
  constexpr std::int16_t kBottom = 110;
  constexpr std::int16_t kWidth = 5 * 50;
  ClearScreen();
  BlockBuffer strip;
  for (auto _ : state) {
    strip.assign(kStripBytes, 0);
    CopyBlock(kPen, kBottom, kPen + kWidth + 5, kTop, strip);
    FillBox(kPen, kBottom, kPen + kWidth + 5, kTop, 0);
    PutBlock(kPen + 5, kTop, strip, PutMode::kReplace);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StripMove);

}  // namespace
