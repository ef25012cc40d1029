// The shared file primitives where a mistake would reach through a link or
// over a file: a folder listing never tells a link as the file or folder it
// points to (rotation removes by these kinds), a new file is never written
// through a link, and the no-replace rename never puts a folder over another.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/file_ops.h"
#include "platform/folder_names.h"
#include "support/bytes.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Makes one entry of each sort, lists the folder once and compares the kinds by name. Links and
// the FIFO are all expected as Other, so a caller that acts on Regular or Folder passes them by.
TEST(FolderEntries, EachEntryIsToldByWhatItIsNeverByWhatALinkPointsTo)
{
    TempFolder folder;
    folder.Write("MQ_REC01.DAT", "year");
    fs::create_directory(folder / "DIARY");
    fs::create_symlink(folder / "MQ_REC01.DAT", folder / "link-to-file");
    fs::create_symlink(folder / "DIARY", folder / "link-to-folder");
    // Nothing called "missing" is made in this folder, so a listing that resolved the link would
    // find no file to take a kind from.
    fs::create_symlink(folder / "missing", folder / "dangling");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* entry;
        EntryKind kind;
    };
    const Case cases[] = {
        {"a regular file", "MQ_REC01.DAT", EntryKind::Regular},
        {"a folder", "DIARY", EntryKind::Folder},
        {"a link to a file", "link-to-file", EntryKind::Other},
        {"a link to a folder", "link-to-folder", EntryKind::Other},
        {"a dangling link", "dangling", EntryKind::Other},
        {"a FIFO", "fifo", EntryKind::Other},
    };
    std::map<std::string, EntryKind> found;
    // The test does not rely on the order of the listing, so the entries are keyed by name.
    for (const FolderEntry& entry : EntriesInFolder(folder.Path()))
        found[entry.Name] = entry.Kind;
    EXPECT_EQ(found.size(), std::size(cases)) << "no . or ..";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to stand before the lookup below: operator[] on a map adds a default entry for an
        // absent name, and the comparison would then run on a made-up kind.
        ASSERT_EQ(found.count(c.entry), 1u);
        EXPECT_EQ(found[c.entry], c.kind);
    }
    // A folder that does not exist gives the same empty list as a folder with nothing in it.
    EXPECT_TRUE(EntriesInFolder(folder / "missing").empty());
}

TEST(NewFile, IsWrittenWholeAndNeverThroughWhatIsAtItsName)
{
    TempFolder folder;
    int error = 0;
    // The CR LF at the end shows that the text reaches the disk byte for byte, with no line break
    // converted.
    ASSERT_TRUE(WriteNewFile(folder / "new.txt", "abc\r\n", error));
    EXPECT_EQ(ReadAll(folder / "new.txt"), "abc\r\n");

    folder.Write("target.txt", "kept");
    fs::create_symlink(folder / "target.txt", folder / "link.txt");
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"a file already there", "new.txt"},
        {"a link to a file", "link.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so that EEXIST must come from this call and not from the one
        // before.
        error = 0;
        EXPECT_FALSE(WriteNewFile(folder / c.path, "other", error));
        EXPECT_EQ(error, EEXIST);
    }
    EXPECT_EQ(ReadAll(folder / "new.txt"), "abc\r\n");
    EXPECT_EQ(ReadAll(folder / "target.txt"), "kept") << "nothing written through the link";
}

TEST(RenameNoReplace, NeverPutsAnythingOverWhatIsThere)
{
    TempFolder folder;
    fs::create_directory(folder / "from");
    folder.Write("from/MQ_REC01.DAT", "year");
    fs::create_directory(folder / "empty");
    folder.Write("file", "x");
    // The empty folder is the telling case: POSIX rename() lets a directory replace an empty
    // directory, so a plain rename would succeed there. Onto the file a plain rename would fail
    // with ENOTDIR, while EEXIST is wanted here for both.
    for (const char* taken : {"empty", "file"}) {
        SCOPED_TRACE(taken);
        int error = 0;
        EXPECT_FALSE(RenameNoReplace(folder / "from", folder / taken, error));
        EXPECT_EQ(error, EEXIST);
        // A refused rename leaves its source whole; the next round and the successful rename at
        // the end use the same folder.
        EXPECT_EQ(ReadAll(folder / "from/MQ_REC01.DAT"), "year");
    }
    int error = 0;
    EXPECT_TRUE(RenameNoReplace(folder / "from", folder / "to", error));
    EXPECT_EQ(ReadAll(folder / "to/MQ_REC01.DAT"), "year");
    EXPECT_FALSE(fs::exists(folder / "from"));
}

} // namespace
