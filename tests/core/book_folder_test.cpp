/*
 * Checks how the program settles on the folder that holds its book, how it words a failure, and
 * how it probes and makes folders on a real disk. The choice itself runs against an in-memory map
 * of paths, so its cases need no real folders and can name places such as /usr/bin. The tests of
 * probing and making use a temporary folder instead, because permissions and system errors matter
 * there. The last test ties the two halves together: the path and error left by a failed creation
 * are put into a choice and read back as the message.
 */
#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

#include "platform/book_folder.h"
#include "support/temp_folder.h"
#include "ui/texts/start_texts.h"

namespace {

// A file system of named paths (folders end in '/'); anything else is Missing.
FolderProbe FakeDisk(std::map<std::string, FolderState> paths)
{
    // The map is captured by value, since the parameter is gone once this function returns and the
    // probe is called later.
    return [paths](const std::string& path) {
        // Keys match letter for letter, with no tidying of slashes or "..": "/usr/bin" without its
        // final slash would come back Missing although "/usr/bin/" is listed.
        const auto it = paths.find(path);
        return it == paths.end() ? FolderState::Missing : it->second;
    };
}

TEST(BookFolder, ChoiceFollowsArgumentThenProgramFolderThenDataHome)
{
    struct Case {
        const char* name;
        BookFolderInputs inputs;
        std::map<std::string, FolderState> disk;
        BookChoice expected;
    };
    // Paths left out matter as much as those listed. /home/taro/.local/share/pocketbook/ is here,
    // so choosing it expects Create to be false; /home/taro/data/pocketbook/ and
    // /srv/kids/pocketbook/ are not, so choosing them expects true.
    const std::map<std::string, FolderState> usualDisk = {
        {"/home/taro/books/hanako/", FolderState::Writable},
        {"/home/taro/work/book/", FolderState::Writable},
        {"/home/taro/pocketbook/", FolderState::Writable},
        {"/usr/bin/", FolderState::ReadOnly},
        {"/opt/pocketbook/", FolderState::ReadOnly},
        {"/home/taro/.local/share/pocketbook/", FolderState::Writable},
        {"/home/taro/notes.txt/", FolderState::NotFolder},
        {"/media/cd/book/", FolderState::ReadOnly},
    };
    // No argument (nullopt) differs from an empty one: the first moves on to the program folder,
    // the second ends in ArgumentMissing. XDG_DATA_HOME is given as "", which counts as unset.
    const BookFolderInputs usual{std::nullopt, "/home/taro/work", "/home/taro/pocketbook/", "", "/home/taro"};
    // Each call changes its own copy, so a case states just what differs from the usual inputs and
    // cannot affect the next.
    auto with = [&usual](auto change) {
        BookFolderInputs inputs = usual;
        change(inputs);
        return inputs;
    };
    // Expected values run Error, Source, Folder, Create. Source is set on errors too, and a bad
    // argument keeps its full path in Folder, for the message to name.
    const Case cases[] = {
        {"absolute argument",
         with([](auto& i) { i.Argument = "/home/taro/books/hanako"; }),
         usualDisk,
         {BookChoiceError::None, BookSource::Argument, "/home/taro/books/hanako/", false}},
        {"relative argument is taken from the working folder",
         with([](auto& i) { i.Argument = "book"; }),
         usualDisk,
         {BookChoiceError::None, BookSource::Argument, "/home/taro/work/book/", false}},
        {"trailing slashes become one",
         with([](auto& i) { i.Argument = "/home/taro/books/hanako//"; }),
         usualDisk,
         {BookChoiceError::None, BookSource::Argument, "/home/taro/books/hanako/", false}},
        {"read-only argument folder is opened all the same",
         with([](auto& i) { i.Argument = "/media/cd/book"; }),
         usualDisk,
         {BookChoiceError::None, BookSource::Argument, "/media/cd/book/", false}},
        {"argument wins over a writable program folder",
         with([](auto& i) { i.Argument = "/home/taro/books/hanako"; }),
         usualDisk,
         {BookChoiceError::None, BookSource::Argument, "/home/taro/books/hanako/", false}},
        {"missing argument folder is an error, never made",
         with([](auto& i) { i.Argument = "/home/taro/books/jiro"; }),
         usualDisk,
         {BookChoiceError::ArgumentMissing, BookSource::Argument, "/home/taro/books/jiro/", false}},
        {"empty argument is missing",
         with([](auto& i) { i.Argument = ""; }),
         usualDisk,
         {BookChoiceError::ArgumentMissing, BookSource::Argument, "/home/taro/work/", false}},
        {"argument that is a file",
         with([](auto& i) { i.Argument = "../notes.txt"; }),
         {{"/home/taro/work/../notes.txt/", FolderState::NotFolder}},
         {BookChoiceError::ArgumentNotFolder, BookSource::Argument, "/home/taro/work/../notes.txt/", false}},
        {"writable program folder is the book",
         usual,
         usualDisk,
         {BookChoiceError::None, BookSource::ProgramFolder, "/home/taro/pocketbook/", false}},
        {"read-only program folder sends the book to XDG_DATA_HOME",
         with([](auto& i) {
             // /opt/pocketbook/ is listed as ReadOnly, which rules it out as the book even though
             // it exists.
             i.ProgramFolder = "/opt/pocketbook/";
             i.XdgDataHome = "/home/taro/data";
         }),
         usualDisk,
         {BookChoiceError::None, BookSource::DataHome, "/home/taro/data/pocketbook/", true}},
        {"program in /usr/bin, XDG_DATA_HOME unset: HOME's .local/share",
         with([](auto& i) { i.ProgramFolder = "/usr/bin/"; }),
         usualDisk,
         {BookChoiceError::None, BookSource::DataHome, "/home/taro/.local/share/pocketbook/", false}},
        {"a writable bin folder (root and /usr/bin) is no book",
         with([](auto& i) { i.ProgramFolder = "/usr/bin/"; }),
         {{"/usr/bin/", FolderState::Writable}},
         {BookChoiceError::None, BookSource::DataHome, "/home/taro/.local/share/pocketbook/", true}},
        {"~/.local/bin is no book either",
         with([](auto& i) { i.ProgramFolder = "/home/taro/.local/bin/"; }),
         {{"/home/taro/.local/bin/", FolderState::Writable}},
         {BookChoiceError::None, BookSource::DataHome, "/home/taro/.local/share/pocketbook/", true}},
        {"a folder merely ending in bin is a book",
         with([](auto& i) { i.ProgramFolder = "/home/taro/robin/"; }),
         {{"/home/taro/robin/", FolderState::Writable}},
         {BookChoiceError::None, BookSource::ProgramFolder, "/home/taro/robin/", false}},
        {"unknown program folder",
         with([](auto& i) { i.ProgramFolder = ""; }),
         usualDisk,
         {BookChoiceError::None, BookSource::DataHome, "/home/taro/.local/share/pocketbook/", false}},
        {"relative XDG_DATA_HOME is ignored",
         with([](auto& i) {
             // Unlike a relative argument, "data" is not joined to the working folder; the choice
             // falls through to HOME.
             i.ProgramFolder = "/usr/bin/";
             i.XdgDataHome = "data";
         }),
         usualDisk,
         {BookChoiceError::None, BookSource::DataHome, "/home/taro/.local/share/pocketbook/", false}},
        {"XDG_DATA_HOME with a trailing slash",
         with([](auto& i) {
             // The final slash must not be doubled: "/srv/kids/" gives "/srv/kids/pocketbook/".
             i.ProgramFolder = "/usr/bin/";
             i.XdgDataHome = "/srv/kids/";
         }),
         usualDisk,
         {BookChoiceError::None, BookSource::DataHome, "/srv/kids/pocketbook/", true}},
        {"HOME with a trailing slash",
         with([](auto& i) {
             // A doubled slash here would miss the key in the fake disk as well, turning the
             // expected Create from false to true.
             i.ProgramFolder = "/usr/bin/";
             i.Home = "/home/taro/";
         }),
         usualDisk,
         {BookChoiceError::None, BookSource::DataHome, "/home/taro/.local/share/pocketbook/", false}},
        {"no HOME and no XDG_DATA_HOME",
         with([](auto& i) {
             // XDG_DATA_HOME is already empty in the usual inputs, so clearing HOME leaves nowhere
             // to go, and Folder stays empty.
             i.ProgramFolder = "/usr/bin/";
             i.Home = "";
         }),
         usualDisk,
         {BookChoiceError::NoHome, BookSource::DataHome, "", false}},
        {"relative HOME counts as none",
         with([](auto& i) {
             // Both values are set but relative, so neither may be used; the result equals that of
             // having none.
             i.ProgramFolder = "/usr/bin/";
             i.Home = "taro";
             i.XdgDataHome = "share";
         }),
         usualDisk,
         {BookChoiceError::NoHome, BookSource::DataHome, "", false}},
    };
    for (const auto& c : cases) {
        const BookChoice choice = ChooseBookFolder(c.inputs, FakeDisk(c.disk));
        // EXPECT lets the remaining fields and cases run after a mismatch, and the name tells
        // which row failed.
        EXPECT_EQ(choice.Error, c.expected.Error) << c.name;
        EXPECT_EQ(choice.Source, c.expected.Source) << c.name;
        EXPECT_EQ(choice.Folder, c.expected.Folder) << c.name;
        EXPECT_EQ(choice.Create, c.expected.Create) << c.name;
    }
}

TEST(BookFolder, ErrorsAreNamedInOneLine)
{
    BookChoice missing{BookChoiceError::ArgumentMissing, BookSource::Argument, "/home/taro/books/jiro/", false};
    EXPECT_EQ(BookChoiceMessage(missing), "ぽけっと帳のフォルダが見つかりません: /home/taro/books/jiro/");
    BookChoice file{BookChoiceError::ArgumentNotFolder, BookSource::Argument, "/home/taro/notes.txt/", false};
    EXPECT_EQ(BookChoiceMessage(file), "フォルダではないので、ぽけっと帳として開けません: /home/taro/notes.txt/");
    // This message has no path to show, so it names the two variables instead.
    BookChoice noHome{BookChoiceError::NoHome, BookSource::DataHome, "", false};
    EXPECT_EQ(BookChoiceMessage(noHome),
              "ぽけっと帳のフォルダを決められません（HOME も XDG_DATA_HOME も設定されていません）");
    // A choice without an error yields an empty text.
    BookChoice fine{BookChoiceError::None, BookSource::ProgramFolder, "/home/taro/pocketbook/", false};
    EXPECT_EQ(BookChoiceMessage(fine), "");
}

TEST(BookFolder, ProbeTellsFoldersFilesAndWritability)
{
    TempFolder temp;
    temp.Write("file", "x");
    // Mode 0500 lets the owner list and enter the folder but not write into it.
    ASSERT_EQ(::mkdir((temp / "locked").c_str(), 0500), 0);
    EXPECT_EQ(ProbeFolder(temp.Path()), FolderState::Writable);
    EXPECT_EQ(ProbeFolder(temp / "file"), FolderState::NotFolder);
    // With a trailing slash the system answers ENOTDIR for a plain file and ENOENT for a missing
    // name; the probe has to keep the two apart.
    EXPECT_EQ(ProbeFolder(temp / "file/"), FolderState::NotFolder) << "the choice asks with a trailing slash";
    EXPECT_EQ(ProbeFolder(temp / "none/"), FolderState::Missing);
    // root may write into any folder whose file system is writable.
    EXPECT_EQ(ProbeFolder(temp / "locked/"), ::geteuid() == 0 ? FolderState::Writable : FolderState::ReadOnly);
    ::chmod((temp / "locked").c_str(), 0700);
}

TEST(BookFolder, DataFolderIsMadeWithItsParents)
{
    TempFolder temp;
    FolderNotMade notMade;
    // The test makes none of the parents first, so home, .local and share have to be created on
    // the way to pocketbook.
    ASSERT_TRUE(MakeBookFolder(temp / "home/.local/share/pocketbook/", &notMade)) << notMade.Path;
    struct stat st {};
    ASSERT_EQ(::stat((temp / "home/.local/share/pocketbook").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // 0077 masks the bits of group and others: 0700 leaves 0, whereas 0755 would leave 055 and
    // fail.
    EXPECT_EQ(st.st_mode & 0077, 0u) << "the data folder is the user's own";
    // Again: the folder is there, nothing to do.
    EXPECT_TRUE(MakeBookFolder(temp / "home/.local/share/pocketbook", &notMade));

    temp.Write("plain", "x");
    // What the start then tells, naming the part that failed and why.
    const auto told = [](const FolderNotMade& failed) {
        // SystemError carries the system's error number, which the message turns into the words in
        // parentheses.
        BookChoice choice;
        choice.Error = BookChoiceError::CannotCreate;
        choice.Folder = failed.Path;
        choice.SystemError = failed.Error;
        return BookChoiceMessage(choice);
    };
    // The parent is a file here, so nothing can be made below it. The reported path comes back
    // without the trailing slash that was passed in.
    EXPECT_FALSE(MakeBookFolder(temp / "plain/pocketbook/", &notMade));
    EXPECT_EQ(told(notMade), "ぽけっと帳のフォルダを作れません: " + (temp / "plain/pocketbook") + " (Not a directory)");
    // Now the last part itself is a file. A bare mkdir would say EEXIST, "File exists", but the
    // expected reason is still "Not a directory". notMade is reused, so this call must overwrite
    // the earlier path.
    EXPECT_FALSE(MakeBookFolder(temp / "plain", &notMade));
    EXPECT_EQ(told(notMade), "ぽけっと帳のフォルダを作れません: " + (temp / "plain") + " (Not a directory)");
}

} // namespace
