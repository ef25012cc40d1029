#pragma once
// One backup folder as a single listing finds it, so that a backup lists
// each folder once: whether the program made it, whether it is sound (the
// rules of CheckBackupFolder) and the status of its files, all from that
// listing and from the folder's open descriptor (files looked at relative to
// it, never through a link).

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/backup/backup.h"
#include "platform/folder_names.h"

// A folder descriptor closed with its holder.
class OpenFolder {
public:
    OpenFolder() = default;
    explicit OpenFolder(int fd) : m_fd(fd) {}
    ~OpenFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFolder(OpenFolder&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    OpenFolder& operator=(OpenFolder&& other) noexcept
    {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    int Fd() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Opens a folder relative to `parentFd` (AT_FDCWD: a path) without
// following a link; empty (errno set) when it cannot.
OpenFolder OpenFolderAt(int parentFd, const std::string& name);

// A backup folder as one listing found it.
struct ListedBackup {
    OpenFolder Folder;                   // opened without following a link
    int OpenError = 0;                   // errno when it could not be opened
    std::vector<FolderEntry> Top;        // its entries, in the listing's order
    std::string Diary;                   // its diary sub-folder (the first real one by name), or empty
    int DiaryOpenError = 0;              // errno when that could not be opened
    std::vector<FolderEntry> DiaryFiles; // the sub-folder's entries
};

// Lists the folder `name` relative to `parentFd`, and its diary sub-folder.
ListedBackup ListBackupAt(int parentFd, const std::string& name);

// True when the listed folder holds nothing but regular files of the names
// a backup holds, and at most one diary sub-folder (a real folder) holding
// nothing but regular reflection files: a folder this program made, that it
// may remove or recycle. From the listing's kinds, no stat per file.
bool HoldsOnlyBookFiles(const ListedBackup& listed);

// The status of a checked backup's files, by their names in it
// ("DIARY/010700.TXT" inside its diary sub-folder).
using FileStatus = std::unordered_map<std::string, struct stat>;

// CheckBackupFolder's rules over a listing; `files`, when given, receives
// the status of every file of a sound backup (and is emptied otherwise).
BackupCheck CheckListedBackup(const ListedBackup& listed, FileStatus* files);

// True when the caller may read a file of that status at `name` (relative
// to `folderFd`): the owner's read bit for a file of `user`'s own, else the
// system's answer (faccessat).
bool MayRead(int folderFd, const std::string& name, const struct stat& status, uid_t user);

// A name "<diary folder>/<reflection>" split into its two parts; false for
// any other name.
bool SplitReflectionPath(const std::string& path, std::string& folder, std::string& name);

// The most bytes a book file of that name may hold.
size_t LimitOfName(const std::string& name);
