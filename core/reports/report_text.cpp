/*
 * Works the month's reports out of a book in memory as Shift_JIS text, each with the grid that is
 * to be ruled over it. The statement walks one ledger page, the check sheet lists the days of the
 * month after the working month, and the summary tabulates the chores page and closes with the
 * allowance. The small helpers pad names, amounts and dates to fixed byte widths, because the
 * columns line up only by byte count in a fixed-pitch font. Text and grid are built apart, so the
 * line counts given to the grid must change together with the text.
 */
#include "core/reports/report_text.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "core/book/amount_text.h"

namespace {

// Shift_JIS texts of the reports.
const char* const kYear = "\x94\x4E";                                           // 年
const char* const kMonthStatement = "\x8C\x8E\x82\xCC\x8C\x76\x8E\x5A\x8F\x91"; // 月の計算書
const char* const kEntered = "\x8B\x4C\x93\xFC";                                // 記入
const char* const kItemTotalsHeading =
    "\x81\x9A\x8D\xA1\x8C\x8E\x82\xCC\x8D\x80\x96\xDA\x95\xCA\x8D\x87\x8C\x76"; // ★今月の項目別合計
const char* const kSpendingTotal = "\x8D\xA1\x8C\x8E\x82\xCC\x8E\x78\x8F\x6F\x8D\x87\x8C\x76"; // 今月の支出合計
const char* const kIncomeTotal = "\x8D\xA1\x8C\x8E\x82\xCC\x8E\xFB\x93\xFC\x8D\x87\x8C\x76";   // 今月の収入合計
const char* const kNetTotal = "\x8D\xA1\x8C\x8E\x82\xCC\x91\x8D\x8D\x87\x8C\x76";              // 今月の総合計
const char* const kBalance = "\x8C\xBB\x8D\xDD\x82\xCC\x8E\x63\x8D\x82";                       // 現在の残高
const char* const kCheckSheetTitle =
    "\x8C\x8E\x95\xAA\x82\xCC\x83\x60\x83\x46\x83\x62\x83\x4E\x83\x56\x81\x5B\x83\x67"; // 月分のチェックシート
const char* const kSummaryTitle = "\x8C\x8E\x95\xAA\x82\xCC\x8F\x57\x8C\x76\x95\x5C";   // 月分の集計表
// The four allowance pieces are joined around three numbers into one sentence: with a base of 500
// and 320 earned it reads 来月の小遣いは基本の500円＋がんばった分320円で820円です.
const char* const kAllowanceBase =
    "\x97\x88\x8C\x8E\x82\xCC\x8F\xAC\x8C\xAD\x82\xA2\x82\xCD\x8A\xEE\x96\x7B\x82\xCC"; // 来月の小遣いは基本の
const char* const kAllowanceEarned =
    "\x89\x7E\x81\x7B\x82\xAA\x82\xF1\x82\xCE\x82\xC1\x82\xBD\x95\xAA"; // 円＋がんばった分
const char* const kAllowanceMakes = "\x89\x7E\x82\xC5";                 // 円で
const char* const kAllowanceEnd = "\x89\x7E\x82\xC5\x82\xB7";           // 円です

// In bytes: a byte is half a cell wide, so 20 bytes fill the 10 cells the statement's grid gives
// its name column.
constexpr size_t kNameWidth = 20;
// Where the lists below the day lines start.
std::string Indent()
{
    return std::string(10, ' ');
}

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0)
        return std::string();
    // vsnprintf returns the length the whole text needs, not what it stored, so a text of 600
    // bytes is cut to the 511 that fit before the terminator.
    return std::string(buffer,
                       static_cast<size_t>(length) < sizeof buffer ? static_cast<size_t>(length) : sizeof buffer - 1);
}

// "%8d": at least eight places, wider when the number needs more.
std::string Amount8(int64_t value)
{
    return Format("%8lld", static_cast<long long>(value));
}

std::string FilledName(const std::string& name)
{
    // A name longer than kNameWidth is not cut; it pushes the amount after it to the right.
    return name.size() < kNameWidth ? name + std::string(kNameWidth - name.size(), ' ') : name;
}

// " 8/ 1(水)": month and day in two places each, then the weekday mark.
std::string DayLabel(DateNumber date)
{
    // Dates are numbers of the form YYYYMMDD: 20010801 % 10000 is 801, which gives month 8 and day
    // 1.
    return Format("%2d/%2d%s", (date % 10000) / 100, date % 100, WeekdayMarks[DayOfWeek(date)]);
}

struct Month {
    int32_t year;
    int32_t month;
    int32_t firstDay; // day index of the 1st
    int32_t days;
};

Month MonthOf(int32_t year, int32_t month, int32_t leap)
{
    // CumulativeDays[leap][n] counts the days of the first n months, so entry month - 1 is also
    // the index of the 1st. March of a common year starts at 59 and has 90 - 59 = 31 days.
    int32_t first = CumulativeDays[leap][month - 1];
    return Month{year, month, first, CumulativeDays[leap][month] - first};
}

DateNumber DateOf(const Month& m, int32_t dayOfMonth)
{
    return m.year * 10000 + m.month * 100 + dayOfMonth;
}

// "          name1  name2  name3\n": the chores names unfilled.
std::string ChoresNamesLine(const Definitions& def)
{
    std::string line = Indent();
    for (int32_t j = 0; j < def.RowCount[ChoresPage]; ++j) {
        if (j > 0)
            line += "  ";
        line += def.ItemNames[ChoresPage][j];
    }
    return line + "\n";
}

// The grid of the check sheet and the summary: the date column, then one
// column per chore as wide as its name.
GridSpec SheetGrid(const Definitions& def, int32_t lines, int32_t footerLines)
{
    GridSpec grid;
    grid.Lines = lines;
    grid.HeaderLines = 7;
    grid.FooterLines = footerLines;
    // One more than the chores for the date column. This may exceed kMaxGridColumns; DrawGrid
    // limits the rules it draws, and the loop below stops before the end of ColumnWidths.
    grid.Columns = def.RowCount[ChoresPage] + 1;
    // DrawGrid adds one cell to each width for the gap, so the first rule belongs to 5 cells, the
    // 10 bytes of Indent().
    grid.ColumnWidths[0] = 4;
    for (int32_t j = 0; j < def.RowCount[ChoresPage] && j + 1 < kMaxGridColumns; ++j)
        grid.ColumnWidths[j + 1] = ChoreColumnWidth(def, j);
    return grid;
}

} // namespace

std::string SpoolFilePath(const Book& book)
{
    return book.FilePath(kSpoolFileName);
}

Report BuildStatement(const Book& book, Page page)
{
    const int32_t year = book.date.WorkYear;
    const Month month = MonthOf(year, book.date.WorkMonth, book.date.WorkLeap);
    const LedgerPage& days = book.year.Ledger[page];
    const auto& names = book.definitions.ItemNames[page];

    std::string text = Format("%d%s %d%s\n", year, kYear, month.month, kMonthStatement);

    // The balance runs over the whole working year in memory, later months included.
    int64_t balance = 0;
    for (int d = 0; d < kDaysInTable; ++d) {
        // Row 0 of the page is income and adds to the balance; the rows after it are spending and
        // take from it.
        balance += days[d].Amounts[0];
        for (int r = 1; r < kRows; ++r)
            balance -= days[d].Amounts[r];
    }

    int64_t totals[kRows] = {};
    int32_t entries = 0;
    for (int32_t i = 0; i < month.days; ++i) {
        const DayRecord& day = days[month.firstDay + i];
        const DateNumber date = DateOf(month, i + 1);
        for (int r = 0; r < kRows; ++r) {
            int32_t amount = day.Amounts[r];
            if (amount == 0)
                continue;
            // Each nonzero amount gives exactly one line of text, so this count is also the number
            // of ruled rows.
            ++entries;
            totals[r] += amount;
            // Times are read as HHMM and padded with spaces, not zeros: 905 prints as " 9: 5".
            TimeNumber time = day.EntryTimes[r];
            text += DayLabel(date) + " " + FilledName(names[r]) + Amount8(amount) + "  " + DayLabel(day.EntryDates[r]) +
                " " + Format("%2d:%2d", (time % 10000) / 100, time % 100) + kEntered + "\n";
        }
    }

    text += "\n" + Indent() + kItemTotalsHeading + "\n";
    int64_t spending = 0;
    int32_t listed = 0;
    for (int r = 1; r < kRows; ++r) {
        // An item with a total of zero or less is left out of both the list and the spending, so
        // the listed items add up to the spending line.
        if (totals[r] <= 0)
            continue;
        text += Indent() + FilledName(names[r]) + Amount8(totals[r]) + "\n";
        spending += totals[r];
        ++listed;
    }
    // The spaces after these four labels bring each to 20 bytes (14 + 6, 14 + 6, 12 + 8, 10 + 10),
    // the width of a filled name, so the amounts stand under those of the item list.
    text += "\n" + Indent() + kSpendingTotal + "      " + Amount8(spending);
    text += "\n" + Indent() + kIncomeTotal + "      " + Amount8(totals[0]);
    text += "\n" + Indent() + kNetTotal + "        " + Amount8(totals[0] - spending) + "\n";
    text += "\n" + Indent() + kBalance + "          " + Amount8(balance) + "\n";

    Report report;
    report.Text = std::move(text);
    // The title above the grid; the entries ruled in date, name, amount and stamp columns.
    report.Grid.Lines = 1 + entries + 8 + listed;
    report.Grid.HeaderLines = 1;
    // The 8 are the blank line, the heading, a blank line, the three totals, a blank line and the
    // balance. With 5 entries and 3 listed items the report has 17 lines, 1 above the grid and 11
    // below, which leaves the 5 entries ruled; without entries no grid is drawn.
    report.Grid.FooterLines = 8 + listed;
    report.Grid.Columns = 4;
    report.Grid.ColumnWidths[0] = 4;
    report.Grid.ColumnWidths[1] = 10;
    report.Grid.ColumnWidths[2] = 3;
    return report;
}

Report BuildCheckSheet(const Book& book)
{
    const Definitions& def = book.definitions;
    int32_t year = book.date.WorkYear;
    int32_t next = book.date.WorkMonth + 1;
    if (next > 12) {
        next = 1;
        ++year;
    }
    // The leap flag is taken from the adjusted year, as the book's WorkLeap belongs to the working
    // year and the sheet may lie in the next one.
    const Month month = MonthOf(year, next, LeapOf(year));

    std::string text = "\n\n\n\n\n\n" + Format("%d%s%d%s\n", year, kYear, next, kCheckSheetTitle);
    text += ChoresNamesLine(def);
    for (int32_t day = 1; day <= month.days; ++day)
        text += DayLabel(DateOf(month, day)) + "\n";
    text += "\n";
    for (int32_t i = 0; i < def.SheetNoteCount; ++i)
        text += def.SheetNotes[i] + "\n";

    // The 8 are six blank lines, the title and the names line; the footer is a blank line and the
    // notes. For 31 days and 4 notes that is 44 lines, 7 above and 5 below, leaving 32 ruled rows:
    // the names and the days.
    return Report{std::move(text), SheetGrid(def, 8 + month.days + 1 + def.SheetNoteCount, def.SheetNoteCount + 1)};
}

Report BuildSummary(const Book& book)
{
    const Definitions& def = book.definitions;
    const int32_t year = book.date.WorkYear;
    const Month month = MonthOf(year, book.date.WorkMonth, LeapOf(year));
    const LedgerPage& days = book.year.Ledger[ChoresPage];

    std::string text = "\n\n\n\n\n\n" + Format("%d%s%d%s\n", year, kYear, month.month, kSummaryTitle);
    text += ChoresNamesLine(def);
    for (int32_t day = 1; day <= month.days; ++day) {
        const DayRecord& record = days[month.firstDay + day - 1];
        text += DayLabel(DateOf(month, day)) + "  ";
        for (int32_t j = 0; j < def.RowCount[ChoresPage]; ++j) {
            // Column widths are in cells of two bytes, while the padding below counts bytes.
            size_t width = 2 * static_cast<size_t>(ChoreColumnWidth(def, j));
            int32_t amount = record.Amounts[j];
            std::string cell;
            if (amount != 0)
                cell = FormatAmount(amount);
            // An amount wider than its column is written whole and pushes
            // the rest of the line to the right.
            if (cell.size() < width)
                cell.append(width - cell.size(), ' ');
            text += cell;
            // The two spaces are the one-cell gap DrawGrid allows between columns; the last column
            // needs none.
            if (j + 1 < def.RowCount[ChoresPage])
                text += "  ";
        }
        text += "\n";
    }
    const SummaryAllowance allowance = AllowanceOfSummary(def, days, year, month.month);
    text += "\n" +
        Format("%s%lld%s%lld%s%lld%s\n\n", kAllowanceBase, static_cast<long long>(allowance.Base), kAllowanceEarned,
               static_cast<long long>(allowance.Earned), kAllowanceMakes, static_cast<long long>(allowance.Total()),
               kAllowanceEnd);
    for (int32_t i = 0; i < def.ListNoteCount; ++i)
        text += def.ListNotes[i] + "\n";

    // The footer's 3 are the blank line before the allowance sentence, the sentence itself and the
    // blank line after it, followed by the notes.
    return Report{std::move(text), SheetGrid(def, 8 + month.days + 3 + def.ListNoteCount, def.ListNoteCount + 3)};
}

SummaryAllowance AllowanceOfSummary(const Definitions& def, const LedgerPage& chores, int year, int month)
{
    const Month m = MonthOf(year, month, LeapOf(year));
    SummaryAllowance allowance;
    allowance.Base = def.BaseAllowance;
    // Covers the same days and rows as the summary's table, so the earned sum matches the printed
    // cells. Row 0 counts as earnings here like the others, and rows past RowCount are ignored.
    for (int32_t day = 1; day <= m.days; ++day)
        for (int32_t j = 0; j < def.RowCount[ChoresPage]; ++j)
            allowance.Earned += chores[m.firstDay + day - 1].Amounts[j];
    return allowance;
}
