#pragma once

#include <cstdint>

// The open store's timer bar: a red bar `width` pixels long inside the frame at the
// top of the screen, drawn over the bar before it (a shorter bar leaves the longer
// one's end standing; only a new ticket erases it).
//
// The store draws it at every pass, and its width changes about 12 times a second.
// Drawn again at the width it was last drawn at, on a screen that no drawing service
// has written since, it would set every pixel to the value the pixel holds: then it
// is not drawn, and the screen is what drawing it would have left.
// The screen's write count only grows, across runs too, and a new run's screen counts
// as a write, so a drawing from an earlier run is never taken for the screen's.
void DrawTimerBar(std::int16_t width);
// Whether drawing the bar at `width` now would leave the screen as it is: it was last
// drawn at that width and no drawing service has written the screen since.
bool TimerBarStands(std::int16_t width);
