#pragma once
// What the main window says when the working year is about to leave memory
// and its files cannot all be written, or when the year moved into cannot
// be read in full.

#include <string>
#include <vector>

#include "core/book/year_files.h"

enum class YearLeaving {
    Closing,      // the window is closing
    ChangingYear, // navigation moves into another year
};

// Names the files that could not be written and asks: OK stays (the window
// open, or the working year kept) so that the save can be tried again;
// Cancel goes on and gives up what was not written. True for Cancel.
bool AskLeaveDespiteFailedSave(YearLeaving why, const std::vector<std::string>& unwritten);

// Names the year files that cannot be read: their part of the year shows
// empty and is never saved over them.
void TellUnreadableYearFiles(const std::vector<UnreadFile>& unread);
