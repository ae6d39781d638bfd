// The screen loop that sleeps while the game has nothing to do (the window, the page)
// against the loop that passes every frame (the harness), on a clock that ends each
// wait a little late, as a real one does: the game reads every input at the same
// frame of the grid, shows the same pictures and leaves the pointer's registers where
// every pass would have; the sleeping game answers a click that woke it within a frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "game/entry.h"
#include "platform/machine.h"
#include "recorded_game/state_dump.h"
#include "test_support.h"

namespace {

using platform::Input;
using platform::kTimePerFrame;
using platform::kTimePerSecond;
using platform::MachineTime;
using platform::WaitFor;

// What happens at a time: an input comes, or the pointer moves to a screen pixel.
struct Step {
  MachineTime at;
  Input input;
  bool move = false;
  platform::PointerPixel pointer{};
};

Step Press(MachineTime at) {
  return {at, {Input::Kind::kButtonDown, {}, platform::kLeftButton}};
}
Step Release(MachineTime at) {
  return {at, {Input::Kind::kButtonUp, {}, platform::kLeftButton}};
}
Step Key(MachineTime at, const std::string& key) {
  return {at, {Input::Kind::kKey, key, 0}};
}
Step Move(MachineTime at, int x, int y) {
  return {at, {}, true, {x, y}};
}

// A machine that plays `steps` on a clock whose every wait ends `late` after it was
// due: a frame's after its deadline, a sleep's after the input that ends it; one that
// is due already ends a moment later. Input is collected as the waits end. With
// `sleeps` false a sleep until input returns at once, at the time it was asked, as
// the harness's does.
class LateMachine : public platform::Machine {
 public:
  LateMachine(bool sleeps, MachineTime late, std::vector<Step> steps, bool throughFrames = false)
      : sleeps_(sleeps), throughFrames_(throughFrames), late_(late), steps_(std::move(steps)) {}

  MachineTime Now() override { return now_; }
  std::int32_t TimeOfDayHundredths() override {
    return static_cast<std::int32_t>(12 * 360000 + now_ / platform::kTimePerHundredth);
  }
  MachineTime WaitUntil(MachineTime deadline, WaitFor what) override {
    ++waits;
    if (what == WaitFor::kStillFrames) {
      if (!throughFrames_) {
        // A machine that wakes at every frame ends a wait for frames at the first.
        deadline = platform::StillFrameAfter(deadline, now_);
        what = WaitFor::kDeadline;
      } else {
        // Input ends it at the frame whose pass would have read it, or at once when
        // that has passed by the time the machine sees it.
        const MachineTime seen = std::max(NextInputAt() + late_, now_);
        if (seen <= deadline) {
          deadline = platform::StillFrameOfInput(deadline, now_, seen, late_);
          if (deadline <= seen) {
            lastFrame_ = deadline;
            return now_ = seen;
          }
        }
        lastFrame_ = deadline;
        return now_ = deadline + late_;
      }
    }
    if (what == WaitFor::kDeadline) {
      // A wait for the frame already waited for is over: the game stays at that frame.
      if (deadline == lastFrame_) return now_;
      lastFrame_ = deadline;
    }
    // Input that came by the end of the last wait ends a sleep until input at once, with
    // that time, as a machine that collects input while it waits answers.
    if (what == WaitFor::kNextInput && NextInputAt() <= now_) return now_;
    if (what != WaitFor::kDeadline && NextInputAt() <= deadline) {
      if (what == WaitFor::kNextInput && !sleeps_) return now_;
      deadline = NextInputAt();
    }
    // A wait that is due at once still takes its moment.
    now_ = deadline > now_ ? deadline + late_ : now_ + 1;
    return now_;
  }
  bool NextInput(Input& input) override {
    SkipMoves();
    if (next_ >= steps_.size() || steps_[next_].at > now_) return false;
    input = steps_[next_].input;
    readAtFrame.push_back(lastFrame_);
    ++next_;
    return true;
  }
  platform::PointerPixel Pointer() override {
    platform::PointerPixel at{80, 65};
    for (const Step& s : steps_) {
      if (s.move && s.at <= now_) at = s.pointer;
    }
    return at;
  }
  bool HasDisplay() const override { return true; }
  void Show(const ScreenPixels& screen, const std::vector<platform::Rect>&) override {
    pictures.emplace_back(screen.begin(), screen.end());
    shownAt.push_back(now_);
  }
  void SetPointerVisible(bool) override {}
  void PlayTone(int, double) override {}

  int waits = 0;
  std::vector<MachineTime> readAtFrame;  // for each input taken: the last frame waited for
  std::vector<std::vector<std::uint8_t>> pictures;
  std::vector<MachineTime> shownAt;

 private:
  void SkipMoves() {
    while (next_ < steps_.size() && steps_[next_].move) ++next_;
  }
  MachineTime NextInputAt() {
    SkipMoves();
    return next_ < steps_.size() ? steps_[next_].at : platform::kNever;
  }

  bool sleeps_;
  bool throughFrames_;  // whether a wait for frames sleeps through them
  MachineTime late_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  MachineTime now_ = 0;
  MachineTime lastFrame_ = 0;
};

struct LoopRun {
  std::vector<MachineTime> readAtFrame;
  std::vector<std::vector<std::uint8_t>> pictures;
  std::vector<MachineTime> shownAt;
  std::int16_t pointerX, pointerY;
  std::string clickedLabel;
  std::string state;  // the game's whole state at the end
  int waits;
};

LoopRun Play(bool sleeps, MachineTime late, const std::vector<Step>& steps,
             bool throughFrames = false) {
  const InDirectory inAssets(BURGERSTAND_ASSETS);
  LateMachine machine(sleeps, late, steps, throughFrames);
  EXPECT_EQ(RunGameOn(machine), 0);
  return {machine.readAtFrame, machine.pictures,  machine.shownAt, game.pointerX,
          game.pointerY,       game.clickedLabel, StateJson({}),   machine.waits};
}

// The first picture shown at or after `time`.
MachineTime ShownFrom(const LoopRun& run, MachineTime time) {
  const auto at = std::lower_bound(run.shownAt.begin(), run.shownAt.end(), time);
  return at == run.shownAt.end() ? platform::kNever : *at;
}

TEST(SleepingLoop, ReadsAsEveryPassWouldAndAnswersAWakingClickWithinAFrame) {
  const MachineTime f = kTimePerFrame;
  struct Case {
    const char* name;
    MachineTime late;
    MachineTime press;  // after the grid's anchor, the end of the title card
    bool asleep;        // the press comes while the game sleeps
  };
  const std::vector<Case> cases = {
      {"during the frame in which the menu goes idle", 40, f / 2, false},
      {"while asleep, between frames", 40, 10 * f + 300, true},
      {"while asleep, on a frame", 40, 10 * f, true},
      {"while asleep, as late past a frame as its pass reads", 40, 10 * f + 40, true},
      {"while asleep, just after that", 40, 10 * f + 41, true},
      {"on a clock that is never late", 0, 10 * f + 1, true},
      {"on a clock a millisecond late", 70, 20 * f + 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The title card's pause ends late too, and the grid starts there.
    const MachineTime anchor = 2 * kTimePerSecond + c.late;
    const MachineTime press = anchor + c.press;
    const MachineTime second = press + 100 * f + 500;
    const std::vector<Step> steps = {
        Press(press),
        Release(press + 2 * f),
        Move(press + 60 * f, 280, 9),
        Press(second),
        Release(second + 2 * f),
        Move(second + 50 * f, 10, 190),
        Key(second + 100 * f, std::string(1, '\x1b')),
    };
    const LoopRun every = Play(false, c.late, steps);
    const LoopRun sleeping = Play(true, c.late, steps);

    EXPECT_EQ(sleeping.readAtFrame, every.readAtFrame);
    EXPECT_EQ(every.readAtFrame.size(), 5u);
    EXPECT_TRUE(sleeping.pictures == every.pictures);
    EXPECT_EQ(sleeping.clickedLabel, "MAIN MENU");
    EXPECT_EQ(every.clickedLabel, "MAIN MENU");
    EXPECT_EQ(sleeping.pointerX, 10);
    EXPECT_EQ(sleeping.pointerY, 190);
    EXPECT_EQ(every.pointerX, 10);
    EXPECT_EQ(every.pointerY, 190);

    // The second press always comes while the game sleeps.
    for (const MachineTime at : c.asleep ? std::vector{press, second} : std::vector{second}) {
      EXPECT_LE(ShownFrom(sleeping, at), at + f + 2 * c.late);
      EXPECT_GE(ShownFrom(every, at), at + f);
    }
    if (!c.asleep) {
      EXPECT_EQ(ShownFrom(sleeping, press), ShownFrom(every, press));
    }
  }
}

// The open store, whose timer bar grows about 12 times a second: a machine that sleeps
// through the frames that change nothing shows the same pictures at the same frames,
// reads every input at the same frame and leaves the same state as one that wakes at
// every frame, in far fewer waits.
TEST(SleepingLoop, TheOpenStoreSleepsThroughFramesThatChangeNothingAsEveryPassWouldSee) {
  const MachineTime f = kTimePerFrame;
  const MachineTime s = kTimePerSecond;
  for (const MachineTime late : {MachineTime{0}, MachineTime{40}, MachineTime{70}}) {
    SCOPED_TRACE("waits end " + std::to_string(late) + " units late");
    const MachineTime open = 2 * s + late + 10 * f;
    const std::vector<Step> steps = {
        Move(open - f, 80, 105),  // OPEN STORE
        Press(open),
        Release(open + 2 * f),
        Move(open + s, 200, 100),
        Key(open + 2 * s + 300, "a"),  // read and put aside, between frames
        Move(open + 3 * s, 24, 146),   // ingredient 1
        Press(open + 3 * s + 500),
        Release(open + 3 * s + 2 * f),
        Move(open + 5 * s, 264, 146),  // ingredient 17
        Press(open + 5 * s + 10 * f),  // on a frame
        Release(open + 5 * s + 12 * f + 7),
        Move(open + 6 * s, 300, 20),
        // The day runs out at the first item's end; its report, then Esc.
        Key(open + 40 * s, std::string(1, '\x1b')),
    };
    // Both sleep until input on the main menu and the report.
    const LoopRun every = Play(true, late, steps, false);
    const LoopRun sleeping = Play(true, late, steps, true);

    EXPECT_EQ(sleeping.readAtFrame, every.readAtFrame);
    EXPECT_EQ(every.readAtFrame.size(), 8u);
    EXPECT_EQ(sleeping.shownAt, every.shownAt);
    EXPECT_TRUE(sleeping.pictures == every.pictures);
    EXPECT_EQ(sleeping.state, every.state);
    EXPECT_NE(every.state.find("\"storeOpen\":0"), std::string::npos) << every.state;
    EXPECT_EQ(sleeping.pointerX, 300);
    EXPECT_EQ(every.pointerX, 300);
    // About 15 s of the open store, and its bar grows some 12 times a second.
    EXPECT_GT(every.waits, 15 * 70);
    EXPECT_LT(sleeping.waits, every.waits / 2)
        << "waits: " << sleeping.waits << " against " << every.waits;
  }
}

}  // namespace
