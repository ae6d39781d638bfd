#pragma once

#include <string>
#include <string_view>

// The referee's own reading of a number it typed or read off the screen, written from
// the game's rule and not from the game's reader: blanks, tabs and line feeds first;
// then "&H" (hexadecimal) or "&O" (octal) digits, or an optional sign, digits with an
// optional point and an optional exponent (E or D, either case, an optional sign and
// at least one digit). Reading stops at the first character that cannot go on; a
// text with no digit is 0. The result is the double nearest to what was written, an
// infinity when that is beyond double precision.
namespace referee {

double ReadTypedNumber(std::string_view text);

// The single-precision value stored for a typed price, or false when single
// precision cannot hold it (the item then keeps its old price).
bool TypedSingle(std::string_view text, float& out);

}  // namespace referee
