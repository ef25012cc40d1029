// Once ten backups are kept, the oldest the program made becomes the new one
// in place: it must then hold exactly the book's files, byte for byte, while
// every other backup keeps its own. And a copy carries its source's
// modification time only when that time is settled, so that an unchanged
// file can be told by its size and time at the next backup.
//
// Offsets in the year files, day index d, row r (values little-endian):
//   MQ_REC amount (d * 10 + r) * 4; 27 August 2001 is day index 238.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "core/backup/backup.h"
#include "core/book/book.h"
#include "support/backup_trees.h"
#include "support/bytes.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const std::size_t kAmount238Row3 = (238 * 10 + 3) * 4;
// 27 August 2001 09:00:00.123456789 UTC: a time long settled, with nanoseconds.
const timespec kSettledTime{998902800, 123456789};

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

void SetTime(const std::string& path, const timespec& time)
{
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Every file of the book as saved long ago (its time settled).
void SettleAll(const std::string& book)
{
    for (const std::string& name : BookFileNames(book))
        SetTime(book + name, kSettledTime);
}

void SaveAmount(const std::string& book, int year, int32_t amount)
{
    Book open(book);
    ASSERT_EQ(open.OpenYear(year * 10000 + 827), YearOpen::Opened);
    open.year.Ledger[AllowancePage][238].Amounts[3] = amount;
    ASSERT_TRUE(open.SaveYear().empty());
}

// Writes `bytes` into the file in place (same inode) and gives it back
// the time it had, as a tool that keeps times would.
void RewriteKeepingTime(const std::string& path, size_t offset, const std::string& bytes)
{
    const struct stat before = StatOf(path);
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(offset));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    SetTime(path, before.st_mtim);
    ASSERT_EQ(StatOf(path).st_size, before.st_size);
    ASSERT_EQ(StatOf(path).st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

class BackupRecycleTest : public ::testing::Test {
protected:
    // A book of 2001 (120 yen in row 3 on 27 August), mqvdef.txt, wallet.csv
    // and the reflection of July 2001, every file's time settled.
    void MakeBook() const
    {
        std::ofstream(folder / "mqvdef.txt", std::ios::binary) << "@tax\r\n8\r\n";
        std::ofstream(folder / "wallet.csv", std::ios::binary) << "date,time\r\n";
        fs::create_directory(folder / "DIARY");
        std::ofstream(folder / "DIARY/010700.TXT", std::ios::binary) << "July";
        SaveAmount(folder.Path(), 2001, 120);
        SettleAll(folder.Path());
    }
    BackupOutcome BackUp(int minute, const std::string& keep = std::string())
    {
        clock.Set(2001, 8, 27, 10, minute);
        return BackUpBook(folder.Path(), BookFileNames(folder.Path()), keep);
    }
    std::string Backups() const { return BackupFolder(folder.Path()); }

    TempFolder folder;
    FakeClock clock{2001, 8, 27, 10, 0};
};

// One change of the book between the backups, and what the recycled backup
// must then hold, worked out by hand.
TEST_F(BackupRecycleTest, TheRecycledBackupHoldsExactlyTheBooksFiles)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> beforeOldest; // the book as the oldest backup saw it
        std::function<void(const std::string&)> afterOldest;  // undone right after the oldest backup
        std::function<void(const std::string&)> change;       // after the tenth backup
        bool keepOldest;                                      // the oldest is `keep`
        Files holds;                 // bytes the new backup must hold (a year file: row 3 of 27 August)
        std::set<std::string> lacks; // names it must not hold
    };
    const auto none = [](const std::string&) {};
    const Case cases[] = {
        {"unchanged book", none, none, none, false, {{"MQ_REC01.DAT", Le32(120)}, {"DIARY/010700.TXT", "July"}}, {}},
        {"year saved anew with another amount",
         none,
         none,
         [](const std::string& book) {
             SaveAmount(book, 2001, 240);
             SettleAll(book);
         },
         false,
         {{"MQ_REC01.DAT", Le32(240)}},
         {}},
        {"same size, settled time set back by hand",
         none,
         none,
         [](const std::string& book) { RewriteKeepingTime(book + "MQ_REC01.DAT", kAmount238Row3, Le32(777)); },
         false,
         {{"MQ_REC01.DAT", Le32(777)}},
         {}},
        {"setting changed to the same size and time",
         none,
         none,
         [](const std::string& book) { RewriteKeepingTime(book + "mqvdef.txt", 6, "9"); },
         false,
         {{"mqvdef.txt", "@tax\r\n9\r\n"}},
         {}},
        {"reflection changed to the same size and time",
         none,
         none,
         [](const std::string& book) { RewriteKeepingTime(book + "DIARY/010700.TXT", 0, "Juno"); },
         false,
         {{"DIARY/010700.TXT", "Juno"}},
         {}},
        {"year added",
         none,
         none,
         [](const std::string& book) {
             SaveAmount(book, 2002, 360);
             SettleAll(book);
         },
         false,
         {{"MQ_REC01.DAT", Le32(120)}, {"MQ_REC02.DAT", Le32(360)}},
         {}},
        {"record removed",
         none,
         none,
         [](const std::string& book) { fs::remove(book + "wallet.csv"); },
         false,
         {},
         {"wallet.csv"}},
        {"reflection added",
         none,
         none,
         [](const std::string& book) {
             std::ofstream(book + "DIARY/010800.TXT", std::ios::binary) << "August";
             SettleAll(book);
         },
         false,
         {{"DIARY/010700.TXT", "July"}, {"DIARY/010800.TXT", "August"}},
         {}},
        {"every reflection removed",
         none,
         none,
         [](const std::string& book) { fs::remove(book + "DIARY/010700.TXT"); },
         false,
         {},
         {"DIARY", "DIARY/010700.TXT"}},
        {"diary folder spelled otherwise",
         none,
         none,
         [](const std::string& book) { fs::rename(book + "DIARY", book + "Diary"); },
         false,
         {{"Diary/010700.TXT", "July"}},
         {"DIARY", "DIARY/010700.TXT"}},
        {"recycled folder held a year and a reflection the book no longer has",
         [](const std::string& book) {
             SaveAmount(book, 2000, 50);
             std::ofstream(book + "DIARY/000600.TXT", std::ios::binary) << "June";
             SettleAll(book);
         },
         [](const std::string& book) {
             for (const char* name :
                  {"MQ_REC00.DAT", "MQ_TIM00.DAT", "MQ_HLP00.DAT", "MQ_HLT00.DAT", "DIARY/000600.TXT"})
                 fs::remove(book + name);
         },
         none,
         false,
         {{"MQ_REC01.DAT", Le32(120)}},
         {"MQ_REC00.DAT", "MQ_TIM00.DAT", "MQ_HLP00.DAT", "MQ_HLT00.DAT", "DIARY/000600.TXT"}},
        {"recycled folder held an older year file",
         [](const std::string& book) { SaveAmount(book, 2001, 60); },
         [](const std::string& book) {
             SaveAmount(book, 2001, 120);
             SettleAll(book);
         },
         none,
         false,
         {{"MQ_REC01.DAT", Le32(120)}},
         {}},
        {"oldest kept as keep",
         none,
         none,
         [](const std::string& book) {
             SaveAmount(book, 2001, 240);
             SettleAll(book);
         },
         true,
         {{"MQ_REC01.DAT", Le32(240)}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        MakeBook();
        c.beforeOldest(folder.Path());
        std::vector<std::string> made;
        for (int i = 0; i < kBackupsKept; ++i) {
            const BackupOutcome outcome = BackUp(i);
            ASSERT_EQ(outcome.Result, BackupResult::Made);
            made.push_back(outcome.Name);
            if (i == 0)
                c.afterOldest(folder.Path());
        }
        std::map<std::string, Files> before;
        for (const std::string& name : made)
            before[name] = Tree(Backups() + name);
        const ino_t oldestFolder = StatOf(Backups() + made[0]).st_ino;
        const ino_t secondFolder = StatOf(Backups() + made[1]).st_ino;

        c.change(folder.Path());
        const Files book = BookTree(folder.Path());
        const BackupOutcome outcome = BackUp(30, c.keepOldest ? made[0] : std::string());
        ASSERT_EQ(outcome.Result, BackupResult::Made);
        const std::string fresh = Backups() + outcome.Name + "/";

        EXPECT_EQ(Tree(fresh), book) << "exactly the book's files";
        for (const auto& [name, bytes] : c.holds) {
            const std::string held = ReadAll(fresh + name);
            if (name.compare(0, 6, "MQ_REC") == 0)
                EXPECT_EQ(held.substr(kAmount238Row3, 4), bytes) << name;
            else
                EXPECT_EQ(held, bytes) << name;
        }
        for (const std::string& name : c.lacks)
            EXPECT_FALSE(fs::exists(fresh + name)) << name;
        EXPECT_TRUE(CheckBackupFolder(fresh));
        EXPECT_EQ(StatOf(fresh).st_ino, c.keepOldest ? secondFolder : oldestFolder)
            << "the oldest backup that may go became the new one";

        // Every other backup kept holds what it held; ten are kept.
        const std::string gone = c.keepOldest ? made[1] : made[0];
        std::set<std::string> expected(made.begin(), made.end());
        expected.erase(gone);
        expected.insert(outcome.Name);
        EXPECT_EQ(Names(Backups()), expected);
        for (const std::string& name : made) {
            if (name == gone)
                continue;
            SCOPED_TRACE(name);
            EXPECT_EQ(Tree(Backups() + name), before[name]);
            EXPECT_TRUE(CheckBackupFolder(Backups() + name + "/"));
        }
    }
}

// Files shared by the recycled folder and the newer backups are never
// written: a name goes, the file stays whole with its other names.
TEST_F(BackupRecycleTest, ASharedFileGoesOnlyWithItsLastName)
{
    MakeBook();
    std::vector<std::string> made;
    for (int i = 0; i < kBackupsKept; ++i) {
        made.push_back(BackUp(i).Name);
        ASSERT_FALSE(made.back().empty());
    }
    const std::string latest = Backups() + made.back() + "/";
    EXPECT_EQ(StatOf(latest + "MQ_HLP01.DAT").st_nlink, static_cast<nlink_t>(kBackupsKept));
    SaveAmount(folder.Path(), 2001, 240); // REC written anew with other bytes; HLP anew with the same
    const BackupOutcome outcome = BackUp(30);
    ASSERT_EQ(outcome.Result, BackupResult::Made);
    const std::string fresh = Backups() + outcome.Name + "/";
    EXPECT_EQ(StatOf(fresh + "MQ_HLP01.DAT").st_ino, StatOf(latest + "MQ_HLP01.DAT").st_ino);
    EXPECT_EQ(StatOf(latest + "MQ_HLP01.DAT").st_nlink, static_cast<nlink_t>(kBackupsKept))
        << "one name in each backup kept";
    EXPECT_NE(StatOf(fresh + "MQ_REC01.DAT").st_ino, StatOf(latest + "MQ_REC01.DAT").st_ino);
    EXPECT_EQ(StatOf(latest + "MQ_REC01.DAT").st_nlink, static_cast<nlink_t>(kBackupsKept - 1))
        << "the recycled folder's name of it went, the file stays for the nine others";
    EXPECT_EQ(ReadAll(latest + "MQ_REC01.DAT").substr(kAmount238Row3, 4), Le32(120));
    EXPECT_EQ(ReadAll(fresh + "MQ_REC01.DAT").substr(kAmount238Row3, 4), Le32(240));
    EXPECT_EQ(StatOf(fresh + "MQ_REC01.DAT").st_nlink, 1u);
}

// A backup-named folder that holds anything else is not the program's: it
// is neither counted nor recycled, and nothing in it changes.
TEST_F(BackupRecycleTest, AFolderTheProgramDidNotMakeIsNeverRecycled)
{
    MakeBook();
    std::vector<std::string> made;
    for (int i = 0; i < kBackupsKept; ++i)
        made.push_back(BackUp(i).Name);
    std::ofstream(Backups() + made[0] + "/photo.jpg", std::ios::binary) << "a photo";
    const Files foreign = Tree(Backups() + made[0]);
    const ino_t foreignFolder = StatOf(Backups() + made[0]).st_ino;
    const ino_t secondFolder = StatOf(Backups() + made[1]).st_ino;

    // Nine of the program's: the tenth is made afresh, nothing goes.
    BackupOutcome outcome = BackUp(30);
    ASSERT_EQ(outcome.Result, BackupResult::Made);
    EXPECT_EQ(Names(Backups()).size(), static_cast<size_t>(kBackupsKept + 1));
    // Ten of the program's: the oldest of them (not the foreign one) is recycled.
    SaveAmount(folder.Path(), 2001, 240);
    outcome = BackUp(31);
    ASSERT_EQ(outcome.Result, BackupResult::Made);
    EXPECT_EQ(StatOf(Backups() + outcome.Name).st_ino, secondFolder);
    EXPECT_EQ(Tree(Backups() + made[0]), foreign);
    EXPECT_EQ(StatOf(Backups() + made[0]).st_ino, foreignFolder);
    EXPECT_FALSE(fs::exists(Backups() + made[1]));
    EXPECT_EQ(Tree(Backups() + outcome.Name + "/"), BookTree(folder.Path()));
}

// The copy's modification time: the source's when that time is settled (so
// the next backup can tell the file unchanged without reading it), else its
// own (so the next backup reads the file again).
TEST_F(BackupRecycleTest, ACopyKeepsItsSourcesTimeOnlyWhenSettled)
{
    struct Case {
        const char* name;
        bool settled;           // the book's file time set to kSettledTime
        int aheadSeconds;       // else its time this far from now (negative: in the past)
        bool copyHasSourceTime; // the backup's file carries the book's time
    };
    const Case cases[] = {
        {"settled time kept to the nanosecond", true, 0, true},
        {"just written: own time", false, 0, false},
        {"a second ago: own time", false, -1, false},
        {"in the future: own time", false, 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        std::ofstream(folder / "mqvdef.txt", std::ios::binary) << "@tax\r\n8\r\n";
        timespec source = kSettledTime;
        if (!c.settled) {
            ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &source), 0);
            source.tv_sec += c.aheadSeconds;
        }
        SetTime(folder / "mqvdef.txt", source);
        const BackupOutcome outcome = BackUp(0);
        ASSERT_EQ(outcome.Result, BackupResult::Made);
        const struct stat copy = StatOf(Backups() + outcome.Name + "/mqvdef.txt");
        const bool same = copy.st_mtim.tv_sec == source.tv_sec && copy.st_mtim.tv_nsec == source.tv_nsec;
        EXPECT_EQ(same, c.copyHasSourceTime);
        if (c.copyHasSourceTime) {
            EXPECT_EQ(copy.st_mtim.tv_sec, 998902800);
            EXPECT_EQ(copy.st_mtim.tv_nsec, 123456789);
        }
    }
}

// A file found alike by reading it (its time was not the copy's) is linked,
// and the shared file takes the book's settled time: the backup after that
// tells it by its time alone, and still holds the bytes.
TEST_F(BackupRecycleTest, AFileFoundAlikeGivesTheSharedFileItsSettledTime)
{
    std::ofstream(folder / "mqvdef.txt", std::ios::binary) << "@tax\r\n8\r\n";
    const BackupOutcome first = BackUp(0); // just written: the copy keeps its own time
    ASSERT_EQ(first.Result, BackupResult::Made);
    const std::string firstCopy = Backups() + first.Name + "/mqvdef.txt";
    EXPECT_NE(StatOf(firstCopy).st_mtim.tv_sec, kSettledTime.tv_sec);

    SetTime(folder / "mqvdef.txt", kSettledTime);
    const BackupOutcome second = BackUp(1);
    ASSERT_EQ(second.Result, BackupResult::Made);
    EXPECT_EQ(second.Linked, 1u);
    const struct stat shared = StatOf(firstCopy);
    EXPECT_EQ(shared.st_ino, StatOf(Backups() + second.Name + "/mqvdef.txt").st_ino);
    EXPECT_EQ(shared.st_mtim.tv_sec, kSettledTime.tv_sec);
    EXPECT_EQ(shared.st_mtim.tv_nsec, kSettledTime.tv_nsec);
    EXPECT_EQ(ReadAll(firstCopy), "@tax\r\n8\r\n");

    const BackupOutcome third = BackUp(2);
    ASSERT_EQ(third.Result, BackupResult::Made);
    EXPECT_EQ(third.Linked, 1u);
    EXPECT_EQ(ReadAll(Backups() + third.Name + "/mqvdef.txt"), "@tax\r\n8\r\n");
}

// When every newer backup fails its check, the oldest is the latest sound
// one, whose files the new backup links to: it is not recycled, the new
// backup is made afresh and the oldest goes after it.
TEST_F(BackupRecycleTest, TheLatestSoundBackupIsNeverRecycled)
{
    MakeBook();
    std::vector<std::string> made;
    for (int i = 0; i < kBackupsKept; ++i)
        made.push_back(BackUp(i).Name);
    std::map<std::string, Files> before;
    for (size_t i = 1; i < made.size(); ++i) {
        // A year file of a wrong size, put in as a new file (the old name is
        // a file the other backups share).
        const std::string broken = Backups() + made[i] + "/MQ_TIM01.DAT";
        fs::remove(broken);
        std::ofstream(broken, std::ios::binary) << "short";
        ASSERT_FALSE(CheckBackupFolder(Backups() + made[i] + "/"));
        before[made[i]] = Tree(Backups() + made[i] + "/");
    }
    const ino_t oldestFolder = StatOf(Backups() + made[0]).st_ino;
    const BackupOutcome outcome = BackUp(30);
    ASSERT_EQ(outcome.Result, BackupResult::Made);
    const std::string fresh = Backups() + outcome.Name + "/";
    EXPECT_NE(StatOf(fresh).st_ino, oldestFolder);
    EXPECT_EQ(Tree(fresh), BookTree(folder.Path()));
    EXPECT_TRUE(CheckBackupFolder(fresh));
    EXPECT_FALSE(fs::exists(Backups() + made[0])) << "the oldest went after the new one was made";
    for (const auto& [name, files] : before)
        EXPECT_EQ(Tree(Backups() + name + "/"), files) << name;
}

int RefuseLink(const char*, const char*)
{
    errno = EMLINK;
    return -1;
}

// Where a link is refused (too many links, a file system without them), the
// recycled backup gets copies: still exactly the book's files.
TEST_F(BackupRecycleTest, ARefusedLinkInARecycledBackupIsACopy)
{
    MakeBook();
    std::vector<std::string> made;
    for (int i = 0; i < kBackupsKept; ++i)
        made.push_back(BackUp(i).Name);
    // The latest's setting and reflection are other files than the next
    // oldest's: unchanged since, each needs a link there.
    std::ofstream(folder / "mqvdef.txt", std::ios::binary) << "@tax\r\n9\r\n";
    std::ofstream(folder / "DIARY/010700.TXT", std::ios::binary) << "July, again";
    SettleAll(folder.Path());
    clock.Set(2001, 8, 27, 10, 30);
    const BackupOutcome changed = BackUpBook(folder.Path(), BookFileNames(folder.Path()));
    ASSERT_EQ(changed.Result, BackupResult::Made);
    const ino_t recycledFolder = StatOf(Backups() + made[1]).st_ino;
    clock.Set(2001, 8, 27, 10, 31);
    const BackupOutcome outcome = BackUpBook(folder.Path(), BookFileNames(folder.Path()), "", RefuseLink);
    ASSERT_EQ(outcome.Result, BackupResult::Made);
    const std::string fresh = Backups() + outcome.Name + "/";
    EXPECT_EQ(StatOf(fresh).st_ino, recycledFolder);
    EXPECT_EQ(Tree(fresh), BookTree(folder.Path()));
    EXPECT_EQ(ReadAll(fresh + "mqvdef.txt"), "@tax\r\n9\r\n");
    EXPECT_EQ(ReadAll(fresh + "DIARY/010700.TXT"), "July, again");
    EXPECT_NE(StatOf(fresh + "mqvdef.txt").st_ino, StatOf(Backups() + changed.Name + "/mqvdef.txt").st_ino)
        << "a copy, the link refused";
    EXPECT_EQ(outcome.Linked, 5u) << "the year's four files and wallet.csv were the recycled folder's already";
    EXPECT_TRUE(CheckBackupFolder(fresh));
}

} // namespace
