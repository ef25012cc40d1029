// One change of the history: what a commit or a hidden diary mark records,
// bringing its day and page back into view (within the year, across a month,
// into another year through the year's save), writing the values before or
// after it, and its description.
//
// Offsets in the year files, day index d, row r (values little-endian):
//   MQ_REC amount  (d * 10 + r) * 4        MQ_TIM date (d * 20 + r) * 4
//   MQ_REC flag    14640 + d * 2           MQ_TIM time (d * 20 + 10 + r) * 4
//   MQ_HLP amount  as MQ_REC               MQ_HLT as MQ_TIM
// Day indexes: 27 August 2001 = 238, 31 July 2001 = 211, 31 December 2000 = 365.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/book/book.h"
#include "core/history/book_change.h"
#include "core/page/book_start.h"
#include "core/page/navigation.h"
#include "platform/sjis.h"
#include "support/bytes.h"
#include "support/fake_clock.h"
#include "support/leave_answers.h"
#include "support/temp_folder.h"

namespace {

// A day takes ten 4-byte amounts, 40 bytes, so day 238 row 3 starts at (2380 + 3) * 4 = 9532. With
// 366 day slots the amounts end at 14640, where the diary flags of the REC file begin.
std::size_t AmountOffset(int day, int row)
{
    return (static_cast<std::size_t>(day) * 10 + row) * 4;
}
// A day in the stamp files takes 80 bytes: ten dates, then ten times. Day 238 row 3 has its date
// at (4760 + 3) * 4 = 19052.
std::size_t DateOffset(int day, int row)
{
    return (static_cast<std::size_t>(day) * 20 + row) * 4;
}
// The extra 10 skips the day's dates, so a row's time lies 40 bytes after its date: 19092 for day
// 238 row 3.
std::size_t TimeOffset(int day, int row)
{
    return (static_cast<std::size_t>(day) * 20 + 10 + row) * 4;
}

// Builds the move from the year the book has open at the time of the call, so it must be called
// just before the move it is for. With 2001 open, 20001231 / 10000 = 2000 gives true, a change of
// year; 20010731 gives false.
DateMove To(const Book& book, DateNumber date)
{
    return {date, date / 10000 != book.date.WorkYear};
}

class BookChangeTest : public ::testing::Test {
protected:
    // The clock stands still unless a test sets it, so a commit made here is stamped 20010827 and
    // 1407, whatever day is in view.
    FakeClock clock{2001, 8, 27, 14, 7};
    // Answers the question put when a year cannot be saved, and keeps what was asked, so a test
    // can also show that no question came up.
    LeaveAnswers leave;
};

// Each case plants a cell, commits an amount over it, moves the view away, lets the recorded
// change bring it back, then writes the two sides in turn. The last write is the Before side, so
// the year file must end with the planted values, stamp included.
TEST_F(BookChangeTest, TakingBackAndMakingAgainWritesTheCellAndItsStampExactly)
{
    struct Case {
        const char* name;
        DateNumber entryDay; // where the change is made
        // Counted from 0 for 1 January, so 31 December is 365 in the leap year 2000 but 364 in
        // 2001.
        int day;             // its day index
        int page;
        int row;
        CellValues before; // planted and saved before the change
        Amount typed;
        char taxKey;      // 0: none
        // The amount is the sum of the old and the typed one, as 500 + 120 = 620; the stamp is the
        // clock's and not the entry day's, so an entry on 31 July still carries 20010827.
        CellValues after; // worked out by hand
        // Where the view stands when the change is taken back. A year other than the entry day's
        // makes MoveToChange save one year and load another.
        DateNumber viewAtUndo;
    };
    const Case cases[] = {
        {"an amount on the day in view",
         20010827,
         238,
         AllowancePage,
         3,
         {0, 0, 0},
         120,
         0,
         {120, 20010827, 1407},
         20010827},
        {"an amount with 8% tax, rounded down",
         20010827,
         238,
         AllowancePage,
         2,
         {0, 0, 0},
         100,
         '$',
         {108, 20010827, 1407},
         20010827},
        {"an older stamp comes back",
         20010827,
         238,
         AllowancePage,
         5,
         {500, 20010801, 930},
         120,
         0,
         {620, 20010827, 1407},
         20010827},
        {"a negative amount",
         20010827,
         238,
         AllowancePage,
         1,
         {200, 20010826, 1800},
         -50,
         0,
         {150, 20010827, 1407},
         20010827},
        {"the chores page", 20010827, 238, ChoresPage, 0, {0, 0, 0}, 300, 0, {300, 20010827, 1407}, 20010827},
        {"across a month",
         20010731,
         211,
         AllowancePage,
         3,
         {40, 20010731, 800},
         120,
         0,
         {160, 20010827, 1407},
         20010827},
        {"across a year", 20001231, 365, AllowancePage, 4, {0, 0, 0}, 120, 0, {120, 20010827, 1407}, 20010827},
        {"into a later year", 20010827, 238, ChoresPage, 2, {0, 0, 0}, 70, 0, {70, 20010827, 1407}, 20001231},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Book book(folder.Path());
        ASSERT_TRUE(StartBook(book));
        book.definitions.TaxRate = 8;
        ASSERT_EQ(ApplyDateMove(book, To(book, c.entryDay), leave.Decide()), DateMoveResult::Moved);
        book.date.CurrentPage = c.page;
        // This reference serves only for planting; later checks go through CellOf, since a move to
        // another year replaces what the ledger holds.
        DayRecord& cell = book.year.Ledger[c.page][c.day];
        cell.Amounts[c.row] = c.before.Amount;
        cell.EntryDates[c.row] = c.before.EntryDate;
        cell.EntryTimes[c.row] = c.before.EntryTime;
        ASSERT_TRUE(book.SaveYear().empty());

        // Tax goes on before the commit, so the change records the taxed amount: 100 with 8% is
        // committed as 108.
        const Amount amount = c.taxKey ? AddTax(c.typed, c.taxKey, book.definitions.TaxRate) : c.typed;
        // Only the row and the amount are passed; the day and the page come from the book's view,
        // which is why both were set above.
        const RecordedCommit commit = CommitAmountRecorded(book, c.row, amount);
        ASSERT_TRUE(commit.Committed);
        const std::optional<BookChange>& change = commit.Change;
        ASSERT_TRUE(change.has_value());
        EXPECT_EQ(change->Kind, ChangeKind::Amount);
        EXPECT_EQ(change->Year, c.entryDay / 10000);
        EXPECT_EQ(change->Day, c.day);
        EXPECT_EQ(change->Before, c.before);
        EXPECT_EQ(change->After, c.after);

        // The child moves on; the view comes back with the undo.
        ASSERT_EQ(ApplyDateMove(book, To(book, c.viewAtUndo), leave.Decide()), DateMoveResult::Moved);
        // The other page is put in view so that MoveToChange has to bring back the page as well as
        // the date.
        book.date.CurrentPage = c.page == AllowancePage ? ChoresPage : AllowancePage;
        ASSERT_EQ(MoveToChange(book, *change, leave.Decide()), DateMoveResult::Moved);
        EXPECT_EQ(book.date.WorkDate, c.entryDay);
        EXPECT_EQ(book.date.WorkDay, c.day);
        EXPECT_EQ(book.date.CurrentPage, c.page);
        EXPECT_EQ(book.date.CurrentRow, c.row);
        EXPECT_EQ(CellOf(book.year, c.page, c.day, c.row), c.after) << "the other year was saved and read back";

        // Before, After and Before again: a change can be applied repeatedly, since it writes
        // stored values instead of adding or subtracting the amount.
        ASSERT_TRUE(ApplyChange(book, *change, ChangeSide::Before));
        EXPECT_EQ(CellOf(book.year, c.page, c.day, c.row), c.before);
        ASSERT_TRUE(ApplyChange(book, *change, ChangeSide::After));
        EXPECT_EQ(CellOf(book.year, c.page, c.day, c.row), c.after);
        ASSERT_TRUE(ApplyChange(book, *change, ChangeSide::Before));

        ASSERT_TRUE(book.SaveYear().empty());
        // The year files are named by the last two digits of the entry's year, not of the stamp's:
        // the entry of 31 December 2000 is looked for in the 00 files.
        const std::string yy = c.entryDay / 10000 == 2001 ? "01" : "00";
        const std::string amounts = folder.Read((c.page == AllowancePage ? "MQ_REC" : "MQ_HLP") + yy + ".DAT");
        const std::string stamps = folder.Read((c.page == AllowancePage ? "MQ_TIM" : "MQ_HLT") + yy + ".DAT");
        EXPECT_EQ(amounts.substr(AmountOffset(c.day, c.row), 4), Le32(c.before.Amount));
        EXPECT_EQ(stamps.substr(DateOffset(c.day, c.row), 4), Le32(c.before.EntryDate));
        EXPECT_EQ(stamps.substr(TimeOffset(c.day, c.row), 4), Le32(c.before.EntryTime));
    }
    // Even the cases that cross a year saved without trouble, so the user was never asked whether
    // to leave.
    EXPECT_TRUE(leave.asked.empty());
}

// The flag belongs to a day, not to a page, yet the change keeps the page in view, so that taking
// it back shows the child the same screen.
TEST_F(BookChangeTest, AHiddenDiaryMarkComesBack)
{
    TempFolder folder;
    Book book(folder.Path());
    ASSERT_TRUE(StartBook(book));
    book.year.DiaryFlags[238] = 1;
    book.date.CurrentPage = ChoresPage;

    const std::optional<BookChange> change = SetDiaryFlagRecorded(book, 0);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->Kind, ChangeKind::DiaryMark);
    EXPECT_EQ(change->Page, ChoresPage);
    EXPECT_EQ(book.year.DiaryFlags[238], 0);
    EXPECT_FALSE(SetDiaryFlagRecorded(book, 0).has_value()) << "hidden already: no change";

    ASSERT_EQ(ApplyDateMove(book, {20010701, false}, leave.Decide()), DateMoveResult::Moved);
    book.date.CurrentPage = AllowancePage;
    ASSERT_EQ(MoveToChange(book, *change, leave.Decide()), DateMoveResult::Moved);
    EXPECT_EQ(book.date.WorkDate, 20010827);
    EXPECT_EQ(book.date.CurrentPage, ChoresPage);
    ASSERT_TRUE(ApplyChange(book, *change, ChangeSide::Before));
    EXPECT_EQ(book.year.DiaryFlags[238], 1);
    ASSERT_TRUE(book.SaveYear().empty());
    // Day 238 has its flag at 14640 + 476 = 15116. The length 2 is needed because the second byte
    // is zero and would otherwise end the string.
    EXPECT_EQ(folder.Read("MQ_REC01.DAT").substr(14640 + 238 * 2, 2), std::string("\x01\x00", 2));
}

TEST_F(BookChangeTest, NothingIsRecordedWhenNothingChanged)
{
    TempFolder folder;
    Book book(folder.Path());
    ASSERT_TRUE(StartBook(book));
    book.year.Ledger[AllowancePage][238].Amounts[6] = 1;
    // 1 + 99999999 = 100000000 would still fit 32 bits, so the limit that refuses it is the book's
    // own. The cell keeps its old amount.
    const RecordedCommit refused = CommitAmountRecorded(book, 6, 99999999);
    EXPECT_FALSE(refused.Committed) << "an overflow is refused";
    EXPECT_FALSE(refused.Change.has_value());
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[6], 1);

    // The amount stays 0, but the stamp goes from empty to 20010827 and 1407, and that alone makes
    // a change.
    ASSERT_TRUE(CommitAmountRecorded(book, 7, 0).Change.has_value()) << "Enter on zero stamps the row";
    const RecordedCommit again = CommitAmountRecorded(book, 7, 0);
    EXPECT_TRUE(again.Committed);
    EXPECT_FALSE(again.Change.has_value()) << "and again within the minute changes nothing";
}

// ApplyChange does not move the view by itself: with 2000 open it returns false for a change of
// 2001, so MoveToChange has to come first.
TEST_F(BookChangeTest, AChangeIsWrittenOnlyIntoItsOwnYear)
{
    TempFolder folder;
    Book book(folder.Path());
    ASSERT_TRUE(StartBook(book));
    const std::optional<BookChange> change = CommitAmountRecorded(book, 3, 120).Change;
    ASSERT_TRUE(change.has_value());
    ASSERT_EQ(ApplyDateMove(book, {20001231, true}, leave.Decide()), DateMoveResult::Moved);
    EXPECT_FALSE(ApplyChange(book, *change, ChangeSide::Before));
    EXPECT_EQ(CellOf(book.year, AllowancePage, 238, 3), (CellValues{0, 0, 0}));
}

// The change lies in 2000 while 2001 is open with an unsaved amount. Going back to it needs 2001
// saved first; when that fails and the user stays, neither the view nor the typed amount may be
// lost.
TEST_F(BookChangeTest, AYearThatCannotBeSavedKeepsTheViewWhenTheUserStays)
{
    TempFolder folder;
    Book book(folder.Path());
    ASSERT_TRUE(StartBook(book));
    ASSERT_EQ(ApplyDateMove(book, {20001231, true}, leave.Decide()), DateMoveResult::Moved);
    const std::optional<BookChange> change = CommitAmountRecorded(book, 3, 120).Change;
    ASSERT_TRUE(change.has_value());
    ASSERT_EQ(ApplyDateMove(book, {20010827, true}, leave.Decide()), DateMoveResult::Moved);
    book.year.Ledger[AllowancePage][238].Amounts[1] = 5; // typed in 2001, not yet saved
    // A folder in the place of 2001's REC file: the year cannot be saved.
    std::filesystem::remove(folder / "MQ_REC01.DAT");
    std::filesystem::create_directory(folder / "MQ_REC01.DAT");
    leave.goOn = false; // OK: stay in the year

    EXPECT_EQ(MoveToChange(book, *change, leave.Decide()), DateMoveResult::Stayed);
    EXPECT_EQ(book.date.WorkDate, 20010827);
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[1], 5);
    ASSERT_EQ(leave.asked.size(), 1u);
}

TEST(ChangeDescriptions, NameTheDayTheRowAndTheAmount)
{
    Definitions def;
    def.ItemNames[AllowancePage][0] = Utf8ToSjis("おこづかい");
    def.ItemNames[AllowancePage][1] = Utf8ToSjis("おかし");
    def.ItemNames[ChoresPage][2] = Utf8ToSjis("そうじ");
    // Kind is left at its default, which the amount texts below rely on; the stamps are left out
    // because the description does not show them.
    auto amount = [](int year, int day, int page, int row, int32_t before, int32_t after) {
        BookChange c;
        c.Year = year;
        c.Day = day;
        c.Page = page;
        c.Row = row;
        c.Before.Amount = before;
        c.After.Amount = after;
        return c;
    };
    BookChange hidden;
    hidden.Kind = ChangeKind::DiaryMark;
    hidden.Year = 2001;
    hidden.Day = 238;
    hidden.FlagBefore = 1;

    struct Case {
        const char* name;
        BookChange change;
        const char* text;
    };
    // The text gives After less Before, as 1620 - 500 = 1,120, and names the year only when it
    // differs from the one passed in, here 2001. A row without a name leaves out the name together
    // with its space.
    const Case cases[] = {
        {"an entry", amount(2001, 238, AllowancePage, 1, 0, 120), "8月27日 おかし ¥120"},
        {"the amount added, not the sum", amount(2001, 238, AllowancePage, 1, 500, 1620), "8月27日 おかし ¥1,120"},
        {"a negative entry", amount(2001, 211, AllowancePage, 1, 0, -500), "7月31日 おかし ¥-500"},
        {"the income row", amount(2001, 0, AllowancePage, 0, 0, 1000), "1月1日 おこづかい ¥1,000"},
        {"the chores page", amount(2001, 238, ChoresPage, 2, 0, 300), "8月27日 そうじ ¥300"},
        {"a row without a name", amount(2001, 238, AllowancePage, 9, 0, 120), "8月27日 ¥120"},
        {"another year", amount(2000, 365, AllowancePage, 1, 0, 120), "2000年12月31日 おかし ¥120"},
        {"a hidden diary mark", hidden, "8月27日 日記の★を隠す"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DescribeChange(c.change, def, 2001), c.text);
    }
}

} // namespace
