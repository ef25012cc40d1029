#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/book_lock.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

TEST(BookLock, SecondCopyIsRefusedUntilTheFirstReleases)
{
    TempFolder folder;
    BookLock first;
    ASSERT_EQ(first.Acquire(folder.Path()), BookLock::Result::Acquired);
    EXPECT_EQ(folder.Read("pocketbook.lock"), HostName() + " " + std::to_string(getpid()) + "\n");

    BookLock second;
    EXPECT_EQ(second.Acquire(folder.Path()), BookLock::Result::HeldByOther);
    EXPECT_EQ(second.Holder(), HostName() + " " + std::to_string(getpid()));

    first.Release();
    EXPECT_FALSE(folder.Exists("pocketbook.lock"));
    EXPECT_EQ(second.Acquire(folder.Path()), BookLock::Result::Acquired);
}

// Only a lock held by a running copy counts; a file left behind by a copy
// that has ended is taken over whatever it says, and then names this process.
TEST(BookLock, LeftOverLockFilesAreTakenOver)
{
    struct Case {
        const char* name;
        std::string content;
        BookLock::Result result;
    };
    const Case cases[] = {
        {"dead process on this host is taken over", HostName() + " " + std::to_string(DeadPid()) + "\n",
         BookLock::Result::Acquired},
        {"live unrelated process on this host (a reused pid) is taken over",
         HostName() + " " + std::to_string(getppid()) + "\n", BookLock::Result::Acquired},
        {"pid 1 on this host is taken over", HostName() + " 1\n", BookLock::Result::Acquired},
        {"another host's leftover is taken over", "some-other-host.example 1\n", BookLock::Result::Acquired},
        {"half-written lock is taken over", "", BookLock::Result::Acquired},
        {"longer leftover text is replaced whole", HostName() + " 1234567890 and some more text of an older file\n",
         BookLock::Result::Acquired},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("pocketbook.lock", c.content);
        BookLock lock;
        EXPECT_EQ(lock.Acquire(folder.Path()), c.result) << c.name;
        EXPECT_EQ(lock.Holder(), "") << c.name;
        EXPECT_EQ(folder.Read("pocketbook.lock"), HostName() + " " + std::to_string(getpid()) + "\n") << c.name;
    }
}

// The lock is the kernel's lock on the file, not its text: whatever a holder
// has (or has not yet) written, a second copy is refused and told that text.
TEST(BookLock, HeldLockBlocksWhateverTheFileSays)
{
    const std::string dead = std::to_string(DeadPid());
    struct Case {
        const char* name;
        std::string content;
        std::string holder;
    };
    const Case cases[] = {
        {"holder still writing", "", ""},
        {"holder on another host", "some-other-host.example 1\n", "some-other-host.example 1"},
        {"holder naming a dead pid", HostName() + " " + dead + "\n", HostName() + " " + dead},
        {"windows line end", "other 42\r\n", "other 42"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("pocketbook.lock", c.content);
        const int held = open((folder / "pocketbook.lock").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0) << c.name;
        ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0) << c.name;

        BookLock lock;
        EXPECT_EQ(lock.Acquire(folder.Path()), BookLock::Result::HeldByOther) << c.name;
        EXPECT_EQ(lock.Holder(), c.holder) << c.name;
        EXPECT_EQ(folder.Read("pocketbook.lock"), c.content) << c.name;

        close(held);
        EXPECT_EQ(lock.Acquire(folder.Path()), BookLock::Result::Acquired) << c.name;
        EXPECT_EQ(lock.Holder(), "") << c.name;
    }
}

// A lock whose "host pid" cannot be written (full disk) still holds.
TEST(BookLock, HoldsWhenItsTextCannotBeWritten)
{
    TempFolder folder;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No file may grow in this process: every write fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0)
            _exit(10);
        BookLock first;
        if (first.Acquire(folder.Path()) != BookLock::Result::Acquired)
            _exit(11);
        struct stat written {};
        if (stat((folder / "pocketbook.lock").c_str(), &written) != 0 || written.st_size != 0)
            _exit(15); // the write did not fail after all
        BookLock second;
        if (second.Acquire(folder.Path()) != BookLock::Result::HeldByOther)
            _exit(12);
        if (!second.Holder().empty())
            _exit(13);
        first.Release();
        if (second.Acquire(folder.Path()) != BookLock::Result::Acquired)
            _exit(14);
        second.Release();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(folder.Exists("pocketbook.lock"));
}

TEST(BookLock, ReleasedWhenDestroyed)
{
    TempFolder folder;
    {
        BookLock lock;
        ASSERT_EQ(lock.Acquire(folder.Path()), BookLock::Result::Acquired);
    }
    EXPECT_FALSE(folder.Exists("pocketbook.lock"));
}

TEST(BookLock, ReadOnlyFolderRunsWithoutALock)
{
    TempFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    const int status = ExitStatusAsOrdinaryUser([&] {
        BookLock lock;
        return lock.Acquire(folder.Path()) == BookLock::Result::Unavailable ? 0 : 1;
    });
    if (status == kNoOrdinaryUser)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(folder.Exists("pocketbook.lock"));
}

// A lock file that may be read but not written (a read-only folder, another
// user's file) is still locked: the lock needs no write access.
TEST(BookLock, ReadOnlyLockFileStillLocks)
{
    TempFolder folder;
    folder.Write("pocketbook.lock", "some-other-host.example 1\n");
    ASSERT_EQ(chmod((folder / "pocketbook.lock").c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    const int status = ExitStatusAsOrdinaryUser([&] {
        BookLock first;
        if (first.Acquire(folder.Path()) != BookLock::Result::Acquired)
            return 1;
        BookLock second;
        if (second.Acquire(folder.Path()) != BookLock::Result::HeldByOther)
            return 2;
        if (second.Holder() != "some-other-host.example 1")
            return 3;
        first.Release();
        if (second.Acquire(folder.Path()) != BookLock::Result::Acquired)
            return 4;
        second.Release();
        return 0;
    });
    if (status == kNoOrdinaryUser)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(status, 0);
    // Neither written nor removed: the folder is read-only.
    EXPECT_EQ(folder.Read("pocketbook.lock"), "some-other-host.example 1\n");
}

TEST(BookLock, MissingFolderRunsWithoutALock)
{
    TempFolder folder;
    BookLock lock;
    EXPECT_EQ(lock.Acquire(folder / "gone/"), BookLock::Result::Unavailable);
}

// Whatever is planted at the lock's name that is no regular file keeps the
// book closed: no second copy gets in on it, nothing waits on it and nothing
// is made where a link points.
TEST(BookLock, WhatIsNoLockFileIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        void (*plant)(const TempFolder& folder, const std::string& lock);
        BookLock::Problem problem;
    };
    const Case cases[] = {
        {"a folder", [](const TempFolder&, const std::string& lock) { ASSERT_EQ(mkdir(lock.c_str(), 0777), 0); },
         BookLock::Problem::Folder},
        {"a FIFO (would block an open for reading)",
         [](const TempFolder&, const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0); },
         BookLock::Problem::NotRegular},
        {"a socket",
         [](const TempFolder&, const std::string& lock) {
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(lock.size(), sizeof address.sun_path);
             lock.copy(address.sun_path, lock.size());
             ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(s);
         },
         BookLock::Problem::NotRegular},
        {"a dangling link (its target is not created)",
         [](const TempFolder& folder, const std::string& lock) {
             ASSERT_EQ(symlink((folder / "outside").c_str(), lock.c_str()), 0);
         },
         BookLock::Problem::Link},
        {"a link to a regular file",
         [](const TempFolder& folder, const std::string& lock) {
             folder.Write("outside", "");
             ASSERT_EQ(symlink((folder / "outside").c_str(), lock.c_str()), 0);
         },
         BookLock::Problem::Link},
        {"a link to a device (never opened)",
         [](const TempFolder&, const std::string& lock) { ASSERT_EQ(symlink("/dev/null", lock.c_str()), 0); },
         BookLock::Problem::Link},
        {"a link to a FIFO",
         [](const TempFolder& folder, const std::string& lock) {
             ASSERT_EQ(mkfifo((folder / "outside").c_str(), 0666), 0);
             ASSERT_EQ(symlink((folder / "outside").c_str(), lock.c_str()), 0);
         },
         BookLock::Problem::Link},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string lock = folder / "pocketbook.lock";
        c.plant(folder, lock);
        const bool outsideBefore = folder.Exists("outside");
        for (int round = 0; round < 2; ++round) { // a second copy is refused alike
            BookLock copy;
            EXPECT_EQ(copy.Acquire(folder.Path()), BookLock::Result::Refused);
            EXPECT_EQ(copy.RefusedBecause(), c.problem);
            EXPECT_EQ(copy.Path(), lock);
        }
        EXPECT_EQ(folder.Exists("outside"), outsideBefore);
        struct stat st {};
        EXPECT_EQ(lstat(lock.c_str(), &st), 0) << "left where it was";
    }
}

// A lock file this user may not open (another user's 0600 file) is no lock
// this copy can take, so it must not run as if there were none.
TEST(BookLock, LockFileThatCannotBeOpenedIsRefused)
{
    TempFolder folder;
    folder.Write("pocketbook.lock", "");
    ASSERT_EQ(chmod((folder / "pocketbook.lock").c_str(), 0000), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    const int status = ExitStatusAsOrdinaryUser([&] {
        BookLock lock;
        if (lock.Acquire(folder.Path()) != BookLock::Result::Refused)
            return 1;
        if (lock.RefusedBecause() != BookLock::Problem::CannotOpen || lock.Error() != EACCES)
            return 2;
        return 0;
    });
    if (status == kNoOrdinaryUser)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(status, 0);
}

} // namespace
