#pragma once

// The figures of the last closing, the running totals and the sales of each menu
// item. Shown from the main menu and at the end of every store day.
void ShowSalesReport();
