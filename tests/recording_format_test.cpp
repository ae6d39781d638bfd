/*
 * Checks the text format of recorded machine readings at two levels. Single lines go through
 * ParseReadingLine into a Reading and back through ReadingLine; whole files go through the local
 * Read helper, which runs a RecordingReader over a string and gathers header, readings and closing
 * into one Recording, or hands back the reader's reason for refusing. Tables pair inputs with
 * expected outcomes, and the tests walk them under SCOPED_TRACE so that a failure names its row.
 * Messages are matched as fragments, so rewording one in the format code can break rows here.
 */
#include "recording/recording_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bounded_line.h"

namespace {

using recording::Call;
using InputKind = platform::Input::Kind;
using recording::Closing;
using recording::Next;
using recording::ParseReadingLine;
using recording::ReadingLine;
using recording::RecordingReader;

// The two strings differ where the writer normalises: hex digits come back in lower case, a tab or
// a run of blanks shrinks to one space, and a trailing carriage return is dropped. The leading
// zeros of a two-byte key stay: 004B is written 004b, not 4b.
struct GoodLine {
  std::string text;
  std::string written;  // how the writer writes it back
};

// Every kind of line, at the ends of its ranges; the second column is the form the
// writer gives the same reading.
const std::vector<GoodLine> kGoodLines = {
    {"now 0", "now 0"},
    {"now " + std::to_string(recording::kLongestTime - 1),
     "now " + std::to_string(recording::kLongestTime - 1)},
    {"wait 1000", "wait 1000"},
    {"clock 00:00:00.00", "clock 00:00:00.00"},
    {"clock 23:59:59.99", "clock 23:59:59.99"},
    {"clock 12:00:03.45", "clock 12:00:03.45"},
    {"input none", "input none"},
    {"input key 31", "input key 31"},
    {"input key 1b", "input key 1b"},
    {"input key 004B", "input key 004b"},
    {"input key ff", "input key ff"},
    {"input down 1", "input down 1"},
    {"input down 1 14", "input down 1 14"},
    {"input down 2  320", "input down 2 320"},
    {"input up 2", "input up 2"},
    {"input show", "input show"},
    {"input close", "input close"},
    {"input away", "input away"},
    {"input back", "input back"},
    {"pointer -1 -1", "pointer -1 -1"},
    {"pointer 319 199", "pointer 319 199"},
    {"pointer\t160  100", "pointer 160 100"},
    {"pointer 32767 0", "pointer 32767 0"},
    {"wait 5\r", "wait 5"},
};

TEST(RecordingLine, ReadsEveryKindAndWritesItBack) {
  for (const GoodLine& c : kGoodLines) {
    SCOPED_TRACE(c.text);
    const Result<recording::Reading> reading = ParseReadingLine(c.text);
    // ASSERT rather than EXPECT because the next line dereferences the result; a refused row
    // therefore ends the test and leaves the later rows unchecked.
    ASSERT_TRUE(reading) << reading.Why();
    // A parser and a writer that were wrong in the same way would still agree here, which is why
    // ReadsTheValues below looks at the fields themselves.
    EXPECT_EQ(ReadingLine(*reading), c.written);
  }
}

// The reading `line` holds; a failure, and no reading, when it is refused.
recording::Reading Parsed(std::string_view line) {
  // ASSERT_TRUE needs a function that returns void, so a refusal is reported with ADD_FAILURE and
  // the caller goes on with a default Reading.
  const Result<recording::Reading> read = ParseReadingLine(line);
  if (read) return *read;
  ADD_FAILURE() << line << ": " << read.Why();
  return {};
}

TEST(RecordingLine, ReadsTheValues) {
  recording::Reading r = Parsed("clock 12:34:56.78");
  EXPECT_EQ(r.call, Call::kClock);
  // 12:34:56.78 is 754 minutes, then 45296 seconds, then 4529678 hundredths since midnight.
  EXPECT_EQ(r.hundredths, ((12 * 60 + 34) * 60 + 56) * 100 + 78);

  r = Parsed("now 123456789012");
  EXPECT_EQ(r.call, Call::kNow);
  // Too large for 32 bits, so a narrower field or parse would show up here.
  EXPECT_EQ(r.time, 123456789012);
  r = Parsed("wait 7");
  EXPECT_EQ(r.call, Call::kWait);
  EXPECT_EQ(r.time, 7);

  r = Parsed("input key 004b");
  EXPECT_EQ(r.call, Call::kInput);
  // Stops the test before the lines below look through the optional, as dereferencing an empty one
  // is undefined.
  ASSERT_TRUE(r.input.has_value());
  EXPECT_EQ(r.input->kind, InputKind::kKey);
  // Four hex digits make two bytes, 00 and 4b, which is 75. The key is built from a list of chars
  // because a string made from a plain literal would end at the leading zero byte.
  EXPECT_EQ(r.input->key, std::string({'\0', char{75}}));
  r = Parsed("input up 2");
  ASSERT_TRUE(r.input.has_value());
  EXPECT_EQ(r.input->kind, InputKind::kButtonUp);
  EXPECT_EQ(r.input->button, 2);
  r = Parsed("input down 1");
  ASSERT_TRUE(r.input.has_value());
  // A press without a reach gives 0, a value no line can state since the range starts at 1, so 0
  // keeps the two forms of the line apart.
  EXPECT_EQ(r.input->reach, 0);
  r = Parsed("input down 1 14");
  ASSERT_TRUE(r.input.has_value());
  EXPECT_EQ(r.input->kind, InputKind::kButtonDown);
  EXPECT_EQ(r.input->button, 1);
  EXPECT_EQ(r.input->reach, 14);
  r = Parsed("input none");
  // The call is still kInput; the absence of an input is an empty optional, not an Input of some
  // special kind.
  EXPECT_FALSE(r.input.has_value());

  r = Parsed("pointer -1 101");
  EXPECT_EQ(r.call, Call::kPointer);
  EXPECT_EQ(r.x, -1);
  EXPECT_EQ(r.y, 101);
}

struct BadLine {
  std::string text;
  std::string reason;  // a part of the message
};

// Many rows sit just past a limit: hour 24, minute 60, reach 0 and 321, coordinates -2 and 32768.
// The limit on times is 1000 years of 366 days of 86400 s in units of 1/70000 s, which makes
// 2213568000000000; it is spelt out in a row here, so a change of kLongestTime needs that row
// changed too. `start` and `idlewait` are unknown to the line parser because they are no readings:
// RecordingReader deals with them, according to the file's version.
const std::vector<BadLine> kBadLines = {
    {"clock 24:00:00.00", "clock wants HH:MM:SS.CC"},
    {"clock 12:60:00.00", "clock wants HH:MM:SS.CC"},
    {"clock 12:00:00.0", "clock wants HH:MM:SS.CC"},
    {"clock 4320000", "clock wants HH:MM:SS.CC"},
    {"clock +2:00:00.00", "clock wants HH:MM:SS.CC"},
    {"clock", "'clock' wants 1 value, not 0"},
    {"now", "'now' wants 1 value, not 0"},
    {"now -5", "now wants a time"},
    {"now 1.5", "now wants a time"},
    {"wait 99999999999999999999", "wait wants a time"},
    // A thousand years exactly is no time below a thousand years.
    {"wait " + std::to_string(recording::kLongestTime), "wait wants a time"},
    {"now 2213568000000000", "below 2213568000000000 (a thousand years)"},
    {"idlewait 70", "unknown line 'idlewait'"},
    {"start 12:00:00.00", "unknown line 'start'"},
    {"input", "input wants none, key HEX"},
    {"input press", "input wants none, key HEX"},
    {"input key 3", "input key wants one or two bytes in hex"},
    {"input key 313233", "input key wants one or two bytes in hex"},
    {"input key zz", "input key wants one or two bytes in hex"},
    {"input key", "'input key' wants one value"},
    {"input down 3", "a button is 1 (left) or 2 (right)"},
    {"input up 0", "a button is 1 (left) or 2 (right)"},
    {"input down 1 0", "a finger's reach is 1..320 columns"},
    {"input down 1 321", "a finger's reach is 1..320 columns"},
    {"input down 1 -4", "a finger's reach is 1..320 columns"},
    {"input down 1 4 4", "'input down' wants one value"},
    {"input up 1 4", "'input up' wants one value"},
    {"input none 1", "'input none' wants none"},
    {"pointer 1", "'pointer' wants 2 values, not 1"},
    {"pointer -2 0", "pointer wants X Y, each -1..32767"},
    {"pointer 0 32768", "pointer wants X Y, each -1..32767"},
    {"pointer +1 0", "pointer wants X Y, each -1..32767"},
    {"jump 1 2", "unknown line 'jump'"},
};
TEST(RecordingLine, RefusesBadLinesSayingWhy) {
  for (const BadLine& c : kBadLines) {
    SCOPED_TRACE(c.text);
    const Result<recording::Reading> reading = ParseReadingLine(c.text);
    EXPECT_FALSE(reading);
    // The fragment may sit anywhere in the message, so the text around it can change without
    // touching the table.
    EXPECT_NE(reading.Why().find(c.reason), std::string::npos) << reading.Why();
  }
}

// A recording as the reader gives it, a line at a time.
struct Recording {
  int version = 0;
  // Empty for a version 1 file, which may hold no start line; a version 2 file must have one
  // before its first reading.
  std::optional<std::int32_t> startTimeOfDay;
  std::vector<recording::Reading> readings;
  // What came after the readings. Its state and its end are both empty when the file was cut
  // before them.
  Closing closing;
};

// Keeps the order of calls the reader is used in: Start first, the version and start time once it
// has succeeded, Read until kDone, and Ending last. A refusal at either stage returns just the
// reason, so readings gathered before a bad line are dropped.
Result<Recording> Read(const std::string& text) {
  std::istringstream in(text);
  RecordingReader reader(in);
  if (const Status started = reader.Start(); !started) return Failure{started.Why()};
  Recording recording;
  recording.version = reader.Version();
  recording.startTimeOfDay = reader.StartTimeOfDay();
  // One Reading is filled again on each turn; push_back keeps a copy before the next Read writes
  // over it.
  for (recording::Reading reading;;) {
    const Result<Next> next = reader.Read(reading);
    if (!next) return Failure{next.Why()};
    // kDone comes for a file with an end line and for one cut short alike; the closing tells them
    // apart by whether its end has a value.
    if (*next == Next::kDone) break;
    recording.readings.push_back(reading);
  }
  recording.closing = reader.Ending();
  return recording;
}

TEST(RecordingFile, ReadsReadingsStateAndEnd) {
  const std::string text =
      "burgerstand-recording 1\n"
      "# recorded in the window\n"
      "\n"
      "clock 12:00:00.00\n"
      "input none\n"
      "pointer 10 20\r\n"
      "wait 1000\n"
      "state {\"bankBalance\":5000}\n"
      "end exit\n";
  const Result<Recording> read = Read(text);
  ASSERT_TRUE(read) << read.Why();
  const Recording& r = *read;
  ASSERT_EQ(r.readings.size(), 4u);
  EXPECT_EQ(r.readings[0].call, Call::kClock);
  EXPECT_EQ(r.readings[0].line, 4);
  EXPECT_EQ(r.readings[2].call, Call::kPointer);
  EXPECT_EQ(r.readings[2].line, 6);
  EXPECT_EQ(r.readings[3].call, Call::kWait);
  ASSERT_TRUE(r.closing.state.has_value());
  EXPECT_EQ(*r.closing.state, "{\"bankBalance\":5000}");
  EXPECT_EQ(r.closing.stateLine, 8);
  ASSERT_TRUE(r.closing.end.has_value());
  EXPECT_FALSE(r.closing.end->error);
  EXPECT_EQ(r.closing.endLine, 9);
}

TEST(RecordingFile, ReadsAStop) {
  const Result<Recording> read =
      Read("burgerstand-recording 1\nnow 0\nstate {}\nend error File not found\n");
  ASSERT_TRUE(read) << read.Why();
  const Recording& r = *read;
  ASSERT_TRUE(r.closing.end.has_value());
  EXPECT_TRUE(r.closing.end->error);
  // The message is the rest of the line after `end error`, with its inner spaces kept.
  EXPECT_EQ(r.closing.end->message, "File not found");
}

struct CutFile {
  const char* what;
  std::string text;
  std::size_t readings;  // the whole ones before the cut
  bool state;            // whether the state line is whole
};

// A killed game or a full disk leaves whole lines, perhaps a part of one after them,
// and no end: the recording ends at its last whole line.
const std::vector<CutFile> kCutFiles = {
    {"after a line", "burgerstand-recording 1\nclock 12:00:00.00\nnow 5\n", 2, false},
    {"inside a reading", "burgerstand-recording 1\nnow 0\nnow 12", 1, false},
    {"inside a word", "burgerstand-recording 1\nnow 0\npoi", 1, false},
    {"inside the state", "burgerstand-recording 1\nnow 0\nstate {\"bankBal", 1, false},
    {"after the state", "burgerstand-recording 1\nnow 1\nstate {}\n", 1, true},
    {"inside the end", "burgerstand-recording 1\nnow 1\nstate {}\nend ex", 1, true},
};

// A last line without its line end is dropped even when it would parse: `now 12` at the very end
// gives no reading, since it may be the start of a longer number. A cut is a success with an empty
// end, not a failure. The header is the exception: kBadFiles has one without its line end refused.
TEST(RecordingFile, ACutRecordingEndsAtItsLastWholeLine) {
  for (const CutFile& c : kCutFiles) {
    SCOPED_TRACE(c.what);
    const Result<Recording> read = Read(c.text);
    ASSERT_TRUE(read) << read.Why();
    const Recording& r = *read;
    EXPECT_EQ(r.readings.size(), c.readings);
    EXPECT_EQ(r.closing.state.has_value(), c.state);
    EXPECT_FALSE(r.closing.end.has_value());
  }
}

struct FirstVersionFile {
  const char* what;
  std::string body;                   // after the version-1 header
  // Held as text, so the comparison goes through ReadingLine and a mismatch prints readable lines.
  std::vector<std::string> readings;  // as the game is given them
};

// Version 1 told the line editor's idle length beside a reading of the clock, before
// or after it: both lines are left out, whatever blank lines or comments stand
// between, and every other reading is given in its order.
const std::vector<FirstVersionFile> kFirstVersionFiles = {
    {"the clock, then the idle length", "now 5\nidlewait 70\nwait 6\n", {"wait 6"}},
    {"the idle length, then the clock", "idlewait 70\nnow 5\nwait 6\n", {"wait 6"}},
    {"a comment between", "now 5\n# the editor\n\nidlewait 70\nwait 6\n", {"wait 6"}},
    {"the clock readings around",
     "now 1\nnow 2\nidlewait 70\nnow 3\ninput none\n",
     {"now 1", "now 3", "input none"}},
    {"cut after the idle length",
     "clock 09:00:00.00\nnow 5\nidlewait 2207520000000000\n",
     {"clock 09:00:00.00"}},
    {"the clock before the state",
     "input none\nnow 5\nstate {}\nend exit\n",
     {"input none", "now 5"}},
};

// One idle length takes out one clock reading, and the one before it goes first: of now 1, now 2,
// idlewait 70, now 3, just now 2 is dropped. So the reader cannot give out a version 1 `now` until
// it knows what follows, and must still give it when that is the state line, as the last row
// checks.
TEST(RecordingFile, FirstVersionLeavesOutTheIdleLengthAndItsClockReading) {
  for (const FirstVersionFile& c : kFirstVersionFiles) {
    SCOPED_TRACE(c.what);
    const Result<Recording> read = Read("burgerstand-recording 1\n" + c.body);
    ASSERT_TRUE(read) << read.Why();
    const Recording& r = *read;
    EXPECT_EQ(r.version, 1);
    EXPECT_FALSE(r.startTimeOfDay.has_value());
    std::vector<std::string> given;
    for (const auto& reading : r.readings) given.push_back(ReadingLine(reading));
    EXPECT_EQ(given, c.readings);
  }
}

TEST(RecordingFile, WhatTheWriterWritesReadsBack) {
  std::vector<recording::Reading> made(6);
  made[0].call = Call::kClock;
  // The last hundredth of the day, 23:59:59.99, is the highest value a clock line can hold.
  made[0].hundredths = platform::kHundredthsPerDay - 1;
  made[1].call = Call::kInput;
  made[1].input = platform::Input{InputKind::kKey, std::string({'\0', char{77}}), 0};
  made[2].call = Call::kPointer;
  made[2].x = -1;
  made[2].y = 199;
  made[3].call = Call::kWait;
  // This is the one time in the list, so its size cannot make a later time go back and have the
  // file refused.
  made[3].time = recording::kLongestTime - 1;
  made[4].call = Call::kInput;
  made[4].input = platform::Input{InputKind::kButtonDown, "", 2};
  made[5].call = Call::kInput;
  made[5].input = platform::Input{InputKind::kClose, "", 0};
  std::string text = recording::HeaderLine() + "\n" + recording::StartLine(4567) + "\n";
  for (const auto& r : made) text += ReadingLine(r) + "\n";
  // State and message must each stay on one line, or the reader would take the remainder for a
  // further line. A line break in the state becomes a space, which JSON allows between tokens; in
  // the message below it becomes a question mark.
  text += recording::StateLine("{\"a\":\n1}") + "\n";
  text += recording::EndLine({true, "Illegal\nfunction call"}) + "\n";

  const Result<Recording> read = Read(text);
  ASSERT_TRUE(read) << read.Why() << "\n" << text;
  const Recording& back = *read;
  EXPECT_EQ(back.version, recording::kFormatVersion);
  // An empty optional is unequal to any number, so this also checks that the start line was found.
  EXPECT_EQ(back.startTimeOfDay, 4567);
  ASSERT_EQ(back.readings.size(), made.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    // Compared as text because a Reading also has fields that its call does not use and the line
    // does not carry.
    EXPECT_EQ(ReadingLine(back.readings[i]), ReadingLine(made[i]));
  }
  EXPECT_EQ(*back.closing.state, "{\"a\": 1}");
  EXPECT_EQ(back.closing.end->message, "Illegal?function call");
}

struct BadFile {
  const char* what;
  std::string text;
  std::string message;  // a part of the message
};

// Strings holding zero bytes are given their length, as a plain literal would end at the first
// one: 24 bytes of header, 6 of `now 0` and 6 of the broken line make 36. `2 << 20` and `3 << 20`
// bytes are 2 and 3 MiB, past the 1 MiB bound on a line. A clock reading beside an idle length is
// left out of what the game is given but still checked: after wait 70, now 69 is refused.
const std::vector<BadFile> kBadFiles = {
    {"empty", "", "the file is empty"},
    {"a script", "click 10 10\n", "line 1: not a Burger Stand recording"},
    {"another version", "burgerstand-recording 3\nnow 0\n",
     "line 1: a recording of another version"},
    {"no start line", "burgerstand-recording 2\nnow 0\n",
     "line 2: the start line must come before every reading"},
    {"a start line after a reading",
     "burgerstand-recording 2\nstart 12:00:00.00\nnow 0\nstart 12:00:00.00\n",
     "line 4: only one start line"},
    {"a start line in version 1", "burgerstand-recording 1\nstart 12:00:00.00\n",
     "line 2: unknown line 'start'"},
    {"an idle length in version 2", "burgerstand-recording 2\nstart 12:00:00.00\nidlewait 70\n",
     "line 3: unknown line 'idlewait'"},
    {"a finger's reach in version 1", "burgerstand-recording 1\nnow 0\ninput down 1 9\n",
     "line 3: a finger's reach came after version 1"},
    {"a start that is no time", "burgerstand-recording 2\nstart 12:00\n",
     "line 2: start wants HH:MM:SS.CC"},
    {"no version", "burgerstand-recording\n", "line 1: a recording of another version"},
    {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1: not a Burger Stand"},
    {"no line end", std::string(2 << 20, '\0'), "line 1: longer than 1048576 bytes"},
    {"header cut", "burgerstand-recording 1", "line 1: cut short"},
    {"junk inside", std::string("burgerstand-recording 1\nnow 0\nn\0w 1\n", 36),
     "line 3: not text"},
    {"junk in a comment", "burgerstand-recording 1\n# \x01\n", "line 2: not text"},
    {"out of range", "burgerstand-recording 1\nnow 0\npointer 0 40000\n", "line 3: pointer wants"},
    {"an idle length out of range",
     "burgerstand-recording 1\nidlewait " + std::to_string(recording::kLongestTime) + "\n",
     "line 2: idlewait wants a time"},
    {"reading after the end", "burgerstand-recording 1\nstate {}\nend exit\nnow 1\n",
     "line 4: nothing may follow the end line"},
    {"reading after the state", "burgerstand-recording 1\nstate {}\nnow 1\nend exit\n",
     "line 3: only the end line may follow the state line"},
    {"two states", "burgerstand-recording 1\nstate {}\nstate {}\nend exit\n",
     "line 3: only the end line may follow the state line"},
    {"empty state", "burgerstand-recording 1\nstate\nend exit\n", "line 2: state wants"},
    {"odd end", "burgerstand-recording 1\nend quit\n", "line 2: end wants 'exit' or 'error"},
    {"endless line", "burgerstand-recording 1\n" + std::string(3 << 20, 'x') + "\n",
     "line 2: longer than 1048576 bytes (1 MiB), the longest a recording line may be: 'xxx"},
    {"a wait before the clock it ends on", "burgerstand-recording 1\nnow 5\nwait 4\n",
     "line 3: the time goes back, from 5 to 4: a machine's clock never does"},
    {"a clock that goes back",
     "burgerstand-recording 2\nstart 12:00:00.00\nwait 7000\ninput none\nnow 6999\n",
     "line 5: the time goes back, from 7000 to 6999"},
    {"a clock that goes back beside an idle length",
     "burgerstand-recording 1\nwait 70\nidlewait 70\nnow 69\n",
     "line 4: the time goes back, from 70 to 69"},
    {"a long bad line, quoted short",
     "burgerstand-recording 1\nnow " + std::string(5000, '7') + "\n",
     "now wants a time: a whole number of 1/70000 s below 2213568000000000 (a thousand years): "
     "'now 7777"},
};

TEST(RecordingFile, RefusesWhatIsNotARecordingNamingTheLine) {
  for (const BadFile& c : kBadFiles) {
    SCOPED_TRACE(c.what);
    const Result<Recording> read = Read(c.text);
    EXPECT_FALSE(read);
    const std::string& error = read.Why();
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A message for a terminal: short, and printable whatever the file held.
    EXPECT_LT(error.size(), 200u);
    // A byte from 0x80 up fails whichever way char is signed: as a negative number it is below
    // 0x20, as a positive one it is not below 0x7F.
    EXPECT_TRUE(std::all_of(error.begin(), error.end(), [](char ch) {
      return ch >= 0x20 && ch < 0x7F;
    })) << error;
  }
}

// The times run 5, 5, 5, 6, 6, so equal neighbours pass, and `now` and `wait` share one order. The
// clock at 11:00 passes although the start was 12:00, because the time of day is not part of that
// check. Header and start line are no readings, which leaves 7 of the 9 lines.
TEST(RecordingFile, TimesMayStandStillButNeverGoBack) {
  const Result<Recording> read = Read(
      "burgerstand-recording 2\nstart 12:00:00.00\nnow 5\nwait 5\ninput none\n"
      "now 5\nwait 6\nclock 11:00:00.00\nnow 6\n");
  ASSERT_TRUE(read) << read.Why();
  EXPECT_EQ(read->readings.size(), 7u);
}

struct LongLine {
  const char* what;
  std::size_t length;   // of the comment line, before its line end
  const char* lineEnd;  // "\n" or "\r\n"
  bool reads;
};

// A line of exactly the bound reads, whichever line end it has; a byte more is refused.
const std::vector<LongLine> kLongLines = {
    {"a byte short of the bound", platform::kLongestLine - 1, "\n", true},
    {"at the bound", platform::kLongestLine, "\n", true},
    {"at the bound, with a carriage return", platform::kLongestLine, "\r\n", true},
    {"a byte past the bound", platform::kLongestLine + 1, "\n", false},
    {"a byte past the bound, with a carriage return", platform::kLongestLine + 1, "\r\n", false},
};

TEST(RecordingFile, ReadsALineOfTheLongestLengthAndNoLonger) {
  for (const LongLine& c : kLongLines) {
    SCOPED_TRACE(c.what);
    // The `#` is one byte of the length, hence length - 1 after it. Being a comment, the line has
    // no content to refuse, so its length alone decides.
    const std::string text = "burgerstand-recording 2\nstart 12:00:00.00\n" +
                             ("#" + std::string(c.length - 1, 'x')) + c.lineEnd + "now 5\n";
    const Result<Recording> read = Read(text);
    EXPECT_EQ(static_cast<bool>(read), c.reads) << read.Why();
    // The result is tested again because the check above does not stop the test, and the next line
    // needs a value to look into.
    if (c.reads && read) {
      // Finding `now 5` shows that reading goes on at the right place after the long line.
      EXPECT_EQ(read->readings.size(), 1u);
    } else if (!c.reads) {
      // The bound is written out as a number, so a change of kLongestLine needs this text and the
      // matching rows of kBadFiles changed with it.
      EXPECT_NE(read.Why().find("line 3: longer than 1048576 bytes (1 MiB)"), std::string::npos)
          << read.Why();
    }
  }
}

}  // namespace
