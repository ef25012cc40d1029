#pragma once
// Where each navigation move lands, worked out from the working date, and
// carrying a move out: within the year only the date changes; out of the year
// the year is saved first and the other year opened.

#include "core/book/calendar.h"
#include "core/book/year_files.h"
#include "core/page/year_save_guard.h"

class Book;

struct DateMove {
    DateNumber Target = 0;
    bool LeavesYear = false;
};

// One day forward / back. Out of the year at 31 December / 1 January; the
// years 2050 and 1951 lead back into themselves (their other end).
DateMove DayAfter(const WorkingDate& wd);
DateMove DayBefore(const WorkingDate& wd);
// The first day of the next / previous month; from January back to 1 December
// of the year before.
DateMove FirstOfNextMonth(const WorkingDate& wd);
DateMove FirstOfPreviousMonth(const WorkingDate& wd);

// A day holds data when an amount of the page in view or its diary flag is not zero.
bool DayHoldsData(const WorkingYear& year, int page, int day);
// The nearest earlier day index with data, or 0.
int PreviousDataDay(const WorkingYear& year, int page, int day);
// The nearest later day index with data up to `lastDay`, or `lastDay`; `day`
// itself when it is not below `lastDay`.
int NextDataDay(const WorkingYear& year, int page, int day, int lastDay);
// Where the next-data scan ends: today in today's year, 31 December in an
// earlier year.
int NextDataScanEnd(const WorkingDate& wd, DateNumber today);

// The forward buttons: a day forward while the working day is before today,
// a month forward while the working month is before today's.
bool DayForwardAllowed(DateNumber work, DateNumber today);
bool MonthForwardAllowed(DateNumber work, DateNumber today);

enum class DateMoveResult {
    Moved,           // the target is the working date
    Stayed,          // the year left could not be saved and `leave` chose to stay: nothing moved
    MovedUnreadable, // moved, but a file of the year opened cannot be read (book.year.Unread):
                     // its part of the year shows empty and is never saved over it
};

// Makes `move.Target` the book's working date. A move out of the year saves
// the year (`leave` decides when that fails, see SaveYearBeforeLeaving) and
// opens the target's year; a year that opens with a wrong clock or files that
// cannot be created is shown all the same.
DateMoveResult ApplyDateMove(Book& book, const DateMove& move, const LeaveDespiteFailedSave& leave);
