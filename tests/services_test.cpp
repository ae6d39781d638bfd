/*
 * Tests key polling, pauses, the clock, tones and the graphics mode. Most tests first build a
 * ScriptedMachine, whose script queues keys, sets the clock and spaces events out in virtual time.
 * That time advances only when the tested code waits, so elapsed times can be compared exactly.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "test_support.h"

namespace {

// Virtual time: 70000 units per second, 1000 per display frame.
constexpr std::int64_t kSecond = 70000;
constexpr std::int64_t kFrame = 1000;

// The name is the word the script uses, the text what PendingKey returns. The text is a
// std::string because arrow keys begin with a zero byte, which would end a C string.
struct KeyCase {
  const char* name;
  std::string text;
};

const std::vector<KeyCase> kKeys = {
    {"left", std::string{'\0', char{75}}},
    {"right", std::string{'\0', char{77}}},
    {"esc", std::string{char{27}}},
    {"enter", std::string{char{13}}},
    {"tab", std::string{char{9}}},
    {"backspace", std::string{char{8}}},
    {"7", "7"},
    {".", "."},
};

TEST(PendingKey, ReturnsTheKeyTextAndRemovesIt) {
  for (const KeyCase& k : kKeys) {
    SCOPED_TRACE(k.name);
    ScriptedMachine m(std::string("key ") + k.name + "\nwait 10\n");
    const std::string key = PendingKey();
    EXPECT_EQ(key, k.text);
    EXPECT_EQ(PendingKey(), "");
  }
}

TEST(PendingKey, LeftArrowIsCodeZeroThenSeventyFive) {
  ScriptedMachine m("key left\nwait 1\n");
  const std::string key = PendingKey();
  // The size must be right before the two bytes are indexed, so a failure here ends the test.
  ASSERT_EQ(key.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(key[0]), 0);
  EXPECT_EQ(static_cast<unsigned char>(key[1]), 75);
}

TEST(PendingKey, KeysComeOutInTheOrderTheyWereQueued) {
  // The script's type command queues one key for each character, so 12 takes two polls.
  ScriptedMachine m("type 12\nkey left\nkey enter\nwait 1\n");
  EXPECT_EQ(PendingKey(), "1");
  EXPECT_EQ(PendingKey(), "2");
  EXPECT_EQ(PendingKey(), ExtendedKey(kScanLeft));
  EXPECT_EQ(PendingKey(), "\r");
  EXPECT_EQ(PendingKey(), "");
}

TEST(PendingKey, DoesNotWait) {
  // The key is due after one second. A poll that waited would return x and move the clock.
  ScriptedMachine m("wait 1\nkey x\nwait 10\n");
  EXPECT_EQ(PendingKey(), "");
  EXPECT_EQ(m.machine().Elapsed(), 0);
}

TEST(Pause, WithoutAKeyLastsItsLength) {
  for (const int seconds : {1, 2, 3, 4}) {
    SCOPED_TRACE(seconds);
    ScriptedMachine m("wait 100\n");
    Pause(seconds);
    EXPECT_EQ(m.machine().Elapsed(), seconds * kSecond);
    EXPECT_EQ(PendingKey(), "");
  }
}

TEST(Pause, KeyEndsItEarlyAndStaysQueued) {
  ScriptedMachine m("wait 0.5\nkey x\nwait 100\n");
  // The key arrives after 35000 units and ends the pause without being taken, so the next poll
  // still finds it.
  Pause(2);
  EXPECT_EQ(m.machine().Elapsed(), kSecond / 2);
  EXPECT_EQ(PendingKey(), "x");
  EXPECT_EQ(PendingKey(), "");
}

TEST(Pause, EscDuringAPauseReachesTheNextPoll) {
  ScriptedMachine m("wait 1.25\nkey esc\nwait 100\n");
  Pause(4);
  EXPECT_EQ(m.machine().Elapsed(), kSecond * 5 / 4);
  EXPECT_EQ(PendingKey(), "\x1b");
}

TEST(Pause, KeyAlreadyWaitingEndsItAtOnce) {
  ScriptedMachine m("key left\nwait 100\n");
  Pause(3);
  EXPECT_EQ(m.machine().Elapsed(), 0);
  EXPECT_EQ(PendingKey(), ExtendedKey(kScanLeft));
}

TEST(Pause, KeyAfterThePauseDoesNotShortenIt) {
  ScriptedMachine m("wait 2.5\nkey x\nwait 100\n");
  Pause(2);
  EXPECT_EQ(m.machine().Elapsed(), 2 * kSecond);
  // Time stands at 2 s and the key is due at 2.5 s.
  EXPECT_EQ(PendingKey(), "");
}

TEST(WaitRetrace, AdvancesOneSeventiethOfASecond) {
  ScriptedMachine m("wait 100\n");
  WaitRetrace();
  EXPECT_EQ(m.machine().Elapsed(), kFrame);
  // Together with the call above this makes 70 frames of 1000 units.
  for (int i = 0; i < 69; ++i) WaitRetrace();
  EXPECT_EQ(m.machine().Elapsed(), kSecond);
}

TEST(ClockSeconds, DefaultStartIsNoon) {
  ScriptedMachine m("wait 100\n");
  EXPECT_EQ(ClockSeconds(), 43200.0f);
}

struct ClockCase {
  const char* clock;
  float seconds;
};

TEST(ClockSeconds, SecondsSinceMidnightToTheHundredth) {
  const std::vector<ClockCase> cases = {
      {"00:00:00.00", 0.0f},      {"00:00:00.01", 0.01f},    {"12:34:56.78", 45296.78f},
      {"23:59:59.99", 86399.99f}, {"01:02:03.04", 3723.04f}, {"09:00:00.50", 32400.5f},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.clock);
    ScriptedMachine m(std::string("clock ") + c.clock + "\nwait 100\n");
    // For 12:34:56.78 the sum is 43200 + 2040 + 56.78 = 45296.78. The comparison has no tolerance,
    // so the result must be the very float the literal gives.
    EXPECT_EQ(ClockSeconds(), c.seconds);
  }
}

TEST(ClockSeconds, FollowsTheWaitsAndRestartsAtMidnight) {
  ScriptedMachine m("clock 23:59:59.50\nwait 100\n");
  EXPECT_EQ(ClockSeconds(), 86399.5f);
  for (int i = 0; i < 14; ++i) WaitRetrace();  // 0.2 s
  EXPECT_EQ(ClockSeconds(), 86399.7f);
  for (int i = 0; i < 21; ++i) WaitRetrace();  // 0.5 s in all: midnight
  EXPECT_EQ(ClockSeconds(), 0.0f);
  WaitRetrace();  // 1/70 s more: one hundredth has begun
  EXPECT_EQ(ClockSeconds(), 0.01f);
  // The 1000 units already past midnight count too: 141000 / 70000 is about 2.014 s, cut to 2.01.
  Pause(2);
  EXPECT_EQ(ClockSeconds(), 2.01f);
}

TEST(ClockSeconds, HoldsBetweenWaits) {
  ScriptedMachine m("clock 08:00:00.00\nwait 100\n");
  const float first = ClockSeconds();
  EXPECT_EQ(ClockSeconds(), first);
  Pause(1);
  EXPECT_EQ(ClockSeconds(), first + 1.0f);
}

TEST(EnterGraphicsMode, ClearsTheScreen) {
  // A nonzero fill makes a mode change that leaves old pixels behind fail.
  TheScreen().fill(33);
  EnterGraphicsMode();
  for (const std::uint8_t p : TheScreen()) ASSERT_EQ(p, 0);
}

TEST(Tone, IsSoundedAndReturnsAtOnce) {
  ScriptedMachine m("wait 100\n");
  Tone(8000, 1);
  Tone(8000, 1);
  EXPECT_EQ(m.machine().TonesSounded(), 2);
  EXPECT_EQ(m.machine().Elapsed(), 0);
}

}  // namespace
