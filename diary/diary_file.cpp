/*
 * Locates the diary folder under the application folder, trying three spellings because file names
 * are case-sensitive here, and builds the path of a day's diary inside it.
 */
#include "diary/diary_file.h"

#include <sys/stat.h>

#include "platform/app_folder.h"

namespace {
bool IsFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

std::string DiaryFolder()
{
    for (const char* name : {"DIARY", "Diary", "diary"}) {
        std::string folder = ApplicationFolder() + name;
        if (IsFolder(folder))
            return folder + "/";
    }
    // With no such folder, the path still names DIARY/, but nothing is created.
    return ApplicationFolder() + "DIARY/";
}

std::string DiaryFilePath(DateNumber date)
{
    // Dropping the century turns 20240315 into "240315.TXT".
    std::string digits = std::to_string(date);
    digits = digits.size() > 2 ? digits.substr(2) : std::string();
    return DiaryFolder() + digits + ".TXT";
}
