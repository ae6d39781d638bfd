#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "referee/scripted_machine.h"

// `player` with a bound: after `steps` lines the test fails and the script ends, so a
// game that never reaches what the player waits for fails instead of hanging.
DrivenScript::NextLines WithStepLimit(DrivenScript::NextLines player, int steps);

// The ink of `text` drawn with the game's font at (x, y) in `colour` (size 0 or 1)
// is on the screen, and no other pixel of its character cells has that colour.
::testing::AssertionResult TextOnScreen(const std::string& text, int x, int y, int colour,
                                        int size = 0);

// Loads the game's font from the assets folder.
void LoadGameFont();

// Makes `dir` the current directory for the object's lifetime: the game reads its
// files from the current directory.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir);
  ~InDirectory();
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// A fresh, empty temporary directory, removed with everything in it by the destructor.
class TempDirectory {
 public:
  explicit TempDirectory(const std::string& stem);
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A test's name made from a file's name: its stem, every character but a letter or a
// digit an underscore ("every-screen.rec" gives every_screen).
std::string TestNameOfFile(const ::testing::TestParamInfo<std::filesystem::path>& param);

// The pixel at (x, y) of the game's screen.
std::uint8_t ScreenPixel(int x, int y);

// A colour for every pixel, each differing from its neighbours' and none of them one
// of the first 16 colours the screens draw with, so a misplaced or missing pixel shows.
std::uint8_t PatternColour(int x, int y);
void FillScreenWithPattern();

// `call` stops the program with the game's stop message `message`.
void ExpectStop(const std::function<void()>& call, const std::string& message);
