#include "platform/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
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
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<FolderEntry> entries = EntriesAt(fd);
    ::close(fd);
    return entries;
}

std::vector<FolderEntry> EntriesAt(int folderFd)
{
    std::vector<FolderEntry> entries;
    // A stream of its own over a second descriptor, read from the start.
    const int listed = ::dup(folderFd);
    if (listed < 0)
        return entries;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return entries;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        FolderEntry found{entry->d_name, EntryKind::Other, static_cast<uint64_t>(entry->d_ino)};
        if (found.Name == "." || found.Name == "..")
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(folderFd, found.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        found.Kind = type == DT_DIR ? EntryKind::Folder : type == DT_REG ? EntryKind::Regular : EntryKind::Other;
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    return entries;
}
