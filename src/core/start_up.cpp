#include <string>

#include "core/game_state.h"
#include "core/program.h"
#include "core/run.h"
#include "core/screen_loop.h"
#include "core/screen_table.h"
#include "platform/services.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/image_file.h"
#include "toolkit/line_editor.h"
#include "toolkit/mouse.h"

namespace {

constexpr const char* kCreditLine = "Burger Stand  (c) 2026 tovani inc.";
constexpr std::int32_t kTitleSeconds = 2;

void ShowTitleCard() {
  DrawImage("kelologo.img", 70, 40, 28000, 0);
  DrawButton(75, 130, 30, 8, kCreditLine, kLabelOnly, kWhite, Register::kNo);
}

}  // namespace

void RunGame() {
  // Every run starts from the same state, also when one process plays several.
  StartNewRun();
  EnterGraphicsMode();
  LoadFont();
  {
    MouseRegisters& m = TheMouse();
    m.function = kShowPointer;
    MouseCall(m.function, m.bx, m.cx, m.dx, TheMouseState().left, TheMouseState().right, 1);
  }
  DrawImage("window3.img", 0, 0, 2600, 0);
  ClearScreen();
  DrawImage("CURSOR.img", 0, 0, 100, 0);
  CopyBlock(0, 0, 5, 7, Caret());
  HideMousePointer();
  ClearScreen();
  game = GameState{};
  ClearScreen();
  ShowTitleCard();
  Pause(kTitleSeconds);
  ClearScreen();
  InitGameState();
  TheScreenTable().showFirstScreen();
  ScreenLoop();
}

void ShowStopMessage(const std::string& message) {
  // Without a whole font file the message would be drawn in blanks: the program's
  // own copy of the font is used instead.
  if (!FontLoaded()) TheFont() = BuiltInFont();
  ClearScreen();
  DrawTextAt(message, 0, 0, kWhite, TextSize::kNormal);
  DrawTextAt("Hit any key to return to system", 0, 16, kWhite, TextSize::kNormal);
  while (PendingKey().empty()) WaitRetrace();
}
