/*
 * Drives the mouse gateway against a scripted machine and checks pointer visibility, position,
 * buttons and elapsed time. A script queues moves and button changes, the tests read through the
 * gateway or its shorthand calls, and WaitRetrace lets the script go on between readings. The hide
 * counter and button states live in one global mouse state, so the fixture resets it before each
 * test.
 */
#include "toolkit/mouse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/services.h"
#include "test_support.h"

namespace {

struct Reading {
  std::int16_t bx, cx, dx, left, right;
};

// One function 3 call through the gateway with fresh registers.
Reading Read() {
  // The 7s are values no reading should return, so a call that leaves either button output
  // untouched fails the tests that expect 0 or -1.
  std::int16_t function = kReadMouse, bx = 0, cx = 0, dx = 0, left = 7, right = 7;
  MouseCall(function, bx, cx, dx, left, right, 0);
  EXPECT_EQ(function, kReadMouse);
  return {bx, cx, dx, left, right};
}

// Drops the registers afterwards; callers judge the effect by the shared counter and the machine's
// pointer.
void Call(std::int16_t fn) {
  std::int16_t function = fn, bx = 0, cx = 0, dx = 0, left = 0, right = 0;
  MouseCall(function, bx, cx, dx, left, right, 0);
}

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The state outlives a test, so a counter left at -1 by one would shift the expected counts of
    // the next.
    TheMouseState() = MouseState{};
    ClearScreen();
  }
};

enum class Op { kShow, kHide };

struct VisibilityStep {
  Op op;
  int counter;
  bool visible;
};

TEST_F(MouseTest, ShowRaisesTheCounterToZeroAtMostAndHideLowersIt) {
  ScriptedMachine m("wait 100\n");
  std::int16_t function = kShowPointer, bx = 0, cx = 0, dx = 0, left = 0, right = 0;
  MouseCall(function, bx, cx, dx, left, right, 1);  // the first call builds the gateway
  // Shows enough to reach 0 from wherever the driver started.
  for (int i = 0; i < 5; ++i) Call(kShowPointer);
  ASSERT_EQ(TheMouseState().counter, 0);
  ASSERT_TRUE(m.machine().PointerVisible());
  // The pointer is visible only at 0: three hides in a row reach -3, and it takes three shows,
  // through -2 and -1, to bring it back.
  const std::vector<VisibilityStep> steps = {
      {Op::kShow, 0, true},   {Op::kShow, 0, true},   {Op::kHide, -1, false},
      {Op::kShow, 0, true},   {Op::kHide, -1, false}, {Op::kHide, -2, false},
      {Op::kHide, -3, false}, {Op::kShow, -2, false}, {Op::kShow, -1, false},
      {Op::kShow, 0, true},   {Op::kShow, 0, true},   {Op::kHide, -1, false},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i + 1);
    Call(steps[i].op == Op::kShow ? kShowPointer : kHidePointer);
    EXPECT_EQ(TheMouseState().counter, steps[i].counter);
    EXPECT_EQ(m.machine().PointerVisible(), steps[i].visible);
  }
}

TEST_F(MouseTest, ShorthandsDriveTheSameCounter) {
  ScriptedMachine m("wait 100\n");
  for (int i = 0; i < 5; ++i) ShowMousePointer();
  EXPECT_EQ(TheMouseState().counter, 0);
  EXPECT_TRUE(m.machine().PointerVisible());
  HideMousePointer();
  EXPECT_EQ(TheMouseState().counter, -1);
  EXPECT_FALSE(m.machine().PointerVisible());
  // The shorthands go through the shared registers, which still hold the last function asked for.
  EXPECT_EQ(TheMouse().function, kHidePointer);
  ShowMousePointer();
  EXPECT_TRUE(m.machine().PointerVisible());
}

TEST_F(MouseTest, PointerDoesNotAlterTheScreen) {
  ScriptedMachine m("move 10 10\nwait 100\n");
  TheScreen().fill(6);
  // A copy taken before the pointer appears, so any pixel drawn into the game's screen by showing,
  // reading or waiting makes the comparison fail.
  const ScreenPixels before = TheScreen();
  for (int i = 0; i < 3; ++i) ShowMousePointer();
  ReadMousePosition();
  WaitRetrace();
  HideMousePointer();
  EXPECT_TRUE(TheScreen() == before);
}

struct MoveCase {
  int x, y;
  int cx, dx;
};

TEST_F(MouseTest, ReadGivesThePositionOnTheSixHundredFortyGrid) {
  // move X Y reports CX = 2 (X + 1) and DX = Y + 1; the screen loop maps them back.
  const std::vector<MoveCase> moves = {
      {0, 0, 2, 1},         {10, 20, 22, 21},    {-1, -1, 0, 0},
      {319, 199, 640, 200}, {159, 99, 320, 100}, {0, 199, 2, 200},
  };
  std::string script;
  for (const MoveCase& mv : moves) {
    // Each move is followed by one frame, matching the single WaitRetrace after each reading in
    // the loop below.
    script += "move " + std::to_string(mv.x) + " " + std::to_string(mv.y) + "\nframes 1\n";
  }
  script += "wait 100\n";
  ScriptedMachine m(script);
  for (const MoveCase& mv : moves) {
    SCOPED_TRACE(::testing::Message() << "move " << mv.x << " " << mv.y);
    const Reading r = Read();
    EXPECT_EQ(r.cx, mv.cx);
    EXPECT_EQ(r.dx, mv.dx);
    EXPECT_EQ(r.bx, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 0);
    // Integer halving undoes the doubling: for x = 319, CX is 640 and 640 / 2 - 1 gives 319.
    EXPECT_EQ(r.cx / 2 - 1, mv.x);
    EXPECT_EQ(r.dx - 1, mv.y);
    WaitRetrace();
  }
}

// The expected reading after a command: bit 0 of bx is the left button and bit 1 the right, while
// left and right hold -1 when down and 0 when up. Both down gives 3, -1, -1.
struct ButtonStep {
  const char* command;
  std::int16_t bx, left, right;
};

TEST_F(MouseTest, ButtonStatesFollowBitsZeroAndOne) {
  const std::vector<ButtonStep> steps = {
      {"press", 1, -1, 0},   {"rpress", 3, -1, -1}, {"release", 2, 0, -1},
      {"rrelease", 0, 0, 0}, {"rpress", 2, 0, -1},  {"rrelease", 0, 0, 0},
  };
  std::string script;
  for (const ButtonStep& s : steps) script += std::string(s.command) + "\nframes 1\n";
  script += "wait 100\n";
  ScriptedMachine m(script);
  for (const ButtonStep& s : steps) {
    SCOPED_TRACE(s.command);
    const Reading r = Read();
    EXPECT_EQ(r.bx, s.bx);
    EXPECT_EQ(r.left, s.left);
    EXPECT_EQ(r.right, s.right);
    WaitRetrace();
  }
}

// Reading must not use up a press that is still held, so all ten passes agree. The position
// follows the same grid: 2 * (50 + 1) = 102 and 60 + 1 = 61.
TEST_F(MouseTest, HeldButtonStaysDownOnEveryRead) {
  ScriptedMachine m("move 50 60\npress\nwait 100\n");
  for (int pass = 0; pass < 10; ++pass) {
    SCOPED_TRACE(pass);
    const Reading r = Read();
    EXPECT_EQ(r.left, -1);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.cx, 102);
    EXPECT_EQ(r.dx, 61);
    WaitRetrace();
  }
}

// The shorthand returns its results in two places: position and button bits in the shared
// registers, the separate button flags in the mouse state.
TEST_F(MouseTest, ReadThroughTheSharedRegisters) {
  ScriptedMachine m("move 30 40\nrpress\nwait 100\n");
  ReadMousePosition();
  EXPECT_EQ(TheMouse().function, kReadMouse);
  EXPECT_EQ(TheMouse().cx, 62);
  EXPECT_EQ(TheMouse().dx, 41);
  EXPECT_EQ(TheMouse().bx, 2);
  EXPECT_EQ(TheMouseState().left, 0);
  EXPECT_EQ(TheMouseState().right, -1);
}

TEST_F(MouseTest, ReadingTakesNoTime) {
  ScriptedMachine m("wait 100\n");
  // No WaitRetrace here, so any time that passes would come from the readings themselves.
  for (int i = 0; i < 20; ++i) Read();
  EXPECT_EQ(m.machine().Elapsed(), 0);
}

}  // namespace
