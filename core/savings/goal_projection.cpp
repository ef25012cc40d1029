/*
 * Estimates when the savings goal will be reached from how the savings changed over the last few
 * whole months. The length of the record decides the method: with no whole month yet the base
 * allowance is used, otherwise the measured pace. Months are turned into a running index so that
 * they can be subtracted and added across year ends.
 */
#include "core/savings/goal_projection.h"

#include <algorithm>

#include "core/book/book.h"
#include "core/savings/goal_progress.h"
#include "core/savings/savings.h"

namespace {

constexpr int kPaceMonths = 3;

int32_t MonthIndex(int32_t yearMonth)
{
    // July 2001 becomes 2001 * 12 + 6 = 24018. Counting months from 0 keeps December in its own
    // year when YearMonthOf divides back.
    return (yearMonth / 100) * 12 + yearMonth % 100 - 1;
}

int32_t YearMonthOf(int32_t index)
{
    return (index / 12) * 100 + index % 12 + 1;
}

// The last day of the month of index `index`.
DateNumber MonthEnd(int32_t index)
{
    const int32_t ym = YearMonthOf(index);
    const int year = ym / 100;
    const int month = ym % 100;
    const int leap = LeapOf(year);
    return ym * 100 + (CumulativeDays[leap][month] - CumulativeDays[leap][month - 1]);
}

} // namespace

int WholeMonthsOfRecord(const Book& book, DateNumber today)
{
    const int lastYear = std::min(today / 10000, kLastYear);
    book.savings.Look(book.Folder(), book.date.WorkYear);
    for (int year = kFirstYear; year <= lastYear; ++year) {
        // The working year is taken from the ledger in memory, the other years through
        // book.savings.
        const int first = year == book.date.WorkYear ? FirstEntryDay(book.year.Ledger[AllowancePage])
                                                     : book.savings.FirstEntryOnDisk(book.Folder(), year);
        if (first < 0)
            continue;
        const DateNumber date = DayIndexToDate(year, LeapOf(year),
                                               std::min(first, CumulativeDays[LeapOf(year)][12] - 1));
        if (date > today)
            return 0;
        // Neither the month of the first entry nor the current one is whole: a first entry in
        // April seen in August leaves 4 - 1 = 3 months.
        return std::max(0, MonthIndex(today / 100) - MonthIndex(date / 100) - 1);
    }
    return 0;
}

GoalProjection ProjectGoal(const Book& book, const GoalProgress& goal, DateNumber today)
{
    GoalProjection projection;
    if (!goal.Set || goal.Reached)
        return projection;
    const int months = std::min(kPaceMonths, WholeMonthsOfRecord(book, today));
    if (months == 0) {
        projection.What = GoalProjection::Kind::ByBase;
        return projection;
    }
    const int32_t current = MonthIndex(today / 100);
    // The pace runs from month end to month end: in August with 3 months, from the end of April to
    // the end of July.
    const int64_t end = SavingsAsOf(book, MonthEnd(current - 1));
    const int64_t start = SavingsAsOf(book, MonthEnd(current - 1 - months));
    projection.PaceChange = end - start;
    projection.PaceMonths = months;
    if (projection.PaceChange <= 0) {
        projection.What = GoalProjection::Kind::Never;
        return projection;
    }
    projection.What = GoalProjection::Kind::ByPace;
    // left / (change / months), rounded up.
    const int64_t scaled = goal.Left * months;
    // With 1800 left and 1500 saved in 3 months, 5400 / 1500 = 3.6 becomes 4. The change is above
    // 0 here, so the division is valid.
    projection.MonthsLeft = (scaled + projection.PaceChange - 1) / projection.PaceChange;
    // The cap of 12000 months keeps the cast and the sum within int32_t; MonthsLeft itself is not
    // capped.
    projection.ReachedMonth = YearMonthOf(current +
                                          static_cast<int32_t>(std::min<int64_t>(projection.MonthsLeft, 12 * 1000)));
    return projection;
}

std::string ProjectionText(const GoalProjection& projection, const GoalProgress& goal)
{
    switch (projection.What) {
    case GoalProjection::Kind::NoGoal:
        return "";
    case GoalProjection::Kind::Never:
        return "このペースでは とどきません";
    case GoalProjection::Kind::ByBase:
        return MonthsLeftText(goal);
    case GoalProjection::Kind::ByPace:
        break;
    }
    return "このペースなら あと" + std::to_string(projection.MonthsLeft) + "か月（" +
        std::to_string(projection.ReachedMonth / 100) + "年" + std::to_string(projection.ReachedMonth % 100) +
        "月ごろ）";
}
