/*
 * Replays a list of keys on an empty line, keeping the text, the 1-based caret p and, in right,
 * the text from the caret on.
 */
#include "referee/entry_editor.h"

namespace referee {

namespace {

// The text from caret position p (1-based) on, without its trailing blanks.
std::string RightOf(const std::string& text, std::size_t p) {
  if (p > text.size()) return {};
  std::string right = text.substr(p - 1);
  while (!right.empty() && right.back() == ' ') right.pop_back();
  return right;
}

}  // namespace

std::string EditedText(const std::vector<std::string>& keys, std::size_t maxChars) {
  std::string text, right;
  std::size_t p = 1;
  for (const std::string& key : keys) {
    if (key == "esc") return {};
    if (key == "enter" || key == "tab") break;
    if (key == "left") {
      if (p > 1) right = RightOf(text, --p);
    } else if (key == "right") {
      if (!right.empty()) right = RightOf(text, ++p);
    } else if (key == "backspace") {
      if (p > 1) {
        --p;
        // Here right still holds what followed the caret before it moved back: "ab", Left,
        // Backspace joins "" and "b". Since RightOf drops trailing blanks, "a ", Left, x gives
        // "ax".
        text = text.substr(0, p - 1) + right;
      }
    } else if (key.size() == 1 || key == "space") {
      if (text.size() < maxChars) {
        right = RightOf(text, p);
        text = text.substr(0, p - 1) + (key == "space" ? " " : key) + right;
        ++p;
      }
    }
  }
  return text;
}

}  // namespace referee
