/*
 * Builds the Shift_JIS year and date captions from numbers.
 */
#include "core/page/page_captions.h"

namespace {
// Written as byte escapes so that the encoding of the source file does not matter.
const char kNen[] = "\x94\x4E";   // 年
const char kGatsu[] = "\x8C\x8E"; // 月
const char kNichi[] = "\x93\xFA"; // 日
} // namespace

std::string YearCaption(int year)
{
    return std::to_string(year) + kNen;
}

std::string DayCaption(DateNumber date)
{
    // 20010827 / 100 is 200108, whose last two digits give month 8.
    const int month = (date / 100) % 100;
    const int day = date % 100;
    return std::to_string(month) + kGatsu + std::to_string(day) + kNichi + WeekdayMarks[DayOfWeek(date)];
}
