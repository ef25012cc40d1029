/*
 * Turns wallet checks into lines of a CSV log and back, and finds or makes the definitions row in
 * which a difference is booked. WalletLine and ParseLine mirror each other: a field changed in one
 * needs the same change in the other, in kFieldCount and in WalletHeaderLine. A line that fails to
 * parse is dropped and reading goes on with the next. Nothing is kept between calls, so
 * ReadWalletChecks goes to the file each time.
 */
#include "core/wallet/wallet_check.h"

#include <cstdio>

#include "core/book/amount_text.h"
#include "core/book/definitions.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/sjis.h"

namespace {

constexpr int kFieldCount = 2 + kMoneyKinds + 3;

// A plain decimal integer with an optional leading '-'; nothing else.
std::optional<int64_t> PlainNumber(const std::string& text)
{
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        at = 1;
    // An empty text or a lone '-' has no digits and fails. Eighteen digits stay below 10^18, so
    // the value cannot overflow an int64_t, nor can the subtraction in ParseLine.
    if (at == text.size() || text.size() - at > 18)
        return std::nullopt;
    int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        value = value * 10 + (text[at] - '0');
    }
    return negative ? -value : value;
}

// Empty fields are kept, so there is one field more than there are commas: "a,,b" gives three, an
// empty line one.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

// "2026-12-16" and "09:05".
std::optional<WalletCheck> ParseLine(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const std::vector<std::string> f = SplitFields(line);
    // The header line also has 15 fields; it drops out here because "date" is not ten characters
    // long. Sizes are tested before the separators are indexed.
    if (f.size() != kFieldCount || f[0].size() != 10 || f[0][4] != '-' || f[0][7] != '-' || f[1].size() != 5 ||
        f[1][2] != ':')
        return std::nullopt;
    const auto y = PlainNumber(f[0].substr(0, 4));
    const auto m = PlainNumber(f[0].substr(5, 2));
    const auto d = PlainNumber(f[0].substr(8, 2));
    const auto hh = PlainNumber(f[1].substr(0, 2));
    const auto mm = PlainNumber(f[1].substr(3, 2));
    // PlainNumber accepts a '-', so an hour such as "-5" gets this far and needs the lower bound.
    if (!y || !m || !d || !hh || !mm || *y < 0 || *m < 1 || *m > 12 || *d < 1 || *d > 31 || *hh < 0 || *hh > 23 ||
        *mm < 0 || *mm > 59)
        return std::nullopt;
    WalletCheck check;
    check.Date = static_cast<DateNumber>(*y * 10000 + *m * 100 + *d);
    check.Time = static_cast<TimeNumber>(*hh * 100 + *mm);
    for (int kind = 0; kind < kMoneyKinds; ++kind) {
        const auto count = PlainNumber(f[2 + kind]);
        if (!count || *count < 0)
            return std::nullopt;
        check.Counts[kind] = *count;
    }
    const auto counted = PlainNumber(f[2 + kMoneyKinds]);
    const auto savings = PlainNumber(f[3 + kMoneyKinds]);
    const auto difference = PlainNumber(f[4 + kMoneyKinds]);
    // The stored difference checks the line: 950 counted and 1000 saved must give -50, so a line
    // cut off at "-5" is refused.
    if (!counted || !savings || !difference || *difference != *counted - *savings)
        return std::nullopt;
    check.Counted = *counted;
    check.Savings = *savings;
    return check;
}

} // namespace

int64_t CountedTotal(const MoneyCounts& counts)
{
    int64_t total = 0;
    for (int kind = 0; kind < kMoneyKinds; ++kind)
        total += counts[kind] * kMoneyValues[kind];
    return total;
}

std::string DifferenceText(int64_t difference)
{
    if (difference == 0)
        return "ぴったり！";
    if (difference < 0)
        return YenText(-difference) + " たりない";
    return YenText(difference) + " おおい";
}

int64_t UnknownMoneyAmount(const WalletCheck& check)
{
    // The opposite sign of Difference(): with 1000 saved, 950 counted gives 50 and 1030 counted
    // gives -30.
    return check.Savings - check.Counted;
}

std::string WalletHeaderLine()
{
    std::string line = "date,time";
    for (int32_t value : kMoneyValues)
        line += "," + std::to_string(value);
    return line + ",counted,savings,difference\r\n";
}

std::string WalletLine(const WalletCheck& check)
{
    char stamp[32];
    // ParseLine takes only ten-character dates and five-character times, hence the zero padding.
    // Date 20261216 splits into 2026, 12 and 16, time 905 into 09 and 05.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d,%02d:%02d", check.Date / 10000, check.Date / 100 % 100,
                  check.Date % 100, check.Time / 100, check.Time % 100);
    std::string line = stamp;
    for (int64_t count : check.Counts)
        line += "," + std::to_string(count);
    line += "," + std::to_string(check.Counted) + "," + std::to_string(check.Savings) + "," +
        std::to_string(check.Difference()) + "\r\n";
    return line;
}

LineAppended AppendWalletCheck(const std::string& folder, const WalletCheck& check)
{
    return AppendLineAtomically(folder + kWalletFileName, WalletHeaderLine(), WalletLine(check), kWalletFileLimit);
}

std::vector<WalletCheck> ReadWalletChecks(const std::string& folder)
{
    std::vector<WalletCheck> checks;
    std::string bytes;
    if (ReadRegularFile(folder + kWalletFileName, kWalletFileLimit, bytes).Result != FileRead::Read)
        return checks;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without a line feed runs to the end of the bytes; start then passes the size
        // and the loop ends.
        if (end == std::string::npos)
            end = bytes.size();
        if (auto check = ParseLine(bytes.substr(start, end - start)))
            checks.push_back(*check);
        start = end + 1;
    }
    return checks;
}

std::optional<WalletCheck> LatestCheckOn(const std::vector<WalletCheck>& checks, DateNumber date)
{
    // New checks are appended, so the search runs from the back; it goes by position, not by Time.
    for (auto it = checks.rbegin(); it != checks.rend(); ++it)
        if (it->Date == date)
            return *it;
    return std::nullopt;
}

std::string WalletCheckSummary(const WalletCheck& check)
{
    char time[32];
    std::snprintf(time, sizeof time, "%d:%02d", check.Time / 100, check.Time % 100);
    return std::string("財布チェック ") + time + " かぞえたお金 " + YenText(check.Counted) + " ちょきん " +
        YenText(check.Savings) + " " + DifferenceText(check.Difference());
}

std::string UnknownMoneyName()
{
    return Utf8ToSjis("ふめい金");
}

std::optional<int> UnknownMoneyRow(const Definitions& def)
{
    const std::string name = UnknownMoneyName();
    // Row 0 is the income row and is left out. The bound of 10 holds even if RowCount is larger.
    for (int row = 1; row < def.RowCount[0] && row < 10; ++row)
        if (def.ItemNames[0][row] == name)
            return row;
    return std::nullopt;
}

std::optional<int> FirstFreeItemRow(const Definitions& def)
{
    // A row at or beyond RowCount is free whatever name it still holds.
    for (int row = 1; row < 10; ++row)
        if (row >= def.RowCount[0] || def.ItemNames[0][row].empty())
            return row;
    return std::nullopt;
}

Definitions WithUnknownMoneyRow(Definitions def)
{
    const std::optional<int> row = FirstFreeItemRow(def);
    if (!row)
        return def;
    def.ItemNames[0][*row] = UnknownMoneyName();
    // RowCount is a count, not an index: with 6 rows in use, naming row 6 raises it to 7, while
    // filling a gap in row 3 leaves it at 6.
    if (def.RowCount[0] <= *row)
        def.RowCount[0] = *row + 1;
    return def;
}
