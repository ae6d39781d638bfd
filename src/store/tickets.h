#pragma once

#include <cstdint>

// Makes a customer's ticket of one to four menu items, draws it, and starts its
// first item.
void NewTicket();

// Starts the ticket's next item (its timer and "You Need "), or books the ticket
// when no item is left and goes on with the next one.
void StartNextItem();

// The store's share of a screen-loop pass: the timer bar, the time-up test, and the
// pending ingredient click. Returns true when it went on to another item, ticket or
// the day's end (the pass then ends at the loop top).
bool StoreTick();

// How long store passes from now on would leave everything as it is, input aside: the
// hundredths of the time of day from the clock's last reading on (its own hundredth
// first) at which a pass draws the bar as it stands, keeps the day open and has no
// click to judge; 0 when the next pass may change something. At most a quarter of a
// second's worth.
std::int32_t StoreStandsStill();

// The ingredient that step `step` of the current item requires; 0 past the end.
std::int16_t SequenceStep(int step);
