#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/book_lock.h"
#include "support/temp_folder.h"

namespace {

std::string Host()
{
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// The pid of a process that has already ended.
pid_t DeadPid()
{
    pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(BookLock, SecondCopyIsRefusedUntilTheFirstReleases)
{
    TempFolder folder;
    BookLock first;
    ASSERT_EQ(first.Acquire(folder.Path()), BookLock::Result::Acquired);
    EXPECT_EQ(folder.Read("pocketbook.lock"), Host() + " " + std::to_string(getpid()) + "\n");

    BookLock second;
    EXPECT_EQ(second.Acquire(folder.Path()), BookLock::Result::HeldByOther);
    EXPECT_EQ(second.Holder(), Host() + " " + std::to_string(getpid()));

    first.Release();
    EXPECT_FALSE(folder.Exists("pocketbook.lock"));
    EXPECT_EQ(second.Acquire(folder.Path()), BookLock::Result::Acquired);
}

TEST(BookLock, StaleAndForeignLocks)
{
    struct Case { const char* name; std::string content; BookLock::Result result; };
    const Case cases[] = {
        {"dead process on this host is taken over", Host() + " " + std::to_string(DeadPid()) + "\n",
         BookLock::Result::Acquired},
        {"live process on this host holds it", Host() + " " + std::to_string(getppid()) + "\n",
         BookLock::Result::HeldByOther},
        {"another host is respected", "some-other-host.example 1\n", BookLock::Result::HeldByOther},
        {"half-written lock is taken over", "", BookLock::Result::Acquired},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("pocketbook.lock", c.content);
        BookLock lock;
        EXPECT_EQ(lock.Acquire(folder.Path()), c.result) << c.name;
    }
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

TEST(BookLock, MissingFolderRunsWithoutALock)
{
    TempFolder folder;
    BookLock lock;
    EXPECT_EQ(lock.Acquire(folder / "gone/"), BookLock::Result::Unavailable);
}

} // namespace
