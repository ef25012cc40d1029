// Replacing files whole, alone or as a set: the name in the folder is
// replaced, never what a link there points to; permissions stay; a file that
// cannot be replaced is listed and the rest of the set is still written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/folder_names.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Hidden names are counted too, while `.` and `..` are not, so a temporary file left behind raises
// the number.
int EntriesIn(const std::string& folder)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        (void)e;
        ++n;
    }
    return n;
}

TEST(WriteFilesAtomically, WritesEverySetFileAndLeavesNoTemporaries)
{
    TempFolder folder;
    // One name exists beforehand and two do not, so the set covers both replacing and creating.
    folder.Write("b", "old b");
    const std::string a = "first", b = "second", c = std::string(100000, 'c');
    const auto failed = WriteFilesAtomically({{folder / "a", a}, {folder / "b", b}, {folder / "c", c}});
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(folder.Read("a"), a);
    EXPECT_EQ(folder.Read("b"), b);
    EXPECT_EQ(folder.Read("c"), c);
    EXPECT_EQ(EntriesIn(folder.Path()), 3);
}

TEST(WriteFilesAtomically, KeepsPermissionsAndGivesNewFilesTheUsualOnes)
{
    TempFolder folder;
    folder.Write("kept", "x");
    // 0640 differs from the 0644 a new file gets under the umask below, so a replacement that lost
    // the old mode would be noticed.
    ASSERT_EQ(chmod((folder / "kept").c_str(), 0640), 0);
    // With umask 022 a new file gets 0666 less the write bits of group and others, which is 0644.
    // The umask belongs to the whole process, so it is put back before any assertion can leave the
    // test.
    const mode_t old = umask(022);
    const auto failed = WriteFilesAtomically({{folder / "kept", "y"}, {folder / "new", "z"}});
    umask(old);
    EXPECT_TRUE(failed.empty());
    struct stat st {};
    ASSERT_EQ(stat((folder / "kept").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(stat((folder / "new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(WriteFilesAtomically, LinksAtTheNamesAreReplacedNeverWrittenThrough)
{
    TempFolder folder;
    TempFolder outside;
    outside.Write("target", "outside");
    ASSERT_EQ(symlink((outside / "target").c_str(), (folder / "linked").c_str()), 0);
    // The second link points to a name that does not exist. Writing through it would create that
    // file outside, which the checks on `outside` would catch.
    ASSERT_EQ(symlink((outside / "nothing").c_str(), (folder / "dangling").c_str()), 0);
    const auto failed = WriteFilesAtomically({{folder / "linked", "one"}, {folder / "dangling", "two"}});
    EXPECT_TRUE(failed.empty());
    // symlink_status looks at the name itself; plain status would follow a link and report its
    // target as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "linked")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "dangling")));
    EXPECT_EQ(folder.Read("linked"), "one");
    EXPECT_EQ(folder.Read("dangling"), "two");
    EXPECT_EQ(outside.Read("target"), "outside");
    EXPECT_FALSE(outside.Exists("nothing"));
    EXPECT_EQ(EntriesIn(outside.Path()), 1);
}

TEST(WriteFilesAtomically, AFolderAtANameIsListedAndTheRestWritten)
{
    TempFolder folder;
    // A file cannot be renamed over a folder, so `b` fails. Unlike a read-only file in the set,
    // this does not hold back the others: `a` and `c` are still written.
    ASSERT_EQ(mkdir((folder / "b").c_str(), 0700), 0);
    const auto failed = WriteFilesAtomically({{folder / "a", "A"}, {folder / "b", "B"}, {folder / "c", "C"}});
    EXPECT_EQ(failed, std::vector<std::string>{folder / "b"});
    EXPECT_EQ(folder.Read("a"), "A");
    EXPECT_EQ(folder.Read("c"), "C");
    EXPECT_TRUE(fs::is_directory(folder / "b"));
    // The two files and the folder `b`; the temporary meant for `b` must be gone.
    EXPECT_EQ(EntriesIn(folder.Path()), 3);
}

TEST(WriteFilesAtomically, NothingIsWrittenIntoAFolderThatIsGone)
{
    TempFolder folder;
    const auto failed = WriteFilesAtomically({{folder / "gone/a", "A"}, {folder / "gone/b", "B"}});
    // Failed paths come back in full and in the order they were given, and the missing folder is
    // not created.
    EXPECT_EQ(failed, (std::vector<std::string>{folder / "gone/a", folder / "gone/b"}));
    EXPECT_FALSE(folder.Exists("gone"));
}

// A set that cannot be written whole is not written at all: a read-only file
// of the set (or a read-only folder) stops it before the first rename, and
// the files that stop it are named. As an ordinary user (root writes anything).
TEST(WriteFilesAtomically, ASetThatCannotBeWrittenWholeIsNotWrittenAtAll)
{
    struct Case {
        const char* name;
        // The writable modes include write permission for others, since the user who does the
        // writing need not own the files.
        mode_t a, b, c, folderMode;
        std::vector<std::string> failed; // names
    };
    // Renaming over a file needs write permission on the folder only, so a 0444 file would not
    // stop the rename by itself; the refusal has to come from looking at the file beforehand. In a
    // 0555 folder no temporary can be made for any of the files, so all three are named.
    const Case cases[] = {
        {"read-only first file (the year's REC)", 0444, 0666, 0666, 0777, {"a"}},
        {"read-only later file", 0666, 0444, 0666, 0777, {"b"}},
        {"read-only last file", 0666, 0666, 0444, 0777, {"c"}},
        {"two read-only files are both named", 0444, 0666, 0444, 0777, {"a", "c"}},
        {"read-only folder: no temporary can be made", 0666, 0666, 0666, 0555, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const char* names[] = {"a", "b", "c"};
        const mode_t modes[] = {c.a, c.b, c.c};
        for (int i = 0; i < 3; ++i) {
            folder.Write(names[i], std::string("old ") + names[i]);
            ASSERT_EQ(chmod((folder / names[i]).c_str(), modes[i]), 0);
        }
        // The folder's mode is set last, because in a 0555 folder the files could no longer be
        // created.
        ASSERT_EQ(chmod(folder.Path().c_str(), c.folderMode), 0);
        std::vector<std::string> expected;
        for (const std::string& name : c.failed)
            expected.push_back(folder / name);
        // Only an exit status comes back from the other user's run, so the list is compared inside
        // and the answer is 0 for a match, 1 otherwise.
        const int status = ExitStatusAsOrdinaryUser([&] {
            const auto failed = WriteFilesAtomically(
                {{folder / "a", "new a"}, {folder / "b", "new b"}, {folder / "c", "new c"}});
            return failed == expected ? 0 : 1;
        });
        // Made writable again before anything can leave the test, the skip below included, so that
        // the temporary folder can be removed.
        ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
        if (status == kNoOrdinaryUser)
            GTEST_SKIP() << "no ordinary user to run as";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(folder.Read("a"), "old a");
        EXPECT_EQ(folder.Read("b"), "old b");
        EXPECT_EQ(folder.Read("c"), "old c");
        EXPECT_EQ(NamesInFolder(folder.Path()).size(), 3u) << "no temporary left";
    }
}

TEST(SplitTemporaryName, OnlyNameDotTmpDashAndSixLettersOrDigits)
{
    struct Case {
        const char* name;
        bool split;
        const char* target;
        const char* token;
    };
    // The split is made at the last marker: `x.tmp-.tmp-ABCDEF` gives the target `x.tmp-`. The
    // target may not be empty, and the token must be exactly six ASCII letters or digits, so five,
    // seven, a dot or a byte such as 0xE3 are refused.
    const Case cases[] = {
        {"MQ_REC01.DAT.tmp-Ab3dE9", true, "MQ_REC01.DAT", "Ab3dE9"},
        {"temp.dat.tmp-000000", true, "temp.dat", "000000"},
        {"x.tmp-.tmp-ABCDEF", true, "x.tmp-", "ABCDEF"},
        {".tmp-ABCDEF", false, "", ""},
        {"temp.dat.tmp-ABCDE", false, "", ""},
        {"temp.dat.tmp-ABCDEFG", false, "", ""},
        {"temp.dat.tmp_ABCDEF", false, "", ""},
        {"temp.dat.tmp-ABC.EF", false, "", ""},
        {"temp.dat.tmp-ABCDE\xE3", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string target = "", token = "";
        EXPECT_EQ(SplitTemporaryName(c.name, target, token), c.split) << c.name;
        // After a refusal the two outputs are not checked, so callers should not count on what
        // they hold.
        if (c.split) {
            EXPECT_EQ(target, c.target) << c.name;
            EXPECT_EQ(token, c.token) << c.name;
        }
    }
}

} // namespace
