#include "platform/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

std::vector<std::string> NamesInFolder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

std::vector<FolderEntry> EntriesInFolder(const std::string& folder)
{
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return entries;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
        FolderEntry found{entry->d_name, EntryKind::Other};
        if (found.Name == "." || found.Name == "..")
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::lstat((prefix + found.Name).c_str(), &st) == 0)
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        found.Kind = type == DT_DIR ? EntryKind::Folder : type == DT_REG ? EntryKind::Regular : EntryKind::Other;
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    return entries;
}
