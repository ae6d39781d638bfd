// Plays every recording of tests/recordings (games played in the window, on the page
// and on Windows, kept as *.rec) on the replay harness to its end. Each must end as it
// was recorded, `end: exit`, with the game in the recorded final state: the playback
// compares it field by field, and so does this test, from the state the harness
// shows after the game's end. docs/recordings.md says how a recording is added.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/playback_run.h"
#include "harness/state_difference.h"
#include "recording/recording_format.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Recordings() {
  std::vector<fs::path> all;
  for (const auto& entry : fs::directory_iterator(BURGERSTAND_RECORDINGS)) {
    if (entry.path().extension() == ".rec") all.push_back(entry.path());
  }
  std::sort(all.begin(), all.end());
  return all;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

class RecordingTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(RecordingTest, PlaysToItsRecordedEnd) {
  const fs::path path = GetParam();
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  recording::RecordingReader reader(file);
  const Status started = reader.Start();
  ASSERT_TRUE(started) << path << ": " << started.Why();

  std::istringstream showState("state -\n");
  std::ostringstream out, err;
  int status = 0;
  {
    const InDirectory assets(BURGERSTAND_ASSETS);
    status = RunPlayback(reader, path.filename().string(), &showState, out, err);
  }
  const std::vector<std::string> printed = Lines(out.str());
  ASSERT_EQ(printed.size(), 2u) << "the harness printed:\n" << out.str() << err.str();
  EXPECT_EQ(printed[1], "end: exit") << err.str();
  EXPECT_EQ(status, 0);

  // The recording holds the whole game: its final state and how it ended.
  const recording::Closing& closing = reader.Ending();
  ASSERT_TRUE(closing.state.has_value()) << path << " has no final state";
  ASSERT_TRUE(closing.end.has_value()) << path << " has no end line";
  EXPECT_FALSE(closing.end->error) << path << " ended with " << closing.end->message;
  const auto differs = FirstStateDifference(*closing.state, printed[0]);
  ASSERT_TRUE(differs) << differs.Why();
  EXPECT_FALSE(differs->has_value()) << "the played game ends with another " << **differs;
}

INSTANTIATE_TEST_SUITE_P(Games, RecordingTest, ::testing::ValuesIn(Recordings()), TestNameOfFile);

}  // namespace
