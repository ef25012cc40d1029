/*
 * Calculates pending amounts for the entry fields and books them in the Ledger. The key functions
 * work on plain numbers without any state, while CommitAmount writes to the page and day selected
 * in WorkingDate. Intermediate results are 64-bit wherever they could leave the 32-bit range, and
 * are then clamped or refused.
 */
#include "mainwindow/amount_entry_logic.h"

#include <cstdlib>
#include <limits>

#include "ledger/amount_text.h"
#include "ledger/calendar.h"
#include "ledger/definitions.h"
#include "ledger/ledger.h"
#include "platform/dialogs.h"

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
    return (key >= '0' && key <= '9') || key == '-' || key == 8 || key == 13 || key == '$' || key == '%' ||
           key == '&';
}

Amount ApplyEditKey(Amount pending, char key)
{
    // Integer division drops the last digit and truncates toward zero, so -5 becomes 0.
    if (key == 8)
        return pending / 10;
    if (key == '-')
        return Saturate(-static_cast<int64_t>(pending));
    if (key >= '0' && key <= '9') {
        if (pending < -9999999 || pending > 9999999)
            return pending;
        // Cannot overflow after the check above. The digit extends the magnitude: -12 followed by
        // 5 gives -120 - 5 = -125. Zero has no sign, so "-" typed first has no effect.
        const Amount product = pending * 10;
        const Amount digit = key - '0';
        return product >= 0 ? product + digit : product - digit;
    }
    return pending;
}

Amount AddTax(Amount amount, char mode)
{
    const int64_t sign = amount < 0 ? -1 : 1;
    // Tax in tenths of a yen. At a rate of 8, 105 gives 840 / 10 = 84: "$" adds 8, "%" (89) adds 8
    // and "&" (93) adds 9.
    int64_t tenths = std::llabs(static_cast<int64_t>(amount) * Definitions.TaxRate) / 10;
    switch (mode) {
    case '$':
        break;
    case '%':
        tenths += 5;
        break;
    case '&':
        tenths += 9;
        break;
    default:
        return 0;
    }
    return Saturate(amount + sign * (tenths / 10));
}

bool CommitAmount(int row, Amount amount)
{
    DayRecord& record = Ledger[WorkingDate.CurrentPage][WorkingDate.WorkDay];
    // The entry is added to what the row already holds, so a negative amount corrects an earlier
    // one.
    const int64_t sum = static_cast<int64_t>(record.Amounts[row]) + amount;
    if (sum > kDayAmountLimit || sum < -kDayAmountLimit) {
        CurrentDialogs().Beep();
        CurrentDialogs().ShowMessage("オーバーフローです");
        return false;
    }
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
