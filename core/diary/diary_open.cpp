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
    prepared.folder = DiaryFolder(bookFolder);
    prepared.path = DiaryFilePath(bookFolder, date);
    struct stat st {};
    const std::string folder = WithoutSlash(prepared.folder);
    if (::lstat(folder.c_str(), &st) != 0) {
        prepared.result = DiaryReady::FolderMissing;
        return prepared;
    }
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        prepared.result = DiaryReady::FolderNotFolder;
        return prepared;
    }
    const bool existed = ::lstat(prepared.path.c_str(), &st) == 0 && ::stat(prepared.path.c_str(), &st) == 0;
    if (!CreateDiaryIfMissing(prepared.path)) {
        prepared.result = DiaryReady::FileNotMade;
        prepared.error = errno;
        return prepared;
    }
    prepared.created = !existed;
    return prepared;
}

void TakeBackUnusedDiary(const DiaryPreparation& prepared)
{
    if (!prepared.created)
        return;
    struct stat st {};
    if (::lstat(prepared.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        ::unlink(prepared.path.c_str());
}
