#pragma once
// One open book: its folder and everything the program holds of it while it
// is open (the definitions, the working year, the working date). Every core operation works on a Book or the part of
// it that it needs; nothing of a book lives anywhere else, so two books can be
// open in one process.

#include <string>
#include <vector>

#include "core/book/calendar.h"
#include "core/book/definitions.h"
#include "core/book/year_files.h"
#include "core/book/savings_cache.h"

// What OpenYear came to.
enum class YearOpen {
    Opened,       // the year's files were read (a new year's created) and the clock agrees
    OutsideYears, // the year is outside 1951-2050: nothing was read or changed
    Unreadable,   // a year file exists but cannot be read: see year.Unread (the rest is loaded)
    NotCreatable, // a new year whose files the folder does not take
    ClockSetBack, // the REC file was last written after today (the year is loaded all the same)
};

class Book {
public:
    // `folder` holds the book's files; a missing trailing '/' is added.
    // Nothing is read until LoadDefinitions and OpenYear.
    explicit Book(std::string folder);

    // Ends in '/'.
    const std::string& Folder() const { return m_folder; }
    // Folder() + name.
    std::string FilePath(const std::string& name) const { return m_folder + name; }

    // Reads the book's mqvdef.txt into `definitions`; what the read found
    // (the defaults apply unless it was Read).
    FileReadOutcome LoadDefinitions();

    // Makes the year of `date` (today for a negative value) the working year:
    // sets the working date first, then reads the year's files. When the REC
    // file is missing the year is new: the files that are missing are created
    // (zero, as one set), the ones that exist are kept and loaded. A file that
    // exists but cannot be read is never written (year.Unread). Outside
    // 1951-2050 nothing but the working date changes.
    YearOpen OpenYear(DateNumber date);
    // Writes the working year's files (all but year.Unread) as one set; the
    // paths that could not be written.
    std::vector<std::string> SaveYear() const;

    Definitions definitions;
    WorkingYear year;
    WorkingDate date;
    // The other years' balances behind the savings (core/savings): a cache
    // that checks the files it holds figures of, so it never needs clearing.
    mutable SavingsCache savings;

private:
    std::string m_folder;
};
