// The rules between the game and any machine, against a machine of the test's own:
// the frame grid, the press rule, the pointer's registers, showing only a changed
// screen, the tone's length and its samples, the game standing still out of sight.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <numeric>
#include <vector>

#include "platform/fatal_error.h"
#include "platform/frame_grid.h"
#include "platform/machine_rules.h"
#include "platform/pointer_arrow.h"
#include "platform/pointer_mapping.h"
#include "platform/present_if_changed.h"
#include "platform/press_rule.h"
#include "platform/square_wave.h"
#include "platform/tone_length.h"

namespace {

using platform::Input;
using platform::kTimePerFrame;
using platform::kTimePerSecond;
using platform::MachineTime;

// A machine whose clock moves only when the test or a wait moves it, and which
// records what it was asked to do.
class TestMachine : public platform::Machine {
 public:
  MachineTime Now() override { return now; }
  std::int32_t TimeOfDayHundredths() override { return timeOfDay; }
  MachineTime WaitUntil(MachineTime deadline, platform::WaitFor what) override {
    if (what == platform::WaitFor::kNextInput && !inputs.empty()) {
      // Input collected already came by the end of the last wait: the sleep until
      // input returns at once with that time.
      deadline = now;
    } else if (what == platform::WaitFor::kNextInput || what == platform::WaitFor::kAnything) {
      // A wait that only input ends lasts until the test's next input arrives.
      deadline = inputArrives;
    }
    // The game out of sight: the player comes back after `awayFor`, when the time of
    // day has moved on as far.
    if (what == platform::WaitFor::kNextInput && awayFor > 0) {
      deadline = now + awayFor;
      timeOfDay = (timeOfDay + static_cast<std::int32_t>(awayFor / platform::kTimePerHundredth)) %
                  platform::kHundredthsPerDay;
      inputs.push_back({Input::Kind::kBack, {}, 0});
      awayFor = 0;
    }
    // The player goes away during the wait that ends at `goAwayAt`.
    if (goAwayAt > 0 && deadline >= goAwayAt) {
      deadline = goAwayAt;
      inputs.push_back({Input::Kind::kAway, {}, 0});
      goAwayAt = 0;
    }
    waits.push_back(deadline - now);
    kinds.push_back(what);
    now = std::max(now, deadline);
    return now;
  }
  bool NextInput(Input& input) override {
    if (inputs.empty()) return false;
    input = inputs.front();
    inputs.pop_front();
    return true;
  }
  platform::PointerPixel Pointer() override { return pointer; }
  bool HasDisplay() const override { return display; }
  void Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) override {
    ++shown;
    lastShown = screen;
    lastChanged = changed;
  }
  void SetPointerVisible(bool) override {}
  void PlayTone(int frequency, double seconds) override {
    toneFrequency = frequency;
    toneSeconds = seconds;
  }

  MachineTime now = 0;
  MachineTime inputArrives = 0;
  MachineTime goAwayAt = 0;
  MachineTime awayFor = 0;
  std::int32_t timeOfDay = 0;
  std::vector<MachineTime> waits;
  std::vector<platform::WaitFor> kinds;
  std::deque<Input> inputs;
  platform::PointerPixel pointer;
  bool display = true;
  int shown = 0;
  ScreenPixels lastShown{};
  std::vector<platform::Rect> lastChanged;
  int toneFrequency = 0;
  double toneSeconds = 0.0;
};

TEST(FrameGrid, DeadlinesFallOnTheGridAndALateGameStartsANewOne) {
  struct Step {
    MachineTime now, deadline;
  };
  // From an anchor at 1000: on time, a little late (the grid holds), two frames
  // late (it still holds), more than two late (a new grid from now).
  const std::vector<Step> steps = {
      {1000, 1000 + kTimePerFrame},
      {1000 + kTimePerFrame, 1000 + 2 * kTimePerFrame},
      {1000 + 2 * kTimePerFrame + 300, 1000 + 3 * kTimePerFrame},
      {1000 + 5 * kTimePerFrame, 1000 + 4 * kTimePerFrame},
      {1000 + 8 * kTimePerFrame, 1000 + 8 * kTimePerFrame},
      {1000 + 8 * kTimePerFrame, 1000 + 9 * kTimePerFrame},
  };
  platform::FrameGrid grid;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.now);
    EXPECT_EQ(grid.NextDeadline(s.now), s.deadline);
  }
  // After another wait the next frame is a whole frame away.
  grid.Restart(50'000);
  EXPECT_EQ(grid.NextDeadline(50'000), 50'000 + kTimePerFrame);
}

TEST(FrameGrid, AWaitThroughFramesStandsAtTheLastOfThemThatCameByItsEnd) {
  const MachineTime f = kTimePerFrame;
  struct Case {
    const char* name;
    MachineTime until;       // the frames may pass up to here
    MachineTime ended;       // the wait for them ended here
    MachineTime last, next;  // its last frame, and the deadline of the frame after it
  };
  // From an anchor at 1000, the next frame at 1000 + f.
  const std::vector<Case> cases = {
      {"four frames, slept through", 1000 + 4 * f + 500, 1000 + 4 * f + 40, 1000 + 4 * f,
       1000 + 5 * f},
      {"four frames, input at the second", 1000 + 4 * f, 1000 + 2 * f + 40, 1000 + 4 * f,
       1000 + 3 * f},
      {"four frames, input at the second, the wake most of a frame late", 1000 + 4 * f,
       1000 + 2 * f + 900, 1000 + 4 * f, 1000 + 3 * f},
      {"less than two frames: the next one only", 1000 + 2 * f - 1, 1000 + f + 40, 1000 + f,
       1000 + 2 * f},
      {"nothing before the next frame", 1000, 1000 + f, 1000 + f, 1000 + 2 * f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FrameGrid grid;
    grid.Restart(1000);
    EXPECT_EQ(grid.NextDeadline(1000), 1000 + f);
    EXPECT_EQ(grid.LastFrameBy(c.until), c.last);
    grid.EndedWithin(c.ended, c.last);
    EXPECT_EQ(grid.NextDeadline(c.ended + 10), c.next);
  }
}

TEST(StillFrames, AreThoseAfterTheWaitBeginsAndInputEndsThemWhereItsPassReadsIt) {
  const MachineTime f = kTimePerFrame;
  const MachineTime last = 100 * f;
  struct After {
    MachineTime at, frame;
  };
  for (const After& a : std::vector<After>{{last - 3 * f - 1, last - 3 * f},
                                           {last - 3 * f, last - 2 * f},
                                           {last - 3 * f + 1, last - 2 * f},
                                           {last - 1, last},
                                           {last, last},
                                           {last + f, last}}) {
    SCOPED_TRACE(a.at);
    EXPECT_EQ(platform::StillFrameAfter(last, a.at), a.frame);
  }
  struct Seen {
    const char* name;
    MachineTime began, seen, lateness, frame;
  };
  const std::vector<Seen> cases = {
      {"there when the wait began: its first frame", last - 5 * f + 40, last - 5 * f + 40, 40,
       last - 4 * f},
      {"came as late past a frame as its pass reads: that frame", last - 5 * f + 40,
       last - 3 * f + 80, 40, last - 3 * f},
      {"just after that: the next frame", last - 5 * f + 40, last - 3 * f + 81, 40, last - 2 * f},
      {"a clock never late, input on a frame: that frame", last - 5 * f, last - 3 * f, 0,
       last - 3 * f},
      {"a clock never late, just after: the next frame", last - 5 * f, last - 3 * f + 1, 0,
       last - 2 * f},
      {"after the last frame: the last frame", last - 5 * f, last + 7, 0, last},
  };
  for (const Seen& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::StillFrameOfInput(last, c.began, c.seen, c.lateness), c.frame);
  }
}

TEST(PressRule, PressesAreSeenOnceAndPressesWithinASpellNotAtAll) {
  struct Case {
    const char* name;
    std::vector<char> steps;  // P press, R release, S sample, B begin spell, E end spell
    std::vector<int> samples;
  };
  const std::vector<Case> cases = {
      {"held across samples", {'P', 'S', 'S', 'R', 'S'}, {1, 1, 0}},
      {"let go before the sample: seen once", {'P', 'R', 'S', 'S'}, {1, 0}},
      {"two quick clicks between samples: one", {'P', 'R', 'P', 'R', 'S', 'S'}, {1, 0}},
      {"pressed and let go within a spell", {'B', 'P', 'R', 'E', 'S'}, {0}},
      {"pressed within a spell, held past it", {'B', 'P', 'E', 'S', 'R', 'S'}, {1, 0}},
      {"pressed within, let go after it, before the sample", {'B', 'P', 'E', 'R', 'S'}, {1}},
      {"pressed before the spell", {'P', 'B', 'R', 'E', 'S'}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::PressRule rule;
    int spell = 0;
    std::vector<int> samples;
    for (const char step : c.steps) {
      if (step == 'P') rule.Press(platform::kLeftButton);
      if (step == 'R') rule.Release(platform::kLeftButton);
      if (step == 'S') samples.push_back(rule.Sample());
      if (step == 'B') spell = rule.BeginSpell();
      if (step == 'E') rule.EndSpell(spell);
    }
    EXPECT_EQ(samples, c.samples);
  }
}

TEST(PointerMapping, ThePixelGivesTheRegistersThatTheScreenLoopMapsBack) {
  struct Case {
    int x, y;
    std::int16_t cx, dx;
  };
  const std::vector<Case> cases = {
      {0, 0, 2, 1},        {-1, -1, 0, 0},    {319, 199, 640, 200},
      {159, 99, 320, 100}, {-5, 400, 0, 200}, {500, -3, 640, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    const platform::MouseReading r = platform::ReadingAt({c.x, c.y}, 3);
    EXPECT_EQ(r.cx, c.cx);
    EXPECT_EQ(r.dx, c.dx);
    EXPECT_EQ(r.buttons, 3);
  }
}

TEST(ScreenPresenter, ShowsOnlyAChangedScreenOrOneTheMachineLost) {
  TestMachine machine;
  platform::ScreenPresenter presenter;
  ScreenPixels screen{};
  presenter.Present(machine, screen);
  presenter.Present(machine, screen);
  EXPECT_EQ(machine.shown, 1);
  screen[12345] = 7;
  presenter.Present(machine, screen);
  presenter.Present(machine, screen);
  EXPECT_EQ(machine.shown, 2);
  presenter.ShowAgain();
  presenter.Present(machine, screen);
  EXPECT_EQ(machine.shown, 3);

  TestMachine headless;
  headless.display = false;
  platform::ScreenPresenter none;
  none.Present(headless, screen);
  EXPECT_EQ(headless.shown, 0);
}

// The game's own screen is compared again only after a drawing service wrote it, and
// shown only when that changed its bytes.
TEST(ScreenPresenter, ShowsTheGamesScreenOnlyAfterAWriteThatChangedIt) {
  TestMachine machine;
  platform::ScreenPresenter presenter;
  ClearScreen();
  presenter.PresentTheScreen(machine);
  presenter.PresentTheScreen(machine);
  EXPECT_EQ(machine.shown, 1);
  PlotPixel(10, 20, 7);
  presenter.PresentTheScreen(machine);
  EXPECT_EQ(machine.shown, 2);
  PlotPixel(10, 20, 7);  // written again, no pixel changed
  presenter.PresentTheScreen(machine);
  EXPECT_EQ(machine.shown, 2);
  FillBox(0, 0, 3, 3, 9);
  presenter.PresentTheScreen(machine);
  presenter.PresentTheScreen(machine);
  EXPECT_EQ(machine.shown, 3);
  presenter.ShowAgain();
  presenter.PresentTheScreen(machine);
  EXPECT_EQ(machine.shown, 4);
  ClearScreen();
}

// After writes whose rows are known only those rows are compared; writes of unknown
// rows, and a look by someone else in between, make the next look compare it all. At
// every step the machine is shown the game's whole screen and where it changed.
TEST(ScreenPresenter, ComparesTheRowsWrittenSinceItsLastLook) {
  auto poke = [](int x, int y, std::uint8_t colour) {
    TheScreen()[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
  };
  struct Step {
    const char* what;
    std::function<void()> write;
    bool otherLooks;  // another presenter looks at the screen after the write
    std::vector<platform::Rect> changed;
  };
  const std::vector<Step> steps = {
      {"a box", [] { FillBox(10, 5, 20, 8, 4); }, false, {{10, 5, 11, 4}}},
      {"a pixel", [] { PlotPixel(300, 190, 2); }, false, {{300, 190, 1, 1}}},
      {"a write of unknown rows beside a box",
       [&] {
         poke(100, 150, 9);
         CountScreenWrite();
         FillBox(0, 0, 1, 1, 3);
       },
       false,
       {{0, 0, 2, 2}, {100, 150, 1, 1}}},
      {"a write of named rows",
       [&] {
         poke(7, 60, 5);
         CountScreenWrite(60, 60);
       },
       false,
       {{7, 60, 1, 1}}},
      {"rows written before another's look",
       [&] {
         poke(50, 100, 6);
         CountScreenWrite(100, 100);
       },
       true,
       {}},
      {"a box after another's look",
       [] { FillBox(30, 40, 31, 40, 7); },
       false,
       {{30, 40, 2, 1}, {50, 100, 1, 1}}},
  };
  TestMachine machine;
  TestMachine other;
  platform::ScreenPresenter presenter;
  platform::ScreenPresenter otherPresenter;
  ClearScreen();
  presenter.PresentTheScreen(machine);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    if (step.otherLooks) {
      otherPresenter.PresentTheScreen(other);
      continue;
    }
    const int shownBefore = machine.shown;
    presenter.PresentTheScreen(machine);
    EXPECT_EQ(machine.shown, shownBefore + 1);
    EXPECT_EQ(machine.lastChanged, step.changed);
    EXPECT_TRUE(machine.lastShown == TheScreen());
  }
  ClearScreen();
}

TEST(PointerArrow, ScaledToTheScreensPixelsNearestNeighbour) {
  struct Case {
    double pixelWidth, pixelHeight;
    int largest;
    int width, height;
  };
  const std::vector<Case> cases = {
      {1.0, 1.0, 128, kArrowWidth, kArrowHeight},
      {3.0, 3.6, 128, 3 * kArrowWidth, 68},
      {0.4, 0.4, 128, 4, 8},
      {20.0, 20.0, 128, 128, 128},
      {0.01, 0.01, 128, 1, 1},
  };
  const auto colour = [](char code) {
    return code == 'B' ? 0xFF000000u : code == 'W' ? 0xFFFFFFFFu : 0u;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pixelWidth << " x " << c.pixelHeight);
    const ScaledArrow arrow = ScaleArrow(c.pixelWidth, c.pixelHeight, c.largest);
    ASSERT_EQ(arrow.width, c.width);
    ASSERT_EQ(arrow.height, c.height);
    ASSERT_EQ(arrow.pixels.size(), static_cast<std::size_t>(c.width) * c.height);
    // Each pixel shows the arrow's pixel under its centre.
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const int ax = std::min(kArrowWidth - 1, (2 * x + 1) * kArrowWidth / (2 * c.width));
        const int ay = std::min(kArrowHeight - 1, (2 * y + 1) * kArrowHeight / (2 * c.height));
        ASSERT_EQ(arrow.pixels[static_cast<std::size_t>(y) * c.width + x],
                  colour(ArrowPixel(ax, ay)))
            << x << "," << y;
      }
    }
  }
  // At one pixel a pixel: the arrow itself, its tip black at the top left.
  const ScaledArrow same = ScaleArrow(1.0, 1.0, 128);
  EXPECT_EQ(same.pixels[0], 0xFF000000u);
  EXPECT_EQ(same.pixels[1], 0u);
  EXPECT_EQ(same.pixels[2 * kArrowWidth + 1], 0xFFFFFFFFu);
}

TEST(ToneLength, TicksOfTheTimerInSeconds) {
  EXPECT_DOUBLE_EQ(platform::ToneSeconds(1), 1 / 18.2);
  EXPECT_DOUBLE_EQ(platform::ToneSeconds(91), 5.0);
  EXPECT_DOUBLE_EQ(platform::ToneSeconds(0), 0.0);
  EXPECT_DOUBLE_EQ(platform::ToneSeconds(-3), 0.0);
  EXPECT_DOUBLE_EQ(platform::ToneSeconds(10000), platform::kLongestToneSeconds);
}

TEST(SquareWave, HalfWavesOfTheFrequencyAtTheAmplitude) {
  // 1000 Hz at 8000 samples a second: four samples up, four down, 100 periods.
  const std::vector<std::int16_t> wave = platform::SquareWave(1000, 0.1, 8000, 5000.0);
  ASSERT_EQ(wave.size(), 800u);
  for (std::size_t i = 0; i < wave.size(); ++i) {
    EXPECT_EQ(wave[i], i % 8 < 4 ? 5000 : -5000) << i;
  }
  // A frequency that does not divide the rate: every sample is the wave's mean over
  // it, so none lies beyond the amplitude and the whole averages to about nothing.
  const std::vector<std::int16_t> odd = platform::SquareWave(3000, 0.5, 44100, 5000.0);
  ASSERT_EQ(odd.size(), 22050u);
  const double sum = std::accumulate(odd.begin(), odd.end(), 0.0);
  EXPECT_LT(std::fabs(sum / static_cast<double>(odd.size())), 5.0);
  for (const std::int16_t s : odd) EXPECT_LE(std::abs(s), 5000);
  EXPECT_TRUE(platform::SquareWave(0, 1.0, 8000, 5000.0).empty());
  EXPECT_TRUE(platform::SquareWave(440, 0.0, 8000, 5000.0).empty());
}

class MachineRulesTest : public ::testing::Test {
 protected:
  TestMachine machine;
  platform::MachineRules rules{machine};
  ScreenPixels screen{};
};

TEST_F(MachineRulesTest, FramesAfterAPauseOrAnIdleAreWholeFrames) {
  rules.WaitFrame(screen);
  rules.WaitFrame(screen);
  machine.inputArrives = 2 * kTimePerFrame + 50 * platform::kTimePerMillisecond;
  rules.IdleAfterEmptyPoll(screen);
  rules.WaitFrame(screen);
  rules.WaitForKeyOrTimeout(screen, 0.5);
  rules.WaitFrame(screen);
  const std::vector<MachineTime> waits = {
      kTimePerFrame, kTimePerFrame,      50 * platform::kTimePerMillisecond,
      kTimePerFrame, kTimePerSecond / 2, kTimePerFrame};
  EXPECT_EQ(machine.waits, waits);
  const std::vector<platform::WaitFor> kinds = {
      platform::WaitFor::kDeadline, platform::WaitFor::kDeadline, platform::WaitFor::kAnything,
      platform::WaitFor::kDeadline, platform::WaitFor::kKey,      platform::WaitFor::kDeadline};
  EXPECT_EQ(machine.kinds, kinds);
  EXPECT_EQ(machine.shown, 1);  // the screen never changed
}

TEST_F(MachineRulesTest, AnIdleFrameSleepsUntilInputAndGoesOnOnTheFrameGrid) {
  using platform::WaitFor;
  struct Case {
    const char* name;
    MachineTime inputArrives;  // from the start
    bool keyQueued;
    bool buttonDuringTheFrame;      // a press was collected by the idle frame's wait
    bool slept;                     // what the idle frame answers
    std::vector<MachineTime> ends;  // the time after each of: frame, idle frame, frame
    std::vector<WaitFor> kinds;
  };
  const MachineTime f = kTimePerFrame;
  const std::vector<WaitFor> sleep = {WaitFor::kDeadline, WaitFor::kDeadline, WaitFor::kNextInput,
                                      WaitFor::kDeadline, WaitFor::kDeadline};
  const std::vector<WaitFor> frames = {WaitFor::kDeadline, WaitFor::kDeadline, WaitFor::kDeadline};
  const std::vector<Case> cases = {
      {"input long after: on the grid after it",
       10 * f + 300,
       false,
       false,
       true,
       {f, 11 * f, 12 * f},
       sleep},
      {"input on a frame: that frame", 7 * f, false, false, true, {f, 7 * f, 8 * f}, sleep},
      {"input already there (the harness): frame by frame as before",
       0,
       false,
       false,
       false,
       {f, 2 * f, 3 * f},
       sleep},
      {"a key queued: no sleep", 10 * f, true, false, false, {f, 2 * f, 3 * f}, frames},
      // The sleep returns at once, at the end of the idle frame: the next pass reads it.
      {"a press during the idle frame: no sleep",
       10 * f,
       false,
       true,
       false,
       {f, 2 * f, 3 * f},
       sleep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine m;
    platform::MachineRules r{m};
    m.inputArrives = c.inputArrives;
    if (c.keyQueued) {
      m.inputs.push_back({Input::Kind::kKey, "a", 0});
      ASSERT_TRUE(r.KeyWaiting());
    }
    std::vector<MachineTime> ends;
    r.WaitFrame(screen);
    ends.push_back(m.now);
    if (c.buttonDuringTheFrame) m.inputs.push_back({Input::Kind::kButtonDown, {}, 1});
    EXPECT_EQ(r.WaitFrameThenInput(screen), c.slept);
    ends.push_back(m.now);
    r.WaitFrame(screen);
    ends.push_back(m.now);
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(m.kinds, c.kinds);
    if (c.buttonDuringTheFrame) {
      EXPECT_EQ(r.ReadMouse().buttons, platform::kLeftButton);
    }
  }
}

TEST(FrameGrid, CatchingUpKeepsTheGridAndAllowsForALateMachine) {
  const MachineTime f = kTimePerFrame;
  platform::FrameGrid grid;
  EXPECT_EQ(grid.NextDeadline(0), f);
  grid.Ended(f);  // on time
  // Woken between frames: the next frame; exactly on one: that one; before the frame
  // after the one waited for: that frame.
  EXPECT_EQ(grid.CatchUp(5 * f + 1), 6 * f);
  EXPECT_EQ(grid.CatchUp(9 * f), 9 * f);
  EXPECT_EQ(grid.CatchUp(3 * f), 10 * f);
  EXPECT_EQ(grid.NextDeadline(10 * f), 11 * f);
  // A machine that ends its waits 40 units late reads a frame's input as late as that,
  // and wakes as late after it: a wake up to 80 units past a frame is that frame's.
  grid.Ended(11 * f + 40);
  EXPECT_EQ(grid.CatchUp(15 * f + 80), 15 * f);
  EXPECT_EQ(grid.CatchUp(16 * f + 81), 17 * f);
  // A wait asked for after its deadline says nothing of the machine's lateness.
  EXPECT_EQ(grid.NextDeadline(18 * f + 500), 18 * f);
  grid.Ended(18 * f + 500);
  EXPECT_EQ(grid.CatchUp(20 * f + 80), 20 * f);
}

TEST_F(MachineRulesTest, KeysComeInOrderAndAKeyEndsAPauseAtOnce) {
  machine.inputs.push_back({Input::Kind::kKey, "a", 0});
  machine.inputs.push_back({Input::Kind::kKey, "b", 0});
  rules.WaitForKeyOrTimeout(screen, 2.0);
  EXPECT_TRUE(machine.waits.empty());
  EXPECT_EQ(rules.TakeKey(), "a");
  EXPECT_EQ(rules.TakeKey(), "b");
  EXPECT_EQ(rules.TakeKey(), "");
}

TEST_F(MachineRulesTest, ReadingsFollowThePointerAndThePressRule) {
  machine.pointer = {79, 64};
  machine.inputs.push_back({Input::Kind::kButtonDown, {}, platform::kRightButton});
  machine.inputs.push_back({Input::Kind::kButtonUp, {}, platform::kRightButton});
  platform::MouseReading r = rules.ReadMouse();
  EXPECT_EQ(r.cx, 160);
  EXPECT_EQ(r.dx, 65);
  EXPECT_EQ(r.buttons, platform::kRightButton);
  r = rules.ReadMouse();
  EXPECT_EQ(r.buttons, 0);
}

TEST_F(MachineRulesTest, AReadingTellsTheReachOfTheLastLeftPress) {
  EXPECT_EQ(rules.ReadMouse().reach, 0) << "no press yet";
  // A finger's tap, let go before the reading: its reach comes with the press.
  machine.inputs.push_back({Input::Kind::kButtonDown, {}, platform::kLeftButton, 12});
  machine.inputs.push_back({Input::Kind::kButtonUp, {}, platform::kLeftButton});
  platform::MouseReading r = rules.ReadMouse();
  EXPECT_EQ(r.buttons, platform::kLeftButton);
  EXPECT_EQ(r.reach, 12);
  // The right button's press leaves it; the mouse's next left press takes it away.
  machine.inputs.push_back({Input::Kind::kButtonDown, {}, platform::kRightButton, 30});
  EXPECT_EQ(rules.ReadMouse().reach, 12);
  machine.inputs.push_back({Input::Kind::kButtonDown, {}, platform::kLeftButton});
  r = rules.ReadMouse();
  EXPECT_EQ(r.buttons, platform::kLeftButton | platform::kRightButton);
  EXPECT_EQ(r.reach, 0);
}

TEST_F(MachineRulesTest, ALostPictureIsShownAgainAndClosingEndsTheProgram) {
  rules.WaitFrame(screen);
  machine.inputs.push_back({Input::Kind::kShowAgain, {}, 0});
  EXPECT_EQ(rules.TakeKey(), "");
  rules.WaitFrame(screen);
  EXPECT_EQ(machine.shown, 2);
  machine.inputs.push_back({Input::Kind::kClose, {}, 0});
  EXPECT_THROW(rules.TakeKey(), ProgramExit);
}

TEST(TimeAway, SpellsOutOfSightAreTakenOffBothClocks) {
  struct Step {
    char what;  // L leave, R return
    MachineTime now;
    std::int32_t timeOfDay;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    MachineTime monotonic;    // taken off the monotonic clock
    std::int32_t hundredths;  // taken off the time of day
  };
  const MachineTime s = kTimePerSecond;
  const std::vector<Case> cases = {
      {"one spell", {{'L', 10 * s, 1000}, {'R', 40 * s, 4000}}, 30 * s, 3000},
      {"two spells add up",
       {{'L', 0, 0}, {'R', s, 100}, {'L', 5 * s, 500}, {'R', 7 * s, 700}},
       3 * s,
       300},
      {"across midnight", {{'L', 0, 8639000}, {'R', 30 * s, 2000}}, 30 * s, 3000},
      {"leaving twice counts from the first",
       {{'L', 0, 0}, {'L', 9 * s, 900}, {'R', 10 * s, 1000}},
       10 * s,
       1000},
      {"back without leaving: nothing", {{'R', 5 * s, 500}}, 0, 0},
      {"still away: nothing yet", {{'L', 5 * s, 500}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TimeAway away;
    for (const Step& step : c.steps) {
      if (step.what == 'L') away.Leave(step.now, step.timeOfDay);
      if (step.what == 'R') away.Return(step.now, step.timeOfDay);
    }
    EXPECT_EQ(away.GameTime(100 * s), 100 * s - c.monotonic);
    EXPECT_EQ(away.MachineTimeOf(100 * s - c.monotonic), 100 * s);
    EXPECT_EQ(away.MachineTimeOf(platform::kNever), platform::kNever);
    EXPECT_EQ(away.GameTimeOfDay(5000),
              (5000 - c.hundredths + platform::kHundredthsPerDay) % platform::kHundredthsPerDay);
  }
}

TEST_F(MachineRulesTest, OutOfSightTheGameStandsStillAndGoesOnWhereItWas) {
  using platform::WaitFor;
  const MachineTime s = kTimePerSecond;
  // In a store day: frames, the clock read at each; the player goes away in the
  // third frame's wait, for 30 s, and the clock the game reads across midnight.
  machine.timeOfDay = 8639900;
  machine.goAwayAt = 2 * kTimePerFrame + 1;
  machine.awayFor = 30 * s;
  std::vector<std::int32_t> clocks;
  for (int frame = 0; frame < 4; ++frame) {
    rules.WaitFrame(screen);
    rules.ReadMouse();
    clocks.push_back(rules.TimeOfDayHundredths());
  }
  EXPECT_EQ(clocks, std::vector<std::int32_t>(4, 8639900));
  EXPECT_EQ(machine.kinds,
            (std::vector<WaitFor>{WaitFor::kDeadline, WaitFor::kDeadline, WaitFor::kDeadline,
                                  WaitFor::kNextInput, WaitFor::kDeadline}));
  // The frame after coming back is the grid's next one, 30 s later on the machine.
  EXPECT_EQ(machine.now, 30 * s + 4 * kTimePerFrame);

  // A 2 s pause with the player away for 10 s after 1 s of it: 2 s of the pause's
  // own, 12 s on the machine.
  TestMachine m;
  platform::MachineRules r{m};
  m.goAwayAt = s;
  m.awayFor = 10 * s;
  r.WaitForKeyOrTimeout(screen, 2.0);
  EXPECT_EQ(m.now, 12 * s);
  EXPECT_EQ(m.kinds, (std::vector<WaitFor>{WaitFor::kKey, WaitFor::kNextInput, WaitFor::kKey}));
}

TEST_F(MachineRulesTest, TheToneIsAskedForInSeconds) {
  rules.SoundTone(8000, 1);
  EXPECT_EQ(machine.toneFrequency, 8000);
  EXPECT_DOUBLE_EQ(machine.toneSeconds, 1 / 18.2);
}

}  // namespace
