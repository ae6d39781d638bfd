#pragma once

#include <string>
#include <vector>

// What the line editor holds after a player's keys, by the editor's rules: a
// printable key is inserted before the caret while the text is shorter than
// `maxChars`, the rest of the line following it; Left and Right move the caret
// (Right only onto a character that is not a trailing blank); Backspace removes the
// character before the caret; other extended keys do nothing; Enter or Tab ends the
// entry with the text, Esc with an empty one. A key is a script key name ("left",
// "backspace", "enter", ...) or one character.
namespace referee {

std::string EditedText(const std::vector<std::string>& keys, std::size_t maxChars = 5);

}  // namespace referee
