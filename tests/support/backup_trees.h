#pragma once
// A folder's files and sub-folders as one map, and the book's files as a
// backup should hold them: the backup tests compare the two whole.

#include <filesystem>
#include <map>
#include <string>

#include "core/backup/backup.h"
#include "support/bytes.h"

using Files = std::map<std::string, std::string>; // name below the folder -> bytes, a folder "/"

// Everything below `folder` (ending in '/'), sub-folders as "/".
inline Files Tree(const std::string& folder)
{
    Files tree;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        tree[e.path().string().substr(folder.size())] = e.is_directory() ? std::string("/")
                                                                         : ReadAll(e.path().string());
    return tree;
}

// The book's files a backup holds, as a backup's tree would show them.
inline Files BookTree(const std::string& book)
{
    Files tree;
    for (const std::string& name : BookFileNames(book)) {
        const size_t slash = name.find('/');
        if (slash != std::string::npos)
            tree[name.substr(0, slash)] = "/";
        tree[name] = ReadAll(book + name);
    }
    return tree;
}
