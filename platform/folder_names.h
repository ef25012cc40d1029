#pragma once
// The names in a folder, as the start-up clean-up and the backups list them.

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
};

// Every entry but "." and ".." with its kind, from the listing itself where
// the file system gives it (no stat per entry), else from lstat. Empty when
// the folder cannot be read.
std::vector<FolderEntry> EntriesInFolder(const std::string& folder);
