/*
 * Opens, saves and reloads a book's year and holds the results against the raw bytes on disk.
 * OpenYear sets the working date and, for a year it accepts, the paths, then loads the year or
 * creates it as zeros; SaveYear writes memory to four files and returns the paths it could not
 * write. Page 0 keeps its amounts in MQ_REC, followed by the diary flags, and its stamps in
 * MQ_TIM; page 1 keeps its amounts in MQ_HLP and its stamps in MQ_HLT. Several tests spoil or
 * clear memory before a load, so that what they find afterwards is the loader's work.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/book/book.h"
#include "core/book/year_files.h"
#include "support/book_fixture.h"

namespace {

class YearFilesTest : public BookTest {
protected:
    // Little-endian integer at `offset` of a file's bytes, read by hand.
    static int32_t Int32At(const std::string& bytes, size_t offset)
    {
        uint32_t v = 0;
        // Each byte goes through unsigned char because a plain char may be signed: the 0xF0 that
        // starts the amount 240 would become -16 and set the upper 24 bits. at() throws past the
        // end, so a file that is too short fails the test.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(offset + i))) << (8 * i);
        return static_cast<int32_t>(v);
    }
    static int16_t Int16At(const std::string& bytes, size_t offset)
    {
        return static_cast<int16_t>(static_cast<unsigned char>(bytes.at(offset)) |
                                    (static_cast<unsigned char>(bytes.at(offset + 1)) << 8));
    }
    // An empty string passes as well, so the tests of a new year check the size beside it.
    static bool AllZero(const std::string& bytes) { return bytes.find_first_not_of('\0') == std::string::npos; }
};

TEST_F(YearFilesTest, YearLimits)
{
    struct Case {
        const char* name;
        DateNumber date;
        bool accepted;
        const char* file;
    };
    // The file name holds two digits of the year, so 1950 and 2050 both come to MQ_REC50.DAT, and
    // 1951 and 2051 to MQ_REC51.DAT. A span of exactly 100 years, 1951 to 2050, keeps two years
    // from sharing a file.
    const Case cases[] = {
        {"year before the first", 19501231, false, "MQ_REC50.DAT"},
        {"first day handled", 19510101, true, "MQ_REC51.DAT"},
        {"last day handled", 20501231, true, "MQ_REC50.DAT"},
        {"year after the last", 20510101, false, "MQ_REC51.DAT"},
    };
    for (const auto& c : cases) {
        // Each case needs its own folder: the second creates MQ_REC51.DAT, which the fourth
        // expects to be absent.
        TempFolder f;
        Book fresh(f.Path());
        EXPECT_EQ(fresh.OpenYear(c.date) == YearOpen::Opened, c.accepted) << c.name;
        EXPECT_EQ(f.Exists(c.file), c.accepted) << c.name;
        EXPECT_EQ(fresh.date.WorkDate, c.date) << c.name << ": the working date is set even when refused";
    }
}

TEST_F(YearFilesTest, RefusedYearKeepsPathsAndLedger)
{
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    // This amount is never saved, so a refusal that cleared or reloaded the ledger would lose it.
    book.year.Ledger[0][3].Amounts[1] = 50;
    std::string rec = book.year.Paths.Rec;
    EXPECT_EQ(book.OpenYear(20510101), YearOpen::OutsideYears);
    EXPECT_EQ(book.year.Paths.Rec, rec);
    EXPECT_EQ(book.year.Ledger[0][3].Amounts[1], 50);
}

TEST_F(YearFilesTest, NewYearCreatesFourZeroFilesOfTheRightSize)
{
    ASSERT_EQ(book.OpenYear(-1), YearOpen::Opened) << "a negative date stands for today";
    EXPECT_EQ(book.date.WorkDate, 20010827);
    struct File {
        const char* name;
        size_t size;
    };
    // A group of values takes 366 days * 10 rows * 4 bytes = 14640 bytes. The RecFile adds 366
    // two-byte flags (732) to make 15372; the stamp files hold two groups, dates and times, so
    // 29280. The space for day 366 is there in 2001 too, though it is no leap year, which keeps
    // the offsets the same from year to year.
    const File files[] = {
        {"MQ_REC01.DAT", 15372}, {"MQ_TIM01.DAT", 29280}, {"MQ_HLP01.DAT", 14640}, {"MQ_HLT01.DAT", 29280}};
    for (const auto& f : files) {
        std::string bytes = folder.Read(f.name);
        EXPECT_EQ(bytes.size(), f.size) << f.name;
        EXPECT_TRUE(AllZero(bytes)) << f.name;
    }
}

TEST_F(YearFilesTest, FileNamesUseTheLastTwoDigits)
{
    // 2009 shows that the leading zero is kept: 09, not 9.
    EXPECT_EQ(YearFilePath(folder.Path(), "MQ_REC", 2009), folder.Path() + "MQ_REC09.DAT");
    EXPECT_EQ(YearFilePath(folder.Path(), "MQ_REC", 2050), folder.Path() + "MQ_REC50.DAT");
    EXPECT_EQ(YearFilePath(folder.Path(), "MQ_HLT", 1951), folder.Path() + "MQ_HLT51.DAT");
}

TEST_F(YearFilesTest, NewYearAfterADiaryYearHasNoDiaryMarks)
{
    ASSERT_EQ(book.OpenYear(20000101), YearOpen::Opened);
    book.year.DiaryFlags[10] = 1;
    // Day indexes start at 0, so 365 is 31 December of a leap year such as 2000.
    book.year.DiaryFlags[365] = 1;
    book.SaveYear();
    // 2001 has no files yet. The marks of 2000 are still in memory and must be cleared before the
    // new files are written, or they would end up in the new year.
    ASSERT_EQ(book.OpenYear(20010101), YearOpen::Opened);
    std::string rec = folder.Read("MQ_REC01.DAT");
    ASSERT_EQ(rec.size(), 15372u);
    EXPECT_TRUE(AllZero(rec.substr(15372 - 732)));
}

TEST_F(YearFilesTest, SavedBytesSitAtTheirOffsets)
{
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    // Day 238 (27 August 2001), row 3 of page 0: 120 yen stamped 20010827 14:07.
    book.year.Ledger[0][238].Amounts[3] = 120;
    book.year.Ledger[0][238].EntryDates[3] = 20010827;
    book.year.Ledger[0][238].EntryTimes[3] = 1407;
    // The first and the last cell of the page, to catch a shift at either end. The negative amount
    // also shows that the sign survives.
    book.year.Ledger[0][0].Amounts[0] = -1234;
    book.year.Ledger[0][365].Amounts[9] = 99999999;
    book.year.DiaryFlags[238] = 1;
    book.year.DiaryFlags[365] = -2;
    // Page 1, day 1, row 9.
    book.year.Ledger[1][1].Amounts[9] = 300;
    book.year.Ledger[1][1].EntryDates[9] = 20010102;
    book.year.Ledger[1][1].EntryTimes[9] = 905;
    ASSERT_TRUE(book.SaveYear().empty());

    // The expected strings below are given with their length, because a literal such as
    // "\x78\x00\x00\x00" would otherwise end at its first zero byte.
    std::string rec = folder.Read("MQ_REC01.DAT");
    // 40 bytes a day, 4 a row: 238*40 + 3*4 = 9532.
    EXPECT_EQ(rec.substr(9532, 4), std::string("\x78\x00\x00\x00", 4));
    EXPECT_EQ(rec.substr(0, 4), std::string("\x2E\xFB\xFF\xFF", 4)) << "-1234 little-endian";
    // 365*40 + 9*4 = 14636: 99999999 = 0x05F5E0FF.
    EXPECT_EQ(rec.substr(14636, 4), std::string("\xFF\xE0\xF5\x05", 4));
    // Flags from 14640: day 238 at 14640 + 476 = 15116, day 365 at 15370.
    EXPECT_EQ(rec.substr(15116, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(rec.substr(15370, 2), std::string("\xFE\xFF", 2));

    std::string tim = folder.Read("MQ_TIM01.DAT");
    // 80 bytes a day: dates at 238*80 + 3*4 = 19052, times 40 bytes further at 19092.
    EXPECT_EQ(tim.substr(19052, 4), std::string("\x4B\x57\x31\x01", 4)) << "20010827 = 0x0131574B";
    EXPECT_EQ(tim.substr(19092, 4), std::string("\x7F\x05\x00\x00", 4)) << "1407 = 0x057F";

    std::string hlp = folder.Read("MQ_HLP01.DAT");
    // 1*40 + 9*4 = 76.
    EXPECT_EQ(hlp.substr(76, 4), std::string("\x2C\x01\x00\x00", 4));
    std::string hlt = folder.Read("MQ_HLT01.DAT");
    // 1*80 + 9*4 = 116 (date), 156 (time).
    EXPECT_EQ(hlt.substr(116, 4), std::string("\x76\x54\x31\x01", 4)) << "20010102 = 0x01315476";
    EXPECT_EQ(hlt.substr(156, 4), std::string("\x89\x03\x00\x00", 4)) << "905 = 0x0389";

    // Nothing else is set anywhere.
    rec.replace(9532, 4, 4, '\0');
    // Each replace puts in as many zeros as it takes out, so the later offsets stay right. A page
    // 1 value written to the RecFile by mistake would be left over and show up here.
    rec.replace(0, 4, 4, '\0');
    rec.replace(14636, 4, 4, '\0');
    rec.replace(15116, 2, 2, '\0');
    rec.replace(15370, 2, 2, '\0');
    EXPECT_TRUE(AllZero(rec));
}

TEST_F(YearFilesTest, SaveThenLoadGivesTheSameLedger)
{
    ASSERT_EQ(book.OpenYear(20040229), YearOpen::Opened);
    for (int p = 0; p < 2; ++p)
        for (int d = 0; d < 366; ++d)
            for (int r = 0; r < 10; ++r) {
                // Spreads positive and negative amounts over the cells: page 0, day 0, row 0 gives
                // 1000003 - 99999999 = -98999996, and page 1, day 365, row 9 gives 32002209. The
                // largest product, 2 * 1000003 * 366 = 732002196, still fits an int.
                book.year.Ledger[p][d].Amounts[r] = (p + 1) * 1000003 * (d + 1) % 199999999 - 99999999 + r;
                book.year.Ledger[p][d].EntryDates[r] = 20040101 + r + p;
                // These need not be times of day: day 8, row 4 gives 60. Saving and loading must
                // carry the number through unchanged.
                book.year.Ledger[p][d].EntryTimes[r] = (d * 7 + r) % 2400;
            }
    for (int d = 0; d < 366; ++d)
        book.year.DiaryFlags[d] = static_cast<int16_t>(d % 3);
    ASSERT_TRUE(book.SaveYear().empty());

    LedgerPage saved[2];
    std::memcpy(saved, book.year.Ledger, sizeof saved);
    int16_t savedFlags[366];
    std::memcpy(savedFlags, book.year.DiaryFlags, sizeof savedFlags);
    // Without this the comparison would pass even if the load did nothing.
    std::memset(book.year.Ledger, 0x55, sizeof book.year.Ledger);
    std::memset(book.year.DiaryFlags, 0x55, sizeof book.year.DiaryFlags);

    // Called directly, with the paths that OpenYear left in book.year, so only the reading is
    // tested.
    LoadYear(book.year);
    EXPECT_EQ(std::memcmp(saved, book.year.Ledger, sizeof saved), 0);
    EXPECT_EQ(std::memcmp(savedFlags, book.year.DiaryFlags, sizeof savedFlags), 0);
}

TEST_F(YearFilesTest, MissingCompanionFilesStandForEmptyData)
{
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    book.year.Ledger[0][5].Amounts[2] = 700;
    book.year.Ledger[0][5].EntryDates[2] = 20010106;
    book.year.Ledger[1][5].Amounts[2] = 30;
    book.year.Ledger[1][5].EntryDates[2] = 20010106;
    book.SaveYear();

    struct Case {
        const char* name;
        const char* missing;
        int32_t amount0, date0, amount1, date1;
    };
    const Case cases[] = {
        {"no TimFile: page 0 keeps amounts, loses stamps", "MQ_TIM01.DAT", 700, 0, 30, 20010106},
        {"no HlpFile: page 1 amounts cleared, stamps from the HltFile", "MQ_HLP01.DAT", 700, 20010106, 0, 20010106},
        {"no HltFile: page 1 keeps amounts, loses stamps", "MQ_HLT01.DAT", 700, 20010106, 30, 0},
    };
    for (const auto& c : cases) {
        // Writes all four files again, so the one removed in the round before is back and just one
        // is missing at a time.
        book.SaveYear();
        std::remove((folder / c.missing).c_str());
        // Junk in memory shows whether the loader really clears.
        std::memset(book.year.Ledger, 0x11, sizeof book.year.Ledger);
        ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened) << c.name;
        EXPECT_EQ(book.year.Ledger[0][5].Amounts[2], c.amount0) << c.name;
        EXPECT_EQ(book.year.Ledger[0][5].EntryDates[2], c.date0) << c.name;
        EXPECT_EQ(book.year.Ledger[1][5].Amounts[2], c.amount1) << c.name;
        EXPECT_EQ(book.year.Ledger[1][5].EntryDates[2], c.date1) << c.name;
        EXPECT_EQ(book.year.Ledger[1][6].EntryTimes[0], 0) << c.name;
        // Puts back what this round's load cleared. Otherwise the next SaveYear would write the
        // zeros to disk and the next case would find, say, date 0 instead of 20010106. Amounts[2]
        // of page 0 needs no such repair, since the RecFile is never removed.
        book.year.Ledger[0][5].EntryDates[2] = 20010106;
        book.year.Ledger[1][5].Amounts[2] = 30;
        book.year.Ledger[1][5].EntryDates[2] = 20010106;
    }

    // Saving again writes the missing file back.
    std::remove((folder / "MQ_HLP01.DAT").c_str());
    std::remove((folder / "MQ_HLT01.DAT").c_str());
    // The RecFile is still there, so this loads an existing year and creates nothing; the two
    // files can only come back through SaveYear.
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    book.SaveYear();
    EXPECT_EQ(folder.Read("MQ_HLP01.DAT").size(), 14640u);
    EXPECT_EQ(folder.Read("MQ_HLT01.DAT").size(), 29280u);
}

TEST_F(YearFilesTest, ShortRecFileIsUsedAsFarAsItGoes)
{
    // Day 0 row 0 = 5, day 0 row 1 cut after two bytes (0x0102 of 0x04030102).
    folder.Write("MQ_REC01.DAT", std::string("\x05\x00\x00\x00\x02\x01", 6));
    std::memset(book.year.Ledger, 0x7F, sizeof book.year.Ledger);
    std::memset(book.year.DiaryFlags, 0x7F, sizeof book.year.DiaryFlags);
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    EXPECT_EQ(book.year.Ledger[0][0].Amounts[0], 5);
    // The two bytes read fill the low half and the upper half must be zero: 258, not the
    // 0x7F7F0102 that the old memory would give.
    EXPECT_EQ(book.year.Ledger[0][0].Amounts[1], 0x0102);
    EXPECT_EQ(book.year.Ledger[0][0].Amounts[2], 0);
    EXPECT_EQ(book.year.Ledger[0][365].Amounts[9], 0);
    EXPECT_EQ(book.year.DiaryFlags[0], 0);
    EXPECT_EQ(book.year.DiaryFlags[365], 0);
}

TEST_F(YearFilesTest, EmptyRecFileLoadsAsAnEmptyYear)
{
    folder.Write("MQ_REC01.DAT", "");
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    EXPECT_EQ(book.year.Ledger[0][238].Amounts[0], 0);
    EXPECT_FALSE(folder.Exists("MQ_TIM01.DAT")) << "an existing year is not written by opening it";
}

TEST_F(YearFilesTest, RecFileWrittenTomorrowFailsTheClockCheckAfterLoading)
{
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    book.year.Ledger[0][238].Amounts[3] = 120;
    book.SaveYear();
    // With memory cleared, the 120 expected below can only come from the file.
    std::memset(book.year.Ledger, 0, sizeof book.year.Ledger);
    // Must follow SaveYear, since writing the file would give it a new date. 28 August is one day
    // after the clock's today.
    clock.SetFileDate(folder / "MQ_REC01.DAT", 2001, 8, 28);
    EXPECT_EQ(book.OpenYear(-1), YearOpen::ClockSetBack);
    EXPECT_EQ(book.year.Ledger[0][238].Amounts[3], 120) << "the year is loaded all the same";
}

TEST_F(YearFilesTest, ClearPageGroupsKeepsTheNamedGroup)
{
    for (int p = 0; p < 2; ++p)
        for (auto& day : book.year.Ledger[p])
            for (int r = 0; r < 10; ++r)
                day.Amounts[r] = day.EntryDates[r] = day.EntryTimes[r] = 9;
    ClearPageGroups(book.year.Ledger[0], KeepGroup::Amounts);
    // Dates and times go together as stamps: keeping the amounts clears both.
    EXPECT_EQ(book.year.Ledger[0][100].Amounts[4], 9);
    EXPECT_EQ(book.year.Ledger[0][100].EntryDates[4], 0);
    EXPECT_EQ(book.year.Ledger[0][100].EntryTimes[4], 0);
    EXPECT_EQ(book.year.Ledger[1][100].EntryDates[4], 9) << "the other page is untouched";
    ClearPageGroups(book.year.Ledger[1], KeepGroup::None);
    EXPECT_EQ(book.year.Ledger[1][365].Amounts[9], 0);
    EXPECT_EQ(book.year.Ledger[1][0].EntryTimes[0], 0);
}

TEST_F(YearFilesTest, FolderThatTakesNoFilesRefusesANewYear)
{
    // A folder that is gone: the RecFile can be neither read nor created.
    Book gone(folder / "gone");
    gone.year.Ledger[0][1].Amounts[1] = 5;
    EXPECT_EQ(gone.OpenYear(20010827), YearOpen::NotCreatable);
    EXPECT_EQ(gone.year.Ledger[0][1].Amounts[1], 0) << "cleared before the create was tried";
    EXPECT_FALSE(folder.Exists("gone"));
}

TEST_F(YearFilesTest, SaveReportsEveryFileItCouldNotWriteAndKeepsTheOldOnes)
{
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    book.year.Ledger[0][238].Amounts[3] = 120;
    book.SaveYear();
    // A folder where a year file should be cannot be replaced by any write.
    std::remove((folder / "MQ_HLP01.DAT").c_str());
    ASSERT_EQ(mkdir((folder / "MQ_HLP01.DAT").c_str(), 0700), 0);
    std::string oldTim = folder.Read("MQ_TIM01.DAT");

    // Differs from the 120 already on disk, so reading 240 proves that this save wrote the
    // RecFile.
    book.year.Ledger[0][238].Amounts[3] = 240;
    auto failed = book.SaveYear();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], folder / "MQ_HLP01.DAT");
    EXPECT_EQ(Int32At(folder.Read("MQ_REC01.DAT"), 9532), 240) << "the other files are still written";
    // Only an amount has changed, and page 0's stamps are in the TimFile, so its bytes must be the
    // same after the save.
    EXPECT_EQ(folder.Read("MQ_TIM01.DAT"), oldTim);
}

TEST_F(YearFilesTest, SaveLeavesNoTemporaryFilesBehind)
{
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    book.SaveYear();
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
        (void)e;
        // The iterator leaves out "." and ".." but does count other names that begin with a dot,
        // so a hidden temporary file would raise the total above the four year files.
        ++entries;
    }
    EXPECT_EQ(entries, 4);
}

} // namespace
