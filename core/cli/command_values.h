#pragma once
// The values the command line takes (a year, a month, a year-month, a date),
// read strictly: digits only, within the book's years and the calendar.

#include <string_view>

#include "core/book/calendar.h"

// What is wrong with a value, checked in this order.
enum class ValueProblem {
    None,
    Malformed,    // not the form asked for ("2001", "8", "2001-8", "2001-08-27")
    YearOutside,  // a year outside 1951-2050
    MonthOutside, // a month outside 1-12
    NoSuchDay,    // a day the month does not have (2001-02-29, 2001-04-31, day 0)
};

struct DateValue {
    ValueProblem Problem = ValueProblem::None;
    int Year = 0;  // as written, also when out of range (for the message)
    int Month = 0; // 1 when the form has none
    int Day = 0;   // 1 when the form has none
    // Year*10000 + Month*100 + Day; meaningful only without a problem.
    DateNumber Number() const { return Year * 10000 + Month * 100 + Day; }
};

// A year: 1 to 4 digits.
DateValue ParseYearValue(std::string_view text);
// A month alone: 1 or 2 digits; the year is left 0 and not checked.
DateValue ParseMonthValue(std::string_view text);
// "Y-M": a year of 4 digits, a month of 1 or 2.
DateValue ParseYearMonthValue(std::string_view text);
// "Y-M-D": a year of 4 digits, a month and a day of 1 or 2 each.
DateValue ParseDateValue(std::string_view text);
