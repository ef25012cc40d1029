#pragma once
// Writing the working year before it leaves memory (the window closes, or
// navigation moves into another year) without losing entries silently.

class Book;

enum class YearLeaving {
    Closing,    // the window is closing
    ChangingYear, // navigation moves into another year
};

// Saves the book's working year. When a year file cannot be written, the user is told
// which and chooses: OK stays (the window open, or the working year kept) so
// that the save can be tried again; Cancel goes on and gives up what was not
// written. True when the caller may go on.
bool SaveYearBeforeLeaving(const Book& book, YearLeaving why);
