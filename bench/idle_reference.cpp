// The yardstick for the window benchmark: a bare program that does nothing but
// wake 70 times a second on a fixed grid, as a game that paces itself by sleeping
// and has nothing to do would. bench/window-cpu runs it beside the game and reports
// the game's figures as multiples of its own.
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace {

constexpr std::int64_t kNanosPerSecond = 1000000000;
constexpr std::int64_t kFramesPerSecond = 70;

timespec GridPoint(const timespec& anchor, std::int64_t frame) {
  const std::int64_t nanos = anchor.tv_nsec + frame * kNanosPerSecond / kFramesPerSecond;
  timespec at{};
  at.tv_sec = anchor.tv_sec + static_cast<time_t>(nanos / kNanosPerSecond);
  at.tv_nsec = static_cast<long>(nanos % kNanosPerSecond);
  return at;
}

}  // namespace

int main() {
  timespec anchor{};
  clock_gettime(CLOCK_MONOTONIC, &anchor);
  // One byte says the loop has begun: the benchmark's "first frame" of this program.
  const char ready = '\n';
  if (write(STDOUT_FILENO, &ready, 1) != 1) return 1;
  for (std::int64_t frame = 1;; ++frame) {
    const timespec at = GridPoint(anchor, frame);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
  }
}
