// A restore killed at a random moment, over and over: after the next start's
// settling the book is always exactly the book before or exactly the backup,
// never a mix (a year of one and a year, mqvdef.txt or a month's reflection of the other).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/book.h"
#include "core/page/book_start.h"
#include "support/bytes.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// The book's own files at the top of `folder` (backups and the lock aside).
Files BookFiles(const std::string& folder)
{
    Files files;
    for (const std::string& name : BookFileNames(folder))
        files[name] = ReadAll(folder + name);
    return files;
}

void PutFiles(const std::string& folder, const Files& files)
{
    for (const std::string& name : BookFileNames(folder))
        fs::remove(folder + name);
    for (const auto& [name, bytes] : files)
        std::ofstream(folder + name, std::ios::binary) << bytes;
}

// Two years (2001 with `amount`, 2002 when `withNextYear`), a definition
// file and the months' `reflections` (DIARY/yymm00.TXT).
Files MakeBook(const std::string& at, int32_t amount, bool withNextYear, const std::string& definitions,
               const Files& reflections)
{
    std::ofstream(at + "mqvdef.txt", std::ios::binary) << definitions;
    fs::create_directory(at + "DIARY");
    for (const auto& [name, bytes] : reflections)
        std::ofstream(at + name, std::ios::binary) << bytes;
    Book book(at);
    EXPECT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    book.year.Ledger[AllowancePage][238].Amounts[3] = amount;
    EXPECT_TRUE(book.SaveYear().empty());
    if (withNextYear) {
        EXPECT_EQ(book.OpenYear(20020101), YearOpen::Opened);
        book.year.Ledger[AllowancePage][0].Amounts[1] = amount;
        EXPECT_TRUE(book.SaveYear().empty());
    }
    return BookFiles(at);
}

TEST(RestoreKill, ARestoreKilledAnywhereLeavesTheOldBookOrTheBackupNeverAMix)
{
    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    const std::string backup = BackupFolder(folder.Path()) + "20010827-090000/";
    fs::create_directories(backup);
    const Files restored = MakeBook(backup, 120, false, "@tax\r\n8\r\n", {{"DIARY/010700.TXT", "July then"}});
    const Files old = MakeBook(folder.Path(), 240, true, "@tax\r\n10\r\n",
                               {{"DIARY/010700.TXT", "July now"}, {"DIARY/010800.TXT", "August"}});
    std::ofstream(folder / "DIARY/010701.TXT", std::ios::binary) << "a day's diary";
    ASSERT_NE(old, restored);
    ASSERT_EQ(restored.count("DIARY/010700.TXT"), 1u) << "the reflections are in the set";

    // How long one restore takes here, to spread the kills over it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RestoreBackup(folder.Path(), "20010827-090000").Result, RestoreResult::Restored);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(BookFiles(folder.Path()), restored);

    std::mt19937 random(20010827);
    // The kills are spread over the restore's time as measured once; when
    // the machine's load changes that time, the spread follows: a restore
    // that ended before its kill narrows it, a kill widens it again.
    const long widest = took.count() * 3 / 2 + 1;
    long spread = widest;
    int killed = 0, asBefore = 0, finishedAtStart = 0, undoneAtStart = 0, doneBeforeKill = 0, mixed = 0;
    const int kKills = 300;
    for (int round = 0; killed < kKills && round < kKills * 4; ++round) {
        PutFiles(folder.Path(), old);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const RestoreOutcome outcome = RestoreBackup(folder.Path(), "20010827-090000");
            _exit(outcome.Result == RestoreResult::Restored ? 0 : 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, spread)(random)));
        const bool delivered = kill(child, SIGKILL) == 0;
        int status = 0;
        waitpid(child, &status, 0);
        const bool wasKilled = delivered && WIFSIGNALED(status);
        if (wasKilled) {
            ++killed;
            spread = std::min(widest, spread + spread / 8 + 1);
        } else {
            ++doneBeforeKill;
            spread = std::max(1L, spread / 2);
        }
        // The next start, as StartBook settles: the restore first, then the saves' leftovers.
        const RestoreSettle settle = SettleRestore(folder.Path());
        ClearLeftovers(folder.Path());
        const Files now = BookFiles(folder.Path());
        if (settle.Result == RestoreSettled::Finished)
            ++finishedAtStart;
        if (settle.Result == RestoreSettled::Undone)
            ++undoneAtStart;
        if (now == restored) {
            EXPECT_TRUE(!wasKilled || settle.Result != RestoreSettled::Undone) << "round " << round;
        } else if (now == old) {
            ++asBefore;
            EXPECT_NE(settle.Result, RestoreSettled::Finished) << "round " << round;
        } else {
            ++mixed;
            ADD_FAILURE() << "round " << round << ": a mixed book";
        }
        EXPECT_EQ(ReadAll(folder / "DIARY/010701.TXT"), "a day's diary") << "round " << round;
        // Nothing of the restore is left behind in the book folder.
        for (const auto& e : fs::directory_iterator(folder.Path())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name.rfind(".restore-", 0) != 0 && name.rfind(kRestoreJournalName, 0) != 0)
                << "round " << round << ": " << name;
        }
    }
    EXPECT_GE(killed, kKills);
    EXPECT_EQ(mixed, 0);
    std::printf("restore kill loop: %d kills (plus %d restores that ended first); after the next start: "
                "%d as before, %d finished by the start, %d undone by the start, %d mixed "
                "(one restore took %ld us)\n",
                killed, doneBeforeKill, asBefore, finishedAtStart, undoneAtStart, mixed,
                static_cast<long>(took.count()));
    RecordProperty("kills", killed);
    RecordProperty("mixed", mixed);
}

} // namespace
