#pragma once

#include <string_view>

// Text value: the number that a typed entry, a hotspot label or a recipe code
// holds. Leading blanks, tabs and line feeds are skipped; then an optional sign,
// digits with an optional decimal point and an optional exponent ("E" or "D", in
// either case, with an optional sign and digits) are read, stopping at the first
// character that cannot continue the number: "12abc" is 12, "1E+" is 1, ".5" is
// 0.5. "&H" or "&h" introduces hexadecimal digits and "&O" or "&o" octal ones.
// A text that holds no number, the empty one included, is 0. The result is the
// double nearest to the number written; one too large for a double comes back as
// an infinity for the caller to refuse.
double TextValue(std::string_view text);
