#include "toolkit/line_editor.h"

#include <string>

#include "platform/services.h"
#include "toolkit/font_text.h"
#include "toolkit/toolkit_run_state.h"

namespace {

constexpr std::size_t kStripBytes = 1001 * 2;
constexpr std::size_t kRightPartLimit = 50;
constexpr int kCell = 5;

std::int16_t Shift(std::int16_t v, int by) {
  return static_cast<std::int16_t>(v + by);
}

// The text from the caret on, at most 50 characters, without trailing blanks.
// quirk: Line editor's blanks and final clear
std::string RightPart(const std::string& text, std::size_t caret) {
  if (caret - 1 >= text.size()) return {};
  std::string right = text.substr(caret - 1, kRightPartLimit);
  right.erase(right.find_last_not_of(' ') + 1);
  return right;
}

bool IsExtended(const std::string& key) {
  return key.size() == 2 && key[0] == '\0';
}

// The pixels of the right part and the caret's cell, rows y + 1 to y + 7, moved one
// cell sideways. Glyphs keep their top row blank, so these rows hold all their ink.
void MoveStrip(std::int16_t pen, std::int16_t y, std::size_t n, int direction, BlockBuffer& strip) {
  const auto width = static_cast<std::int16_t>(kCell * static_cast<int>(n));
  const auto top = Shift(y, 1);
  const auto bottom = Shift(y, 7);
  strip.assign(kStripBytes, 0);
  if (direction < 0) {
    CopyBlock(pen, bottom, Shift(pen, width + 4), top, strip);
    FillBox(pen, bottom, Shift(pen, width + 5), top, 0);
    PutBlock(Shift(pen, -kCell), top, strip, PutMode::kReplace);
  } else {
    CopyBlock(pen, bottom, Shift(pen, width + 5), top, strip);
    FillBox(pen, bottom, Shift(pen, width + 5), top, 0);
    PutBlock(Shift(pen, kCell), top, strip, PutMode::kReplace);
  }
}

}  // namespace

BlockBuffer& Caret() {
  return ToolkitRun().caret;
}

void EditLine(std::string& text, std::int16_t& x, std::int16_t y, std::int16_t maxLength,
              Colour colour) {
  const MouseUnread unread;
  text.clear();
  std::string drawText = " ";
  std::size_t caret = 1;  // the character before which the caret stands, from 1
  std::string right;
  BlockBuffer strip;
  const auto caretRow = Shift(y, 1);
  auto toggleCaret = [&] { PutBlock(x, caretRow, Caret(), PutMode::kExclusiveOr); };

  bool redraw = true;
  for (;;) {
    if (redraw) {
      DrawText(drawText, x, y, colour, TextSize::kNormal);
      toggleCaret();
      redraw = false;
    }
    const std::string key = PollKeyIdle();
    if (key.empty()) continue;
    if (key[0] == kKeyEsc) {
      text.clear();
      break;
    }
    if (key == ExtendedKey(kScanLeft)) {
      if (caret > 1) {
        --caret;
        toggleCaret();
        x = Shift(x, -kCell);
        right = RightPart(text, caret);
        toggleCaret();
      }
      continue;
    }
    if (key == ExtendedKey(kScanRight)) {
      if (!right.empty()) {
        ++caret;
        toggleCaret();
        x = Shift(x, kCell);
        right = RightPart(text, caret);
        toggleCaret();
      }
      continue;
    }
    // Other extended keys (Up, Home, Delete, function keys...) have no meaning here.
    if (IsExtended(key)) continue;
    if (key[0] == kKeyBackspace) {
      if (caret > 1) {
        --caret;
        text = text.substr(0, caret - 1) + right;
        toggleCaret();
        MoveStrip(x, y, right.size(), -1, strip);
        x = Shift(x, -kCell);
        toggleCaret();
      }
      continue;
    }
    if (key[0] == kKeyEnter || key[0] == kKeyTab) break;
    if (static_cast<int>(text.size()) < maxLength - 1) {
      right = RightPart(text, caret);
      text = text.substr(0, caret - 1) + key + right;
      ++caret;
      drawText = key;
      toggleCaret();
      MoveStrip(x, y, right.size(), +1, strip);
      redraw = true;
    }
  }
  // The caret's cell, whatever stands in it.
  // quirk: Line editor's blanks and final clear
  FillBox(Shift(x, -1), Shift(y, 7), Shift(x, 5), caretRow, 0);
}
