#pragma once

// How the game sees the mouse buttons, which it samples once a pass of the screen
// loop. A press is seen at the next sample even when it was let go before it (a tap
// on a touch screen or a quick click lasts less than a frame), and once only. A press
// and release that both fall within a spell in which the game does not read the
// mouse (a pause, the title card, the line editor) are not seen at all.
namespace platform {

class PressRule {
 public:
  void Press(int button);
  void Release(int button);
  // The button bits as the game reads them now: those held, and those pressed since
  // the last sample; the presses are forgotten.
  int Sample();

  // A spell in which the mouse is not read begins: pass the result to EndSpell.
  int BeginSpell() const { return pressed_; }
  // It ends: of the presses that came within it, only those still held count.
  void EndSpell(int pressedAtStart) { pressed_ = pressedAtStart | held_; }

 private:
  int held_ = 0;
  int pressed_ = 0;  // pressed since the last sample
};

}  // namespace platform
