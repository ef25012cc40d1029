// Backups of a book: one per session, holding the book as the session opened
// it, the latest ten kept; never partial; a failure told once with the book
// left alone; the list with each backup's balance; a restore that gives the
// backup's files back byte for byte after copying the book as it was.
//
// Offsets in the year files, day index d, row r (values little-endian):
//   MQ_REC amount (d * 10 + r) * 4; 27 August 2001 is day index 238.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/book.h"
#include "core/page/book_start.h"
#include "support/bytes.h"
#include "support/fake_clock.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>; // name -> bytes

// The regular files directly in `folder`, with their bytes.
Files FilesIn(const std::string& folder)
{
    Files files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().filename().string()] = ReadAll(e.path().string());
    return files;
}

// Every name below `folder` with a regular file's bytes, folders as "/".
Files Tree(const std::string& folder)
{
    Files tree;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        tree[e.path().string().substr(folder.size())] = e.is_directory() ? std::string("/")
                                                                         : ReadAll(e.path().string());
    return tree;
}

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder))
            names.insert(e.path().filename().string());
    return names;
}

const std::size_t kAmount238Row3 = (238 * 10 + 3) * 4;

class BackupTest : public ::testing::Test {
protected:
    // A book in use: a definition file and the year 2001 with 1000 yen of
    // income and 120 yen of spending on 27 August.
    void MakeBookInUse(const std::string& at) const
    {
        std::ofstream(at + "mqvdef.txt", std::ios::binary) << "@income\r\n"
                                                           << "\x82\xA8\x82\xB1\x82\xC3\x82\xA9\x82\xA2\r\n";
        Book book(at);
        ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
        book.year.Ledger[AllowancePage][238].Amounts[0] = 1000;
        book.year.Ledger[AllowancePage][238].Amounts[3] = 120;
        ASSERT_TRUE(book.SaveYear().empty());
    }
    // One run of the program over `at`: the start with its backup, then an
    // entry of `amount` into row 3 and the save.
    void Session(const std::string& at, int32_t amount)
    {
        Book book(at);
        std::vector<std::string> filesAtOpen;
        ASSERT_TRUE(StartBook(book, &filesAtOpen));
        ASSERT_EQ(BackUpBook(book.Folder(), filesAtOpen).Result, BackupResult::Made);
        book.year.Ledger[AllowancePage][238].Amounts[3] = amount;
        ASSERT_TRUE(book.SaveYear().empty());
    }
    std::string Backups() const { return folder / "backup/"; }

    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    RecordingDialogs dialogs;
};

TEST_F(BackupTest, TwelveSessionsLeaveTheLatestTenEachTheBookAsItsSessionOpenedIt)
{
    MakeBookInUse(folder.Path());
    std::vector<Files> atOpen;
    std::vector<std::string> expectedNames;
    for (int session = 1; session <= 12; ++session) {
        SCOPED_TRACE(session);
        clock.Set(2001, 8, 27, 14, 7 + session);
        atOpen.push_back(FilesIn(folder.Path()));
        Session(folder.Path(), 1000 + session);
        char name[32];
        std::snprintf(name, sizeof name, "20010827-14%02d00", 7 + session);
        expectedNames.push_back(name);
    }
    const std::set<std::string> kept(expectedNames.begin() + 2, expectedNames.end());
    EXPECT_EQ(Names(Backups()), kept) << "exactly the ten latest, nothing else left in backup/";
    for (int session = 3; session <= 12; ++session) {
        SCOPED_TRACE(session);
        Files held = FilesIn(Backups() + expectedNames[session - 1]);
        EXPECT_EQ(held, atOpen[session - 1]);
        // Row 3 of 27 August as the session before left it.
        EXPECT_EQ(held["MQ_REC01.DAT"].substr(kAmount238Row3, 4), Le32(session == 1 ? 120 : 1000 + session - 1));
    }
    EXPECT_EQ(FilesIn(Backups() + expectedNames.back()).size(), 5u) << "four year files and mqvdef.txt";
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(BackupTest, TheBackupHoldsNoYearTheStartCreatedNorLeftovers)
{
    // A book last used in 2000; the start on 27 August 2001 creates 2001.
    std::ofstream(folder / "mqvdef.txt", std::ios::binary) << "@tax\r\n8\r\n";
    {
        Book old(folder.Path());
        ASSERT_EQ(old.OpenYear(20001231), YearOpen::Opened);
        old.year.Ledger[AllowancePage][365].Amounts[2] = 77;
        ASSERT_TRUE(old.SaveYear().empty());
    }
    folder.Write("MQ_REC00.DAT.tmp-abcdeA", std::string(kRecFileSize, '\x01')); // a save killed before its renames
    folder.Write("notes.txt", "mine");
    const Files before = FilesIn(folder.Path());

    Book book(folder.Path());
    std::vector<std::string> filesAtOpen;
    ASSERT_TRUE(StartBook(book, &filesAtOpen));
    EXPECT_EQ(filesAtOpen,
              (std::vector<std::string>{"MQ_HLP00.DAT", "MQ_HLT00.DAT", "MQ_REC00.DAT", "MQ_TIM00.DAT", "mqvdef.txt"}));
    ASSERT_TRUE(folder.Exists("MQ_REC01.DAT"));
    ASSERT_EQ(BackUpBook(book.Folder(), filesAtOpen).Result, BackupResult::Made);

    ASSERT_EQ(Names(Backups()), std::set<std::string>{"20010827-140700"});
    Files expected = before;
    expected.erase("MQ_REC00.DAT.tmp-abcdeA");
    expected.erase("notes.txt");
    EXPECT_EQ(FilesIn(Backups() + "20010827-140700"), expected);
}

TEST_F(BackupTest, ANewBookHasNothingToBackUp)
{
    Book book(folder.Path());
    std::vector<std::string> filesAtOpen;
    ASSERT_TRUE(StartBook(book, &filesAtOpen));
    EXPECT_TRUE(filesAtOpen.empty());
    EXPECT_EQ(BackUpBook(book.Folder(), filesAtOpen).Result, BackupResult::Nothing);
    EXPECT_FALSE(folder.Exists("backup"));
}

TEST_F(BackupTest, CopiesWithinOneSecondAreNumberedAndKeptInOrder)
{
    MakeBookInUse(folder.Path());
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    EXPECT_EQ(Names(Backups()), (std::set<std::string>{"20010827-140700", "20010827-140700-2", "20010827-140700-3"}));
    const std::vector<BackupEntry> listed = ListBackups(folder.Path());
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].Name, "20010827-140700-3") << "the newest first";
    EXPECT_EQ(listed[2].Name, "20010827-140700");
}

TEST_F(BackupTest, TheListShowsDateTimeAndTheYearsBalance)
{
    MakeBookInUse(folder.Path());
    clock.Set(2001, 8, 27, 9, 5);
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    {
        Book book(folder.Path());
        ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
        book.year.Ledger[AllowancePage][100].Amounts[1] = 300; // more spending
        book.year.Ledger[ChoresPage][238].Amounts[0] = 5000;   // the chores page does not count
        ASSERT_TRUE(book.SaveYear().empty());
    }
    clock.Set(2001, 8, 28, 18, 30);
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    // A backup of a book whose only year is 2000, made in 2001.
    std::filesystem::create_directories(Backups() + "20010101-000001");
    {
        Book old(Backups() + "20010101-000001");
        ASSERT_EQ(old.OpenYear(20001231), YearOpen::Opened);
        old.year.Ledger[AllowancePage][0].Amounts[0] = 50;
        ASSERT_TRUE(old.SaveYear().empty());
    }
    std::filesystem::create_directories(Backups() + "someone's folder");

    const std::vector<BackupEntry> listed = ListBackups(folder.Path());
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].Name, "20010828-183000");
    EXPECT_EQ(listed[0].Date, 20010828);
    EXPECT_EQ(listed[0].Time, 183000);
    EXPECT_EQ(listed[0].BalanceYear, 2001);
    EXPECT_EQ(listed[0].Balance, 1000 - 120 - 300);
    EXPECT_EQ(listed[1].Name, "20010827-090500");
    EXPECT_EQ(listed[1].Time, 90500);
    EXPECT_EQ(listed[1].Balance, 880);
    EXPECT_EQ(listed[2].Name, "20010101-000001");
    EXPECT_EQ(listed[2].BalanceYear, 2000) << "the latest year it holds";
    EXPECT_EQ(listed[2].Balance, 50);
}

TEST_F(BackupTest, ARestoreGivesTheBackupsFilesBackAndKeepsTheBookAsItWas)
{
    MakeBookInUse(folder.Path());
    clock.Set(2001, 8, 27, 9, 0);
    const Files first = FilesIn(folder.Path());
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);

    // Later: another amount, a new year, another definition file.
    {
        Book book(folder.Path());
        ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
        book.year.Ledger[AllowancePage][238].Amounts[3] = 240;
        ASSERT_TRUE(book.SaveYear().empty());
        ASSERT_EQ(book.OpenYear(20020101), YearOpen::Opened);
    }
    folder.Write("mqvdef.txt", "@tax\r\n10\r\n");
    folder.Write("notes.txt", "mine");
    const Files beforeRestore = FilesIn(folder.Path());
    ASSERT_TRUE(folder.Exists("MQ_REC02.DAT"));

    clock.Set(2001, 8, 27, 15, 0);
    const RestoreOutcome outcome = RestoreBackup(folder.Path(), "20010827-090000");
    ASSERT_EQ(outcome.Result, RestoreResult::Restored);

    Files now = FilesIn(folder.Path());
    EXPECT_EQ(now["notes.txt"], "mine") << "not a book file: left alone";
    now.erase("notes.txt");
    EXPECT_EQ(now, first) << "byte for byte the backup, 2002 gone";
    EXPECT_EQ(now["MQ_REC01.DAT"].substr(kAmount238Row3, 4), Le32(120));

    ASSERT_EQ(outcome.SafetyCopy.Result, BackupResult::Made);
    EXPECT_EQ(outcome.SafetyCopy.Name, "20010827-150000");
    Files safety = FilesIn(Backups() + "20010827-150000");
    Files expectedSafety = beforeRestore;
    expectedSafety.erase("notes.txt");
    EXPECT_EQ(safety, expectedSafety) << "the book as it was before the restore";
    EXPECT_EQ(safety["MQ_REC01.DAT"].substr(kAmount238Row3, 4), Le32(240));

    // Restoring the copy made before takes the restore back.
    clock.Set(2001, 8, 27, 15, 1);
    ASSERT_EQ(RestoreBackup(folder.Path(), "20010827-150000").Result, RestoreResult::Restored);
    now = FilesIn(folder.Path());
    now.erase("notes.txt");
    EXPECT_EQ(now, expectedSafety);
}

TEST_F(BackupTest, ARestoreKeepsTheChosenBackupAmongTheTen)
{
    MakeBookInUse(folder.Path());
    for (int i = 0; i < kBackupsKept; ++i) {
        clock.Set(2001, 8, 27, 10, i);
        ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    }
    clock.Set(2001, 8, 27, 11, 0);
    ASSERT_EQ(RestoreBackup(folder.Path(), "20010827-100000").Result, RestoreResult::Restored);
    const std::set<std::string> names = Names(Backups());
    EXPECT_EQ(names.size(), static_cast<size_t>(kBackupsKept));
    EXPECT_TRUE(names.count("20010827-100000")) << "the one restored";
    EXPECT_FALSE(names.count("20010827-100100")) << "the oldest other one went";
    EXPECT_TRUE(names.count("20010827-110000"));
}

TEST_F(BackupTest, ABackupThatCannotBeReadChangesNothing)
{
    MakeBookInUse(folder.Path());
    const Files before = Tree(folder.Path());
    const RestoreOutcome outcome = RestoreBackup(folder.Path(), "20010827-090000");
    EXPECT_EQ(outcome.Result, RestoreResult::BackupBroken);
    EXPECT_EQ(outcome.Check.Fault, BackupFault::NotAFolder);
    EXPECT_EQ(RestoreBackup(folder.Path(), "../").Result, RestoreResult::BackupBroken);
    EXPECT_EQ(Tree(folder.Path()), before);
}

TEST_F(BackupTest, LeftoversOfAKilledCopyGoAtTheNextOne)
{
    MakeBookInUse(folder.Path());
    std::filesystem::create_directories(Backups() + ".tmp-Ab3dE9");
    folder.Write("backup/.tmp-Ab3dE9/MQ_REC01.DAT", "half");
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    EXPECT_EQ(Names(Backups()), std::set<std::string>{"20010827-140700"});
}

// A small file system of its own for the book, so that it can fill up or
// turn read-only; skipped where mounting is not allowed.
class BackupOnSmallDiskTest : public BackupTest {
protected:
    void SetUp() override
    {
        disk = folder / "disk/";
        std::filesystem::create_directory(disk);
        mounted = mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted)
            GTEST_SKIP() << "no permission to mount a small file system here";
        MakeBookInUse(disk);
    }
    void TearDown() override
    {
        if (mounted)
            umount2(disk.c_str(), MNT_DETACH);
    }
    void FillDisk() const
    {
        FILE* filler = std::fopen((disk + "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::string block(1024, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
    }
    // A start of the program, as main() makes it.
    BackupOutcome StartSession()
    {
        Book book(disk);
        std::vector<std::string> filesAtOpen;
        EXPECT_TRUE(StartBook(book, &filesAtOpen));
        return BackUpBook(book.Folder(), filesAtOpen);
    }

    std::string disk;
    bool mounted = false;
};

TEST_F(BackupOnSmallDiskTest, AFullDiskIsToldOnceAndTheBookIsLeftAlone)
{
    std::filesystem::create_directory(disk + "backup");
    FillDisk();
    const Files before = Tree(disk);

    const BackupOutcome outcome = StartSession();
    EXPECT_EQ(outcome.Result, BackupResult::Failed);
    EXPECT_EQ(outcome.Path, disk + "backup/");
    EXPECT_EQ(outcome.Error, ENOSPC);
    EXPECT_EQ(Tree(disk), before) << "no partial copy, nothing of the book touched";
}

TEST_F(BackupOnSmallDiskTest, AReadOnlyFolderIsToldOnceAndTheBookIsLeftAlone)
{
    ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const Files before = Tree(disk);

    const BackupOutcome outcome = StartSession();
    EXPECT_EQ(outcome.Result, BackupResult::Failed);
    EXPECT_EQ(outcome.Path, disk + "backup/");
    EXPECT_EQ(outcome.Error, EROFS);
    EXPECT_EQ(Tree(disk), before);
}

TEST_F(BackupOnSmallDiskTest, ARestoreThatCannotCopyTheBookFirstChangesNothing)
{
    clock.Set(2001, 8, 27, 9, 0);
    ASSERT_EQ(BackUpBook(disk, BookFileNames(disk)).Result, BackupResult::Made);
    // A setting changed since: the copy of the book must write that file anew.
    std::ofstream(disk + "mqvdef.txt", std::ios::binary) << "@tax\r\n10\r\n";
    FillDisk();
    const Files before = Tree(disk);
    const RestoreOutcome outcome = RestoreBackup(disk, "20010827-090000");
    EXPECT_EQ(outcome.Result, RestoreResult::SafetyCopyFailed);
    EXPECT_EQ(outcome.SafetyCopy.Path, disk + "backup/");
    EXPECT_EQ(outcome.SafetyCopy.Error, ENOSPC);
    EXPECT_EQ(Tree(disk), before);
}

} // namespace

namespace {

// The wallet checks and the payday record are the book's too: backed up,
// restored, and gone after a restore of a backup that did not hold them.
TEST_F(BackupTest, TheWalletAndPaydayLogsGoWithTheBook)
{
    MakeBookInUse(folder.Path());
    folder.Write("wallet.csv", "date,time\r\nfirst\r\n");
    clock.Set(2001, 8, 27, 9, 0);
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    EXPECT_EQ(FilesIn(Backups() + "20010827-090000")["wallet.csv"], "date,time\r\nfirst\r\n");

    folder.Write("wallet.csv", "date,time\r\nfirst\r\nsecond\r\n");
    folder.Write("payday.csv", "month,state,amount\r\n2001-08,paid,500\r\n");
    clock.Set(2001, 8, 27, 15, 0);
    ASSERT_EQ(RestoreBackup(folder.Path(), "20010827-090000").Result, RestoreResult::Restored);
    EXPECT_EQ(folder.Read("wallet.csv"), "date,time\r\nfirst\r\n");
    EXPECT_FALSE(folder.Exists("payday.csv")) << "the backup did not hold it";
    Files safety = FilesIn(Backups() + "20010827-150000");
    EXPECT_EQ(safety["payday.csv"], "month,state,amount\r\n2001-08,paid,500\r\n");
    EXPECT_EQ(safety["wallet.csv"], "date,time\r\nfirst\r\nsecond\r\n");
}

} // namespace

namespace {

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

bool SameFile(const std::string& a, const std::string& b)
{
    const struct stat sa = StatOf(a);
    const struct stat sb = StatOf(b);
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int RefuseLink(const char*, const char*)
{
    errno = EMLINK;
    return -1;
}

// A second backup shares the files that did not change since the first
// (hard links between the two backups, never to the book) and writes the
// others anew.
TEST_F(BackupTest, ASecondBackupLinksWhatDidNotChangeAndCopiesTheRest)
{
    struct Case {
        const char* name;
        const char* changed;          // the book's file changed between the two backups ("" none)
        LinkFileFunction link;        // nullptr: the system's
        std::set<std::string> linked; // files of the second backup that are the first's
    };
    const std::set<std::string> all = {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT",
                                       "MQ_HLT01.DAT", "mqvdef.txt",   "DIARY/010700.TXT"};
    const Case cases[] = {
        {"unchanged year is linked", "", nullptr, all},
        {"changed year is copied",
         "MQ_REC01.DAT",
         nullptr,
         {"MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT", "mqvdef.txt", "DIARY/010700.TXT"}},
        {"changed setting is copied",
         "mqvdef.txt",
         nullptr,
         {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT", "DIARY/010700.TXT"}},
        {"changed reflection is copied",
         "DIARY/010700.TXT",
         nullptr,
         {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT", "mqvdef.txt"}},
        {"link refused falls back to copy", "", RefuseLink, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book;
        MakeBookInUse(book.Path());
        std::filesystem::create_directory(book / "DIARY");
        book.Write("DIARY/010700.TXT", "July");
        clock.Set(2001, 8, 27, 9, 0);
        ASSERT_EQ(BackUpBook(book.Path(), BookFileNames(book.Path())).Result, BackupResult::Made);
        const std::string first = BackupFolder(book.Path()) + "20010827-090000/";

        const std::string changed = c.changed;
        if (changed == "MQ_REC01.DAT") {
            Book open(book.Path());
            ASSERT_EQ(open.OpenYear(20010827), YearOpen::Opened);
            open.year.Ledger[AllowancePage][238].Amounts[3] = 240;
            ASSERT_TRUE(open.SaveYear().empty());
        } else if (changed == "mqvdef.txt") {
            book.Write("mqvdef.txt", "@tax\r\n10\r\n");
        } else if (changed == "DIARY/010700.TXT") {
            book.Write("DIARY/010700.TXT", "July, again");
        }
        clock.Set(2001, 8, 27, 10, 0);
        const BackupOutcome outcome = BackUpBook(book.Path(), BookFileNames(book.Path()), "", c.link);
        ASSERT_EQ(outcome.Result, BackupResult::Made);
        EXPECT_EQ(outcome.Linked, c.linked.size());
        const std::string second = BackupFolder(book.Path()) + "20010827-100000/";

        for (const std::string& name : all) {
            SCOPED_TRACE(name);
            EXPECT_EQ(ReadAll(second + name), ReadAll(book.Path() + name)) << "the book as it is now";
            EXPECT_FALSE(SameFile(second + name, book.Path() + name)) << "never a link to the book's file";
            const bool linked = c.linked.count(name) != 0;
            EXPECT_EQ(SameFile(second + name, first + name), linked);
            EXPECT_EQ(StatOf(second + name).st_nlink, linked ? 2u : 1u);
            EXPECT_EQ(StatOf(first + name).st_nlink, linked ? 2u : 1u);
        }
        // What each backup holds, as worked out: row 3 of 27 August.
        EXPECT_EQ(ReadAll(first + "MQ_REC01.DAT").substr(kAmount238Row3, 4), Le32(120));
        EXPECT_EQ(ReadAll(second + "MQ_REC01.DAT").substr(kAmount238Row3, 4),
                  Le32(changed == "MQ_REC01.DAT" ? 240 : 120));
        EXPECT_EQ(ReadAll(first + "DIARY/010700.TXT"), "July");
        EXPECT_TRUE(CheckBackupFolder(first)) << "a file of two names is a sound backup's file";
        EXPECT_TRUE(CheckBackupFolder(second));
    }
}

// The files link to the newest backup that passes its check; a broken newer
// one (a stray file in it) is passed over.
TEST_F(BackupTest, ABrokenLatestBackupIsNotLinkedTo)
{
    MakeBookInUse(folder.Path());
    clock.Set(2001, 8, 27, 9, 0);
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    clock.Set(2001, 8, 27, 9, 30);
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    // The newer one turns broken: a year file of a wrong size (a new file: the
    // old name is the older backup's file too).
    std::filesystem::remove(Backups() + "20010827-093000/MQ_TIM01.DAT");
    folder.Write("backup/20010827-093000/MQ_TIM01.DAT", "short");
    clock.Set(2001, 8, 27, 10, 0);
    const BackupOutcome outcome = BackUpBook(folder.Path(), BookFileNames(folder.Path()));
    ASSERT_EQ(outcome.Result, BackupResult::Made);
    for (const char* name : {"MQ_REC01.DAT", "MQ_TIM01.DAT", "mqvdef.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SameFile(Backups() + "20010827-100000/" + name, Backups() + "20010827-090000/" + name));
        EXPECT_EQ(ReadAll(Backups() + "20010827-100000/" + name), ReadAll(folder.Path() + name));
    }
}

// Removing the oldest backups only unlinks their names: every backup kept
// still holds its files whole, however many backups shared them.
TEST_F(BackupTest, RotationKeepsSharedFilesWhole)
{
    MakeBookInUse(folder.Path());
    const Files book = FilesIn(folder.Path());
    std::vector<std::string> names;
    for (int i = 0; i < kBackupsKept + 3; ++i) {
        clock.Set(2001, 8, 27, 10, i);
        const BackupOutcome outcome = BackUpBook(folder.Path(), BookFileNames(folder.Path()));
        ASSERT_EQ(outcome.Result, BackupResult::Made);
        names.push_back(outcome.Name);
    }
    const std::set<std::string> kept(names.end() - kBackupsKept, names.end());
    ASSERT_EQ(Names(Backups()), kept);
    for (const std::string& name : kept) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FilesIn(Backups() + name), book) << "whole and byte for byte the book";
        EXPECT_EQ(FilesIn(Backups() + name)["MQ_REC01.DAT"].substr(kAmount238Row3, 4), Le32(120));
        EXPECT_EQ(StatOf(Backups() + name + "/MQ_REC01.DAT").st_nlink, static_cast<nlink_t>(kBackupsKept))
            << "one file, a name in each backup kept";
        EXPECT_TRUE(CheckBackupFolder(Backups() + name + "/"));
    }
}

// A restore writes back only the files the book holds otherwise (or lacks):
// a file already alike keeps its place (the same file, never rewritten), so
// a read-only one that is alike stops nothing.
TEST_F(BackupTest, ARestoreWritesBackOnlyWhatDiffers)
{
    MakeBookInUse(folder.Path());
    clock.Set(2001, 8, 27, 9, 0);
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    const Files backup = FilesIn(Backups() + "20010827-090000");
    {
        Book book(folder.Path());
        ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
        book.year.Ledger[AllowancePage][238].Amounts[3] = 240;
        ASSERT_TRUE(book.SaveYear().empty());
    }
    // One year file gone; mqvdef.txt alike but read-only; the year's TIM file alike.
    std::filesystem::remove(folder / "MQ_HLT01.DAT");
    ASSERT_EQ(::chmod((folder / "mqvdef.txt").c_str(), 0444), 0);
    const struct stat tim = StatOf(folder / "MQ_TIM01.DAT");
    const struct stat definitions = StatOf(folder / "mqvdef.txt");

    clock.Set(2001, 8, 27, 15, 0);
    const RestoreOutcome outcome = RestoreBackup(folder.Path(), "20010827-090000");
    ASSERT_EQ(outcome.Result, RestoreResult::Restored);
    EXPECT_EQ(FilesIn(folder.Path()), backup) << "byte for byte the backup";
    EXPECT_EQ(FilesIn(folder.Path())["MQ_REC01.DAT"].substr(kAmount238Row3, 4), Le32(120));
    EXPECT_EQ(StatOf(folder / "MQ_TIM01.DAT").st_ino, tim.st_ino) << "alike: left in place";
    EXPECT_EQ(StatOf(folder / "mqvdef.txt").st_ino, definitions.st_ino) << "alike: left in place";
    EXPECT_EQ(StatOf(folder / "mqvdef.txt").st_mode & 0777, 0444u);
    EXPECT_FALSE(SameFile(folder / "MQ_HLT01.DAT", Backups() + "20010827-090000/MQ_HLT01.DAT"))
        << "a missing file comes back as the book's own, not a link";
    EXPECT_FALSE(SameFile(folder / "MQ_REC01.DAT", Backups() + "20010827-090000/MQ_REC01.DAT"));
    EXPECT_FALSE(folder.Exists(kRestoreJournalName));
}

// Restoring a backup the book is alike to changes nothing and leaves no journal.
TEST_F(BackupTest, ARestoreOfTheBookAsItIsChangesNothing)
{
    MakeBookInUse(folder.Path());
    clock.Set(2001, 8, 27, 9, 0);
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    const struct stat rec = StatOf(folder / "MQ_REC01.DAT");
    const Files before = FilesIn(folder.Path());
    clock.Set(2001, 8, 27, 15, 0);
    const RestoreOutcome outcome = RestoreBackup(folder.Path(), "20010827-090000");
    EXPECT_EQ(outcome.Result, RestoreResult::Restored);
    EXPECT_EQ(FilesIn(folder.Path()), before);
    EXPECT_EQ(StatOf(folder / "MQ_REC01.DAT").st_ino, rec.st_ino);
    for (const std::string& name : Names(folder.Path()))
        EXPECT_TRUE(name.rfind(".restore-", 0) != 0 && name.rfind(kRestoreJournalName, 0) != 0) << name;
}

} // namespace
