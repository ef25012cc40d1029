/*
 * Finds which days of two calendar years have an entry stamp or a diary file, and derives one
 * month's marks, counts and runs from them. BookWrittenSpan gathers the days into a WrittenSpan,
 * one flag per day, with the ledger stamps and the diary file names both going through MarkDate.
 * WorkOutHabitMonth then walks the flags in date order, and the two text functions read only the
 * HabitMonth it returns. Dates travel as yyyymmdd numbers until IndexOf turns them into span
 * positions.
 */
#include "core/habit/written_days.h"

#include <algorithm>
#include <memory>

#include "core/book/book.h"
#include "core/book/year_files.h"
#include "core/diary/diary_file.h"
#include "platform/folder_names.h"

namespace {

int DaysInYear(int year)
{
    return CumulativeDays[LeapOf(year)][12];
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The date of a diary file name yymmdd.TXT in the century that puts it in
// `span`; 0 for any other name.
DateNumber DiaryDateOfName(const std::string& name, const WrittenSpan& span)
{
    if (name.size() != 10 || name.compare(6, 4, ".TXT") != 0)
        return 0;
    // All six characters must be digits before std::stoi runs, which would otherwise throw or stop
    // early.
    for (int i = 0; i < 6; ++i)
        if (!IsDigit(name[static_cast<size_t>(i)]))
            return 0;
    const int digits = std::stoi(name.substr(0, 6));
    // Two years in a row never share their last two digits, so at most one matches. In the span of
    // 2000, "991231.TXT" gives 991231 / 10000 = 99, which is 1999, and 19 * 1000000 + 991231 =
    // 19991231. An impossible month or day passes here and is dropped later by IndexOf.
    for (int year : {span.Year() - 1, span.Year()})
        if (digits / 10000 == year % 100)
            return (year / 100) * 1000000 + digits;
    return 0;
}

} // namespace

// m_daysBefore must stay declared before m_written, whose size is computed from it.
WrittenSpan::WrittenSpan(int year)
    : m_year(year),
      m_daysBefore(DaysInYear(year - 1)),
      m_written(static_cast<size_t>(m_daysBefore + DaysInYear(year)), false)
{
}

int WrittenSpan::IndexOf(DateNumber date) const
{
    const int year = date / 10000;
    const int month = (date / 100) % 100;
    const int day = date % 100;
    if ((year != m_year && year != m_year - 1) || month < 1 || month > 12 || day < 1)
        return -1;
    const int leap = LeapOf(year);
    const int first = CumulativeDays[leap][month - 1];
    // The month's length is the difference of two cumulative counts, so 29 February of a common
    // year fails: 29 > 59 - 31.
    if (day > CumulativeDays[leap][month] - first)
        return -1;
    // In the span of 2001, 1 March 2001 is 366 (the days of 2000) + 59 + 1 - 1 = 425.
    return (year == m_year ? m_daysBefore : 0) + first + day - 1;
}

void WrittenSpan::MarkDate(DateNumber date)
{
    const int index = IndexOf(date);
    if (index >= 0)
        m_written[static_cast<size_t>(index)] = true;
}

void MarkStampedDays(const WorkingYear& year, WrittenSpan& span)
{
    for (const LedgerPage& page : year.Ledger)
        for (const DayRecord& record : page)
            for (int32_t date : record.EntryDates)
                if (date != 0)
                    span.MarkDate(date);
}

void MarkDiaryDays(const std::vector<std::string>& names, WrittenSpan& span)
{
    for (const std::string& name : names)
        if (const DateNumber date = DiaryDateOfName(name, span))
            span.MarkDate(date);
}

HabitMonth WorkOutHabitMonth(const WrittenSpan& span, int month, DateNumber today)
{
    HabitMonth result;
    result.Year = span.Year();
    // The clamp keeps both month lookups below inside the cumulative table.
    result.Month = std::clamp(month, 1, 12);
    const int leap = LeapOf(result.Year);
    result.Days = CumulativeDays[leap][result.Month] - CumulativeDays[leap][result.Month - 1];
    const int monthFirst = span.FirstIndexOfYear() + CumulativeDays[leap][result.Month - 1];
    const int monthLast = monthFirst + result.Days - 1;

    // Days up to today are worked out; today itself only counts once written.
    int todayIndex = span.IndexOf(today);
    // A today in a later year gets an index past the end, so that the whole span counts as over;
    // otherwise -1 leaves the loop with nothing to do and every mark Blank.
    if (todayIndex < 0)
        todayIndex = today / 10000 > result.Year ? span.Length() : -1;
    if (todayIndex >= monthFirst && todayIndex <= monthLast)
        result.Today = todayIndex - monthFirst + 1;

    const int end = std::min(todayIndex, span.Length() - 1);
    int run = 0;
    // Starts one full spacing back, so that the first gap of a run can be its rest day.
    int lastRest = -kRestDaySpacing;
    // The walk starts at the span's first day, not the month's, since a run may reach in from
    // earlier months or the year before.
    for (int i = 0; i <= end; ++i) {
        DayMark mark = DayMark::Blank;
        if (span.IsWritten(i)) {
            mark = DayMark::Written;
            ++run;
        } else if (i == todayIndex) {
            // Not over yet: the run stands as it was yesterday.
        } else if (run > 0 && i - lastRest >= kRestDaySpacing) {
            // With a rest on index 3, index 9 unwritten ends the run (9 - 3 = 6) but index 10 may
            // rest (10 - 3 = 7). Two unwritten days in a row end it too, and the first keeps its
            // Rest mark.
            mark = DayMark::Rest;
            lastRest = i;
        } else {
            run = 0;
            lastRest = -kRestDaySpacing;
        }
        if (i >= span.FirstIndexOfYear())
            result.LongestRun = std::max(result.LongestRun, run);
        if (i >= monthFirst && i <= monthLast) {
            result.Marks[i - monthFirst] = mark;
            if (mark == DayMark::Written)
                ++result.WrittenDays;
        }
        // Taken in passing at the month's last day or at today, whichever comes first; the walk
        // goes on because later days can still raise LongestRun. The second condition keeps a
        // month to come at 0.
        if (i == std::min(end, monthLast) && end >= monthFirst)
            result.CurrentRun = run;
    }
    return result;
}

WrittenSpan BookWrittenSpan(const Book& book)
{
    const int year = book.date.WorkYear;
    WrittenSpan span(year);
    MarkStampedDays(book.year, span);
    if (year - 1 >= kFirstYear) {
        // On the heap: a year in memory is large for the stack.
        auto before = std::make_unique<WorkingYear>();
        // Paths must be set before LoadYear, which is told in no other way which year to read.
        before->Paths = YearPathsOf(book.Folder(), year - 1);
        LoadYear(*before);
        MarkStampedDays(*before, span);
    }
    // Names only: a diary exists once its file does, as the diary mark
    // counts one opened in the editor.
    MarkDiaryDays(NamesInFolder(DiaryFolder(book.Folder())), span);
    return span;
}

HabitMonth BookHabitMonth(const Book& book, DateNumber today)
{
    return WorkOutHabitMonth(BookWrittenSpan(book), book.date.WorkMonth, today);
}

std::string HabitSummaryText(const HabitMonth& month)
{
    return "かいた日 " + std::to_string(month.WrittenDays) + "日（れんぞく " + std::to_string(month.CurrentRun) +
        "日）";
}

std::string HabitCheerText(const HabitMonth& month)
{
    const std::string run = std::to_string(month.CurrentRun);
    // The tests go from the longest run down. A run of 1 falls through to the count of written
    // days.
    if (month.CurrentRun >= kRestDaySpacing)
        return "すごい！ " + run + "日 つづいているね";
    if (month.CurrentRun >= 2)
        return "いいちょうし！ " + run + "日 つづいているね";
    if (month.WrittenDays > 0)
        return std::to_string(month.WrittenDays) + "日 かけたね。また かこうね";
    return "かいた日には ○が つくよ";
}
