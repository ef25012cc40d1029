#pragma once
// おこづかい日: the allowance paid into the income row on its day. Which
// months are offered on a day, what each pays (as the chores summary of the
// month before works it out), and the book's record of the months paid and
// skipped (payday.csv), so that no month is ever paid twice.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/book/calendar.h"
#include "core/reports/report_text.h"
#include "platform/atomic_file.h"

class Book;
struct Definitions;

// A month as year * 100 + month (202701 is January 2027).
using MonthNumber = int32_t;

inline MonthNumber MonthOfDate(DateNumber date)
{
    return date / 100;
}
MonthNumber NextMonth(MonthNumber month);
MonthNumber PreviousMonth(MonthNumber month);
// The date of `month`'s payday `payday` (1-28).
inline DateNumber PaydayDate(MonthNumber month, int32_t payday)
{
    return month * 100 + payday;
}

enum class PaydayState {
    Paid,    // the allowance was entered
    Skipped, // この月は入れない
    Unpaid,  // a payment taken back (undone): offered again
};

// One line of payday.csv: the last line of a month tells its state.
struct PaydayRecord {
    MonthNumber Month = 0;
    PaydayState State = PaydayState::Paid;
    int64_t Amount = 0; // what was paid (or taken back); 0 for a skipped month
};

constexpr char kPaydayFileName[] = "payday.csv";
constexpr size_t kPaydayFileLimit = 16 * 1024 * 1024;

// "month,state,amount\r\n"
std::string PaydayHeaderLine();
// "2027-01,paid,650\r\n", "2027-02,skipped,0\r\n", "2027-01,unpaid,650\r\n".
std::string PaydayLine(const PaydayRecord& record);
// The records of payday.csv in `folder`, in the file's order; lines that are
// no record are skipped, a missing or unreadable file holds none.
std::vector<PaydayRecord> ReadPaydayRecords(const std::string& folder);
// Appends `record` to payday.csv in `folder` (AppendLineAtomically).
LineAppended AppendPaydayRecord(const std::string& folder, const PaydayRecord& record);

// The months to offer on `today`, oldest first, for a payday on day
// `payday` of each month. A month is due once its payday has come. With no
// record yet (the setting is new), only today's month, when its payday has
// come; after that each month from the first recorded one on whose last
// record is not Paid or Skipped, at most the two latest.
std::vector<MonthNumber> MonthsToOffer(int32_t payday, DateNumber today, const std::vector<PaydayRecord>& records);

// What `month`'s payday pays: @base plus what the chores summary of the
// month before counts (its chores page, from memory when it is the working
// year, else read from its file without writing); @base alone with the
// chores page off.
SummaryAllowance PaydayAmount(const Book& book, MonthNumber month);

// The question (UTF-8): "8月のおこづかい ¥650（きほん ¥500 ＋ がんばった分 ¥150）を
// 入れますか？"; with the chores page off "8月のおこづかい ¥500（きほん ¥500）を入れますか？".
std::string PaydayQuestion(MonthNumber month, const SummaryAllowance& amount, bool withChores);
