#pragma once

// Ends the business day: settles utilities, payroll and profit into the bank
// account and the running totals, then shows the sales report.
void CloseDay();
