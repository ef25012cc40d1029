// Copies of the program started at the same moment on one book, played by
// real processes: exactly one may win, whatever file an earlier copy left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/book_lock.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

constexpr int kCopies = 4;

// What a child tells the parent: one write of less than PIPE_BUF bytes, so
// the reports of several children never mix.
struct Report {
    BookLock::Result result;
    pid_t pid;
    char holder[120];
};

bool ReadAll(int fd, void* data, size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Blocks until every writer of `fd` has closed it.
void WaitForEof(int fd)
{
    char byte;
    while (read(fd, &byte, 1) != 0 && errno == EINTR) {}
}

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int fds[2];
        if (pipe(fds) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
};

struct Tally {
    int rounds = 0;
    int acquired = 0;
    int heldByOther = 0;
    int unavailable = 0;
    int holderEmpty = 0;    // a loser that looked before the winner wrote
    int holderWinner = 0;   // a loser told the winner's "host pid"
    int holderPrevious = 0; // a loser that looked before the winner emptied the file
};

// Checks one round's reports: one winner, whose "host pid" is in the file,
// and everyone else refused and told a sensible holder.
void CheckRound(const std::vector<Report>& reports, const std::string& fileWhileHeld, const std::string* leftover,
                const std::string& where, Tally& tally)
{
    ++tally.rounds;
    EXPECT_EQ(reports.size(), static_cast<size_t>(kCopies)) << where;
    int winners = 0;
    pid_t winner = 0;
    for (const Report& report : reports) {
        if (report.result == BookLock::Result::Acquired) {
            ++winners;
            winner = report.pid;
        }
    }
    EXPECT_EQ(winners, 1) << where;
    const std::string winnerText = HostName() + " " + std::to_string(winner);
    EXPECT_EQ(fileWhileHeld, winnerText + "\n") << where;
    const std::string previous = leftover ? leftover->substr(0, leftover->find('\n')) : std::string();
    for (const Report& report : reports) {
        switch (report.result) {
        case BookLock::Result::Acquired:
            ++tally.acquired;
            EXPECT_STREQ(report.holder, "") << where;
            break;
        case BookLock::Result::HeldByOther:
            ++tally.heldByOther;
            if (report.holder == winnerText)
                ++tally.holderWinner;
            else if (report.holder[0] == '\0')
                ++tally.holderEmpty;
            else if (leftover && report.holder == previous)
                ++tally.holderPrevious;
            else
                ADD_FAILURE() << where << ": holder " << report.holder;
            break;
        case BookLock::Result::Unavailable:
            ++tally.unavailable;
            break;
        case BookLock::Result::Refused:
            ADD_FAILURE() << where << ": a regular lock file refused";
            break;
        }
    }
}

// Plays `rounds` rounds on one folder, each starting from `leftover` as the
// lock file (none when null). The same kCopies children play a batch of
// rounds (forking afresh for each round would make the test slow); in each
// round they all wait for one start signal (the round's start pipe closing),
// Acquire at once, report, hold what they got until the parent ends the
// round (its end pipe closing), release, and report again.
void RaceBatch(const TempFolder& folder, int rounds, const std::string* leftover, const char* name, int firstRound,
               Tally& tally)
{
    std::vector<Pipe> starts(static_cast<size_t>(rounds));
    std::vector<Pipe> ends(static_cast<size_t>(rounds));
    Pipe reports;
    for (int k = 0; k < rounds; ++k)
        ASSERT_TRUE(starts[k].read >= 0 && ends[k].read >= 0) << "out of pipes";
    ASSERT_GE(reports.read, 0);

    std::vector<pid_t> children;
    for (int i = 0; i < kCopies; ++i) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int k = 0; k < rounds; ++k) {
                close(starts[k].write);
                close(ends[k].write);
            }
            close(reports.read);
            for (int k = 0; k < rounds; ++k) {
                WaitForEof(starts[k].read);
                BookLock lock;
                Report report{};
                report.result = lock.Acquire(folder.Path());
                report.pid = getpid();
                std::strncpy(report.holder, lock.Holder().c_str(), sizeof report.holder - 1);
                if (write(reports.write, &report, sizeof report) != static_cast<ssize_t>(sizeof report))
                    _exit(2);
                WaitForEof(ends[k].read);
                lock.Release();
                if (write(reports.write, &report, sizeof report) != static_cast<ssize_t>(sizeof report))
                    _exit(2);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (int k = 0; k < rounds; ++k) {
        close(starts[k].read);
        close(ends[k].read);
    }
    close(reports.write);

    for (int k = 0; k < rounds; ++k) {
        const std::string where = std::string(name) + " round " + std::to_string(firstRound + k);
        unlink((folder / "pocketbook.lock").c_str());
        if (leftover)
            folder.Write("pocketbook.lock", *leftover);
        close(starts[k].write); // go
        std::vector<Report> results;
        for (int i = 0; i < kCopies; ++i) {
            Report report{};
            if (!ReadAll(reports.read, &report, sizeof report))
                break;
            results.push_back(report);
        }
        const std::string fileWhileHeld = folder.Read("pocketbook.lock");
        close(ends[k].write); // end of round
        for (int i = 0; i < kCopies; ++i) {
            Report released{};
            if (!ReadAll(reports.read, &released, sizeof released))
                break;
        }
        CheckRound(results, fileWhileHeld, leftover, where, tally);
    }
    close(reports.read);
    for (pid_t child : children) {
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
    }
}

void Race(const char* name, int rounds, const std::string* leftover)
{
    constexpr int kRoundsPerBatch = 100; // two pipes a round stay open meanwhile
    Tally tally;
    TempFolder folder;
    for (int done = 0; done < rounds && !::testing::Test::HasFailure(); done += kRoundsPerBatch)
        RaceBatch(folder, std::min(kRoundsPerBatch, rounds - done), leftover, name, done, tally);
    EXPECT_EQ(tally.rounds, rounds) << name;
    EXPECT_EQ(tally.acquired, rounds) << name;
    EXPECT_EQ(tally.heldByOther, rounds * (kCopies - 1)) << name;
    EXPECT_EQ(tally.unavailable, 0) << name;
    std::printf("[ rounds   ] %s: %d rounds of %d copies: %d acquired, %d held by other "
                "(holder told: %d winner, %d empty, %d previous), %d unavailable\n",
                name, tally.rounds, kCopies, tally.acquired, tally.heldByOther, tally.holderWinner, tally.holderEmpty,
                tally.holderPrevious, tally.unavailable);
}

TEST(BookLockRace, NoLockFile)
{
    Race("no lock file", 350, nullptr);
}

TEST(BookLockRace, StaleLockFileOfADeadProcess)
{
    const std::string stale = HostName() + " " + std::to_string(DeadPid()) + "\n";
    Race("stale lock file", 350, &stale);
}

TEST(BookLockRace, EmptyLockFile)
{
    const std::string empty;
    Race("empty lock file", 350, &empty);
}

// A pid reused by an unrelated live process (after a reboot) must not keep
// the book shut: the test's own parent and init stand in for it.
TEST(BookLockRace, LockFileNamingALiveUnrelatedProcess)
{
    const std::string parent = HostName() + " " + std::to_string(getppid()) + "\n";
    Race("live unrelated pid (parent)", 50, &parent);
    const std::string init = HostName() + " 1\n";
    Race("live unrelated pid (1)", 50, &init);
}

// A copy that is killed outright leaves its file behind, but not its lock.
TEST(BookLockRace, KilledHolderDoesNotBlock)
{
    TempFolder folder;
    Pipe reports;
    ASSERT_GE(reports.read, 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports.read);
        BookLock lock;
        const char result = lock.Acquire(folder.Path()) == BookLock::Result::Acquired ? 'A' : 'x';
        if (write(reports.write, &result, 1) != 1)
            _exit(2);
        for (;;)
            pause(); // until killed
    }
    close(reports.write);
    char result = 0;
    ASSERT_TRUE(ReadAll(reports.read, &result, 1));
    close(reports.read);
    EXPECT_EQ(result, 'A');

    const std::string childText = HostName() + " " + std::to_string(child);
    {
        BookLock lock;
        EXPECT_EQ(lock.Acquire(folder.Path()), BookLock::Result::HeldByOther);
        EXPECT_EQ(lock.Holder(), childText);
    }

    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(folder.Read("pocketbook.lock"), childText + "\n");

    BookLock lock;
    EXPECT_EQ(lock.Acquire(folder.Path()), BookLock::Result::Acquired);
    EXPECT_EQ(folder.Read("pocketbook.lock"), HostName() + " " + std::to_string(getpid()) + "\n");
    lock.Release();
    EXPECT_FALSE(folder.Exists("pocketbook.lock"));
}

// Copies that come and go over and over: a copy that opened the file just
// before its holder removed it must not get in beside the next holder. Each
// holder marks its stay with a folder that only one can make at a time.
TEST(BookLockRace, HoldersComingAndGoingNeverOverlap)
{
    constexpr int kTries = 1500;
    TempFolder folder;
    const std::string inside = folder / "inside";
    Pipe start, reports;
    ASSERT_GE(start.read, 0);
    ASSERT_GE(reports.read, 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kCopies; ++i) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(start.write);
            close(reports.read);
            WaitForEof(start.read);
            int counts[3] = {0, 0, 0}; // acquired, overlaps, unavailable
            for (int t = 0; t < kTries; ++t) {
                BookLock lock;
                const BookLock::Result result = lock.Acquire(folder.Path());
                if (result == BookLock::Result::Unavailable)
                    ++counts[2];
                if (result != BookLock::Result::Acquired)
                    continue;
                ++counts[0];
                if (mkdir(inside.c_str(), 0700) != 0) {
                    ++counts[1];
                    continue;
                }
                sched_yield(); // stay a moment, for an intruder to find the folder
                rmdir(inside.c_str());
                lock.Release();
            }
            _exit(write(reports.write, counts, sizeof counts) == static_cast<ssize_t>(sizeof counts) ? 0 : 2);
        }
        children.push_back(child);
    }
    close(start.read);
    close(reports.write);
    close(start.write); // go

    int acquired = 0, overlaps = 0, unavailable = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        int counts[3] = {0, 0, 0};
        ASSERT_TRUE(ReadAll(reports.read, counts, sizeof counts));
        acquired += counts[0];
        overlaps += counts[1];
        unavailable += counts[2];
    }
    close(reports.read);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Every refusal means someone held the book, so some copy always won.
    EXPECT_GE(acquired, 1);
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(unavailable, 0);
    std::printf("[ churn    ] %d copies x %d tries: %d acquired, %d overlaps\n", kCopies, kTries, acquired, overlaps);
}

} // namespace
