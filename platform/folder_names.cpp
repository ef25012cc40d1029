/*
 * Lists folders in two ways: bare names through readdir, and entries with kind and inode through
 * getdents64. EntriesInFolder only opens and closes the descriptor around EntriesAt, which does
 * the work. Names come in the file system's order, unsorted, and a listing that fails midway
 * returns what it had gathered.
 */
#include "platform/folder_names.h"

#include <cerrno>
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
    // The system's listing read straight into a buffer: no stream and no
    // second descriptor, as a backup lists a dozen folders of hundreds of files.
    std::vector<FolderEntry> entries;
    // The offset stays with the open folder, so without this a second listing would start at the
    // end and find nothing.
    if (::lseek(folderFd, 0, SEEK_SET) != 0)
        return entries;
    alignas(dirent64) char buffer[32768];
    for (;;) {
        const ssize_t got = ::getdents64(folderFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            // Records vary in length: lengths of 24 and 32 lead from 0 to 24 to 56. Advancing
            // before the dot names are skipped keeps `continue` from looping on one record.
            at += entry->d_reclen;
            FolderEntry found{entry->d_name, EntryKind::Other, static_cast<uint64_t>(entry->d_ino)};
            if (found.Name == "." || found.Name == "..")
                continue;
            unsigned char type = entry->d_type;
            if (type == DT_UNKNOWN) {
                struct stat st {};
                // If this fails too, the type stays unknown and the entry is listed as Other.
                if (::fstatat(folderFd, found.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                    type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            found.Kind = type == DT_DIR ? EntryKind::Folder : type == DT_REG ? EntryKind::Regular : EntryKind::Other;
            entries.push_back(std::move(found));
        }
    }
    return entries;
}
