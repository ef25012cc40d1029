/*
 * Turns typed keys into a pending amount, adds tax to it and books it in the ledger. The editing
 * and tax functions are pure arithmetic on the value passed in; CommitAmount alone changes the
 * book. Sums that may leave the 32-bit range are formed in 64 bits, then clamped by Saturate or
 * refused by the day limit.
 */
#include "core/page/amount_entry.h"

#include <cstdlib>
#include <limits>

#include "core/book/amount_text.h"
#include "core/book/book.h"

namespace {
Amount Saturate(int64_t value)
{
    constexpr int64_t lo = std::numeric_limits<Amount>::min();
    constexpr int64_t hi = std::numeric_limits<Amount>::max();
    return static_cast<Amount>(value < lo ? lo : value > hi ? hi : value);
}
} // namespace

bool IsEntryKey(char key)
{
    switch (key) {
    case BackspaceKey:
    case EnterKey:
    case MinusKey:
    case TaxRoundDownKey:
    case TaxRoundHalfUpKey:
    case TaxRoundUpKey:
        return true;
    default:
        return key >= '0' && key <= '9';
    }
}

Amount ApplyEditKey(Amount pending, char key)
{
    if (key == BackspaceKey)
        return pending / 10;
    // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart; it becomes
    // 2147483647.
    if (key == MinusKey)
        return Saturate(-static_cast<int64_t>(pending));
    if (key >= '0' && key <= '9') {
        if (pending < -9999999 || pending > 9999999)
            return pending;
        const Amount product = pending * 10;
        const Amount digit = key - '0';
        // The digit moves the amount away from zero: -12 and '3' give -120 - 3 = -123.
        return product >= 0 ? product + digit : product - digit;
    }
    return pending;
}

Amount AddTax(Amount amount, char key, int32_t taxRate)
{
    const int64_t sign = amount < 0 ? -1 : 1;
    // Amount times percent is hundredths of a yen. For 130 at 5 percent, 650 becomes 65 tenths:
    // down gives 6, half up 70 / 10 = 7. Rounding works on the magnitude, so a negative amount
    // mirrors the positive one.
    int64_t tenths = std::llabs(static_cast<int64_t>(amount) * taxRate) / 10;
    switch (key) {
    case TaxRoundDownKey:
        break;
    case TaxRoundHalfUpKey:
        tenths += 5;
        break;
    case TaxRoundUpKey:
        tenths += 9;
        break;
    default:
        return 0;
    }
    return Saturate(amount + sign * (tenths / 10));
}

bool CommitAmount(Book& book, int row, Amount amount)
{
    DayRecord& record = book.year.Ledger[book.date.CurrentPage][book.date.WorkDay];
    // The limit is tested before any write, so a refusal leaves the old stamp in place too.
    const int64_t sum = static_cast<int64_t>(record.Amounts[row]) + amount;
    if (sum > kDayAmountLimit || sum < -kDayAmountLimit)
        return false;
    record.Amounts[row] = static_cast<int32_t>(sum);
    record.EntryDates[row] = TodayNumber();
    record.EntryTimes[row] = NowTimeNumber();
    return true;
}

int RowAbove(int row)
{
    return row - 1 < 0 ? kRows - 1 : row - 1;
}

int RowBelow(int row)
{
    return row + 1 >= kRows ? 0 : row + 1;
}

Amount PendingAmount(const std::string& fieldText)
{
    return Saturate(ParseAmount(fieldText));
}
