/*
 * Gets a day's diary file ready for an editor and can undo that. PrepareDiaryForEditor checks the
 * folder before the file, so each failure has its own result; its Created flag then tells
 * TakeBackUnusedDiary whether there is a file to remove.
 */
#include "core/diary/diary_open.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "core/diary/diary_file.h"

namespace {

// The folder without its closing '/'.
std::string WithoutSlash(const std::string& folder)
{
    return !folder.empty() && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

} // namespace

DiaryPreparation PrepareDiaryForEditor(const std::string& bookFolder, DateNumber date)
{
    DiaryPreparation prepared;
    prepared.Folder = DiaryFolder(bookFolder);
    prepared.Path = DiaryFilePath(bookFolder, date);
    struct stat st {};
    const std::string folder = WithoutSlash(prepared.Folder);
    // Asked without the closing '/', which would make lstat follow a link. A link to nothing thus
    // counts as present and ends as FolderNotFolder below.
    if (::lstat(folder.c_str(), &st) != 0) {
        prepared.Result = DiaryReady::FolderMissing;
        return prepared;
    }
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        prepared.Result = DiaryReady::FolderNotFolder;
        return prepared;
    }
    // Must be taken before the file is made. A link to a missing file fails the stat, so its
    // replacement counts as created.
    const bool existed = ::lstat(prepared.Path.c_str(), &st) == 0 && ::stat(prepared.Path.c_str(), &st) == 0;
    if (!CreateDiaryIfMissing(prepared.Path)) {
        prepared.Result = DiaryReady::FileNotMade;
        // Read at once, before another call can change errno.
        prepared.Error = errno;
        return prepared;
    }
    prepared.Created = !existed;
    return prepared;
}

void TakeBackUnusedDiary(const DiaryPreparation& prepared)
{
    if (!prepared.Created)
        return;
    struct stat st {};
    // lstat and the regular-file test keep a link put there meanwhile from being removed.
    if (::lstat(prepared.Path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        ::unlink(prepared.Path.c_str());
}
