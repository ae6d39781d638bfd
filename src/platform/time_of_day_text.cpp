/*
 * Converts between hundredths since midnight and fixed-width text, one two-digit field at a time.
 */
#include "platform/time_of_day_text.h"

namespace platform {

namespace {

// Needs 0..99: 7 gives "07", but 100 would give a first character past '9'.
std::string TwoDigits(std::int32_t v) {
  return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

// Two digits at `at`, nothing else (no blanks, no signs), at most `largest`.
bool ReadTwoDigits(std::string_view text, std::size_t at, int largest, std::int32_t& out) {
  // The caller has already checked the length, so both characters exist.
  const char high = text[at], low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return false;
  out = (high - '0') * 10 + (low - '0');
  return out <= largest;
}

}  // namespace

std::string TimeOfDayText(std::int32_t hundredths) {
  // 4530912 splits into 12 hundredths, 9 seconds, 35 minutes and 12 hours: "12:35:09.12".
  const std::int32_t c = hundredths % 100;
  const std::int32_t s = hundredths / 100 % 60;
  const std::int32_t m = hundredths / 6000 % 60;
  const std::int32_t h = hundredths / 360000;
  return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s) + "." + TwoDigits(c);
}

bool ReadTimeOfDayText(std::string_view text, std::int32_t& hundredths) {
  // The length is tested first, which keeps the indexing after it in range.
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return false;
  std::int32_t h = 0, m = 0, s = 0, c = 0;
  if (!ReadTwoDigits(text, 0, 23, h) || !ReadTwoDigits(text, 3, 59, m) ||
      !ReadTwoDigits(text, 6, 59, s) || !ReadTwoDigits(text, 9, 99, c)) {
    return false;
  }
  // Written only once every part has passed, so a refused text leaves the caller's value alone.
  hundredths = ((h * 60 + m) * 60 + s) * 100 + c;
  return true;
}

}  // namespace platform
