#pragma once

// The tone's length: the game gives it in ticks of the PC's timer, 18.2 a second.
namespace platform {

constexpr double kTimerTicksPerSecond = 18.2;
// No tone lasts longer than this, whatever the game asks.
constexpr double kLongestToneSeconds = 10.0;

// The seconds that `ticks` timer ticks last, at most kLongestToneSeconds; 0 for none.
double ToneSeconds(int ticks);

}  // namespace platform
