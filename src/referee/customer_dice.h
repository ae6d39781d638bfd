#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

// The referee's own roll of a customer's ticket, written from the rules of the
// game's generator and of the ticket, so that the model can foresee every ticket
// instead of taking it from the game.
//
// The generator: a 24-bit state, 0x050000 when the game starts; each roll steps it
// to (state * 0xFD43FD + 0xC39EC3) mod 2^24 and yields state / 2^24. A reseed from a
// clock reading keeps the state's low byte and puts into the 16 bits above it the
// exclusive-or of the top two 16-bit words of the reading as a double.
namespace referee {

class CustomerDice {
 public:
  void Restart() { state_ = 0x050000; }
  void Reseed(float clockReading);
  float Roll();
  // round(roll * spread + 1), halves to even: 1 .. spread + 1.
  std::int16_t Pick(int spread);
  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_ = 0x050000;
};

// A line of text the ticket panel shows: at (x, y), in `colour`, in a box of
// `cells` characters.
struct PanelText {
  int x = 0, y = 0, colour = 0;
  std::string text;
  int cells = 0;
};

// One ticket as the rules roll it at one clock reading.
struct RolledTicket {
  std::int16_t spread = 0;  // the order size range it was rolled with
  int count = 0;
  std::array<std::int16_t, kTicketLines + 1> items{};
  std::array<std::int16_t, kTicketLines + 1> omitted{};  // per line
  std::array<std::int16_t, kTicketLines + 1> extra{};    // per line, 0 for none
  std::array<std::string, kRecipeSteps + 1> variant{};   // per menu item: the last line's
  float value = 0;
  int sideLines = 0;             // "- " and "+ " lines drawn
  std::vector<PanelText> panel;  // the lines' names, prices, "- " and "+ " lines
};

// The clock reading ClockSeconds gives at `hundredths` since midnight.
float ClockReading(std::int32_t hundredths);

// Rolls the ticket the rules make at `clockReading` with the ledger's menu and
// ingredients and the last ticket's range `lastSpread`. `figure` writes a price as
// the screen does (the model's own number text).
RolledTicket RollTicket(CustomerDice& dice, float clockReading, std::int16_t lastSpread,
                        const GameState& ledger);

}  // namespace referee
