#include "toolkit/platform/recording_format.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using recording::Call;
using recording::ParseReadingLine;
using recording::ReadingLine;
using recording::ReadRecording;
using recording::Recording;

struct GoodLine {
  std::string text;
  std::string written;  // how the writer writes it back
};

// Every kind of line, at the ends of its ranges; the second column is the form the
// writer gives the same reading.
const std::vector<GoodLine> kGoodLines = {
    {"clock 00:00:00.00", "clock 00:00:00.00"},
    {"clock 23:59:59.99", "clock 23:59:59.99"},
    {"clock 12:00:03.45", "clock 12:00:03.45"},
    {"key -", "key -"},
    {"key 31", "key 31"},
    {"key 1b", "key 1b"},
    {"key 004B", "key 004b"},
    {"key ff", "key ff"},
    {"keytest yes", "keytest yes"},
    {"keytest no", "keytest no"},
    {"mouse 0 0 0", "mouse 0 0 0"},
    {"mouse 640 200 3", "mouse 640 200 3"},
    {"mouse\t322  101 1", "mouse 322 101 1"},
    {"frame", "frame"},
    {"frame\r", "frame"},
    {"idle", "idle"},
    {"pause key", "pause key"},
    {"pause time", "pause time"},
    {"closed frame", "closed frame"},
    {"closed keytest", "closed keytest"},
    {"closed pointer", "closed pointer"},
    {"closed tone", "closed tone"},
};

TEST(RecordingLine, ReadsEveryKindAndWritesItBack) {
  for (const GoodLine& c : kGoodLines) {
    SCOPED_TRACE(c.text);
    recording::Reading reading;
    std::string error;
    ASSERT_TRUE(ParseReadingLine(c.text, reading, error)) << error;
    EXPECT_EQ(ReadingLine(reading), c.written);
  }
}

TEST(RecordingLine, ReadsTheValues) {
  recording::Reading r;
  std::string error;
  ASSERT_TRUE(ParseReadingLine("clock 12:34:56.78", r, error));
  EXPECT_EQ(r.call, Call::kClock);
  EXPECT_EQ(r.hundredths, ((12 * 60 + 34) * 60 + 56) * 100 + 78);

  ASSERT_TRUE(ParseReadingLine("key 004b", r, error));
  EXPECT_EQ(r.call, Call::kKey);
  EXPECT_EQ(r.Key(), std::string({'\0', char{75}}));
  ASSERT_TRUE(ParseReadingLine("key -", r, error));
  EXPECT_EQ(r.Key(), "");

  ASSERT_TRUE(ParseReadingLine("mouse 322 101 2", r, error));
  EXPECT_EQ(r.call, Call::kMouse);
  EXPECT_EQ(r.cx, 322);
  EXPECT_EQ(r.dx, 101);
  EXPECT_EQ(r.buttons, 2);
  EXPECT_FALSE(r.closed);

  ASSERT_TRUE(ParseReadingLine("keytest yes", r, error));
  EXPECT_TRUE(r.flag);
  ASSERT_TRUE(ParseReadingLine("pause time", r, error));
  EXPECT_EQ(r.call, Call::kPause);
  EXPECT_FALSE(r.flag);

  ASSERT_TRUE(ParseReadingLine("closed mouse", r, error));
  EXPECT_EQ(r.call, Call::kMouse);
  EXPECT_TRUE(r.closed);
}

struct BadLine {
  std::string text;
  std::string reason;  // a part of the message
};

const std::vector<BadLine> kBadLines = {
    {"clock 24:00:00.00", "clock wants HH:MM:SS.CC"},
    {"clock 12:60:00.00", "clock wants HH:MM:SS.CC"},
    {"clock 12:00:00.0", "clock wants HH:MM:SS.CC"},
    {"clock 4320000", "clock wants HH:MM:SS.CC"},
    {"clock +2:00:00.00", "clock wants HH:MM:SS.CC"},
    {"clock", "'clock' wants 1 value, not 0"},
    {"key 3", "key wants - or one or two bytes in hex"},
    {"key 313233", "key wants - or one or two bytes in hex"},
    {"key zz", "key wants - or one or two bytes in hex"},
    {"key", "'key' wants 1 value, not 0"},
    {"keytest maybe", "keytest wants yes or no"},
    {"mouse 641 0 0", "CX must be a number 0..640"},
    {"mouse -1 0 0", "CX must be a number 0..640"},
    {"mouse +1 0 0", "CX must be a number 0..640"},
    {"mouse 99999999999 0 0", "CX must be a number 0..640"},
    {"mouse 0 201 0", "DX must be a number 0..200"},
    {"mouse 0 0 4", "buttons must be a number 0..3"},
    {"mouse 1 2", "'mouse' wants 3 values, not 2"},
    {"mouse 1 2 3 4", "'mouse' wants 3 values, not 4"},
    {"frame 3", "'frame' wants 0 values, not 1"},
    {"pause", "'pause' wants 1 value, not 0"},
    {"pause long", "pause wants key or time"},
    {"pointer", "only recorded as 'closed pointer'"},
    {"tone 8000 1", "only recorded as 'closed tone'"},
    {"closed", "closed wants the name of the call"},
    {"closed window", "closed wants the name of the call"},
    {"jump 1 2", "unknown line 'jump'"},
};

TEST(RecordingLine, RefusesBadLinesSayingWhy) {
  for (const BadLine& c : kBadLines) {
    SCOPED_TRACE(c.text);
    recording::Reading reading;
    std::string error;
    EXPECT_FALSE(ParseReadingLine(c.text, reading, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

bool Read(const std::string& text, Recording& recording, std::string& error) {
  std::istringstream in(text);
  return ReadRecording(in, recording, error);
}

TEST(RecordingFile, ReadsReadingsStateAndEnd) {
  const std::string text =
      "burgerstand-recording 1\n"
      "# recorded in the window\n"
      "\n"
      "clock 12:00:00.00\n"
      "key -\n"
      "mouse 10 20 1\r\n"
      "frame\n"
      "state {\"bankBalance\":5000}\n"
      "end exit\n";
  Recording r;
  std::string error;
  ASSERT_TRUE(Read(text, r, error)) << error;
  ASSERT_EQ(r.readings.size(), 4u);
  EXPECT_EQ(r.readings[0].call, Call::kClock);
  EXPECT_EQ(r.readings[0].line, 4);
  EXPECT_EQ(r.readings[2].call, Call::kMouse);
  EXPECT_EQ(r.readings[2].line, 6);
  EXPECT_EQ(r.readings[3].call, Call::kFrame);
  ASSERT_TRUE(r.state.has_value());
  EXPECT_EQ(*r.state, "{\"bankBalance\":5000}");
  EXPECT_EQ(r.stateLine, 8);
  ASSERT_TRUE(r.end.has_value());
  EXPECT_FALSE(r.end->error);
  EXPECT_EQ(r.endLine, 9);
  EXPECT_EQ(r.lineCount, 9);
}

TEST(RecordingFile, ReadsAStopAndACutRecording) {
  Recording r;
  std::string error;
  ASSERT_TRUE(
      Read("burgerstand-recording 1\nframe\nstate {}\nend error File not found\n", r, error))
      << error;
  ASSERT_TRUE(r.end.has_value());
  EXPECT_TRUE(r.end->error);
  EXPECT_EQ(r.end->message, "File not found");

  // A killed game leaves whole lines and no end: that is a recording too.
  ASSERT_TRUE(Read("burgerstand-recording 1\nclock 12:00:00.00\nframe\n", r, error)) << error;
  EXPECT_EQ(r.readings.size(), 2u);
  EXPECT_FALSE(r.state.has_value());
  EXPECT_FALSE(r.end.has_value());
}

TEST(RecordingFile, WhatTheWriterWritesReadsBack) {
  std::vector<recording::Reading> made(6);
  made[0].call = Call::kClock;
  made[0].hundredths = recording::kHundredthsPerDay - 1;
  made[1].call = Call::kKey;
  made[1].SetKey(std::string({'\0', char{77}}));
  made[2].call = Call::kMouse;
  made[2].cx = 640;
  made[2].dx = 7;
  made[2].buttons = 1;
  made[3].call = Call::kPause;
  made[3].flag = true;
  made[4].call = Call::kKeyTest;
  made[5].call = Call::kFrame;
  made[5].closed = true;
  std::string text = recording::HeaderLine() + "\n";
  for (const auto& r : made) text += ReadingLine(r) + "\n";
  text += recording::StateLine("{\"a\":\n1}") + "\n";
  text += recording::EndLine({true, "Illegal\nfunction call"}) + "\n";

  Recording back;
  std::string error;
  ASSERT_TRUE(Read(text, back, error)) << error << "\n" << text;
  ASSERT_EQ(back.readings.size(), made.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(ReadingLine(back.readings[i]), ReadingLine(made[i]));
  }
  EXPECT_EQ(*back.state, "{\"a\": 1}");
  EXPECT_EQ(back.end->message, "Illegal?function call");
}

struct BadFile {
  const char* what;
  std::string text;
  std::string message;  // a part of the message
};

const std::vector<BadFile> kBadFiles = {
    {"empty", "", "the file is empty"},
    {"a script", "click 10 10\n", "line 1: not a Burger Stand recording"},
    {"another version", "burgerstand-recording 2\nframe\n",
     "line 1: a recording of another version"},
    {"no version", "burgerstand-recording\n", "line 1: a recording of another version"},
    {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1: not a Burger Stand"},
    {"header cut", "burgerstand-recording 1", "line 1: cut short"},
    {"last line cut", "burgerstand-recording 1\nframe\nmouse 12", "line 3: cut short"},
    {"junk inside", std::string("burgerstand-recording 1\nframe\nfr\0me\n", 36),
     "line 3: not text"},
    {"junk in a comment", "burgerstand-recording 1\n# \x01\n", "line 2: not text"},
    {"out of range", "burgerstand-recording 1\nframe\nmouse 700 0 0\n", "line 3: mouse CX"},
    {"reading after the end", "burgerstand-recording 1\nstate {}\nend exit\nframe\n",
     "line 4: nothing may follow the end line"},
    {"reading after the state", "burgerstand-recording 1\nstate {}\nframe\nend exit\n",
     "line 3: only the end line may follow the state line"},
    {"two states", "burgerstand-recording 1\nstate {}\nstate {}\nend exit\n",
     "line 3: only the end line may follow the state line"},
    {"state without an end", "burgerstand-recording 1\nframe\nstate {}\n",
     "line 4: cut short after the state line"},
    {"empty state", "burgerstand-recording 1\nstate\nend exit\n", "line 2: state wants"},
    {"odd end", "burgerstand-recording 1\nend quit\n", "line 2: end wants 'exit' or 'error"},
    {"endless line", "burgerstand-recording 1\n" + std::string(3 << 20, 'x') + "\n",
     "line 2: too long"},
};

TEST(RecordingFile, RefusesWhatIsNotARecordingNamingTheLine) {
  for (const BadFile& c : kBadFiles) {
    SCOPED_TRACE(c.what);
    Recording r;
    std::string error;
    EXPECT_FALSE(Read(c.text, r, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
