#pragma once
// One open book: its folder and everything the program holds of it while it
// is open (the definitions, the working year, the working date, the state of
// the diary quick view). Every core operation works on a Book or the part of
// it that it needs; nothing of a book lives anywhere else, so two books can be
// open in one process.

#include <string>
#include <vector>

#include "core/book/calendar.h"
#include "core/book/definitions.h"
#include "core/book/year_files.h"
#include "core/diary/quick_view_text.h"

class Book {
public:
    // `folder` holds the book's files; a missing trailing '/' is added.
    // Nothing is read until LoadDefinitions and OpenYear.
    explicit Book(std::string folder);

    // Ends in '/'.
    const std::string& Folder() const { return folder_; }
    // Folder() + name.
    std::string FilePath(const std::string& name) const { return folder_ + name; }

    // Reads the book's mqvdef.txt into `definitions`.
    void LoadDefinitions();

    // Makes the year of `date` (today for a negative value) the working year:
    // sets the working date first, then reads the year's files, or creates
    // them when the REC file is missing. False for a year outside 1951-2050,
    // a REC file that can be neither read nor created, or a REC file last
    // written after today (the clock was set back).
    bool OpenYear(DateNumber date);
    // Writes the working year's four files; the paths that could not be written.
    std::vector<std::string> SaveYear() const;

    Definitions definitions;
    WorkingYear year;
    WorkingDate date;
    QuickViewState quickView;

private:
    std::string folder_;
};
