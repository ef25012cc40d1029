// Where the commands write and what they never replace: standard output,
// streams (FIFOs, devices in a private mount namespace, /dev/stdout on a
// pipe), regular files replaced whole, and the book's own files refused.
// And the backups and restore commands on good and broken backups.
#include <gtest/gtest.h>

#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/book.h"
#include "core/book/year_files.h"
#include "platform/book_lock.h"
#include "support/bytes.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Every entry below `folder` with its bytes (links as "->target").
std::map<std::string, std::string> Tree(const std::string& folder)
{
    std::map<std::string, std::string> tree;
    // The iterator does not follow links to folders, so a link is recorded once and what lies
    // behind it is not walked.
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().string().substr(folder.size());
        // The link test comes first because is_directory() follows links: a link to a folder would
        // otherwise be recorded as "/" and its target lost.
        tree[name] = it->is_symlink() ? "->" + fs::read_symlink(it->path()).string()
            : it->is_directory()      ? std::string("/")
                                      : ReadAll(it->path().string());
    }
    // Names are relative to `folder` and sorted by the map, so two trees compare with == whatever
    // order the file system lists them in. An added, removed or changed file makes them differ.
    return tree;
}

// Gives each test a fresh book holding one day's entries, in a folder of its own. Output files go
// beside `book` in `folder`, so a snapshot of the book shows only what a command did to the book
// itself.
class CommandOutputsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book = folder / "book/";
        fs::create_directories(book + "DIARY");
        // The rate is 8 here and 10 after BackupCommandsTest has moved the book on, which is how a
        // restore of this file shows.
        std::ofstream(book + "mqvdef.txt", std::ios::binary) << "@tax\r\n8\r\n";
        Book b(book);
        ASSERT_EQ(b.OpenYear(20010827), YearOpen::Opened);
        // Index 238 is 27 August counted from 0: January to July of 2001 have 212 days, and 212 +
        // 27 - 1 = 238. The two amounts give the balance 1000 - 120 = 880 that the backups command
        // lists.
        b.year.Ledger[AllowancePage][238].Amounts[0] = 1000;
        b.year.Ledger[AllowancePage][238].Amounts[3] = 120;
        ASSERT_TRUE(b.SaveYear().empty());
        std::ofstream(book + "DIARY/010827.TXT", std::ios::binary) << "diary";
    }
    std::vector<std::string> Csv(const std::string& output) const
    {
        return {"csv",      book,    "--year",  "2001", "--page", "allowance",
                "--across", "items", "--month", "8",    "-o",     output};
    }
    // The CSV as a regular file gets it.
    std::string ExpectedCsv() const
    {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string does not allow. The caller goes on after a failure here.
        const ProgramRun run = RunPocketbook(Csv(folder / "expected.csv"));
        EXPECT_EQ(run.Status, 0) << run.Err;
        return ReadAll(folder / "expected.csv");
    }

    TempFolder folder;
    // Ends in a slash, so file names are appended to it directly.
    std::string book;
};

TEST_F(CommandOutputsTest, DashAndDevStdoutOnAPipeWriteToStandardOutput)
{
    const std::string expected = ExpectedCsv();
    // Guards the comparisons below: an empty reference would equal the output of a command that
    // wrote nothing.
    ASSERT_GT(expected.size(), 100u);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"csv -o -", Csv("-")},
        {"csv -o /dev/stdout (a pipe here)", Csv("/dev/stdout")},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunPocketbook(c.arguments);
        EXPECT_EQ(run.Status, 0) << c.name << run.Err;
        EXPECT_EQ(run.Out, expected) << c.name;
    }
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it to the pipe. Output put in place
    // by a rename would have left a regular file here.
    ASSERT_EQ(lstat("/dev/stdout", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "/dev/stdout is still the link it was";

    const ProgramRun pdf = RunPocketbook({"print", book, "--month", "2001-08", "--pdf", "-"});
    EXPECT_EQ(pdf.Status, 0) << pdf.Err;
    // Only the signature that opens a PDF file is compared; it also shows that no message was
    // printed ahead of the document.
    EXPECT_EQ(pdf.Out.substr(0, 5), "%PDF-");
}

TEST_F(CommandOutputsTest, AFifoIsWrittenIntoAndStaysAFifo)
{
    const std::string expected = ExpectedCsv();
    const std::string fifo = folder / "out.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    std::string received;
    // Opening a FIFO blocks until its other end is opened too, so the reader needs a thread of its
    // own while the program runs as the writer.
    std::thread reader([&] { received = ReadAll(fifo); });
    const ProgramRun run = RunPocketbook(Csv(fifo));
    // The reader ends when the program closes the FIFO. `received` belongs to that thread until
    // the join, so it must not be read earlier.
    reader.join();
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(received, expected);
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Devices made in a private mount namespace (a tmpfs of its own), never the
// machine's: /dev/null's and /dev/full's numbers. The device stays a device;
// a full one fails with the system's reason.
TEST_F(CommandOutputsTest, ADeviceIsWrittenIntoAndNeverReplaced)
{
    if (geteuid() != 0 || system("command -v unshare >/dev/null") != 0)
        GTEST_SKIP() << "making devices needs root and unshare";
    // The script's arguments are the mount point, the book and the program; after `shift` the last
    // two are $1 and $2. `set -e` stops it when a mount or mknod fails, but not when a command
    // before && or || fails, so those report their status. 2>&1 puts the error messages into the
    // compared output, in order.
    const std::string script = folder / "devices.sh";
    std::ofstream(script)
        << "set -e\n"
           "mount -t tmpfs tmpfs \"$1\"\n"
           "mknod \"$1/null\" c 1 3\n"
           "mknod \"$1/full\" c 1 7\n"
           "shift\n"
           "book=$1; program=$2\n"
           "d=$(dirname \"$0\")/dev\n"
           "csv() { \"$program\" csv \"$book\" --year 2001 --page allowance --across items -o \"$1\"; }\n"
           "csv \"$d/null\" && echo null-ok\n"
           "csv \"$d/full\" 2>&1 || echo full-status-$?\n"
           "\"$program\" print \"$book\" --month 2001-08 --pdf \"$d/full\" 2>&1 || echo pdf-status-$?\n"
           "stat -c %F \"$d/null\" \"$d/full\"\n";
    // The mount point must exist before the script runs, and must be the "dev" beside the script,
    // since the script finds it again through dirname "$0".
    fs::create_directory(folder / "dev");
    const ProgramRun run = RunProgram(
        "unshare", {"--mount", "--propagation", "private", "sh", script, folder / "dev", book, PB_PROGRAM});
    // A message naming unshare means the namespace was not granted, which skips the test. Other
    // failures go on to the comparison below and fail there.
    if (run.Status != 0 && run.Err.find("unshare") != std::string::npos)
        GTEST_SKIP() << "no private mount namespace here: " << run.Err;
    EXPECT_EQ(run.Out,
              "null-ok\n"
              "pocketbook csv: cannot write '" +
                  folder / "dev/full" +
                  "' (No space left on device)\n"
                  "full-status-1\n"
                  "pocketbook print: cannot write '" +
                  folder / "dev/full" +
                  "' (No space left on device)\n"
                  "pdf-status-1\n"
                  "character special file\n"
                  "character special file\n")
        << run.Err;
}

TEST_F(CommandOutputsTest, ARegularFileIsReplacedWhole)
{
    const std::string expected = ExpectedCsv();
    const std::string out = folder / "out.csv";
    // Longer than the CSV, so writing over the old file without truncating it would leave a tail
    // of x's.
    std::ofstream(out) << std::string(100000, 'x');
    const ProgramRun run = RunPocketbook(Csv(out));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadAll(out), expected) << "nothing of the longer old file is left";
    // Through a link, the file it names; the link stays a link.
    const std::string link = folder / "link.csv";
    std::ofstream(folder / "target.csv") << "old";
    fs::create_symlink(folder / "target.csv", link);
    EXPECT_EQ(RunPocketbook(Csv(link)).Status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(folder / "target.csv"), expected);
}

TEST_F(CommandOutputsTest, TheBooksOwnFilesAreRefusedWithStatus2)
{
    fs::create_directories(book + "backup/20010827-090000");
    std::ofstream(book + "pocketbook.lock") << "";
    // The link lies outside the book, so its own path gives nothing away; only following it leads
    // to mqvdef.txt.
    fs::create_symlink(book + "mqvdef.txt", folder / "innocent.csv");
    // Taken after the lock file, the backup folder and the link are made, so that the comparison
    // at the end sees only what the commands did.
    const std::map<std::string, std::string> before = Tree(book);
    // Some of these do not exist, such as DIARY/new.csv and backup/x.csv: a place inside those
    // folders is enough to be refused. The last one reaches mqvdef.txt by a detour, so comparing
    // path strings as typed would miss it.
    const char* outputs[] = {
        "MQ_REC01.DAT",
        "MQ_TIM01.DAT",
        "MQ_HLP01.DAT",
        "MQ_HLT01.DAT",
        "MQ_REC02.DAT",
        "mqvdef.txt",
        "mqvdef.txt.bak",
        "pocketbook.lock",
        "temp.dat",
        "pocketbook.restore",
        "DIARY/010827.TXT",
        "DIARY/new.csv",
        "backup/20010827-090000/MQ_REC01.DAT",
        "backup/x.csv",
        "../book/./mqvdef.txt",
    };
    for (const char* output : outputs) {
        SCOPED_TRACE(output);
        const ProgramRun csv = RunPocketbook(Csv(book + output));
        EXPECT_EQ(csv.Status, 2) << csv.Err;
        // The message repeats the path as it was typed, with "../book/./" left in.
        EXPECT_EQ(csv.Err,
                  "pocketbook csv: '" + book + output + "' is a file of the book '" + book +
                      "'; write the output somewhere else\n");
        EXPECT_EQ(RunPocketbook({"print", book, "--month", "2001-08", "--pdf", book + output}).Status, 2);
    }
    EXPECT_EQ(RunPocketbook(Csv(folder / "innocent.csv")).Status, 2) << "a link to a file of the book";
    // Compared once after all the runs: no file was changed, removed or newly created by a refused
    // command.
    EXPECT_EQ(Tree(book), before);
}

TEST_F(CommandOutputsTest, CannotWriteSaysWhy)
{
    const ProgramRun run = RunPocketbook(Csv(folder / "no such folder/out.csv"));
    // Status 1 is a write that failed; the refusals above give 2.
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err,
              "pocketbook csv: cannot write '" + folder / "no such folder/out.csv" + "' (No such file or directory)\n");
}

// Adds two backups of the same state to the book, one whole and one damaged, and then changes the
// book, so that backup and book can be told apart.
class BackupCommandsTest : public CommandOutputsTest {
protected:
    void SetUp() override
    {
        // Must run first: it sets `book` and creates the files copied below.
        CommandOutputsTest::SetUp();
        // A good backup of the book as it is, then the book moves on.
        good = BackupFolder(book) + "20010827-090000/";
        fs::create_directories(good);
        for (const std::string& name : BookFileNames(book))
            fs::copy_file(book + name, good + name);
        broken = BackupFolder(book) + "20010828-100000/";
        fs::create_directories(broken);
        for (const std::string& name : BookFileNames(book))
            fs::copy_file(book + name, broken + name);
        // One byte too many, 15373 instead of 15372, makes this backup broken; its other files
        // stay good copies.
        std::ofstream(broken + "MQ_REC01.DAT", std::ios::app) << 'x';
        Book b(book);
        ASSERT_EQ(b.OpenYear(20010827), YearOpen::Opened);
        // The book's own balance becomes 1000 - 500 = 500, while the good backup keeps 880.
        b.year.Ledger[AllowancePage][238].Amounts[3] = 500;
        ASSERT_TRUE(b.SaveYear().empty());
        std::ofstream(book + "mqvdef.txt", std::ios::binary) << "@tax\r\n10\r\n";
    }
    std::string good, broken;
};

TEST_F(BackupCommandsTest, BackupsListsEachWithItsBalanceOrWhyItIsBroken)
{
    const ProgramRun run = RunPocketbook({"backups", book});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The newer backup comes first, and the times are read from the folder names: 20010828-100000
    // is 10:00:00 on 28 August. The balance of 880 comes from the backup's files, as the book now
    // stands at 500.
    EXPECT_EQ(run.Out,
              "20010828-100000     2001-08-28 10:00:00  broken (MQ_REC01.DAT: 15373 bytes, not 15372)\n"
              "20010827-090000     2001-08-27 09:00:00  good, 2001 balance ¥880\n");
}

TEST_F(BackupCommandsTest, RestoreGivesTheBackupBackAndRefusesABrokenOne)
{
    const std::string goodRec = ReadAll(good + "MQ_REC01.DAT");
    const std::map<std::string, std::string> before = Tree(book);
    const ProgramRun refused = RunPocketbook({"restore", book, "20010828-100000"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err,
              "pocketbook restore: backup '20010828-100000' cannot be restored: MQ_REC01.DAT: "
              "15373 bytes, not 15372; the book is unchanged\n");
    // The refusal comes before any file of the book is replaced, even those whose copies in the
    // broken backup are good.
    EXPECT_EQ(Tree(book), before);

    const ProgramRun run = RunPocketbook({"restore", book, "20010827-090000"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadAll(book + "MQ_REC01.DAT"), goodRec);
    // Back to 8 from the 10 written in SetUp, so the definitions are restored along with the
    // year's records.
    EXPECT_EQ(ReadAll(book + "mqvdef.txt"), "@tax\r\n8\r\n");
    EXPECT_FALSE(fs::exists(book + "pocketbook.lock")) << "the lock is let go";
    EXPECT_FALSE(fs::exists(book + kRestoreJournalName));
}

TEST_F(BackupCommandsTest, RestoreIsRefusedWhileTheBookIsOpen)
{
    // Stands in for an open window: this process holds the lock while the program, a separate
    // process, tries to restore.
    BookLock window;
    ASSERT_EQ(window.Acquire(book), BookLock::Result::Acquired);
    // Taken with the lock already held, so whatever Acquire leaves in the folder counts in both
    // trees.
    const std::map<std::string, std::string> before = Tree(book);
    const ProgramRun run = RunPocketbook({"restore", book, "20010827-090000"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("is open in a window"), std::string::npos) << run.Err;
    EXPECT_EQ(Tree(book), before);
}

TEST_F(BackupCommandsTest, WrongCommandLinesGetStatus2)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    // "BOOK" is a literal word here, not the fixture's folder. The complaint is about the
    // arguments, so they are checked before the folder is looked at.
    const Case cases[] = {
        {{"restore"}, "pocketbook restore: the BOOK folder is missing\n"},
        {{"restore", "BOOK"}, "pocketbook restore: the NAME of the backup is missing (see: pocketbook backups BOOK)\n"},
        {{"restore", "BOOK", "a", "b"}, "pocketbook restore: unexpected argument 'b'\n"},
        {{"backups"}, "pocketbook backups: the BOOK folder is missing\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunPocketbook(c.arguments);
        EXPECT_EQ(run.Status, 2) << c.line;
        EXPECT_EQ(run.Err, c.line);
    }
}

} // namespace
