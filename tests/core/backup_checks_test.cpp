// What a backup or a restore must never do to a book: restore a backup that
// is not whole and of the book's own files, follow a link out of the book,
// remove what the program did not make, give up a whole copy for one
// unreadable file, or leave a book that is neither the backup nor the book
// as it was when a kill cuts a restore short.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/book.h"
#include "core/book/year_files.h"
#include "core/page/book_start.h"
#include "support/bytes.h"
#include "support/child_process.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>; // relative path -> bytes, "/" for a folder, "->target" for a link

// Everything below `folder`, links not followed.
Tree TreeOf(const std::string& folder)
{
    Tree tree;
    // recursive_directory_iterator does not descend into linked folders unless told to, so a link
    // to a folder outside yields one entry and nothing from behind it.
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        // The name is what follows the folder's own path, so the caller must pass that path with
        // its trailing slash. With "/t/book/" the entry "/t/book/DIARY/010700.TXT" becomes
        // "DIARY/010700.TXT"; without the slash each key would start with "/".
        const std::string name = it->path().string().substr(folder.size());
        // The link test has to come first: is_directory and is_regular_file look at a link's
        // target, so a link to a folder would otherwise be recorded as a plain folder. A FIFO
        // falls through to the last branch and is never opened, since reading one without a writer
        // would block.
        if (it->is_symlink())
            tree[name] = "->" + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[name] = "/";
        else if (it->is_regular_file())
            tree[name] = ReadAll(it->path().string());
        else
            tree[name] = "(special)";
    }
    return tree;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary that closes at the end of the statement, so the bytes can be read
    // back by the next line. Binary mode writes "\r\n" as given, and an existing file is emptied
    // first.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets a fresh book folder and a clock standing at 14:07 on 27 August 2001. Backups are
// either built by hand with MakeBackup, under a name the test picks, or made by BackUpBook, which
// names them after the clock. The hand-built name 20010827-090000 therefore lies some five hours
// before the fixture's now.
class BackupChecksTest : public ::testing::Test {
protected:
    // A book of 2001 holding `amount` in row 3 of 27 August, and mqvdef.txt.
    void MakeBook(const std::string& at, int32_t amount, const std::string& definitions = "@tax\r\n8\r\n") const
    {
        WriteFile(at + "mqvdef.txt", definitions);
        Book book(at);
        // Opening a year whose files do not exist creates its four files (HLP, HLT, REC and TIM),
        // even without a save; tests below open 2002 only to get such files. A failed ASSERT
        // leaves just this helper, not the test that called it.
        ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
        // Days count from 0 at 1 January: the seven months before August 2001 have 212 days, and
        // 212 + 26 gives 238 for the 27th.
        book.year.Ledger[AllowancePage][238].Amounts[3] = amount;
        ASSERT_TRUE(book.SaveYear().empty());
    }
    // A good backup named `name` of a book holding `amount`.
    void MakeBackup(const std::string& name, int32_t amount) const
    {
        // A backup is a plain folder laid out like a book, so MakeBook can fill it directly.
        // create_directories makes the enclosing backup folder as well when it is not there yet.
        const std::string at = Backups() + name + "/";
        fs::create_directories(at);
        MakeBook(at, amount);
    }
    std::string Backups() const { return folder / "backup/"; }
    std::string Backup(const std::string& name) const { return Backups() + name + "/"; }

    TempFolder folder;
    // The clock is never handed to BackUpBook, yet it decides the names of the backups made while
    // it exists: set to 10:02 it gives 20010827-100200.
    FakeClock clock{2001, 8, 27, 14, 7};
};

// Every way a backup can be broken: the restore refuses it naming the file
// and why, the book stays as it was, and the list marks it broken.
TEST_F(BackupChecksTest, ABrokenBackupIsRefusedWithItsFileAndWhyAndTheBookIsUntouched)
{
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas that capture nothing, hence both paths come
        // in as arguments. `backup` ends in a slash; `outside` is the path of an existing file, to
        // which some cases add a suffix to make a neighbour of it. The return type is void because
        // ASSERT_EQ returns without a value.
        void (*spoil)(const std::string& backup, const std::string& outside);
        BackupFault fault;
        // Relative to the backup folder, and "" when the folder as a whole is at fault.
        const char* file;
    };
    const Case cases[] = {
        {"REC one byte too long",
         [](const std::string& b, const std::string&) { std::ofstream(b + "MQ_REC01.DAT", std::ios::app) << 'x'; },
         BackupFault::WrongSize, "MQ_REC01.DAT"},
        {"REC of 100 bytes",
         [](const std::string& b, const std::string&) { WriteFile(b + "MQ_REC01.DAT", std::string(100, '\1')); },
         BackupFault::WrongSize, "MQ_REC01.DAT"},
        {"TIM of 0 bytes", [](const std::string& b, const std::string&) { WriteFile(b + "MQ_TIM01.DAT", ""); },
         BackupFault::WrongSize, "MQ_TIM01.DAT"},
        {"REC a link to a device",
         [](const std::string& b, const std::string&) {
             // The name has to be free before a link can take it. /dev/zero never ends, so a check
             // that opened the link and read to the end would not come back; the fault must be
             // found from the entry itself.
             fs::remove(b + "MQ_REC01.DAT");
             fs::create_symlink("/dev/zero", b + "MQ_REC01.DAT");
         },
         BackupFault::Link, "MQ_REC01.DAT"},
        {"mqvdef.txt a link to a file outside",
         [](const std::string& b, const std::string& outside) {
             // The target is an ordinary readable file, so following the link would work. The case
             // requires the refusal to rest on the link alone.
             fs::remove(b + "mqvdef.txt");
             fs::create_symlink(outside, b + "mqvdef.txt");
         },
         BackupFault::Link, "mqvdef.txt"},
        {"HLP a FIFO",
         [](const std::string& b, const std::string&) {
             // Opening a FIFO for reading blocks until someone writes to it, so the check must see
             // what kind of file this is without a blocking open.
             fs::remove(b + "MQ_HLP01.DAT");
             ASSERT_EQ(mkfifo((b + "MQ_HLP01.DAT").c_str(), 0666), 0);
         },
         BackupFault::NotRegular, "MQ_HLP01.DAT"},
        {"HLT a folder",
         [](const std::string& b, const std::string&) {
             fs::remove(b + "MQ_HLT01.DAT");
             fs::create_directory(b + "MQ_HLT01.DAT");
         },
         BackupFault::NotRegular, "MQ_HLT01.DAT"},
        {"a sub-folder", [](const std::string& b, const std::string&) { fs::create_directory(b + "photos"); },
         BackupFault::NotRegular, "photos"},
        {"a file the book does not use",
         [](const std::string& b, const std::string&) { WriteFile(b + "notes.txt", "x"); }, BackupFault::UnknownName,
         "notes.txt"},
        {"a year file of no year (MQ_REC1.DAT)",
         [](const std::string& b, const std::string&) {
             // The size is right for a REC file, which leaves the name as the only fault: the year
             // takes two digits, as in MQ_REC01.DAT.
             WriteFile(b + "MQ_REC1.DAT", std::string(kRecFileSize, '\0'));
         },
         BackupFault::UnknownName, "MQ_REC1.DAT"},
        {"mqvdef.txt larger than the book reads",
         [](const std::string& b, const std::string&) {
             // truncate extends the file to 5,242,880 bytes of zeros that take no disk space. The
             // expected fault is TooLarge, so the limit for this file must stay below that.
             ASSERT_EQ(truncate((b + "mqvdef.txt").c_str(), 5 * 1024 * 1024), 0); // sparse
         },
         BackupFault::TooLarge, "mqvdef.txt"},
        {"the reflection sub-folder a link to a folder outside",
         [](const std::string& b, const std::string& outside) {
             // `outside` is a file path, so this makes the folder "secret.diary" beside it. It
             // holds a well-named reflection, which leaves the link as the only thing to refuse.
             fs::create_directory(outside + ".diary");
             WriteFile(outside + ".diary/010700.TXT", "reflection");
             fs::create_directory_symlink(outside + ".diary", b + "DIARY");
         },
         BackupFault::Link, "DIARY"},
        {"a reflection a link to a file outside",
         [](const std::string& b, const std::string& outside) {
             fs::create_directory(b + "DIARY");
             fs::create_symlink(outside, b + "DIARY/010700.TXT");
         },
         BackupFault::Link, "DIARY/010700.TXT"},
        {"a day's diary in the reflection sub-folder",
         [](const std::string& b, const std::string&) {
             fs::create_directory(b + "DIARY");
             // A month's reflection is named by year and month with day 00, so 010700 is July
             // 2001. 010701 has a real day in it and belongs to a day's diary, which a backup does
             // not hold; the good file next to it must not hide that.
             WriteFile(b + "DIARY/010700.TXT", "reflection");
             WriteFile(b + "DIARY/010701.TXT", "a day");
         },
         BackupFault::UnknownName, "DIARY/010701.TXT"},
        {"a folder in the reflection sub-folder",
         [](const std::string& b, const std::string&) { fs::create_directories(b + "Diary/010700.TXT"); },
         BackupFault::NotRegular, "Diary/010700.TXT"},
        {"a reflection larger than the book reads",
         [](const std::string& b, const std::string&) {
             fs::create_directory(b + "diary");
             WriteFile(b + "diary/010700.TXT", "");
             ASSERT_EQ(truncate((b + "diary/010700.TXT").c_str(), 2 * 1024 * 1024), 0); // sparse
         },
         BackupFault::TooLarge, "diary/010700.TXT"},
        {"two reflection sub-folders",
         [](const std::string& b, const std::string&) {
             // Both spellings are accepted for a diary folder, but only one folder may be there.
             // The two hold different months, so no file clashes and the second folder itself is
             // the fault. The case needs a file system that tells upper from lower case.
             fs::create_directory(b + "DIARY");
             WriteFile(b + "DIARY/010700.TXT", "reflection");
             fs::create_directory(b + "diary");
             WriteFile(b + "diary/010800.TXT", "reflection");
         },
         BackupFault::NotRegular, "diary"},
        {"empty",
         [](const std::string& b, const std::string&) {
             fs::remove_all(b);
             fs::create_directory(b);
         },
         BackupFault::Empty, ""},
        {"an empty reflection sub-folder",
         [](const std::string& b, const std::string&) { fs::create_directory(b + "DIARY"); }, BackupFault::NotRegular,
         "DIARY"},
        {"the backup a link to a good folder outside",
         [](const std::string& b, const std::string& outside) {
             // The backup moves out intact and a link takes its place, so everything seen through
             // the link is good. rename works only within one file system, so both temporary
             // folders must lie on the same one.
             const std::string good = outside + ".folder/";
             fs::rename(b, good);
             // The trailing slash is cut off because the link is created at the name itself; a
             // path ending in a slash would ask for something inside a folder that no longer
             // exists.
             fs::create_directory_symlink(good, b.substr(0, b.size() - 1));
         },
         BackupFault::NotAFolder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A book of its own for each case keeps the damage of one from reaching the next.
        TempFolder book;
        // Book and backup differ in the amount (240 against 120) and in the tax (10 against 8), so
        // even one file restored by mistake changes the tree compared below.
        MakeBook(book.Path(), 240, "@tax\r\n10\r\n");
        const std::string backup = BackupFolder(book.Path()) + "20010827-090000/";
        fs::create_directories(backup);
        MakeBook(backup, 120);
        TempFolder outside;
        WriteFile(outside / "secret", "not the book's");
        c.spoil(backup, outside / "secret");
        // Both trees are taken after the spoiling, so that any difference found later comes from
        // the restore alone.
        const Tree before = TreeOf(book.Path());
        const Tree outsideBefore = TreeOf(outside.Path());

        const RestoreOutcome outcome = RestoreBackup(book.Path(), "20010827-090000");
        EXPECT_EQ(outcome.Result, RestoreResult::BackupBroken);
        EXPECT_EQ(outcome.Check.Fault, c.fault);
        EXPECT_EQ(outcome.Check.File, c.file);
        EXPECT_EQ(TreeOf(book.Path()), before) << "nothing changed, no safety copy either";
        EXPECT_EQ(TreeOf(outside.Path()), outsideBefore);

        const std::vector<BackupEntry> listed = ListBackups(book.Path());
        // A link is left out of the list altogether, while a real folder with a fault stays listed
        // with its failed check. The remaining checks need an entry, hence the continue.
        if (c.fault == BackupFault::NotAFolder) {
            EXPECT_TRUE(listed.empty()) << "a link is no backup";
            continue;
        }
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_FALSE(listed[0].Check);
        EXPECT_EQ(listed[0].Check.Fault, c.fault);
        EXPECT_EQ(listed[0].BalanceYear, 0) << "no balance read from a broken backup";
    }
}

TEST_F(BackupChecksTest, TheSizeOfAWrongYearFileIsTold)
{
    MakeBook(folder.Path(), 240);
    MakeBackup("20010827-090000", 120);
    // Opening for append keeps the good contents and adds one byte, so the check must report
    // kRecFileSize + 1 as found and kRecFileSize as expected.
    std::ofstream(Backup("20010827-090000") + "MQ_REC01.DAT", std::ios::app) << 'x';
    const BackupCheck check = CheckBackupFolder(Backup("20010827-090000"));
    EXPECT_EQ(check.Fault, BackupFault::WrongSize);
    EXPECT_EQ(check.Size, kRecFileSize + 1);
    EXPECT_EQ(check.Expected, kRecFileSize);
}

TEST_F(BackupChecksTest, AnUnreadableBackupFileIsRefused)
{
    MakeBook(folder.Path(), 240);
    MakeBackup("20010827-090000", 120);
    // Root reads a file whatever its mode, so mode 0000 shows EACCES only to an ordinary user. The
    // restore is therefore run as one below, and the test is skipped where there is none.
    ASSERT_EQ(chmod((Backup("20010827-090000") + "MQ_TIM01.DAT").c_str(), 0000), 0);
    // The ordinary user may write in the book folder, so the unreadable backup file is what has to
    // stop the restore.
    fs::permissions(folder.Path(), fs::perms::all);
    const Tree before = TreeOf(folder.Path());
    // The outcome comes back as an exit status only: 0 if the result, the fault, the file and the
    // error number are all as expected, otherwise 1.
    const int status = ExitStatusAsOrdinaryUser([&] {
        const RestoreOutcome outcome = RestoreBackup(folder.Path(), "20010827-090000");
        return outcome.Result == RestoreResult::BackupBroken && outcome.Check.Fault == BackupFault::Unreadable &&
                outcome.Check.File == "MQ_TIM01.DAT" && outcome.Check.Error == EACCES
            ? 0
            : 1;
    });
    if (status == kNoOrdinaryUser)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TreeOf(folder.Path()), before);
}

// A restore replaces every file of the set or none: a read-only file of the
// book, or a read-only book folder, stops it before anything changes.
TEST_F(BackupChecksTest, ABookFileThatCannotBeReplacedStopsTheRestoreBeforeAnythingChanges)
{
    struct Case {
        const char* name;
        const char* readOnly; // a file of the book, or "" for the book folder
        // Added to the book's path to give the path the restore must report; "" leaves the book
        // folder itself.
        const char* stopper;
    };
    const Case cases[] = {
        {"read-only REC of a year the backup holds", "MQ_REC01.DAT", "MQ_REC01.DAT"},
        {"read-only mqvdef.txt", "mqvdef.txt", "mqvdef.txt"},
        {"read-only year the backup does not hold (to be removed)", "MQ_TIM02.DAT", "MQ_TIM02.DAT"},
        {"read-only book folder", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book;
        // Every file the backup holds differs from the book's, so each is to be replaced.
        MakeBook(book.Path(), 240, "@tax\r\n10\r\n");
        {
            // Opening 2002 leaves four files in the book that the backup lacks. A restore would
            // have to remove them, which is what the MQ_TIM02.DAT case relies on.
            Book later(book.Path());
            ASSERT_EQ(later.OpenYear(20020101), YearOpen::Opened);
        }
        const std::string backup = BackupFolder(book.Path()) + "20010827-090000/";
        fs::create_directories(backup);
        MakeBook(backup, 120);
        // Everything may be written by the ordinary user but the one read-only file.
        for (const auto& e : fs::directory_iterator(book.Path()))
            fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms(0666));
        // Replacing or removing a file takes write permission on its folder, so the folder is
        // opened up before the one chosen target is closed again.
        fs::permissions(book.Path(), fs::perms::all);
        const std::string target = book.Path() + c.readOnly;
        // This must follow the loop above, which would overwrite the mode. In a writable folder a
        // rename replaces even a read-only file, so a restore that works by renaming has to look
        // at the file's own mode to stop here. The folder gets 0555 rather than 0444 because
        // without the execute bit it could not even be entered.
        ASSERT_EQ(chmod(target.c_str(), *c.readOnly ? 0444 : 0555), 0);
        const Tree before = TreeOf(book.Path());
        const int status = ExitStatusAsOrdinaryUser([&] {
            const RestoreOutcome outcome = RestoreBackup(book.Path(), "20010827-090000");
            // An unexpected result is added to 10 so that the failure message tells which one it
            // was: a result numbered 2 exits with 12.
            return outcome.Result == RestoreResult::BookNotWritable && outcome.Path == book.Path() + c.stopper
                ? 0
                : 10 + static_cast<int>(outcome.Result);
        });
        // Entries of a folder without write permission cannot be deleted by an ordinary user, so
        // the mode goes back before the skip below can leave the test.
        chmod(book.Path().c_str(), 0777);
        if (status == kNoOrdinaryUser)
            GTEST_SKIP() << "no ordinary user to run as";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(TreeOf(book.Path()), before);
    }
}

TEST_F(BackupChecksTest, ABackupFolderThatIsALinkIsNeverWrittenIntoNorRotated)
{
    MakeBook(folder.Path(), 240);
    TempFolder outside;
    // Eleven backup-named folders out there, each with a photo.
    for (int i = 0; i < 11; ++i) {
        char name[32];
        // The counter fills the seconds, so the names run from 20010801-000000 to 20010801-000010,
        // each a valid backup name.
        std::snprintf(name, sizeof name, "20010801-0000%02d", i);
        fs::create_directory(outside / name);
        // The / binds tighter than the +, so the folder's path is built first and the file name is
        // then appended to it.
        WriteFile(outside / name + "/MQ_REC01.DAT", std::string(kRecFileSize, '\0'));
        WriteFile(outside / name + "/photo.jpg", "a photo");
    }
    fs::create_directory_symlink(outside.Path(), folder / "backup");
    const Tree outsideBefore = TreeOf(outside.Path());

    const BackupOutcome outcome = BackUpBook(folder.Path(), BookFileNames(folder.Path()));
    EXPECT_EQ(outcome.Result, BackupResult::Failed);
    // NotAFolder tells this failure apart from an error while copying, and Path names the backup
    // folder rather than a file in it.
    EXPECT_TRUE(outcome.NotAFolder);
    EXPECT_EQ(outcome.Path, folder / "backup/");
    EXPECT_EQ(TreeOf(outside.Path()), outsideBefore);
    EXPECT_TRUE(ListBackups(folder.Path()).empty());
    // The name does exist behind the link, so only the refusal to go through the backup folder's
    // link makes this broken. The outside tree is compared once more afterwards to cover the
    // restore too.
    EXPECT_EQ(RestoreBackup(folder.Path(), "20010801-000000").Result, RestoreResult::BackupBroken);
    EXPECT_EQ(TreeOf(outside.Path()), outsideBefore);
}

TEST_F(BackupChecksTest, ABackupFolderThatIsAFileIsToldAndLeft)
{
    MakeBook(folder.Path(), 240);
    WriteFile(folder / "backup", "a file");
    // A plain file at the backup folder's name gets the same answer as a link, and it is neither
    // replaced nor moved aside.
    const BackupOutcome outcome = BackUpBook(folder.Path(), BookFileNames(folder.Path()));
    EXPECT_EQ(outcome.Result, BackupResult::Failed);
    EXPECT_TRUE(outcome.NotAFolder);
    EXPECT_EQ(ReadAll(folder / "backup"), "a file");
}

// Rotation removes only folders the program made: a backup-named folder that
// also holds something else, or a link with a backup's name, stays (and is
// not counted among the ten).
TEST_F(BackupChecksTest, RotationRemovesOnlyWhatTheProgramMade)
{
    MakeBook(folder.Path(), 240);
    TempFolder outside;
    // Seen through the link below, this file of the right size would make the folder look like a
    // sound backup.
    WriteFile(outside / "MQ_REC01.DAT", std::string(kRecFileSize, '\0'));
    fs::create_directories(Backups());
    // All three foreign entries carry names from 2000, older than every backup made below, so a
    // rotation going by name alone would remove them first.
    fs::create_directory_symlink(outside.Path(), Backups() + "20000101-000000");
    fs::create_directories(Backups() + "20000101-000001/photos");
    WriteFile(Backups() + "20000101-000001/photos/cat.jpg", "cat");
    fs::create_directories(Backups() + "20000101-000002");
    WriteFile(Backups() + "20000101-000002/notes.txt", "mine");
    // A genuine book file beside the notes: one file of the program's is not enough to make the
    // folder its own.
    WriteFile(Backups() + "20000101-000002/MQ_REC01.DAT", std::string(kRecFileSize, '\0'));
    const Tree outsideBefore = TreeOf(outside.Path());

    // Two more than are kept, one per minute so that each gets its own name. With ten kept, i runs
    // from 0 to 11; the backups of 10:00 and 10:01 go, and those from 10:02 to 10:11 stay.
    for (int i = 0; i < kBackupsKept + 2; ++i) {
        clock.Set(2001, 8, 27, 10, i);
        ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    }
    // Comparing the whole set of names also catches a leftover temporary folder, which a look at
    // the expected names alone would miss.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Backups()))
        names.insert(e.path().filename().string());
    std::set<std::string> expected = {"20000101-000000", "20000101-000001", "20000101-000002"};
    for (int i = 2; i < kBackupsKept + 2; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "20010827-10%02d00", i);
        expected.insert(name);
    }
    EXPECT_EQ(names, expected) << "ten of the program's own, the others left, no temporary";
    EXPECT_EQ(ReadAll(Backups() + "20000101-000001/photos/cat.jpg"), "cat");
    EXPECT_EQ(ReadAll(Backups() + "20000101-000002/notes.txt"), "mine");
    EXPECT_EQ(TreeOf(outside.Path()), outsideBefore);
}

// The months' reflections travel in one diary sub-folder of the backup and
// land in the book's diary folder, however each spells it; the book's
// reflections become exactly the backup's, its days' diaries stay.
TEST_F(BackupChecksTest, AGoodReflectionSubFolderIsRestoredIntoTheBooksDiaryFolder)
{
    struct Case {
        const char* name;
        const char* backupDiary;
        const char* bookDiary; // the book's diary folder, "" for none
        // The book's spelling wins when it has a diary folder; without one the folder is created
        // as the backup spells it.
        const char* landsIn;
    };
    const Case cases[] = {
        {"both DIARY", "DIARY", "DIARY", "DIARY"},
        {"the backup's Diary into the book's diary", "Diary", "diary", "diary"},
        {"a book without one gets the backup's diary", "diary", "", "diary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book;
        MakeBook(book.Path(), 240);
        // Without a diary folder in the book this is just the book's path with a second slash; it
        // is used only under the check below.
        const std::string bookDiary = book.Path() + c.bookDiary + "/";
        if (*c.bookDiary) {
            fs::create_directory(bookDiary);
            // The three files cover the three fates: July is in the backup and gets replaced,
            // August is not and gets removed, and the day's diary is left alone.
            WriteFile(bookDiary + "010700.TXT", "the book's July");
            WriteFile(bookDiary + "010800.TXT", "the book's August");
            WriteFile(bookDiary + "010701.TXT", "a day");
        }
        const std::string backup = BackupFolder(book.Path()) + "20010827-090000/";
        fs::create_directories(backup + c.backupDiary);
        MakeBook(backup, 120);
        WriteFile(backup + c.backupDiary + "/010700.TXT", "July\r\n");
        WriteFile(backup + c.backupDiary + "/010600.TXT", "June\r\n");
        const Tree backupBefore = TreeOf(backup);

        EXPECT_TRUE(CheckBackupFolder(backup));
        const std::vector<BackupEntry> listed = ListBackups(book.Path());
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_TRUE(listed[0].Check);
        EXPECT_EQ(listed[0].BalanceYear, 2001);
        // The balance is negative because the book holds a single expense and no income.
        EXPECT_EQ(listed[0].Balance, -120) << "120 spent in 2001";

        const RestoreOutcome outcome = RestoreBackup(book.Path(), "20010827-090000");
        EXPECT_EQ(outcome.Result, RestoreResult::Restored);
        // June comes in new and July carries the backup's text. August is missing on purpose, so a
        // restore that only added files would fail here.
        Tree expected = {{"010600.TXT", "June\r\n"}, {"010700.TXT", "July\r\n"}};
        if (*c.bookDiary)
            expected["010701.TXT"] = "a day";
        EXPECT_EQ(TreeOf(book.Path() + c.landsIn + "/"), expected);
        EXPECT_EQ(ReadAll(book.Path() + "MQ_REC01.DAT"), backupBefore.at("MQ_REC01.DAT"));
        // The restore copies out of the backup and moves nothing, so the same backup can be
        // restored again.
        EXPECT_EQ(TreeOf(backup), backupBefore);
        if (*c.bookDiary) {
            ASSERT_EQ(outcome.SafetyCopy.Result, BackupResult::Made);
            // The safety copy holds the book from before the restore, with the diary folder in the
            // book's spelling. It follows the rule for every backup, so the day's diary is not in
            // it.
            const std::string safety = BackupFolder(book.Path()) + outcome.SafetyCopy.Name + "/" + c.bookDiary + "/";
            EXPECT_EQ(TreeOf(safety), (Tree{{"010700.TXT", "the book's July"}, {"010800.TXT", "the book's August"}}))
                << "the reflections, no day";
        }
        // rfind with position 0 can match only at the start, so it serves as a test for a prefix.
        for (const auto& e : fs::directory_iterator(book.Path()))
            EXPECT_NE(e.path().filename().string().rfind(".restore-", 0), 0u) << "no stage left";
    }
}

// A diary folder that cannot take the backup's reflections stops the restore
// before anything changes.
TEST_F(BackupChecksTest, ADiaryFolderThatIsNoFolderStopsARestoreOfReflections)
{
    MakeBook(folder.Path(), 240);
    WriteFile(folder / "DIARY", "a file at the diary folder's name");
    MakeBackup("20010827-090000", 120);
    // The backup itself is sound and does hold a reflection, so the obstacle lies in the book: the
    // restore needs a folder where the book has a file.
    fs::create_directory(Backup("20010827-090000") + "DIARY");
    WriteFile(Backup("20010827-090000") + "DIARY/010700.TXT", "July\r\n");
    const Tree before = TreeOf(folder.Path());
    const RestoreOutcome outcome = RestoreBackup(folder.Path(), "20010827-090000");
    EXPECT_EQ(outcome.Result, RestoreResult::BookNotWritable);
    EXPECT_EQ(outcome.Path, folder / "DIARY");
    EXPECT_EQ(outcome.Error, ENOTDIR);
    EXPECT_EQ(TreeOf(folder.Path()), before);
}

// Rotation counts and removes a backup's reflection sub-folder with it, but
// never one that is a link or holds anything else.
TEST_F(BackupChecksTest, RotationRemovesAReflectionSubFolderButNeverThroughALink)
{
    MakeBook(folder.Path(), 240);
    fs::create_directory(folder / "DIARY");
    WriteFile(folder / "DIARY/010700.TXT", "July");
    TempFolder outside;
    WriteFile(outside / "010700.TXT", "not the book's");
    const std::string rec(kRecFileSize, '\0');
    // The first of three old backups is entirely the program's own. The second has a link for its
    // DIARY and the third holds a day's diary, so neither of those may be removed.
    fs::create_directories(Backups() + "20000101-000000/DIARY");
    WriteFile(Backups() + "20000101-000000/MQ_REC01.DAT", rec);
    WriteFile(Backups() + "20000101-000000/DIARY/010700.TXT", "old July");
    fs::create_directories(Backups() + "20000101-000001");
    WriteFile(Backups() + "20000101-000001/MQ_REC01.DAT", rec);
    fs::create_directory_symlink(outside.Path(), Backups() + "20000101-000001/DIARY");
    fs::create_directories(Backups() + "20000101-000002/DIARY");
    WriteFile(Backups() + "20000101-000002/MQ_REC01.DAT", rec);
    WriteFile(Backups() + "20000101-000002/DIARY/010701.TXT", "a day");
    const Tree outsideBefore = TreeOf(outside.Path());

    // These new backups and the one old backup that counts make one more than are kept, so exactly
    // one has to go: 20000101-000000.
    for (int i = 0; i < kBackupsKept; ++i) {
        clock.Set(2001, 8, 27, 10, i);
        const BackupOutcome made = BackUpBook(folder.Path(), BookFileNames(folder.Path()));
        ASSERT_EQ(made.Result, BackupResult::Made);
        EXPECT_EQ(ReadAll(Backup(made.Name) + "DIARY/010700.TXT"), "July");
    }
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Backups()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names.count("20000101-000000"), 0u) << "the program's own, with its reflections";
    EXPECT_EQ(names.count("20000101-000001"), 1u);
    EXPECT_EQ(names.count("20000101-000002"), 1u);
    // With ten kept this is 12: the ten new backups and the two old ones that rotation must not
    // touch.
    EXPECT_EQ(names.size(), static_cast<size_t>(kBackupsKept) + 2) << "no temporary left";
    EXPECT_EQ(ReadAll(Backups() + "20000101-000002/DIARY/010701.TXT"), "a day");
    EXPECT_TRUE(fs::is_symlink(Backups() + "20000101-000001/DIARY"));
    EXPECT_EQ(TreeOf(outside.Path()), outsideBefore);
}

// A restore of reflections cut short: the journal finishes it (making the
// diary folder), a stage without one goes whole.
TEST_F(BackupChecksTest, ARestoreOfReflectionsCutShortIsSettledWithTheSet)
{
    const std::string stage = ".restore-Ab3dE9";
    // The stage's REC is filled with 5s and the book's with 1s, so the bytes alone tell which of
    // the two ended up in the book.
    const std::string rec(kRecFileSize, '\x05');
    struct Case {
        const char* name;
        bool journaled;
        bool bookHasDiary;
        RestoreSettled settled;
    };
    const Case cases[] = {
        {"journal written, the diary folder there", true, true, RestoreSettled::Finished},
        {"journal written, no diary folder yet", true, false, RestoreSettled::Finished},
        {"stage whole, no journal", false, true, RestoreSettled::Undone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book;
        WriteFile(book / "MQ_REC01.DAT", std::string(kRecFileSize, '\x01'));
        if (c.bookHasDiary) {
            fs::create_directory(book / "DIARY");
            WriteFile(book / "DIARY/010800.TXT", "the book's August");
            WriteFile(book / "DIARY/010701.TXT", "a day");
        }
        // Taken before the stage and the journal are laid down. A restore that is undone must come
        // back to exactly this tree, with neither of them left.
        const Tree old = TreeOf(book.Path());
        fs::create_directories(book / stage + "/DIARY");
        WriteFile(book / stage + "/MQ_REC01.DAT", rec);
        WriteFile(book / stage + "/DIARY/010700.TXT", "July");
        // The journal is what decides: with it the restore is carried through, without it a stage
        // is thrown away even when it is whole. August is listed for removal only where the book
        // has it.
        if (c.journaled)
            WriteFile(book / kRestoreJournalName,
                      RestoreJournalText("20010827-090000", stage, {"DIARY/010700.TXT", "MQ_REC01.DAT"},
                                         c.bookHasDiary ? std::vector<std::string>{"DIARY/010800.TXT"}
                                                        : std::vector<std::string>{}));
        const RestoreSettle settle = SettleRestore(book.Path());
        EXPECT_EQ(settle.Result, c.settled);
        EXPECT_TRUE(settle.Unwritten.empty());
        Tree expected = old;
        if (c.settled == RestoreSettled::Finished) {
            // The tree is written out in full, so the stage and the journal must be gone as well.
            // "DIARY" is expected even where the book had none, as settling has to create it.
            expected = {{"MQ_REC01.DAT", rec}, {"DIARY", "/"}, {"DIARY/010700.TXT", "July"}};
            if (c.bookHasDiary)
                expected["DIARY/010701.TXT"] = "a day";
        }
        EXPECT_EQ(TreeOf(book.Path()), expected);
    }
}

// One file that cannot be copied leaves the others copied, and is named.
TEST_F(BackupChecksTest, OneUncopiableFileNeverStopsTheCopyOfTheOthers)
{
    struct Case {
        const char* name;
        void (*spoil)(const std::string& book);
        FileRead why;
    };
    // In the first case the 2LL makes the size a 64-bit product: 2 * 1024 * 1024 * 1024 is
    // 2,147,483,648, one more than a 32-bit int holds. In the second a copy that opened the FIFO
    // and waited for data would never end.
    const Case cases[] = {
        {"mqvdef.txt of 2 GB (sparse)",
         [](const std::string& b) { ASSERT_EQ(truncate((b + "mqvdef.txt").c_str(), 2LL * 1024 * 1024 * 1024), 0); },
         FileRead::TooLarge},
        {"mqvdef.txt a FIFO",
         [](const std::string& b) {
             fs::remove(b + "mqvdef.txt");
             ASSERT_EQ(mkfifo((b + "mqvdef.txt").c_str(), 0666), 0);
         },
         FileRead::NotRegular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book;
        MakeBook(book.Path(), 240);
        // The names are given outright, so mqvdef.txt is asked for in its spoiled state whatever a
        // listing of the book would say about it.
        const std::vector<std::string> names = {"MQ_HLP01.DAT", "MQ_HLT01.DAT", "MQ_REC01.DAT", "MQ_TIM01.DAT",
                                                "mqvdef.txt"};
        c.spoil(book.Path());
        const BackupOutcome outcome = BackUpBook(book.Path(), names);
        // A file left out does not make the backup a failure; the result is still Made, and
        // NotCopied carries the path and the reason.
        ASSERT_EQ(outcome.Result, BackupResult::Made);
        ASSERT_EQ(outcome.NotCopied.size(), 1u);
        EXPECT_EQ(outcome.NotCopied[0].Path, book.Path() + "mqvdef.txt");
        EXPECT_EQ(outcome.NotCopied[0].Why.Result, c.why);
        const Tree copy = TreeOf(BackupFolder(book.Path()) + outcome.Name + "/");
        EXPECT_EQ(copy.size(), 4u) << "the four year files";
        EXPECT_EQ(copy.at("MQ_REC01.DAT"), ReadAll(book.Path() + "MQ_REC01.DAT"));
    }
}

TEST_F(BackupChecksTest, AnUnreadableDefinitionFileIsLeftOutAndNamed)
{
    MakeBook(folder.Path(), 240);
    ASSERT_EQ(chmod((folder / "mqvdef.txt").c_str(), 0000), 0);
    fs::permissions(folder.Path(), fs::perms::all);
    // Each exit status points at one step: 1 for the result or the number of files left out, 2 for
    // the wrong file or error, 3 for a copy without exactly the four year files.
    const int status = ExitStatusAsOrdinaryUser([&] {
        const BackupOutcome outcome = BackUpBook(folder.Path(), BookFileNames(folder.Path()));
        if (outcome.Result != BackupResult::Made || outcome.NotCopied.size() != 1)
            return 1;
        if (outcome.NotCopied[0].Path != folder / "mqvdef.txt" || outcome.NotCopied[0].Why.Error != EACCES)
            return 2;
        return TreeOf(Backup(outcome.Name)).size() == 4 ? 0 : 3;
    });
    if (status == kNoOrdinaryUser)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(status, 0);
}

// The journal: written whole or not read; only names of the book's files.
TEST(RestoreJournal, OnlyAWholeJournalOfTheBooksFileNamesIsRead)
{
    const std::string good = RestoreJournalText("20010827-090000", ".restore-Ab3dE9", {"MQ_REC01.DAT", "mqvdef.txt"},
                                                {"MQ_REC02.DAT"});
    // The exact text is pinned because a later start has to read it: a heading, the backup, the
    // stage, the files to put, the files to remove, and "end" as the sign that nothing was cut
    // off.
    EXPECT_EQ(good,
              "pocketbook restore\nbackup 20010827-090000\nstage .restore-Ab3dE9\nput MQ_REC01.DAT\n"
              "put mqvdef.txt\nremove MQ_REC02.DAT\nend\n");
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    // Cutting 4 characters takes off just "end\n" and leaves every file line intact; cutting 1
    // takes only the last line end. Both must be refused, since a journal broken off earlier could
    // list too few files. The other refused texts do end properly, so their contents are at fault,
    // apart from the empty one.
    const Case cases[] = {
        {"whole", good, true},
        {"cut before its end", good.substr(0, good.size() - 4), false},
        {"last line without its line end", good.substr(0, good.size() - 1), false},
        {"a path out of the book",
         "pocketbook restore\nbackup 20010827-090000\nstage .restore-Ab3dE9\n"
         "put ../MQ_REC01.DAT\nend\n",
         false},
        {"a name the book does not use",
         "pocketbook restore\nbackup 20010827-090000\nstage .restore-Ab3dE9\n"
         "put MQ_REC01.DAT\nremove notes.txt\nend\n",
         false},
        {"a stage of another name", "pocketbook restore\nbackup 20010827-090000\nstage ../x\nput MQ_REC01.DAT\nend\n",
         false},
        {"no backup name", "pocketbook restore\nbackup x\nstage .restore-Ab3dE9\nput MQ_REC01.DAT\nend\n", false},
        {"a reflection",
         "pocketbook restore\nbackup 20010827-090000\nstage .restore-Ab3dE9\n"
         "put MQ_REC01.DAT\nput Diary/010700.TXT\nremove Diary/010800.TXT\nend\n",
         true},
        {"a day's diary",
         "pocketbook restore\nbackup 20010827-090000\nstage .restore-Ab3dE9\n"
         "put MQ_REC01.DAT\nremove DIARY/010701.TXT\nend\n",
         false},
        {"a reflection in a folder of another name",
         "pocketbook restore\nbackup 20010827-090000\n"
         "stage .restore-Ab3dE9\nput photos/010700.TXT\nend\n",
         false},
        {"a path out of the diary folder",
         "pocketbook restore\nbackup 20010827-090000\nstage .restore-Ab3dE9\n"
         "put DIARY/../MQ_REC01.DAT\nend\n",
         false},
        {"nothing to put", "pocketbook restore\nbackup 20010827-090000\nstage .restore-Ab3dE9\nend\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so names read from one journal cannot carry over into the next.
        std::string backup, stage;
        std::vector<std::string> put, remove;
        EXPECT_EQ(ReadRestoreJournal(c.text, backup, stage, put, remove), c.read) << c.name;
    }
}

// A journal the program did not write is never applied: a link, or one whose
// stage is a link out of the book.
TEST_F(BackupChecksTest, AJournalThatIsNoneOfTheProgramsIsNotApplied)
{
    MakeBook(folder.Path(), 240);
    TempFolder outside;
    WriteFile(outside / "MQ_REC01.DAT", std::string(kRecFileSize, '\x09'));
    // A valid journal naming a valid stage, so in both cases the link is the only reason not to
    // apply it.
    const std::string text = RestoreJournalText("20010827-090000", ".restore-Ab3dE9", {"MQ_REC01.DAT"}, {});
    struct Case {
        const char* name;
        bool journalLink;
        bool stageLink;
    };
    const Case cases[] = {
        {"the journal a link to a journal outside", true, false},
        {"the stage a link to a folder outside", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.journalLink) {
            WriteFile(outside / "journal", text);
            fs::create_symlink(outside / "journal", folder / kRestoreJournalName);
            // The stage is a real folder with a usable file here, so applying the linked journal
            // would succeed and show as 9s in the book's REC.
            fs::create_directory(folder / ".restore-Ab3dE9");
            WriteFile(folder / ".restore-Ab3dE9/MQ_REC01.DAT", std::string(kRecFileSize, '\x09'));
        } else {
            WriteFile(folder / kRestoreJournalName, text);
            fs::create_directory_symlink(outside.Path(), folder / ".restore-Ab3dE9");
        }
        const Tree outsideBefore = TreeOf(outside.Path());
        const std::string rec = ReadAll(folder / "MQ_REC01.DAT");
        // Only Finished is ruled out; which other result is given is left open. The comparisons
        // after it show that neither the book's REC nor the outside folder changed.
        EXPECT_NE(SettleRestore(folder.Path()).Result, RestoreSettled::Finished);
        EXPECT_EQ(ReadAll(folder / "MQ_REC01.DAT"), rec);
        EXPECT_EQ(TreeOf(outside.Path()), outsideBefore);
        // Both cases share the fixture's folder, and their names must be free for the next one.
        // remove_all takes away a link itself and not what it points to, and neither call minds if
        // the entry is already gone.
        fs::remove_all(folder / ".restore-Ab3dE9");
        fs::remove(folder / kRestoreJournalName);
    }
}

// The state a kill leaves at each step of a restore, settled by the next start.
TEST_F(BackupChecksTest, ARestoreCutShortIsFinishedOrUndoneAtTheNextStart)
{
    MakeBook(folder.Path(), 240);
    {
        Book later(folder.Path());
        ASSERT_EQ(later.OpenYear(20020101), YearOpen::Opened);
    }
    // Taken before the backup is made, so it has no backup folder in it; that is why the backup's
    // entries are filtered out of the later tree before the two are compared.
    const Tree old = TreeOf(folder.Path());
    MakeBackup("20010827-090000", 120);
    const Tree backup = TreeOf(Backup("20010827-090000"));
    const std::string stage = ".restore-Ab3dE9";
    const std::vector<std::string> put = {"MQ_HLP01.DAT", "MQ_HLT01.DAT", "MQ_REC01.DAT", "MQ_TIM01.DAT", "mqvdef.txt"};
    // The files of 2002, which the book has and the backup does not. With the five above they make
    // up the whole book.
    const std::vector<std::string> remove = {"MQ_HLP02.DAT", "MQ_HLT02.DAT", "MQ_REC02.DAT", "MQ_TIM02.DAT"};
    const std::string journal = RestoreJournalText("20010827-090000", stage, put, remove);

    struct Case {
        const char* name;
        // The counts follow the order of a restore: stage all files, write the journal, rename
        // them into the book, remove the surplus, delete the journal. A later step is above 0 only
        // if those before it are complete, so each row is a state a kill can really leave.
        size_t staged;  // files of the set already in the stage
        bool journaled; // the journal written
        size_t renamed; // files already renamed into the book
        size_t removed; // files of the book already removed
        RestoreSettled settled;
    };
    const Case cases[] = {
        {"killed while staging", 3, false, 0, 0, RestoreSettled::Undone},
        {"killed with the stage whole, before the journal", 5, false, 0, 0, RestoreSettled::Undone},
        {"killed right after the journal", 5, true, 0, 0, RestoreSettled::Finished},
        {"killed between the renames", 5, true, 2, 0, RestoreSettled::Finished},
        {"killed between the removals", 5, true, 5, 2, RestoreSettled::Finished},
        {"killed before the journal went", 5, true, 5, 4, RestoreSettled::Finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The book as before, with the backup in it.
        for (const auto& [name, bytes] : old)
            if (bytes != "/")
                WriteFile(folder / name, bytes);
        for (const auto& e : fs::directory_iterator(folder.Path()))
            if (e.path().filename().string().rfind(".restore-", 0) == 0)
                fs::remove_all(e.path());
        fs::create_directory(folder / stage);
        // The first files of `put` in order: 3 means HLP01, HLT01 and REC01 are staged while TIM01
        // and mqvdef.txt are still missing.
        for (size_t i = 0; i < c.staged; ++i)
            WriteFile(folder / stage + "/" + put[i], backup.at(put[i]));
        if (c.journaled)
            WriteFile(folder / kRestoreJournalName, journal);
        // A rename takes the file out of the stage. After 2 of them the stage holds three files
        // and the journal still names five, so settling must accept a file that is in the book
        // already.
        for (size_t i = 0; i < c.renamed; ++i)
            fs::rename(folder / stage + "/" + put[i], folder / put[i]);
        // Likewise the journal goes on naming files that are gone, and settling must not take
        // their absence for an error.
        for (size_t i = 0; i < c.removed; ++i)
            fs::remove(folder / remove[i]);

        Book book(folder.Path());
        // This goes through the book's normal start rather than calling SettleRestore directly, so
        // it also shows that the start does the settling and passes on its result.
        const StartOutcome start = StartBook(book);
        EXPECT_EQ(start.Restore.Result, c.settled);
        EXPECT_TRUE(start.Restore.Unwritten.empty());
        Tree now = TreeOf(folder.Path());
        now.erase("backup");
        // erase returns the iterator after the removed entry, so the loop steps forward itself in
        // only one of the two branches.
        for (auto it = now.begin(); it != now.end();)
            it = it->first.rfind("backup/", 0) == 0 ? now.erase(it) : std::next(it);
        // Both outcomes are compared as whole trees, so a mix of old and new files fails, and so
        // does a stage or a journal left behind.
        if (c.settled == RestoreSettled::Finished) {
            EXPECT_EQ(start.Restore.Backup, "20010827-090000");
            EXPECT_EQ(now, backup) << "exactly the backup";
        } else {
            EXPECT_EQ(now, old) << "exactly the book as it was";
        }
    }
}

} // namespace
