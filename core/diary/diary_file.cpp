#include "core/diary/diary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/file_ops.h"

namespace {
const char* const kDiaryFolderNames[] = {"DIARY", "Diary", "diary"};
} // namespace

std::string DiaryFolder(const std::string& bookFolder)
{
    for (const char* name : kDiaryFolderNames) {
        std::string folder = bookFolder + name;
        if (IsFolder(folder, true))
            return folder + "/";
    }
    return bookFolder + "DIARY/";
}

bool IsDiaryFolderName(const std::string& name)
{
    for (const char* spelling : kDiaryFolderNames)
        if (name == spelling)
            return true;
    return false;
}

std::string DiaryFilePath(const std::string& bookFolder, DateNumber date)
{
    std::string digits = std::to_string(date);
    digits = digits.size() > 2 ? digits.substr(2) : std::string();
    return DiaryFolder(bookFolder) + digits + ".TXT";
}

bool CreateDiaryIfMissing(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // O_EXCL: never opens what the editor may have created meanwhile, and
    // never follows a link at the name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST)
        return false;
    // A name that exists where stat found nothing: a link to a missing file.
    // Writing through it would create its target outside the book.
    if (::stat(path.c_str(), &st) == 0)
        return true;
    return errno == ENOENT && WriteFileAtomically(path, "");
}
