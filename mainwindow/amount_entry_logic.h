#pragma once
// The arithmetic behind the entry fields: what each key does to a pending
// amount, consumption tax, and committing an amount to the Ledger.

#include <cstdint>
#include <string>

using Amount = int32_t;

// A committed day amount of one row stays within +-99,999,999.
constexpr int64_t kDayAmountLimit = 99999999;

// Digits, "-", Backspace (8), Enter (13), "$", "%" and "&".
bool IsEntryKey(char key);
// A pending amount after a digit, "-" or Backspace. A digit is appended only
// while the magnitude is below 10,000,000 (so at most 8 digits are typed).
Amount ApplyEditKey(Amount pending, char key);

// The amount with TaxRate percent of tax added, rounded down ("$"), half up
// ("%") or up ("&") to whole yen after the hundredths of a yen are dropped.
// The tax has the amount's sign. Any other mode gives 0. A result beyond the
// 32-bit range stops at its limit (the commit then refuses it).
Amount AddTax(Amount amount, char mode);

// Adds `amount` to `row` of the working day on the page in view and stamps the
// row with today's date and the time. On a sum beyond +-99,999,999: the beep,
// "オーバーフローです", nothing stored, false.
bool CommitAmount(int row, Amount amount);

// The row above or below with wrap-around (Up from 0 gives 9, Down from 9 gives 0).
int RowAbove(int row);
int RowBelow(int row);

// The pending amount an entry field's text denotes (its AmountText read back).
Amount PendingAmount(const std::string& fieldText);
