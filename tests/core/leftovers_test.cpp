// What a killed program leaves in a book folder is settled at the next start:
// its own temporaries are removed, a year's set killed between its renames is
// finished, and nothing else is touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "core/book/book.h"
#include "core/page/book_start.h"
#include "support/fake_clock.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace {

// In the order in which the planted saves rename them, REC first. The generations in the cases
// below use the same index.
const char* const kYearNames[] = {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT"};

// The four files of 2001 with every value (amounts, stamps, diary flags) set to `k`.
struct YearBytes {
    std::string files[4];
};

// Opens the year in a scratch book, fills it and saves it, so the bytes are those a real save
// writes. With one value in every cell, a file of generation 1 differs from its counterpart of
// generation 2, and one cell is enough to tell them apart.
YearBytes GenerationBytes(int32_t k)
{
    TempFolder scratch;
    Book book(scratch.Path());
    EXPECT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    // The number goes into the date and time stamps too. It is no real date; it just marks the
    // generation.
    for (auto& page : book.year.Ledger)
        for (auto& day : page)
            for (int r = 0; r < kRows; ++r)
                day.Amounts[r] = day.EntryDates[r] = day.EntryTimes[r] = k;
    for (auto& flag : book.year.DiaryFlags)
        flag = static_cast<int16_t>(k);
    EXPECT_TRUE(book.SaveYear().empty());
    YearBytes out;
    for (int i = 0; i < 4; ++i)
        out.files[i] = scratch.Read(kYearNames[i]);
    return out;
}

// Sets a file's modification time to `seconds` after the epoch.
void SetModified(const std::string& path, time_t seconds)
{
    // The first time is the access time and the second the modification time; both get the same
    // value. With AT_SYMLINK_NOFOLLOW a link would be stamped itself, not its target.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Lists one level, folders included, so comparing the result with the expected set finds both a
// leftover and a lost file.
std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Members are built in the order they are declared, so the clock and the dialogs exist before
// GenerationBytes opens its books for the two generations. Keep those two last.
class LeftoversTest : public ::testing::Test {
protected:
    TempFolder folder;
    TempFolder outside;
    FakeClock clock{2001, 8, 27, 14, 7};
    RecordingDialogs dialogs;
    const YearBytes old = GenerationBytes(1);
    const YearBytes next = GenerationBytes(2);
};

// Killed while a year was being saved, at each step of the save.
TEST_F(LeftoversTest, YearSetsAreRemovedBeforeTheirRenamesAndFinishedAfter)
{
    struct Case {
        const char* name;
        // Puts the leftovers into a folder that already holds the four old files, writing over
        // those whose rename was done.
        std::function<void(const TempFolder&)> plant;
        int generations[4]; // each file's generation after the start: 1 old, 2 the killed save's
    };
    // Five of the six characters of a temporary's ending. Each case adds the sixth: A for the file
    // that is renamed first, B for the others.
    const std::string k = ".tmp-Qz7x1";
    const Case cases[] = {
        {"killed writing the first temporary",
         [&](const TempFolder& f) { f.Write(std::string(kYearNames[0]) + k + "A", next.files[0].substr(0, 100)); },
         {1, 1, 1, 1}},
        {"killed writing the third temporary",
         [&](const TempFolder& f) {
             // The first two temporaries are whole and the third is cut, so the save had not
             // reached its renames and nothing of it may be kept.
             f.Write(std::string(kYearNames[0]) + k + "A", next.files[0]);
             f.Write(std::string(kYearNames[1]) + k + "B", next.files[1]);
             f.Write(std::string(kYearNames[2]) + k + "B", next.files[2].substr(0, 4096));
         },
         {1, 1, 1, 1}},
        {"killed with every temporary written, before the renames",
         [&](const TempFolder& f) {
             // Even four whole temporaries are dropped: the one ending in A shows that no rename
             // was done, and the old set is still complete.
             for (int i = 0; i < 4; ++i)
                 f.Write(std::string(kYearNames[i]) + k + (i == 0 ? "A" : "B"), next.files[i]);
         },
         {1, 1, 1, 1}},
        {"killed after the first rename",
         [&](const TempFolder& f) {
             // The new REC file stands for the finished rename. No temporary ending in A is left,
             // so the three others must follow it, or the year would mix two saves.
             f.Write(kYearNames[0], next.files[0]);
             for (int i = 1; i < 4; ++i)
                 f.Write(std::string(kYearNames[i]) + k + "B", next.files[i]);
         },
         {2, 2, 2, 2}},
        {"killed before the last rename",
         [&](const TempFolder& f) {
             for (int i = 0; i < 3; ++i)
                 f.Write(kYearNames[i], next.files[i]);
             f.Write(std::string(kYearNames[3]) + k + "B", next.files[3]);
         },
         {2, 2, 2, 2}},
        {"a set without the REC file (one that could not be read), after its first rename",
         [&](const TempFolder& f) {
             // Here TIM is the first file of the set, so its rename is the one already done. REC
             // was no part of the save and keeps generation 1.
             f.Write(kYearNames[1], next.files[1]);
             f.Write(std::string(kYearNames[2]) + k + "B", next.files[2]);
             f.Write(std::string(kYearNames[3]) + k + "B", next.files[3]);
         },
         {1, 2, 2, 2}},
        {"a temporary cut short is never renamed into place",
         [&](const TempFolder& f) {
             f.Write(kYearNames[0], next.files[0]);
             // REC stays at 2 because its rename is planted as done. The short TIM temporary is
             // removed and TIM keeps its old bytes; HLP and HLT had no temporary at all.
             f.Write(std::string(kYearNames[1]) + k + "B", next.files[1].substr(0, 29279));
         },
         {2, 1, 1, 1}},
        {"a temporary older than its file (an older program's leftover) is removed",
         [&](const TempFolder& f) {
             // The bytes are whole, so a short length is not what rules this one out.
             f.Write(std::string(kYearNames[1]) + ".tmp-oLd3rq", next.files[1]);
             // Set after the write, which would otherwise leave the current time. 1000000000 lies
             // before the 1500000000 given to the file itself.
             SetModified(f / (std::string(kYearNames[1]) + ".tmp-oLd3rq"), 1000000000);
         },
         {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        TempFolder f;
        for (int i = 0; i < 4; ++i) {
            f.Write(kYearNames[i], old.files[i]);
            // The files of the save before are older than any temporary of the killed one.
            SetModified(f / kYearNames[i], 1500000000);
        }
        // Runs after the old files got their early times, so what it writes is newer than they
        // are.
        c.plant(f);
        Book book(f.Path());
        ASSERT_TRUE(StartBook(book)) << c.name;
        // Exactly the four names: each temporary was either renamed or removed, and no file went
        // missing.
        EXPECT_EQ(Names(f.Path()), std::set<std::string>(std::begin(kYearNames), std::end(kYearNames))) << c.name;
        for (int i = 0; i < 4; ++i) {
            const std::string want = c.generations[i] == 1 ? old.files[i] : next.files[i];
            EXPECT_EQ(f.Read(kYearNames[i]), want) << c.name << ": " << kYearNames[i];
        }
        // The year the user sees is the one on disk.
        EXPECT_EQ(book.year.Ledger[ChoresPage][3].EntryTimes[4], c.generations[3]) << c.name;
    }
    // Settling is silent: no dialog came up in any of the cases.
    EXPECT_TRUE(dialogs.shown.empty());
}

// A new year's files killed between their renames: the year is completed.
TEST_F(LeftoversTest, NewYearKilledBetweenItsRenamesIsCompleted)
{
    // Each has the full size of its file; a shorter temporary would not be renamed into place.
    const std::string zeros[] = {std::string(kRecFileSize, '\0'), std::string(kTimFileSize, '\0'),
                                 std::string(kHlpFileSize, '\0'), std::string(kHltFileSize, '\0')};
    folder.Write("MQ_REC01.DAT", zeros[0]);
    for (int i = 1; i < 4; ++i)
        folder.Write(std::string(kYearNames[i]) + ".tmp-n3wYrB", zeros[i]);
    Book book(folder.Path());
    ASSERT_TRUE(StartBook(book));
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>(std::begin(kYearNames), std::end(kYearNames)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(folder.Read(kYearNames[i]), zeros[i]) << kYearNames[i];
}

// Only this program's own temporaries go; every other name stays as it was.
TEST_F(LeftoversTest, OnlyThisProgramsTemporariesAreRemoved)
{
    // Made first, because the diary rows of the table are written into it.
    std::filesystem::create_directory(folder / "DIARY");
    for (int i = 0; i < 4; ++i)
        folder.Write(kYearNames[i], old.files[i]);
    struct Case {
        const char* name;
        const char* file;
        bool removed;
    };
    const Case cases[] = {
        {"temp.dat's temporary", "temp.dat.tmp-a1B2c3", true},
        {"mqvdef.txt's temporary", "mqvdef.txt.tmp-ZZZZZZ", true},
        {"the temporary of mqvdef.txt's backup", "mqvdef.txt.bak.tmp-ZZZZZ0", true},
        {"a diary's temporary", "DIARY/010827.TXT.tmp-Xy12Ab", true},
        {"a temporary of another year", "MQ_HLT99.DAT.tmp-q0q0qA", true},
        {"five letters", "temp.dat.tmp-a1B2c", false},
        {"seven letters", "temp.dat.tmp-a1B2c3d", false},
        {"not a letter or digit", "temp.dat.tmp-a1B-c3", false},
        {"another name of the program's kind", "MQ_REC01.CSV.tmp-ABCDEF", false},
        {"a year of one digit", "MQ_REC1.DAT.tmp-ABCDEF", false},
        {"a year of letters", "MQ_RECab.DAT.tmp-ABCDEF", false},
        {"lower case", "mq_rec01.dat.tmp-ABCDEF", false},
        {"the user's own file", "notes.txt.tmp-ABCDEF", false},
        {"a diary name outside the diary folder", "010827.TXT.tmp-ABCDEF", false},
        {"a year name inside the diary folder", "DIARY/MQ_REC01.DAT.tmp-ABCDEF", false},
        {"a diary name that is not a date", "DIARY/01082.TXT.tmp-ABCDEF", false},
        {"a diary name with another extension", "DIARY/010827.txt.tmp-ABCDEF", false},
    };
    // The content is the case's own name, so a file that stays can also be checked for unchanged
    // bytes.
    for (const auto& c : cases)
        folder.Write(c.file, c.name);
    // Names of the right form that are not regular files.
    std::filesystem::create_directory(folder / "temp.dat.tmp-DIRECT");
    // The name fits the pattern, yet it is a link, so neither the link nor the file it points to
    // may go.
    ASSERT_EQ(symlink((outside / "target").c_str(), (folder / "mqvdef.txt.tmp-LINKED").c_str()), 0);
    outside.Write("target", "outside the book");
    // Opening a FIFO to read blocks until a writer comes, so a start that tried to read this one
    // would hang.
    ASSERT_EQ(mkfifo((folder / "MQ_TIM01.DAT.tmp-fifo0A").c_str(), 0600), 0);

    Book book(folder.Path());
    ASSERT_TRUE(StartBook(book));
    for (const auto& c : cases) {
        // Removed files must be gone and the others present; the content is compared just for
        // those that stay.
        EXPECT_EQ(folder.Exists(c.file), !c.removed) << c.name;
        if (!c.removed) {
            EXPECT_EQ(folder.Read(c.file), c.name) << c.name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "temp.dat.tmp-DIRECT"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "mqvdef.txt.tmp-LINKED"));
    EXPECT_EQ(outside.Read("target"), "outside the book");
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "MQ_TIM01.DAT.tmp-fifo0A"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(folder.Read(kYearNames[i]), old.files[i]) << kYearNames[i];
    EXPECT_TRUE(dialogs.shown.empty());
}

// The diary folder spelled as a Windows folder may be, and one kept elsewhere
// through a link: its temporaries are removed where they are.
TEST_F(LeftoversTest, DiaryTemporariesAreRemovedInTheDiaryFolderInUse)
{
    std::filesystem::create_directory(outside / "diaries");
    ASSERT_EQ(symlink((outside / "diaries").c_str(), (folder / "Diary").c_str()), 0);
    outside.Write("diaries/010827.TXT", "kept\r\n");
    outside.Write("diaries/010827.TXT.tmp-k1ll3d", "half a diary");
    Book book(folder.Path());
    ASSERT_TRUE(StartBook(book));
    // Removed in the folder behind the link, while the finished diary beside it and the link
    // itself stay.
    EXPECT_FALSE(outside.Exists("diaries/010827.TXT.tmp-k1ll3d"));
    EXPECT_EQ(outside.Read("diaries/010827.TXT"), "kept\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "Diary"));
}

} // namespace
