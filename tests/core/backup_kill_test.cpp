// A backup killed at a random moment, over and over, while it recycles the
// oldest of the ten kept: every folder under a backup's name still holds
// exactly what it held (or, for the new one, exactly the book), and the next
// backup clears what the kill left and is whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "core/backup/backup.h"
#include "core/book/book.h"
#include "support/backup_trees.h"
#include "support/bytes.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

void SaveAmount(const std::string& book, int year, int32_t amount)
{
    Book open(book);
    ASSERT_EQ(open.OpenYear(year * 10000 + 827), YearOpen::Opened);
    open.year.Ledger[AllowancePage][238].Amounts[3] = amount;
    ASSERT_TRUE(open.SaveYear().empty());
}

// The round's change of the book, so that each recycling has every kind of
// step to take: a year written anew, a reflection changed, a year and a
// reflection added or removed.
void ChangeBook(const std::string& book, int round)
{
    switch (round % 3) {
    case 0:
        SaveAmount(book, 2001, 100 + round);
        break;
    case 1:
        std::ofstream(book + "DIARY/010700.TXT", std::ios::binary) << "July " << round;
        break;
    default:
        if (fs::exists(book + "MQ_REC02.DAT")) {
            for (const char* name : {"MQ_REC02.DAT", "MQ_TIM02.DAT", "MQ_HLP02.DAT", "MQ_HLT02.DAT"})
                fs::remove(book + name);
            fs::remove(book + "DIARY/010800.TXT");
        } else {
            SaveAmount(book, 2002, round);
            std::ofstream(book + "DIARY/010800.TXT", std::ios::binary) << "August " << round;
        }
    }
}

// The backup-named folders and what each holds.
std::map<std::string, Files> Backups(const std::string& book)
{
    std::map<std::string, Files> backups;
    for (const auto& e : fs::directory_iterator(BackupFolder(book))) {
        const std::string name = e.path().filename().string();
        if (name.rfind(".tmp-", 0) != 0)
            backups[name] = Tree(e.path().string() + "/");
    }
    return backups;
}

TEST(BackupKill, ABackupKilledAnywhereLeavesEveryBackupWholeAndTheNextOneClearsUp)
{
    TempFolder folder;
    FakeClock clock{2001, 8, 27, 10, 0};
    const std::string book = folder.Path();
    std::ofstream(book + "mqvdef.txt", std::ios::binary) << "@tax\r\n8\r\n";
    fs::create_directory(book + "DIARY");
    std::ofstream(book + "DIARY/010700.TXT", std::ios::binary) << "July";
    SaveAmount(book, 2001, 120);
    int minute = 0;
    const auto backUp = [&] {
        ++minute;
        clock.Set(2001, 8, 27, 10 + minute / 60, minute % 60);
        return BackUpBook(book, BookFileNames(book));
    };
    for (int i = 0; i < kBackupsKept; ++i) {
        ChangeBook(book, i);
        ASSERT_EQ(backUp().Result, BackupResult::Made);
    }
    std::map<std::string, Files> kept = Backups(book);
    ASSERT_EQ(kept.size(), static_cast<size_t>(kBackupsKept));

    // How long one recycling backup takes here, to spread the kills over it.
    ChangeBook(book, kBackupsKept);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(backUp().Result, BackupResult::Made);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    kept = Backups(book);

    std::mt19937 random(20010827);
    const long widest = took.count() * 3 / 2 + 1;
    long spread = widest;
    int killed = 0, finished = 0, wrong = 0, midway = 0;
    const int kKills = 150;
    for (int round = kBackupsKept + 1; killed < kKills && round < kKills * 4; ++round) {
        ChangeBook(book, round);
        const Files now = BookTree(book);
        ++minute;
        clock.Set(2001, 8, 27, 10 + minute / 60, minute % 60);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const BackupOutcome outcome = BackUpBook(book, BookFileNames(book));
            _exit(outcome.Result == BackupResult::Made ? 0 : 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, spread)(random)));
        const bool delivered = kill(child, SIGKILL) == 0;
        int status = 0;
        waitpid(child, &status, 0);
        if (delivered && WIFSIGNALED(status)) {
            ++killed;
            spread = std::min(widest, spread + spread / 8 + 1);
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
            ++finished;
            spread = std::max(1L, spread / 2);
        }
        // Every backup's name holds what it held, or (a new name) the book.
        const std::map<std::string, Files> after = Backups(book);
        for (const auto& e : fs::directory_iterator(BackupFolder(book)))
            if (e.path().filename().string().rfind(".tmp-", 0) == 0) {
                ++midway;
                break;
            }
        for (const auto& [name, files] : after) {
            const auto before = kept.find(name);
            const Files& expected = before != kept.end() ? before->second : now;
            if (files != expected) {
                ++wrong;
                ADD_FAILURE() << "round " << round << ": backup " << name << " holds other files";
            }
            EXPECT_TRUE(CheckBackupFolder(BackupFolder(book) + name + "/")) << "round " << round << ": " << name;
        }
        EXPECT_GE(after.size() + 1, static_cast<size_t>(kBackupsKept)) << "round " << round << ": one at most goes";
        kept = after;
    }
    EXPECT_GE(killed, kKills);
    EXPECT_EQ(wrong, 0);

    // The next backup clears every leftover and holds the book; ten are kept.
    ChangeBook(book, 0);
    const BackupOutcome last = backUp();
    ASSERT_EQ(last.Result, BackupResult::Made);
    const std::map<std::string, Files> after = Backups(book);
    EXPECT_EQ(after.size(), static_cast<size_t>(kBackupsKept));
    EXPECT_EQ(after.at(last.Name), BookTree(book));
    for (const auto& e : fs::directory_iterator(BackupFolder(book)))
        EXPECT_NE(e.path().filename().string().rfind(".tmp-", 0), 0u) << e.path();
    std::printf("backup kill loop: %d kills (%d left a temporary; plus %d backups that ended first; one took %ld us)\n",
                killed, midway, finished, static_cast<long>(took.count()));
}

} // namespace
