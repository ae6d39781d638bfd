/*
 * Keeps a copy of the picture last shown and hands the machine the rectangles that differ from it.
 * A stale copy counts as wholly changed. For the game's own screen, write counts and written rows
 * narrow the comparison, and the full comparison takes over when they can't vouch for it.
 */
#include "platform/present_if_changed.h"

#include <algorithm>
#include <vector>

#include "platform/screen_changes.h"

namespace platform {

void ScreenPresenter::Present(Machine& machine, const ScreenPixels& screen) {
  if (!machine.HasDisplay()) return;
  const std::vector<Rect> changed = stale_ ? std::vector<Rect>{{0, 0, kScreenWidth, kScreenHeight}}
                                           : ChangedBands(shown_, screen);
  if (changed.empty()) return;
  shown_ = screen;
  stale_ = false;
  looked_ = false;  // what is shown may be another screen: the next look compares it all
  machine.Show(shown_, changed);
}

void ScreenPresenter::PresentTheScreen(Machine& machine) {
  if (!machine.HasDisplay()) return;
  const std::uint64_t writes = ScreenWrites();
  const WrittenRows rows = LookAtWrittenRows(writesSeen_);
  if (!stale_ && looked_ && writes == writesSeen_) return;
  const ScreenPixels& screen = TheScreen();
  if (stale_ || !looked_ || !rows.known) {
    Present(machine, screen);
  } else if (const int top = std::max(rows.top, 0),
             bottom = std::min(rows.bottom, kScreenHeight - 1);
             top <= bottom) {
    // What was shown is the game's screen but for the rows written since.
    const std::vector<Rect> changed = ChangedBands(shown_, screen, top, bottom);
    if (!changed.empty()) {
      // The bottom row is included, hence the + 1: rows 10 to 11 copy bytes 3200 up to 3840.
      const std::size_t from = static_cast<std::size_t>(top) * kScreenWidth;
      const std::size_t to = static_cast<std::size_t>(bottom + 1) * kScreenWidth;
      std::copy(screen.begin() + from, screen.begin() + to, shown_.begin() + from);
      machine.Show(shown_, changed);
    }
  }
  // Set only now, because Present above clears it when it shows something.
  looked_ = true;
  writesSeen_ = writes;
}

}  // namespace platform
