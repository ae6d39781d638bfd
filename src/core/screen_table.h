#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the core's screen loop and start-up do on the game's behalf without knowing a
// screen or the store: the game's top level (game/game_screens) fills this table,
// and the loop calls through it.

// One entry of the click dispatch: a clicked label that `matches` is acted on by
// `act`. The loop tries the entries in order and acts on the first that matches.
struct ClickAction {
  bool (*matches)(const std::string& label);
  void (*act)();
};

struct ScreenTable {
  void (*showFirstScreen)() = nullptr;  // after the title card
  std::vector<ClickAction> clicks;
  // One pass of the open store; true when it ended at the loop top.
  bool (*storePass)() = nullptr;
  // How long the open store's passes would leave everything as it is, input aside:
  // hundredths of the time of day from the clock's last reading on, 0 for none.
  std::int32_t (*storeStandsStill)() = nullptr;
};

// The table the core calls through, for the runs to come.
void UseScreenTable(const ScreenTable& filled);
const ScreenTable& TheScreenTable();
