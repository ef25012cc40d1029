#pragma once
// かいた日: the days a child wrote in the book, worked out from what the book
// already holds, with no record of its own. A day is written when an entry
// of either page was stamped on it (the stamp's date, whichever day the
// amount belongs to) or when the day's diary file exists. Days
// written one after another make a run; one day off in any seven never
// breaks a run: it is a rest day (おやすみ) and is drawn as such.

#include <cstdint>
#include <string>
#include <vector>

#include "core/book/calendar.h"

class Book;
struct WorkingYear;

// A run may take one rest day in any seven days: two rest days are at least this far apart.
constexpr int kRestDaySpacing = 7;

// The days of two calendar years, the one before Year and Year itself, and
// which of them were written. Runs begun in the year before carry on into Year.
class WrittenSpan {
public:
    explicit WrittenSpan(int year);

    int Year() const { return m_year; }
    // Days in the span: those of Year - 1, then those of Year.
    int Length() const { return static_cast<int>(m_written.size()); }
    // The index of `date` in the span; -1 for a date outside it or no date at all.
    int IndexOf(DateNumber date) const;
    // The index of 1 January of Year.
    int FirstIndexOfYear() const { return m_daysBefore; }

    // Marks the day of `date` written; a date outside the span is ignored.
    void MarkDate(DateNumber date);
    bool IsWritten(int index) const { return m_written[static_cast<size_t>(index)]; }

private:
    int m_year;
    int m_daysBefore;
    std::vector<bool> m_written;
};

// Marks the date of every entry stamp of both pages of `year` (any year's
// ledger: a stamp of January may stand in December's record).
void MarkStampedDays(const WorkingYear& year, WrittenSpan& span);
// Marks the days of the diary files `names` (file names of the diary folder,
// yymmdd.TXT of a day of the span; other names are ignored).
void MarkDiaryDays(const std::vector<std::string>& names, WrittenSpan& span);

enum class DayMark : uint8_t {
    Blank,   // not written (or still to come)
    Written, // かいた日
    Rest,    // not written, but the run goes on: おやすみ
};

// One month of the span as the calendar shows it.
struct HabitMonth {
    int Year = 0;
    int Month = 0; // 1-12
    int Days = 0;  // days in the month
    DayMark Marks[31] = {};
    int Today = 0;       // today's day of the month when today is in it, else 0
    int WrittenDays = 0; // days of the month written
    // The run as of today when today is in the month, as of the month's
    // last day for a month gone by, 0 for a month to come. Today not yet
    // written neither adds to it nor breaks it: the day is not over.
    int CurrentRun = 0;
    // The longest run of Year up to today (a run begun the year before counts whole).
    int LongestRun = 0;
};

// Works `month` of the span's Year out as of `today`: days after today are
// Blank whatever stamps say (a clock once set wrong). A run counts its
// written days; a day not written is a rest day when a run is going, the
// day before was written and the run's last rest day is kRestDaySpacing or
// more days back; any other day not written ends the run.
HabitMonth WorkOutHabitMonth(const WrittenSpan& span, int month, DateNumber today);

// The span of `book`'s working year: the stamps of the year in memory and
// of the year before (read from its files; a missing or unreadable file
// gives none) and the names in the diary folder.
WrittenSpan BookWrittenSpan(const Book& book);
// The book's working month as of `today`.
HabitMonth BookHabitMonth(const Book& book, DateNumber today);

// The words (UTF-8): "かいた日 20日（れんぞく 5日）".
std::string HabitSummaryText(const HabitMonth& month);
// A friendly line about the month, never a reproach: "いいちょうし！ 5日 つづいているね".
std::string HabitCheerText(const HabitMonth& month);
