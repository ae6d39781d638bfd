#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

// Reading text files a line at a time with a bound on each line, so that a file with
// no line end (/dev/zero, a stream of one endless line) costs a megabyte and ends
// with an error instead of taking all memory or running for ever.

namespace platform {

// The longest line any of the game's text inputs may hold, before its line end ("\n",
// or "\r\n": the carriage return, which the readers take off, does not count).
constexpr std::size_t kLongestLine = std::size_t{1} << 20;

enum class LineRead {
  kLine,     // a whole line, its "\n" taken off (a "\r" before it stays)
  kEnd,      // the input ended before the line began
  kCut,      // the input ended inside the line: `line` holds what was there
  kTooLong,  // a byte came after kLongestLine bytes that is no line end; reading stopped there
  kFailed,   // the input could not be read (an I/O error): errno says why
};

// Reads the next line into `line`.
LineRead ReadBoundedLine(std::istream& in, std::string& line);

// At most a short excerpt of a line, quoted, for a message on a terminal: bytes that
// are not printable stand as '?', and a longer line ends "...".
std::string Excerpt(std::string_view line);

}  // namespace platform
