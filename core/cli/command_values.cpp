/*
 * Reads command-line values in two stages: DigitParts splits the text at '-' and accepts only the
 * digit counts the form allows, then Checked tests the numbers against the book's years and the
 * calendar. A failure in the first stage returns Malformed without numbers; one in the second
 * keeps the numbers for the message.
 */
#include "core/cli/command_values.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Splits at '-' into parts of `minDigits`..`maxDigits` digits each; false
// when the count or any part does not fit.
bool DigitParts(std::string_view text, const std::vector<std::pair<size_t, size_t>>& widths, int* values)
{
    size_t part = 0;
    size_t begin = 0;
    for (;;) {
        const size_t end = std::min(text.find('-', begin), text.size());
        // Tested before widths[part] and values[part] are touched: "2001-8-27" read as a
        // year-month stops at its third part.
        if (part >= widths.size())
            return false;
        const size_t length = end - begin;
        // Also refuses an empty part, as in "2001-", and keeps `value` to the few digits allowed,
        // so it cannot overflow.
        if (length < widths[part].first || length > widths[part].second)
            return false;
        int value = 0;
        for (size_t i = begin; i < end; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        values[part++] = value;
        if (end == text.size())
            break;
        begin = end + 1;
    }
    return part == widths.size();
}

DateValue Checked(DateValue value, bool checkYear)
{
    // A month alone comes with checkYear false, which skips the day too, since a month's length
    // needs the year.
    if (checkYear && (value.Year < kFirstYear || value.Year > kLastYear))
        value.Problem = ValueProblem::YearOutside;
    else if (value.Month < 1 || value.Month > 12)
        value.Problem = ValueProblem::MonthOutside;
    else if (checkYear) {
        const int leap = LeapOf(value.Year);
        // Reached only with a month of 1-12, so both indexes fit. February 2001 gives 59 - 31 =
        // 28, and day 29 is refused.
        const int days = CumulativeDays[leap][value.Month] - CumulativeDays[leap][value.Month - 1];
        if (value.Day < 1 || value.Day > days)
            value.Problem = ValueProblem::NoSuchDay;
    }
    return value;
}

DateValue Malformed()
{
    DateValue value;
    value.Problem = ValueProblem::Malformed;
    return value;
}

} // namespace

DateValue ParseYearValue(std::string_view text)
{
    int parts[1];
    if (!DigitParts(text, {{1, 4}}, parts))
        return Malformed();
    return Checked({ValueProblem::None, parts[0], 1, 1}, true);
}

DateValue ParseMonthValue(std::string_view text)
{
    int parts[1];
    if (!DigitParts(text, {{1, 2}}, parts))
        return Malformed();
    return Checked({ValueProblem::None, 0, parts[0], 1}, false);
}

DateValue ParseYearMonthValue(std::string_view text)
{
    int parts[2];
    if (!DigitParts(text, {{4, 4}, {1, 2}}, parts))
        return Malformed();
    return Checked({ValueProblem::None, parts[0], parts[1], 1}, true);
}

DateValue ParseDateValue(std::string_view text)
{
    int parts[3];
    if (!DigitParts(text, {{4, 4}, {1, 2}, {1, 2}}, parts))
        return Malformed();
    return Checked({ValueProblem::None, parts[0], parts[1], parts[2]}, true);
}
