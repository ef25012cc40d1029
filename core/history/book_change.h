#pragma once
// The changes of a book that can be taken back and made again: an amount
// committed to one cell of the ledger (with the cell's entry stamp), and a
// day's diary mark hidden. A change holds where it happened (the year, the
// day index, the page, the row) and the values there before and after it, so
// that taking it back writes exactly what the cell held, and the year files
// saved afterwards are the bytes they were before the change.
//
// The undo and redo order (the history itself) is the window's; this is what
// one step records and does to the book.

#include <cstdint>
#include <optional>
#include <string>

#include "core/book/year_files.h"
#include "core/page/amount_entry.h"
#include "core/page/navigation.h"

class Book;
struct Definitions;

// One cell of the ledger: its amount and the stamp of its last entry.
struct CellValues {
    int32_t Amount = 0;
    int32_t EntryDate = 0;
    int32_t EntryTime = 0;
    bool operator==(const CellValues& o) const
    {
        return Amount == o.Amount && EntryDate == o.EntryDate && EntryTime == o.EntryTime;
    }
    bool operator!=(const CellValues& o) const { return !(*this == o); }
};

enum class ChangeKind {
    Amount,    // a committed amount: Row, Before and After
    DiaryMark, // a day's diary flag: FlagBefore and FlagAfter (Row unused)
};

struct BookChange {
    ChangeKind Kind = ChangeKind::Amount;
    int Year = 0; // the year the change belongs to
    int Day = 0;  // its day index in Year
    // The page changed; for a diary mark, which both pages share, the page
    // that was on view.
    int Page = AllowancePage;
    int Row = 0;
    CellValues Before, After;
    int16_t FlagBefore = 0;
    int16_t FlagAfter = 0;
};

// Which values of a change to write: Before takes it back, After makes it again.
enum class ChangeSide { Before, After };

CellValues CellOf(const WorkingYear& year, int page, int day, int row);

struct RecordedCommit {
    bool Committed = false;           // as CommitAmount answers
    std::optional<BookChange> Change; // none when refused, or when the cell is as it was
};

// Commits `amount` to `row` of the working day on the page in view as
// CommitAmount does (refused, nothing stored, on a sum beyond the day limit)
// and records the change it made. A commit that left
// the cell as it was (Enter on zero within the minute of the cell's stamp)
// records none.
RecordedCommit CommitAmountRecorded(Book& book, int row, Amount amount);

// Sets the working day's diary flag to `flag` and returns the change; nullopt
// (nothing changed) when the flag held it already.
std::optional<BookChange> SetDiaryFlagRecorded(Book& book, int16_t flag);

// Brings the day and page of `change` into view. Within the working year only
// the working date and the page change; into another year as navigation moves
// there (ApplyDateMove: the year left is saved first, `leave` deciding when
// that fails, and the other year opened). Stayed when `leave` chose to stay in
// the working year: then nothing moved. For an amount the row becomes the
// current row.
DateMoveResult MoveToChange(Book& book, const BookChange& change, const LeaveDespiteFailedSave& leave);

// Writes the `side` values of `change` into the working year. False, and
// nothing written, when the working year is not the change's year.
bool ApplyChange(Book& book, const BookChange& change, ChangeSide side);

// What the change did, in the words of the undo and redo commands (UTF-8):
// "8月27日 おかし ¥120" (the day, the row's name on its page, the amount that
// was added, with its tax), "8月27日 日記の★を隠す" for a hidden mark. The year
// leads ("2000年12月31日 ...") when it is not `yearOfSession`. A row without
// a name is left out.
std::string DescribeChange(const BookChange& change, const Definitions& definitions, int yearOfSession);
