// Two books open in one process at once: each keeps its own folder, year,
// date and definitions, and writes only its own files.
#include <gtest/gtest.h>

#include <string>

#include "core/book/book.h"
#include "core/page/amount_entry.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace {

// A book's folder ends in exactly one slash, because file paths are made by putting the name
// straight after it.
TEST(BookFolder, GetsATrailingSlash)
{
    TempFolder folder;
    std::string bare = folder.Path();
    bare.pop_back();
    // If the path still ended in a slash here, the first case would no longer test a folder given
    // without one.
    ASSERT_NE(bare.back(), '/');

    Book withoutSlash(bare);
    EXPECT_EQ(withoutSlash.Folder(), bare + "/");
    EXPECT_EQ(withoutSlash.FilePath("temp.dat"), bare + "/temp.dat");

    Book withSlash(bare + "/");
    EXPECT_EQ(withSlash.Folder(), bare + "/") << "no second slash";
    EXPECT_EQ(withSlash.FilePath("mqvdef.txt"), bare + "/mqvdef.txt");
}

// Book `first` on 27 August 2001 (day index 238), book `second` on 15 March
// 2000 (leap year, day index 31 + 29 + 14 = 74); today is 27 August 2001, 14:07.
class TwoBooksTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on both years
    // being open.
    void SetUp() override
    {
        ASSERT_EQ(first.OpenYear(20010827), YearOpen::Opened);
        ASSERT_EQ(second.OpenYear(20000315), YearOpen::Opened);
    }

    // Members are built in this order and destroyed in reverse: the folders and the fake clock
    // must exist before the books that use them and outlast them. The clock is not handed to
    // either book, so both see the same fake time.
    TempFolder firstFolder;
    TempFolder secondFolder;
    FakeClock clock{2001, 8, 27, 14, 7};
    Book first{firstFolder.Path()};
    Book second{secondFolder.Path()};
};

TEST_F(TwoBooksTest, EachHasItsOwnDateAndYear)
{
    EXPECT_EQ(first.date.WorkDate, 20010827);
    EXPECT_EQ(first.date.WorkDay, 238);
    EXPECT_EQ(first.date.WorkLeap, 0);
    EXPECT_EQ(second.date.WorkDate, 20000315);
    EXPECT_EQ(second.date.WorkDay, 74);
    EXPECT_EQ(second.date.WorkLeap, 1);

    EXPECT_EQ(first.year.Paths.Rec, firstFolder.Path() + "MQ_REC01.DAT");
    EXPECT_EQ(first.year.Paths.Hlt, firstFolder.Path() + "MQ_HLT01.DAT");
    EXPECT_EQ(second.year.Paths.Rec, secondFolder.Path() + "MQ_REC00.DAT");
    EXPECT_EQ(second.year.Paths.Hlp, secondFolder.Path() + "MQ_HLP00.DAT");

    // Moving the second book's page and row must leave the first at the values it started with,
    // the allowance page and row 0.
    second.date.CurrentPage = ChoresPage;
    second.date.CurrentRow = 6;
    EXPECT_EQ(first.date.CurrentPage, AllowancePage);
    EXPECT_EQ(first.date.CurrentRow, 0);
}

TEST_F(TwoBooksTest, EntriesOfOneDoNotShowInTheOther)
{
    // An amount goes to the book's current page and working day; only the row and the amount are
    // passed. This one lands in the first book at page allowance, day 238, row 3. The page
    // therefore has to be set before each commit to the second book.
    ASSERT_TRUE(CommitAmount(first, 3, 120));
    second.date.CurrentPage = ChoresPage;
    ASSERT_TRUE(CommitAmount(second, 0, 500));
    second.date.CurrentPage = AllowancePage;
    ASSERT_TRUE(CommitAmount(second, 9, -40));

    EXPECT_EQ(first.year.Ledger[AllowancePage][238].Amounts[3], 120);
    EXPECT_EQ(first.year.Ledger[AllowancePage][238].EntryDates[3], 20010827);
    EXPECT_EQ(first.year.Ledger[AllowancePage][238].EntryTimes[3], 1407);
    // These are the two cells the second book filled; in the first book they must still be zero.
    EXPECT_EQ(first.year.Ledger[ChoresPage][74].Amounts[0], 0);
    EXPECT_EQ(first.year.Ledger[AllowancePage][74].Amounts[9], 0);

    EXPECT_EQ(second.year.Ledger[ChoresPage][74].Amounts[0], 500);
    EXPECT_EQ(second.year.Ledger[AllowancePage][74].Amounts[9], -40);
    EXPECT_EQ(second.year.Ledger[AllowancePage][238].Amounts[3], 0);
    EXPECT_EQ(second.year.Ledger[AllowancePage][238].EntryDates[3], 0);
}

TEST_F(TwoBooksTest, EachSavesItsOwnFiles)
{
    ASSERT_TRUE(CommitAmount(first, 3, 120));
    second.date.CurrentPage = ChoresPage;
    ASSERT_TRUE(CommitAmount(second, 0, 500));
    second.date.CurrentPage = AllowancePage;
    ASSERT_TRUE(CommitAmount(second, 9, -40));
    ASSERT_TRUE(first.SaveYear().empty());
    ASSERT_TRUE(second.SaveYear().empty());

    // The two digits in a file name are the last two of the year, so 2001 gives 01 and 2000 gives
    // 00. A file with the other book's digits would mean a save went to the wrong folder.
    EXPECT_TRUE(firstFolder.Exists("MQ_REC01.DAT"));
    EXPECT_FALSE(firstFolder.Exists("MQ_REC00.DAT"));
    EXPECT_TRUE(secondFolder.Exists("MQ_REC00.DAT"));
    EXPECT_FALSE(secondFolder.Exists("MQ_REC01.DAT"));

    // The length is given here and in the expected values below because a plain literal would end
    // at its first zero byte.
    const std::string zero(4, '\0');
    // First book, REC: (238*10 + 3)*4 = 9532 holds 120 = 0x78; day 74 row 9
    // of the other book, (74*10 + 9)*4 = 2996, stays zero.
    const std::string rec01 = firstFolder.Read("MQ_REC01.DAT");
    // Checked fatally before the offsets are used, since substr throws when its start lies past
    // the end.
    ASSERT_EQ(rec01.size(), 15372u);
    // Numbers are stored low byte first, so 0x78 comes before its three zero bytes.
    EXPECT_EQ(rec01.substr(9532, 4), std::string("\x78\x00\x00\x00", 4));
    EXPECT_EQ(rec01.substr(2996, 4), zero);
    // TIM: the date at 238*80 + 3*4 = 19052 (20010827 = 0x0131574B), the time
    // 40 bytes further at 19092 (1407 = 0x057F).
    const std::string tim01 = firstFolder.Read("MQ_TIM01.DAT");
    // A day takes 80 bytes: ten 4-byte dates, then ten 4-byte times. A row's time is therefore
    // found 40 bytes after its date.
    EXPECT_EQ(tim01.substr(19052, 4), std::string("\x4B\x57\x31\x01", 4));
    EXPECT_EQ(tim01.substr(19092, 4), std::string("\x7F\x05\x00\x00", 4));
    // HLP: (74*10 + 0)*4 = 2960, the other book's chores entry, stays zero.
    EXPECT_EQ(firstFolder.Read("MQ_HLP01.DAT").substr(2960, 4), zero);

    // Second book, REC: 2996 holds -40 = 0xFFFFFFD8; 9532 stays zero.
    const std::string rec00 = secondFolder.Read("MQ_REC00.DAT");
    // The same size as the 2001 file, although 2000 has a day more: the length does not depend on
    // the year.
    ASSERT_EQ(rec00.size(), 15372u);
    EXPECT_EQ(rec00.substr(2996, 4), std::string("\xD8\xFF\xFF\xFF", 4));
    EXPECT_EQ(rec00.substr(9532, 4), zero);
    // HLP: 2960 holds 500 = 0x01F4.
    EXPECT_EQ(secondFolder.Read("MQ_HLP00.DAT").substr(2960, 4), std::string("\xF4\x01\x00\x00", 4));
    // HLT: the date at 74*80 = 5920, the time at 5960: entered today, 14:07.
    const std::string hlt00 = secondFolder.Read("MQ_HLT00.DAT");
    // The stamp is the day of entry, 27 August 2001, and not the working day of 15 March 2000 that
    // the amount belongs to.
    EXPECT_EQ(hlt00.substr(5920, 4), std::string("\x4B\x57\x31\x01", 4));
    EXPECT_EQ(hlt00.substr(5960, 4), std::string("\x7F\x05\x00\x00", 4));

    // A third book on the first folder reads back the first book's year.
    Book again(firstFolder.Path());
    // The first book is still open but already saved, so the amount can reach this one only
    // through the files.
    ASSERT_EQ(again.OpenYear(20010827), YearOpen::Opened);
    EXPECT_EQ(again.year.Ledger[AllowancePage][238].Amounts[3], 120);
    EXPECT_EQ(again.year.Ledger[AllowancePage][74].Amounts[9], 0);
}

TEST_F(TwoBooksTest, DefinitionsLoadedInOneDoNotChangeTheOther)
{
    // Items start at row 1, even without an income line: one item gives a row count of 2 and
    // leaves the name of row 0 empty.
    firstFolder.Write("mqvdef.txt", "@tax\n8\n@item\nokashi\n@with_helper\n@title\nFirst\n");
    // With an income line and no items only row 0 is named, so the row count is 1. Without the
    // helper line the helper page stays off.
    secondFolder.Write("mqvdef.txt", "@tax\n5\n@income\npay\n");

    first.LoadDefinitions();
    EXPECT_EQ(first.definitions.TaxRate, 8);
    EXPECT_EQ(first.definitions.ItemNames[0][1], "okashi");
    EXPECT_EQ(first.definitions.RowCount[0], 2);
    EXPECT_TRUE(first.definitions.HelperPageEnabled);
    // The caption is kept with a space added after the text from the file.
    EXPECT_EQ(first.definitions.TitleCaption.value(), "First ");

    // Not loaded yet: the second book's definitions are still as constructed.
    EXPECT_EQ(second.definitions.TaxRate, 0);
    EXPECT_EQ(second.definitions.RowCount[0], 0);
    EXPECT_EQ(second.definitions.ItemNames[0][1], "");
    EXPECT_FALSE(second.definitions.HelperPageEnabled);
    EXPECT_FALSE(second.definitions.TitleCaption.has_value());

    second.LoadDefinitions();
    EXPECT_EQ(second.definitions.TaxRate, 5);
    EXPECT_EQ(second.definitions.ItemNames[0][0], "pay");
    EXPECT_EQ(second.definitions.RowCount[0], 1);
    EXPECT_FALSE(second.definitions.HelperPageEnabled);

    EXPECT_EQ(first.definitions.TaxRate, 8) << "the first book's stay";
    EXPECT_EQ(first.definitions.ItemNames[0][0], "");
    EXPECT_EQ(first.definitions.RowCount[0], 2);

    // Tax on 100 yen at each book's own rate.
    EXPECT_EQ(AddTax(100, TaxRoundDownKey, first.definitions.TaxRate), 108);
    EXPECT_EQ(AddTax(100, TaxRoundDownKey, second.definitions.TaxRate), 105);
}

TEST_F(TwoBooksTest, MovingOneBookToAnotherYearLeavesTheOtherWhereItIs)
{
    ASSERT_TRUE(CommitAmount(first, 3, 120));
    ASSERT_TRUE(first.SaveYear().empty());
    // Both books are now at the same date in different folders, so their paths differ only in the
    // folder. The entry was saved beforehand, so the move leaves no unsaved amount behind.
    ASSERT_EQ(first.OpenYear(20000315), YearOpen::Opened);
    EXPECT_EQ(first.year.Paths.Rec, firstFolder.Path() + "MQ_REC00.DAT");
    // Day 238, row 3 held 120 in 2001; a table not replaced on the move would still show it.
    EXPECT_EQ(first.year.Ledger[AllowancePage][238].Amounts[3], 0) << "a new year of its own";

    EXPECT_EQ(second.year.Paths.Rec, secondFolder.Path() + "MQ_REC00.DAT");
    EXPECT_EQ(second.date.WorkDate, 20000315);
    EXPECT_FALSE(secondFolder.Exists("MQ_REC01.DAT"));
}

} // namespace
