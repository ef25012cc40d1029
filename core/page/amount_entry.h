#pragma once
// The arithmetic behind the entry fields: what each key does to a pending
// amount, consumption tax, and committing an amount to a book's ledger.

#include <cstdint>
#include <string>

class Book;

using Amount = int32_t;

// A committed day amount of one row stays within +-99,999,999.
constexpr int64_t kDayAmountLimit = 99999999;

// The typed bytes the entry fields act on besides the digits.
enum EntryKey : char {
    BackspaceKey = '\b',
    EnterKey = '\r',
    MinusKey = '-',
    TaxRoundDownKey = '$',
    TaxRoundHalfUpKey = '%',
    TaxRoundUpKey = '&',
};

// Digits and the EntryKeys.
bool IsEntryKey(char key);
// A pending amount after a digit, MinusKey or BackspaceKey. A digit is
// appended only while the magnitude is below 10,000,000 (so at most 8 digits
// are typed).
Amount ApplyEditKey(Amount pending, char key);
// The amount with `taxRate` percent of tax added, rounded down
// (TaxRoundDownKey), half up or up to whole yen after the hundredths of a yen
// are dropped. The tax has the amount's sign. Any other key gives 0. A result
// beyond the 32-bit range stops at its limit (the commit then refuses it).
Amount AddTax(Amount amount, char key, int32_t taxRate);
// Adds `amount` to `row` of the book's working day on the page in view and
// stamps the row with today's date and the time. On a sum beyond
// +-99,999,999 nothing is stored and the answer is false (the window beeps
// and says "オーバーフローです").
bool CommitAmount(Book& book, int row, Amount amount);
// The row above or below with wrap-around (Up from 0 gives 9, Down from 9 gives 0).
int RowAbove(int row);
int RowBelow(int row);
// The pending amount an entry field's text denotes (its AmountText read back).
Amount PendingAmount(const std::string& fieldText);
