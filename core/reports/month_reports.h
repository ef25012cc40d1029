#pragma once
// What the print button does once the printer is chosen: the statement of
// the allowance page and, with the chores page on, the check sheet and the
// summary, each written to the SpoolFile and printed from it as one document
// on the current printer. The caller tells the user the outcome.

#include <string>
#include <vector>

#include "core/reports/report_text.h"

class Book;

enum class PrintResult {
    Sent,          // every report went to the printer
    NoSpoolFile,   // the statement could not be written to the SpoolFile: nothing was printed
    PrinterFailed, // the printer failed; see PrintOutcome::PrinterFailure
};

struct PrintOutcome {
    PrintResult Result = PrintResult::Sent;
    // The printer's own words for its failure (may be empty).
    std::string PrinterFailure;

    bool operator==(const PrintOutcome& other) const
    {
        return Result == other.Result && PrinterFailure == other.PrinterFailure;
    }
};

// What the reports are printed from.
enum class ReportSpool {
    SpoolFile, // each written to the book's SpoolFile first, as the print button does
    Memory,    // straight from memory: nothing is written anywhere (a reader of the book, the print command)
};

// Prints the working month's reports of `book`:
// - the statement cannot be written to the SpoolFile: NoSpoolFile, nothing is
//   printed;
// - the check sheet or the summary cannot be written: that report is
//   skipped, and the outcome does not change;
// - the printer fails: nothing is tried after the failed document, what the
//   printer holds is finished, PrinterFailed.
// From Memory the printer gets the same calls, and NoSpoolFile never comes.
PrintOutcome SendMonthReports(const Book& book, ReportSpool spool = ReportSpool::SpoolFile);

// The reports SendMonthReports prints for the working month of `book`, in
// its order: the statement of the allowance page and, with the chores page
// on, the check sheet and the summary; then, when the month has a reflection
// with some text, its page (reflection_report.h). For a preview of what it
// would print.
std::vector<Report> MonthReportsToPrint(const Book& book);
