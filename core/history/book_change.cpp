/*
 * Makes edits to a book while recording the values before and after, and later writes either side
 * back. CommitAmountRecorded and SetDiaryFlagRecorded return a BookChange, which the caller keeps,
 * as nothing is stored here between calls. ApplyChange works only on the year in memory, so a
 * change of another year needs MoveToChange to open that year first.
 */
#include "core/history/book_change.h"

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/page/navigation.h"
#include "platform/sjis.h"

// Returns copies, so a later write to the cell leaves them as they were. The page, day and row
// index the ledger directly and must be in range.
CellValues CellOf(const WorkingYear& year, int page, int day, int row)
{
    const DayRecord& record = year.Ledger[page][day];
    return {record.Amounts[row], record.EntryDates[row], record.EntryTimes[row]};
}

namespace {

// A change of `kind` at the book's working day and page.
BookChange ChangeHere(const Book& book, ChangeKind kind)
{
    BookChange change;
    change.Kind = kind;
    change.Year = book.date.WorkYear;
    change.Day = book.date.WorkDay;
    change.Page = book.date.CurrentPage;
    return change;
}

} // namespace

RecordedCommit CommitAmountRecorded(Book& book, int row, Amount amount)
{
    RecordedCommit commit;
    BookChange change = ChangeHere(book, ChangeKind::Amount);
    change.Row = row;
    // Must be read before CommitAmount, which overwrites the amount and the stamp in place.
    change.Before = CellOf(book.year, change.Page, change.Day, row);
    commit.Committed = CommitAmount(book, row, amount);
    if (!commit.Committed)
        return commit;
    change.After = CellOf(book.year, change.Page, change.Day, row);
    // The stamp is compared as well, so a zero amount that only renews the stamp is still a change
    // to take back.
    if (change.After != change.Before)
        commit.Change = change;
    return commit;
}

std::optional<BookChange> SetDiaryFlagRecorded(Book& book, int16_t flag)
{
    // A reference into the book: the assignment below changes the year itself, so FlagBefore has
    // to be copied first.
    int16_t& held = book.year.DiaryFlags[book.date.WorkDay];
    if (held == flag)
        return std::nullopt;
    BookChange change = ChangeHere(book, ChangeKind::DiaryMark);
    change.FlagBefore = held;
    change.FlagAfter = flag;
    held = flag;
    return change;
}

DateMoveResult MoveToChange(Book& book, const BookChange& change, const LeaveDespiteFailedSave& leave)
{
    const DateNumber target = DayIndexToDate(change.Year, LeapOf(change.Year), change.Day);
    DateMoveResult result = DateMoveResult::Moved;
    if (target != book.date.WorkDate) {
        const DateMove move{target, change.Year != book.date.WorkYear};
        result = ApplyDateMove(book, move, leave);
        // Leaves before the page and row are touched, so that the view remains wholly where it
        // was.
        if (result == DateMoveResult::Stayed)
            return result;
    }
    book.date.CurrentPage = change.Page;
    if (change.Kind == ChangeKind::Amount)
        book.date.CurrentRow = change.Row;
    return result;
}

bool ApplyChange(Book& book, const BookChange& change, ChangeSide side)
{
    // The day index means a day of the change's own year; in another year it would overwrite an
    // unrelated record.
    if (book.date.WorkYear != change.Year)
        return false;
    if (change.Kind == ChangeKind::DiaryMark) {
        book.year.DiaryFlags[change.Day] = side == ChangeSide::Before ? change.FlagBefore : change.FlagAfter;
        return true;
    }
    const CellValues& values = side == ChangeSide::Before ? change.Before : change.After;
    DayRecord& record = book.year.Ledger[change.Page][change.Day];
    // Written straight into the record, because CommitAmount would add to the amount and stamp the
    // cell with the present time. Whatever the cell holds now is replaced.
    record.Amounts[change.Row] = values.Amount;
    record.EntryDates[change.Row] = values.EntryDate;
    record.EntryTimes[change.Row] = values.EntryTime;
    return true;
}

std::string DescribeChange(const BookChange& change, const Definitions& definitions, int yearOfSession)
{
    const DateNumber date = DayIndexToDate(change.Year, LeapOf(change.Year), change.Day);
    std::string text;
    if (change.Year != yearOfSession)
        text += std::to_string(change.Year) + "年";
    text += std::to_string(date / 100 % 100) + "月" + std::to_string(date % 100) + "日";
    if (change.Kind == ChangeKind::DiaryMark)
        return text + (change.FlagAfter == 0 ? " 日記の★を隠す" : " 日記の★をつける");

    const std::string& name = definitions.ItemNames[change.Page][change.Row];
    if (!name.empty())
        text += " " + SjisToUtf8(name);
    // FormatAmount leads with 0x5C, the yen sign of Shift_JIS; here it is U+00A5.
    const int64_t added = static_cast<int64_t>(change.After.Amount) - change.Before.Amount;
    // The amount is the difference, not the cell's total: 300 before and 420 after reads as ¥120.
    // It is the same whether the change is being taken back or made again.
    return text + " ¥" + FormatAmount(added).substr(1);
}
