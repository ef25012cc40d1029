#pragma once
// いつ買える: when the savings goal will be reached at the child's own pace,
// the average monthly change of the savings over the last three whole
// months (fewer while the book's record is younger).

#include <cstdint>
#include <string>

#include "core/book/calendar.h"

class Book;
struct GoalProgress;

struct GoalProjection {
    enum class Kind {
        NoGoal, // no goal, or reached already
        ByPace, // the pace is above 0: MonthsLeft and ReachedMonth
        Never,  // the pace is 0 or below
        ByBase, // less than one whole month of record: the goal's months of @base (MonthsLeftText)
    };
    Kind What = Kind::NoGoal;
    // The change of the savings over `PaceMonths` whole months (the pace is
    // their quotient).
    int64_t PaceChange = 0;
    int PaceMonths = 0;
    int64_t MonthsLeft = 0;   // the amount left divided by the pace, rounded up
    int32_t ReachedMonth = 0; // year * 100 + month: today's month plus MonthsLeft
};

// The whole months of record before `today`'s month: those after the month
// of the book's first allowance entry (in any year, up to today).
int WholeMonthsOfRecord(const Book& book, DateNumber today);

// The projection of `goal` (its Saved are the savings as of `today`) for
// `book` on `today`: the pace over the last min(3, WholeMonthsOfRecord)
// whole months before today's month, from the savings at their ends.
GoalProjection ProjectGoal(const Book& book, const GoalProgress& goal, DateNumber today);

// "このペースなら あと3か月（2027年3月ごろ）", "このペースでは とどきません", for
// ByBase MonthsLeftText of the goal ("おこづかい あと4か月分", or empty
// without @base); empty for NoGoal.
std::string ProjectionText(const GoalProjection& projection, const GoalProgress& goal);
