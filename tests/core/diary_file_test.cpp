/*
 * Checks which path a day's diary gets inside a book folder, and what creating a missing diary
 * does to the disk. The creation cases come from a table. A row plants files, folders or links in
 * two fresh temporary folders, one for the book and one for the world outside it, and
 * CreateDiaryIfMissing is then called on the path DiaryFilePath gives. Contents lists both folders
 * afterwards, and the listings must equal the row's maps, so a stray, lost or changed entry on
 * either side fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "core/diary/diary_file.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Year, month and day as digits; the file name keeps two digits of the year, so 20010827 becomes
// 010827.TXT.
constexpr DateNumber kAug27 = 20010827;
const char kLink[] = "(a link)";

// Every file, folder and link below `folder`, by relative path: a file's
// bytes, "/" for a folder, kLink for a link (not followed).
std::map<std::string, std::string> Contents(const TempFolder& folder)
{
    std::map<std::string, std::string> found;
    // The iterator does not enter linked folders by default, so a DIARY that links outside shows
    // up as one entry, and the diary behind it appears only in the listing of the outside folder.
    for (auto it = fs::recursive_directory_iterator(folder.Path()); it != fs::recursive_directory_iterator(); ++it) {
        // The expected keys have no leading slash, so the cut relies on Path() ending in one:
        // /tmp/x/DIARY less /tmp/x/ leaves DIARY.
        const std::string name = it->path().string().substr(folder.Path().size());
        // Looks at the link itself. Following it would make a dangling link look like a missing
        // file and send it to the Read branch.
        const fs::file_status status = fs::symlink_status(it->path());
        if (fs::is_symlink(status))
            found[name] = kLink;
        else if (fs::is_directory(status))
            found[name] = "/";
        else
            found[name] = folder.Read(name);
    }
    return found;
}

// The steps build on each other: no folder, then only the lowercase one, then both, where
// uppercase wins. Having both needs a file system that tells case apart.
TEST(DiaryFile, TheFolderAndTheNameOfADaysDiary)
{
    TempFolder book;
    EXPECT_EQ(DiaryFilePath(book.Path(), kAug27), book / "DIARY/010827.TXT") << "no folder yet: DIARY";
    fs::create_directory(book / "diary");
    EXPECT_EQ(DiaryFilePath(book.Path(), kAug27), book / "diary/010827.TXT");
    fs::create_directory(book / "DIARY");
    EXPECT_EQ(DiaryFolder(book.Path()), book / "DIARY/");
}

TEST(DiaryFile, CreatingAMissingDiaryWritesOnlyInTheBook)
{
    using Plant = std::function<void(const TempFolder& book, const TempFolder& outside)>;
    using Files = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Plant plant;
        // True means something can be reached at the name afterwards, not that a file was made:
        // the row with a folder there expects true, the loop of links false.
        bool exists; // what CreateDiaryIfMissing says
        Files bookAfter;
        Files outsideAfter;
    };
    const auto diaryFolder = [](const TempFolder& book, const TempFolder&) { fs::create_directory(book / "DIARY"); };
    const Case cases[] = {
        {"nothing at the name: an empty file", diaryFolder, true, {{"DIARY", "/"}, {"DIARY/010827.TXT", ""}}, {}},
        {"a diary: left as it is",
         [&](const TempFolder& book, const TempFolder& outside) {
             diaryFolder(book, outside);
             book.Write("DIARY/010827.TXT", "kept\r\n");
         },
         true,
         {{"DIARY", "/"}, {"DIARY/010827.TXT", "kept\r\n"}},
         {}},
        {"a link to a diary elsewhere: left as it is",
         [&](const TempFolder& book, const TempFolder& outside) {
             diaryFolder(book, outside);
             outside.Write("elsewhere.TXT", "outside\r\n");
             fs::create_symlink(outside / "elsewhere.TXT", book / "DIARY/010827.TXT");
         },
         true,
         {{"DIARY", "/"}, {"DIARY/010827.TXT", kLink}},
         {{"elsewhere.TXT", "outside\r\n"}}},
        {"a link to a missing file elsewhere: replaced by an empty file in the book",
         [&](const TempFolder& book, const TempFolder& outside) {
             diaryFolder(book, outside);
             // Creating a file through this link would make gone.TXT outside the book; the empty
             // outside map rules that out.
             fs::create_symlink(outside / "gone.TXT", book / "DIARY/010827.TXT");
         },
         true,
         {{"DIARY", "/"}, {"DIARY/010827.TXT", ""}},
         {}},
        {"a relative link to a missing file: replaced likewise",
         [&](const TempFolder& book, const TempFolder& outside) {
             diaryFolder(book, outside);
             // A relative target is resolved from the folder holding the link, so it is computed
             // from DIARY and not from the book.
             fs::create_symlink(fs::relative(outside / "gone.TXT", book / "DIARY"), book / "DIARY/010827.TXT");
         },
         true,
         {{"DIARY", "/"}, {"DIARY/010827.TXT", ""}},
         {}},
        {"the DIARY folder a link to a folder elsewhere: the diary goes there",
         [](const TempFolder& book, const TempFolder& outside) {
             fs::create_directory(outside / "diaries");
             fs::create_directory_symlink(outside / "diaries", book / "DIARY");
         },
         true,
         {{"DIARY", kLink}},
         {{"diaries", "/"}, {"diaries/010827.TXT", ""}}},
        {"a folder at the name: left as it is",
         [&](const TempFolder& book, const TempFolder& outside) {
             diaryFolder(book, outside);
             fs::create_directory(book / "DIARY/010827.TXT");
         },
         true,
         {{"DIARY", "/"}, {"DIARY/010827.TXT", "/"}},
         {}},
        {"no diary folder: nothing created", [](const TempFolder&, const TempFolder&) {}, false, {}, {}},
        {"a dangling link as the diary folder: nothing created",
         [](const TempFolder& book, const TempFolder& outside) {
             fs::create_directory_symlink(outside / "gone", book / "DIARY");
         },
         false,
         {{"DIARY", kLink}},
         {}},
        {"a loop of links at the name: left as it is",
         [&](const TempFolder& book, const TempFolder& outside) {
             diaryFolder(book, outside);
             // The link names itself, so following it never arrives anywhere. Unlike a dangling
             // link it must not be replaced.
             fs::create_symlink("010827.TXT", book / "DIARY/010827.TXT");
         },
         false,
         {{"DIARY", "/"}, {"DIARY/010827.TXT", kLink}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder book;
        TempFolder outside;
        c.plant(book, outside);
        EXPECT_EQ(CreateDiaryIfMissing(DiaryFilePath(book.Path(), kAug27)), c.exists);
        EXPECT_EQ(Contents(book), c.bookAfter);
        EXPECT_EQ(Contents(outside), c.outsideAfter);
    }
}

} // namespace
