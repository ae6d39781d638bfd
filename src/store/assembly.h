#pragma once

// Judges the pending ingredient click against the current item. Returns true when
// it went on to the next item, a new ticket or the day's end.
bool EvaluateClick();
// Whether EvaluateClick would act on the pending click: an ingredient in stock.
bool ClickToJudge();

// The current item is assembled: "Complete...", its sales, a shorter allowance.
void CompleteItem();

// Books a finished ticket: "Ticket Complete", the order count and the day's income.
// The next ticket follows.
void CompleteTicket();
