// Reading a book for a command: the folder is left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/cli/book_reading.h"
#include "platform/sjis.h"
#include "support/book_fixture.h"

namespace {

// Counted from 0 on 1 January: the seven months before August have 212 days in a common year, and
// 26 more lead to the 27th.
constexpr int kAug27 = 238; // day index of 27 August 2001

// Paths are relative and taken from subfolders too, so a new folder or a file inside one shows up.
// The set sorts them, which lets two listings be compared whatever order the file system returns.
std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

using BookReadingTest = BookTest;

TEST_F(BookReadingTest, AnEmptyFolderReadsAsAnEmptyYearAndGetsNoFile)
{
    // A stale amount makes the zero below meaningful: reading has to clear the year in memory even
    // when there is no file to load over it.
    book.year.Ledger[AllowancePage][kAug27].Amounts[0] = 99; // left from an earlier read

    EXPECT_TRUE(ReadBookAt(book, 20010827).empty());

    EXPECT_TRUE(Listing(folder.Path()).empty()) << "no year file, no DIARY folder, no lock";
    EXPECT_EQ(book.year.Ledger[AllowancePage][kAug27].Amounts[0], 0);
    EXPECT_EQ(book.date.WorkYear, 2001);
    EXPECT_EQ(book.date.WorkMonth, 8);
    EXPECT_EQ(book.date.WorkDay, kAug27);
}

TEST_F(BookReadingTest, ReadsTheYearAndTheNamesAndWritesNothing)
{
    {
        // The inner block destroys the writer before the folder is listed, so what follows
        // compares only what the reading itself does.
        Book writer(folder.Path());
        writer.OpenYear(20010827); // the year files are made (the fixed clock says "set back")
        ASSERT_TRUE(folder.Exists("MQ_REC01.DAT"));
        writer.year.Ledger[AllowancePage][kAug27].Amounts[1] = 120;
        writer.year.Ledger[ChoresPage][kAug27].Amounts[0] = 300;
        ASSERT_TRUE(writer.SaveYear().empty());
    }
    // Income takes row 0 and the first item row 1, which is why two names give a row count of 2
    // below.
    folder.Write("mqvdef.txt", Utf8ToSjis("@income\r\nおこづかい\r\n@item\r\nおかし\r\n"));
    const auto before = Listing(folder.Path());
    // The listing holds names only; the time stamp is what would reveal a file rewritten in place.
    const auto stamp = std::filesystem::last_write_time(folder / "MQ_REC01.DAT");

    EXPECT_TRUE(ReadBookAt(book, 20010827).empty());

    EXPECT_EQ(book.year.Ledger[AllowancePage][kAug27].Amounts[1], 120);
    EXPECT_EQ(book.year.Ledger[ChoresPage][kAug27].Amounts[0], 300);
    EXPECT_EQ(book.definitions.RowCount[AllowancePage], 2);
    EXPECT_EQ(book.definitions.ItemNames[AllowancePage][1], Utf8ToSjis("おかし"));
    EXPECT_EQ(Listing(folder.Path()), before);
    EXPECT_EQ(std::filesystem::last_write_time(folder / "MQ_REC01.DAT"), stamp);
}

TEST_F(BookReadingTest, AYearWithoutFilesNextToAKeptOneStaysUncreated)
{
    {
        Book writer(folder.Path());
        writer.OpenYear(20010827); // the year files are made (the fixed clock says "set back")
        ASSERT_TRUE(folder.Exists("MQ_REC01.DAT"));
    }
    const auto before = Listing(folder.Path());
    EXPECT_TRUE(ReadBookAt(book, 20020101).empty());
    EXPECT_EQ(Listing(folder.Path()), before) << "MQ_REC02.DAT and the others are not made";
}

TEST_F(BookReadingTest, FilesThatExistButCannotBeReadAreListed)
{
    // A folder under a file's name exists but cannot be read as a file, whatever rights the user
    // running the test has.
    std::filesystem::create_directory(folder / "mqvdef.txt");
    std::filesystem::create_directory(folder / "MQ_HLP01.DAT");

    const std::vector<UnreadFile> problems = ReadBookAt(book, 20010827);

    // Only these two are reported, definitions first: year files that are simply missing, such as
    // MQ_REC01.DAT, do not count as problems.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].Path, folder / "mqvdef.txt");
    EXPECT_EQ(problems[0].Why.Result, FileRead::NotRegular);
    EXPECT_EQ(problems[1].Path, folder / "MQ_HLP01.DAT");
    EXPECT_FALSE(folder.Exists("MQ_REC01.DAT"));
}

TEST_F(BookReadingTest, AYearOutsideTheBookReadsNothing)
{
    {
        Book writer(folder.Path());
        writer.OpenYear(20010827); // the year files are made (the fixed clock says "set back")
        ASSERT_TRUE(folder.Exists("MQ_REC01.DAT"));
    }
    const auto before = Listing(folder.Path());
    EXPECT_TRUE(ReadBookAt(book, 19500101).empty());
    EXPECT_EQ(book.year.Paths.Rec, "");
    EXPECT_EQ(Listing(folder.Path()), before);
}

} // namespace
