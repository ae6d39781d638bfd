#pragma once

#include <vector>

#include "platform/scaling.h"
#include "platform/screen.h"

// Where the screen changed between two showings, so that a window redraws only that:
// one rectangle for each run of changed rows, as wide as the changes in those rows.
// A timer bar that grows by a pixel is a rectangle of a few pixels, a new screen one
// rectangle of the whole screen.
namespace platform {

std::vector<Rect> ChangedBands(const ScreenPixels& before, const ScreenPixels& after);
// The same, where only the rows `from` to `to` can differ: only they are compared.
std::vector<Rect> ChangedBands(const ScreenPixels& before, const ScreenPixels& after, int from,
                               int to);

}  // namespace platform
