/*
 * Decides which months' allowances to offer, works out their amounts and keeps the record of them
 * in payday.csv. The file is a log: a change of state is a new line, and MonthsToOffer lets a
 * month's last line count. PaydayLine and ParseRecord are the two directions of one format and
 * must change together. PaydayAmount reads the chores of the month before, from memory or from
 * another year's files, and PaydayQuestion puts the result into words.
 */
#include "core/payday/payday.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/book/year_files.h"
#include "platform/file_bytes.h"

namespace {

// ParseRecord knows these same words; one changed here alone would make new lines unreadable as
// records.
const char* StateText(PaydayState state)
{
    switch (state) {
    case PaydayState::Paid:
        return "paid";
    case PaydayState::Skipped:
        return "skipped";
    case PaydayState::Unpaid:
        return "unpaid";
    }
    return "";
}

std::optional<PaydayRecord> ParseRecord(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    int year = 0, month = 0;
    char state[16] = {};
    long long amount = 0;
    int used = 0;
    // %n is not counted in the result, so four fields are a full match, and `used` must reach the
    // line's end to rule out trailing text. The fixed positions demand padding: 2027-1,paid,650
    // scans well but has no comma at index 7 and is refused.
    if (std::sscanf(line.c_str(), "%4d-%2d,%15[a-z],%lld%n", &year, &month, state, &amount, &used) != 4 ||
        static_cast<size_t>(used) != line.size() || line.size() < 8 || line[4] != '-' || line[7] != ',' ||
        year < kFirstYear || year > kLastYear || month < 1 || month > 12)
        return std::nullopt;
    PaydayRecord record;
    record.Month = year * 100 + month;
    record.Amount = amount;
    const std::string s = state;
    if (s == "paid")
        record.State = PaydayState::Paid;
    else if (s == "skipped")
        record.State = PaydayState::Skipped;
    else if (s == "unpaid")
        record.State = PaydayState::Unpaid;
    else
        return std::nullopt;
    return record;
}

} // namespace

// 202712 becomes 202801; adding 1 would give month 13.
MonthNumber NextMonth(MonthNumber month)
{
    return month % 100 == 12 ? (month / 100 + 1) * 100 + 1 : month + 1;
}

MonthNumber PreviousMonth(MonthNumber month)
{
    return month % 100 == 1 ? (month / 100 - 1) * 100 + 12 : month - 1;
}

std::string PaydayHeaderLine()
{
    return "month,state,amount\r\n";
}

std::string PaydayLine(const PaydayRecord& record)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d,%s,%lld\r\n", record.Month / 100, record.Month % 100,
                  StateText(record.State), static_cast<long long>(record.Amount));
    return text;
}

std::vector<PaydayRecord> ReadPaydayRecords(const std::string& folder)
{
    std::vector<PaydayRecord> records;
    std::string bytes;
    if (ReadRegularFile(folder + kPaydayFileName, kPaydayFileLimit, bytes).Result != FileRead::Read)
        return records;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without a line break is still read.
        if (end == std::string::npos)
            end = bytes.size();
        // The header line drops out here too, as it does not begin with a number.
        if (auto record = ParseRecord(bytes.substr(start, end - start)))
            records.push_back(*record);
        start = end + 1;
    }
    return records;
}

LineAppended AppendPaydayRecord(const std::string& folder, const PaydayRecord& record)
{
    return AppendLineAtomically(folder + kPaydayFileName, PaydayHeaderLine(), PaydayLine(record), kPaydayFileLimit);
}

std::vector<MonthNumber> MonthsToOffer(int32_t payday, DateNumber today, const std::vector<PaydayRecord>& records)
{
    std::vector<MonthNumber> months;
    if (payday < kFirstPayday || payday > kLastPayday)
        return months;
    // The latest month whose payday has come.
    MonthNumber latest = MonthOfDate(today);
    // With payday 15, on 20270110 the date 20270115 has not come, so the latest due month is
    // 202612.
    if (today < PaydayDate(latest, payday))
        latest = PreviousMonth(latest);
    if (records.empty()) {
        // `latest` is an earlier month when this month's payday is still ahead; a new setting does
        // not reach back to it.
        if (latest == MonthOfDate(today))
            months.push_back(latest);
        return months;
    }
    std::map<MonthNumber, PaydayState> last;
    // The smallest month is sought, because the lines need not be in month order.
    MonthNumber first = records.front().Month;
    for (const PaydayRecord& record : records) {
        // Later lines overwrite earlier ones, so paid followed by unpaid leaves the month open
        // again.
        last[record.Month] = record.State;
        first = std::min(first, record.Month);
    }
    // The limit counts offered months, not months looked at. With records from 202701 on, latest
    // 202704 and only 202701 and 202703 paid, it collects 202704 and 202702, which are then
    // reversed to oldest first.
    for (MonthNumber month = latest; month >= first && months.size() < 2; month = PreviousMonth(month)) {
        const auto found = last.find(month);
        if (found == last.end() || found->second == PaydayState::Unpaid)
            months.push_back(month);
    }
    std::reverse(months.begin(), months.end());
    return months;
}

SummaryAllowance PaydayAmount(const Book& book, MonthNumber month)
{
    const Definitions& def = book.definitions;
    if (!def.HelperPageEnabled) {
        SummaryAllowance base;
        base.Base = def.BaseAllowance;
        return base;
    }
    // January's payday counts December of the year before: 202701 gives 202612.
    const MonthNumber before = PreviousMonth(month);
    const int year = before / 100;
    // The year in memory is used because it may hold entries not yet saved.
    if (year == book.date.WorkYear)
        return AllowanceOfSummary(def, book.year.Ledger[ChoresPage], year, before % 100);
    // The month before January of the first year lies outside the years a book can have, so the
    // base alone is paid.
    if (year < kFirstYear || year > kLastYear) {
        SummaryAllowance base;
        base.Base = def.BaseAllowance;
        return base;
    }
    // Another year: its files only read (LoadYear reads, never creates).
    auto other = std::make_unique<WorkingYear>();
    // Loaded into a WorkingYear of its own, so the book's working year stays as it is.
    other->Paths = YearPathsOf(book.Folder(), year);
    LoadYear(*other);
    return AllowanceOfSummary(def, other->Ledger[ChoresPage], year, before % 100);
}

std::string PaydayQuestion(MonthNumber month, const SummaryAllowance& amount, bool withChores)
{
    std::string text = std::to_string(month % 100) + "月のおこづかい " + YenText(amount.Total()) + "（きほん " +
        YenText(amount.Base);
    if (withChores)
        text += " ＋ がんばった分 " + YenText(amount.Earned);
    return text + "）を入れますか？";
}
