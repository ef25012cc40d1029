/*
 * Runs written years, months and dates through four parsers and checks the problem each one
 * reports and, where there is none, the date number it gives. The parsers share one signature, so
 * a single table drives them all through a function pointer in one loop. A second test looks at
 * the parsed parts of values that are out of range, which the table leaves unchecked.
 */
#include <gtest/gtest.h>

#include "core/cli/command_values.h"

namespace {

using Parser = DateValue (*)(std::string_view);

struct Case {
    const char* name;
    Parser parse;
    const char* text;
    ValueProblem problem;
    // Read as year * 10000 + month * 100 + day. Parts that were not written count as day 1, month
    // 1 or year 0: "2001" gives 20010101, and month "8" gives 801.
    DateNumber number; // checked when there is no problem
};

TEST(CommandValues, TableOfValues)
{
    // The shape is judged before the ranges, and the year before the month: "01-08-27" is
    // Malformed although "01" alone is YearOutside, and "2051-13" reports the year, not the month.
    const Case cases[] = {
        {"plain year", ParseYearValue, "2001", ValueProblem::None, 20010101},
        {"first year", ParseYearValue, "1951", ValueProblem::None, 19510101},
        {"last year", ParseYearValue, "2050", ValueProblem::None, 20500101},
        {"year before the first", ParseYearValue, "1950", ValueProblem::YearOutside, 0},
        {"year after the last", ParseYearValue, "2051", ValueProblem::YearOutside, 0},
        {"two-digit year is a year 1-99", ParseYearValue, "01", ValueProblem::YearOutside, 0},
        {"five digits", ParseYearValue, "20011", ValueProblem::Malformed, 0},
        {"sign", ParseYearValue, "-2001", ValueProblem::Malformed, 0},
        {"letters", ParseYearValue, "2OO1", ValueProblem::Malformed, 0},
        {"empty", ParseYearValue, "", ValueProblem::Malformed, 0},
        {"month 8", ParseMonthValue, "8", ValueProblem::None, 801},
        {"month 08", ParseMonthValue, "08", ValueProblem::None, 801},
        {"month 0", ParseMonthValue, "0", ValueProblem::MonthOutside, 0},
        {"month 13", ParseMonthValue, "13", ValueProblem::MonthOutside, 0},
        {"month of three digits", ParseMonthValue, "012", ValueProblem::Malformed, 0},
        {"year-month", ParseYearMonthValue, "2001-8", ValueProblem::None, 20010801},
        {"year-month, two digits", ParseYearMonthValue, "2001-12", ValueProblem::None, 20011201},
        {"year-month without month", ParseYearMonthValue, "2001-", ValueProblem::Malformed, 0},
        {"year-month with a day", ParseYearMonthValue, "2001-08-27", ValueProblem::Malformed, 0},
        {"year-month, slash", ParseYearMonthValue, "2001/08", ValueProblem::Malformed, 0},
        {"year-month, month 13", ParseYearMonthValue, "2001-13", ValueProblem::MonthOutside, 0},
        {"year-month, year first", ParseYearMonthValue, "2051-13", ValueProblem::YearOutside, 0},
        {"date", ParseDateValue, "2001-08-27", ValueProblem::None, 20010827},
        {"date, short parts", ParseDateValue, "2001-8-7", ValueProblem::None, 20010807},
        {"leap day", ParseDateValue, "2000-02-29", ValueProblem::None, 20000229},
        {"no leap day in a common year", ParseDateValue, "2001-02-29", ValueProblem::NoSuchDay, 0},
        {"31 April", ParseDateValue, "2001-04-31", ValueProblem::NoSuchDay, 0},
        {"day 0", ParseDateValue, "2001-04-00", ValueProblem::NoSuchDay, 0},
        {"31 December", ParseDateValue, "2050-12-31", ValueProblem::None, 20501231},
        {"date outside the years", ParseDateValue, "1950-12-31", ValueProblem::YearOutside, 0},
        {"date, month 0", ParseDateValue, "2001-00-10", ValueProblem::MonthOutside, 0},
        {"date, trailing text", ParseDateValue, "2001-08-27x", ValueProblem::Malformed, 0},
        {"date, two-digit year", ParseDateValue, "01-08-27", ValueProblem::Malformed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateValue value = c.parse(c.text);
        EXPECT_EQ(value.Problem, c.problem);
        // The 0 in a failing row is only a filler, so the number is compared only for values that
        // parse.
        if (c.problem == ValueProblem::None) {
            EXPECT_EQ(value.Number(), c.number);
        }
    }
}

TEST(CommandValues, OutOfRangeValuesKeepWhatWasWrittenForTheMessage)
{
    // 1950 is one below the first accepted year, so this value is refused and must still carry its
    // year.
    const DateValue year = ParseYearValue("1950");
    EXPECT_EQ(year.Year, 1950);
    // The year passes here and only the month fails, and the 13 must come back as written, neither
    // clamped nor cleared.
    const DateValue month = ParseYearMonthValue("2001-13");
    EXPECT_EQ(month.Month, 13);
}

} // namespace
