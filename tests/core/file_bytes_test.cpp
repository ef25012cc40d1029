// Reading a file whole: only regular files, within a limit, never blocking.
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/file_bytes.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

// Each row plants one thing, reads it with a limit and compares the result, the error number and
// the bytes.
TEST(ReadRegularFile, WhatIsFoundAtThePath)
{
    struct Case {
        const char* name;
        std::function<std::string(const TempFolder&)> plant; // the path to read
        // The limit is inclusive: with 3, "abc" is read and "abcd" is TooLarge. It must hold for
        // the bytes really read, since /proc/self/status reports size 0 yet has more than 10
        // bytes.
        size_t limit;
        FileRead result;
        // An errno value for Missing and Unreadable; 0 in the rows where the file was read or was
        // turned down for its size or kind.
        int error;
        std::string bytes;
    };
    const Case cases[] = {
        {"a regular file within the limit",
         [](const TempFolder& f) {
             f.Write("a", "abc");
             return f / "a";
         },
         3, FileRead::Read, 0, "abc"},
        {"an empty file",
         [](const TempFolder& f) {
             f.Write("a", "");
             return f / "a";
         },
         3, FileRead::Read, 0, ""},
        {"one byte over the limit",
         [](const TempFolder& f) {
             f.Write("a", "abcd");
             return f / "a";
         },
         3, FileRead::TooLarge, 0, ""},
        {"a link to a regular file is read through",
         [](const TempFolder& f) {
             f.Write("a", "xyz");
             EXPECT_EQ(symlink((f / "a").c_str(), (f / "l").c_str()), 0);
             return f / "l";
         },
         10, FileRead::Read, 0, "xyz"},
        {"nothing there", [](const TempFolder& f) { return f / "none"; }, 10, FileRead::Missing, ENOENT, ""},
        {"a dangling link",
         [](const TempFolder& f) {
             EXPECT_EQ(symlink((f / "none").c_str(), (f / "l").c_str()), 0);
             return f / "l";
         },
         10, FileRead::Missing, ENOENT, ""},
        {"a path through a file",
         [](const TempFolder& f) {
             // A regular file used as a folder gives ENOTDIR, which counts as Missing just like
             // ENOENT.
             f.Write("a", "abc");
             return f / "a/b";
         },
         10, FileRead::Missing, ENOTDIR, ""},
        {"a folder", [](const TempFolder& f) { return f.Path(); }, 10, FileRead::NotRegular, 0, ""},
        {"a FIFO without a writer",
         [](const TempFolder& f) {
             // A plain blocking open for reading would wait here for a writer and hang the test.
             EXPECT_EQ(mkfifo((f / "p").c_str(), 0600), 0);
             return f / "p";
         },
         10, FileRead::NotRegular, 0, ""},
        {"a link to /dev/zero",
         [](const TempFolder& f) {
             // The limit in this row is the largest size_t and the device never ends, so only the
             // check for a regular file can stop the read.
             EXPECT_EQ(symlink("/dev/zero", (f / "z").c_str()), 0);
             return f / "z";
         },
         size_t(-1), FileRead::NotRegular, 0, ""},
        {"a loop of links",
         [](const TempFolder& f) {
             EXPECT_EQ(symlink((f / "l2").c_str(), (f / "l1").c_str()), 0);
             EXPECT_EQ(symlink((f / "l1").c_str(), (f / "l2").c_str()), 0);
             return f / "l1";
         },
         10, FileRead::Unreadable, ELOOP, ""},
        {"a file that says it is empty but holds more than the limit",
         [](const TempFolder&) { return std::string("/proc/self/status"); }, 10, FileRead::TooLarge, 0, ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = c.plant(folder);
        // Starts non-empty so that the rows expecting no bytes also prove that old content is
        // cleared.
        std::string bytes = "left over";
        const FileReadOutcome outcome = ReadRegularFile(path, c.limit, bytes);
        EXPECT_EQ(static_cast<int>(outcome.Result), static_cast<int>(c.result)) << c.name;
        EXPECT_EQ(outcome.Error, c.error) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
}

// Root can read a file of mode 0, so the read has to run as an ordinary user for the permission to
// count.
TEST(ReadRegularFile, NoReadPermissionIsUnreadable)
{
    TempFolder folder;
    folder.Write("a", "abc");
    ASSERT_EQ(chmod((folder / "a").c_str(), 0), 0);
    // The other user must be able to pass through the folder; otherwise EACCES could come from the
    // folder and not from the file.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    const int status = ExitStatusAsOrdinaryUser([&] {
        std::string bytes;
        const FileReadOutcome outcome = ReadRegularFile(folder / "a", 10, bytes);
        // Folds the three checks into one exit status, 0 only when all hold.
        return outcome.Result == FileRead::Unreadable && outcome.Error == EACCES && bytes.empty() ? 0 : 1;
    });
    // Tested before the comparison with 0, so that a machine without such a user skips the test
    // and does not fail it.
    if (status == kNoOrdinaryUser)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(status, 0);
}

// The same string serves all the reads. It still holds the 3 MiB of the first one when the FIFO is
// tried, so finding it empty shows that a refused read clears it.
TEST(ReadFileBytes, ReadsRegularFilesOfAnySizeAndNothingElse)
{
    TempFolder folder;
    const std::string big(3 * 1024 * 1024, 'b');
    folder.Write("big", big);
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(folder / "big", bytes));
    EXPECT_EQ(bytes, big);

    ASSERT_EQ(mkfifo((folder / "p").c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileBytes(folder / "p", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileBytes("/dev/zero", bytes));
    EXPECT_FALSE(ReadFileBytes(folder / "none", bytes));
}

} // namespace
