#pragma once
// The savings (ちょきん): the allowance page's balance over every year of a
// book, up to a day. The day, month and year totals of the page stay as they
// are; the savings are what the goal, the chart's balance line and the
// wallet check compare with.

#include <cstdint>

#include "core/book/calendar.h"

class Book;

// The day index of `date` in its year's table. The last day of a year
// stands for its whole table (a common year's spare last index counts with
// 31 December, as the year total counts it).
int LastDayIndexThrough(DateNumber date);

// The allowance page's balance summed over every year from 1951 through the
// year of `asOf`, the days after `asOf` left out. The year in memory (the
// book's working year) counts as it is in memory, amounts not yet saved
// included; every other year as its REC file holds it (read only, through
// the book's cache; a missing or unreadable file counts as empty).
int64_t SavingsAsOf(const Book& book, DateNumber asOf);

// SavingsAsOf today by the platform clock.
int64_t SavingsToday(const Book& book);

// What the year `year` starts from: the savings at the end of the year
// before, the days after today left out. 0 for the first year.
int64_t SavingsCarriedInto(const Book& book, int year);
