#pragma once
// The month reports as Shift_JIS text in the SpoolFile: the statement of a
// ledger page, the check sheet of next month's chores and the chores summary
// with next month's allowance.

#include <cstdint>
#include <string>

struct GridSpec;

// ApplicationFolder + "temp.dat"; holds the last report written.
std::string SpoolFilePath();

// Writes the working month's statement of `page` and sets Lines and
// FooterLines of `grid`. Returns FooterLines (8 or more), or -1 when the
// SpoolFile could not be written (then `grid` is left alone).
int32_t BuildStatement(int page, GridSpec& grid);

// Write the check sheet for the month after the working month, or the
// summary of the working month, fill SheetGrid and print it with PrintSpool.
// A SpoolFile that cannot be written means that report is skipped.
void BuildCheckSheet();
void BuildSummary();
