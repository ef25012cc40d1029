/*
 * Lays out a book's working day as terminal text. DaySummaryText writes the date and runs PageText
 * for the allowance page and, when enabled, the chores page; SavingsSummaryText makes a separate
 * block that starts with a blank line, so it can follow the first. Item names stay in Shift_JIS
 * until PaddedName has measured them, because there the byte count gives the columns; the finished
 * text is UTF-8.
 */
#include "core/cli/day_summary.h"

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/book/page_totals.h"
#include "core/charts/chart_figures.h"
#include "core/savings/goal_projection.h"
#include "core/savings/savings.h"
#include "core/wallet/wallet_check.h"
#include "platform/sjis.h"

namespace {

constexpr size_t kNameColumns = 20;
constexpr size_t kAmountColumns = 12;

// `sjis` padded with spaces to `columns` terminal columns, as UTF-8.
std::string PaddedName(const std::string& sjis, size_t columns)
{
    // Measured before the conversion: 食費 is 4 bytes in Shift_JIS and gets 16 spaces, while its 6
    // UTF-8 bytes would give 14. A longer name is not cut, and the comparison keeps the unsigned
    // subtraction from wrapping.
    const size_t pad = sjis.size() < columns ? columns - sjis.size() : 0;
    return SjisToUtf8(sjis) + std::string(pad, ' ');
}

// "¥1,234" right-aligned; the yen sign takes one column like 0x5C did.
std::string AmountCell(int64_t value)
{
    // Drops the one-byte sign at the front of FormatAmount's text and counts it again as one
    // column below, because "¥" is two bytes in UTF-8: "1,234" makes 6 columns and gets 6 spaces.
    const std::string digits = FormatAmount(value).substr(1);
    const size_t columns = digits.size() + 1;
    const size_t pad = columns < kAmountColumns ? kAmountColumns - columns : 0;
    return std::string(pad, ' ') + "¥" + digits;
}

std::string Line(const std::string& nameSjis, int64_t day, int64_t month, int64_t year)
{
    return PaddedName(nameSjis, kNameColumns) + AmountCell(day) + AmountCell(month) + AmountCell(year) + "\n";
}

std::string RightAligned(const char* utf8, size_t columns)
{
    const size_t width = Utf8ToSjis(utf8).size();
    return std::string(width < columns ? columns - width : 0, ' ') + utf8;
}

std::string PageText(const Book& book, int page)
{
    const Definitions& def = book.definitions;
    const WorkingDate& wd = book.date;
    const PageTotals t = ComputePageTotals(book.year, page, wd.WorkDay, wd.WorkMonth, wd.WorkLeap);
    const std::optional<std::string>& fileName = page == AllowancePage ? def.Sub1Title : def.Sub2Title;

    std::string text = "\n[" + (fileName ? SjisToUtf8(*fileName) : std::string(kDesignedPageNames[page])) + "]\n";
    text += PaddedName(Utf8ToSjis("分類項目"), kNameColumns) + RightAligned("本日分", kAmountColumns) +
        RightAligned("今月分", kAmountColumns) + RightAligned("年間計", kAmountColumns) + "\n";
    for (int row = 0; row < kRows; ++row) {
        const bool named = row < def.RowCount[page];
        if (!named && t.Day[row] == 0 && t.Month[row] == 0 && t.Year[row] == 0)
            continue;
        // N is the row's index from 0, so (行1) is the second row. The label is turned into
        // Shift_JIS because Line expects names in it.
        const std::string name = named ? def.ItemNames[page][row] : Utf8ToSjis("(行" + std::to_string(row) + ")");
        text += Line(name, t.Day[row], t.Month[row], t.Year[row]);
    }
    text += Line(Utf8ToSjis("支出合計"), t.DaySpending, t.MonthSpending, t.YearSpending);
    text += Line(Utf8ToSjis("総合計"), t.DayBalance, t.MonthBalance, t.YearBalance);
    return text;
}

} // namespace

std::string DaySummaryText(const Book& book)
{
    const WorkingDate& wd = book.date;
    std::string text = std::to_string(wd.WorkYear) + "年" + std::to_string(wd.WorkMonth) + "月" +
        std::to_string(wd.WorkDate % 100) + "日" + SjisToUtf8(WeekdayMarks[DayOfWeek(wd.WorkDate)]) + "\n";
    text += PageText(book, AllowancePage);
    if (book.definitions.HelperPageEnabled)
        text += PageText(book, ChoresPage);
    return text;
}

std::string SavingsSummaryText(const Book& book)
{
    const DateNumber date = book.date.WorkDate;
    // Worked out once and handed to the goal, so the savings line and the goal line rest on the
    // same figure.
    const int64_t savings = SavingsAsOf(book, date);
    std::string text = "\nちょきん " + YenText(savings) + "\n";
    const GoalProgress goal = ComputeGoalProgress(book.definitions, savings);
    if (goal.Set) {
        text += "ちょきん目標 " + YenText(goal.Goal) + " " + GoalLeftText(goal) + "\n";
        const std::string when = ProjectionText(ProjectGoal(book, goal, date), goal);
        if (!when.empty())
            text += when + "\n";
    }
    if (const std::optional<WalletCheck> check = LatestCheckOn(ReadWalletChecks(book.Folder()), date))
        text += WalletCheckSummary(*check) + "\n";
    return text;
}
