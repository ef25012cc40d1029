#pragma once
// The working year and date as the page view shows them (Shift_JIS).

#include <string>

#include "core/book/calendar.h"

// "2001年"
std::string YearCaption(int year);
// "8月27日(月)": no leading zeros, no spaces.
std::string DayCaption(DateNumber date);
