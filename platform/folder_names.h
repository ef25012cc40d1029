#pragma once
// The names in a folder, as the start-up clean-up and the backups list them.

#include <cstdint>
#include <string>
#include <vector>

// Every entry's name but "." and ".."; empty when the folder cannot be read.
std::vector<std::string> NamesInFolder(const std::string& folder);

// What an entry of a folder is, as the folder's listing tells it (a link is
// Other, never what it points to).
enum class EntryKind { Folder, Regular, Other };

struct FolderEntry {
    std::string Name;
    EntryKind Kind = EntryKind::Other;
    uint64_t Inode = 0; // the listing's inode number (d_ino): the file's own on the usual local disks
};

// Every entry but "." and ".." with its kind, from the listing itself where
// the file system gives it (no stat per entry), else from lstat. Empty when
// the folder cannot be read.
std::vector<FolderEntry> EntriesInFolder(const std::string& folder);

// The same for the folder open as `folderFd`, read from its start (left
// open, its offset moved; the kinds the listing lacks come from fstatat
// relative to it): no path is looked up again.
std::vector<FolderEntry> EntriesAt(int folderFd);
