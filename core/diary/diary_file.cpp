#include "core/diary/diary_file.h"

#include <sys/stat.h>


namespace {
bool IsFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

std::string DiaryFolder(const std::string& bookFolder)
{
    for (const char* name : {"DIARY", "Diary", "diary"}) {
        std::string folder = bookFolder + name;
        if (IsFolder(folder))
            return folder + "/";
    }
    return bookFolder + "DIARY/";
}

std::string DiaryFilePath(const std::string& bookFolder, DateNumber date)
{
    std::string digits = std::to_string(date);
    digits = digits.size() > 2 ? digits.substr(2) : std::string();
    return DiaryFolder(bookFolder) + digits + ".TXT";
}
