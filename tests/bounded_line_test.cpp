#include "platform/bounded_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::kLongestLine;
using platform::LineRead;

struct BoundCase {
  const char* what;
  std::size_t length;  // bytes of the line before what ends it
  std::string after;   // its line end, or what comes instead; the input ends after it
  LineRead read;
  std::size_t kept;  // the length of the line read
};

// The bound counts the bytes before the line end: a line of kLongestLine bytes is
// whole with either line end, and cut short when the input ends there; one byte more
// is too long, whatever it is.
const std::vector<BoundCase> kBoundCases = {
    {"a byte short", kLongestLine - 1, "\n", LineRead::kLine, kLongestLine - 1},
    {"at the bound", kLongestLine, "\n", LineRead::kLine, kLongestLine},
    {"at the bound, a carriage return before the line end", kLongestLine, "\r\n", LineRead::kLine,
     kLongestLine + 1},
    {"at the bound, the input ending", kLongestLine, "", LineRead::kCut, kLongestLine},
    {"at the bound, the input ending after a carriage return", kLongestLine, "\r", LineRead::kCut,
     kLongestLine + 1},
    {"a byte past", kLongestLine + 1, "\n", LineRead::kTooLong, kLongestLine},
    {"at the bound, a carriage return and more", kLongestLine, "\rx\n", LineRead::kTooLong,
     kLongestLine},
    {"at the bound, then another byte", kLongestLine, "x", LineRead::kTooLong, kLongestLine},
    {"far past", 3 * kLongestLine, "\n", LineRead::kTooLong, kLongestLine},
};

TEST(BoundedLine, ALineOfTheBoundReadsAndAByteMoreIsTooLong) {
  for (const BoundCase& c : kBoundCases) {
    SCOPED_TRACE(c.what);
    const bool whole = c.read == LineRead::kLine;
    std::istringstream in(std::string(c.length, 'a') + c.after + (whole ? "next\n" : ""));
    std::string line;
    EXPECT_EQ(platform::ReadBoundedLine(in, line), c.read);
    EXPECT_EQ(line.size(), c.kept);
    if (whole) {
      // The reading goes on with the next line, which follows a whole one.
      EXPECT_EQ(platform::ReadBoundedLine(in, line), LineRead::kLine);
      EXPECT_EQ(line, "next");
    }
  }
}

TEST(BoundedLine, TellsTheEndOfTheInput) {
  std::istringstream in("one\ntwo");
  std::string line;
  EXPECT_EQ(platform::ReadBoundedLine(in, line), LineRead::kLine);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(platform::ReadBoundedLine(in, line), LineRead::kCut);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(platform::ReadBoundedLine(in, line), LineRead::kEnd);
  EXPECT_EQ(line, "");
}

}  // namespace
