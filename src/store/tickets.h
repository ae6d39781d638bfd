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

// The ingredient that step `step` of the current item requires; 0 past the end.
std::int16_t SequenceStep(int step);
