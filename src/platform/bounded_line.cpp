#include "platform/bounded_line.h"

#include <cerrno>
#include <exception>
#include <ios>
#include <system_error>

namespace platform {

namespace {

constexpr std::size_t kExcerptLength = 60;

// Whether `ch`, read after `length` bytes of a line, begins its line end: the carriage
// return of a "\r\n" just past the longest line (or past it at the end of the input,
// where the line is cut short anyway).
bool EndsLine(std::streambuf& buffer, char ch, std::size_t length) {
  using Traits = std::streambuf::traits_type;
  if (ch != '\r' || length != kLongestLine) return false;
  const Traits::int_type next = buffer.sgetc();
  return Traits::eq_int_type(next, Traits::to_int_type('\n')) ||
         Traits::eq_int_type(next, Traits::eof());
}

}  // namespace

LineRead ReadBoundedLine(std::istream& in, std::string& line) {
  using Traits = std::streambuf::traits_type;
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr || !in.good()) return in.bad() ? LineRead::kFailed : LineRead::kEnd;
  try {
    for (;;) {
      const Traits::int_type c = buffer->sbumpc();
      if (Traits::eq_int_type(c, Traits::eof())) {
        in.setstate(std::ios::eofbit);
        return line.empty() ? LineRead::kEnd : LineRead::kCut;
      }
      const char ch = Traits::to_char_type(c);
      if (ch == '\n') return LineRead::kLine;
      // A line of kLongestLine bytes is whole; a byte more is only its line end.
      if (line.size() >= kLongestLine && !EndsLine(*buffer, ch, line.size())) {
        return LineRead::kTooLong;
      }
      line += ch;
    }
  } catch (const std::ios_base::failure& failure) {
    // A file buffer throws on a read error (EIO) rather than reporting end of file;
    // errno says why for the message.
    if (failure.code().category() == std::system_category()) errno = failure.code().value();
    in.setstate(std::ios::badbit);
    return LineRead::kFailed;
  } catch (const std::exception&) {
    in.setstate(std::ios::badbit);
    return LineRead::kFailed;
  }
}

std::string Excerpt(std::string_view line) {
  std::string quoted(1, '\'');
  for (const char ch : line.substr(0, kExcerptLength)) {
    const auto c = static_cast<unsigned char>(ch);
    // Works byte by byte, so a two-byte UTF-8 letter shows as two question marks.
    quoted += c < 0x20 || c >= 0x7F ? '?' : ch;
  }
  if (line.size() > kExcerptLength) quoted += "...";
  quoted += '\'';
  return quoted;
}

}  // namespace platform
