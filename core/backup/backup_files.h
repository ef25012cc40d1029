#pragma once
// What making a backup and restoring one share of a book's backup folder:
// the names of backups and of the program's temporaries, reading a file
// back, and removing a folder the program made.

#include <string>
#include <vector>

#include "core/backup/backup.h"

// True when `name` is `prefix` followed by a temporary token
// (kTemporaryTokenLength letters or digits, platform/atomic_file.h).
bool IsTokenName(const std::string& name, const char* prefix);

// Removes a folder this code made, with the files of backed-up names in it
// and its diary sub-folder of reflections (never through a link: unlink
// removes a link, not its target, and a link at a diary folder's name is no
// sub-folder). Anything else inside keeps it. False when it could not be
// removed whole.
bool RemoveFolder(const std::string& folder);

// The name of the folder a file of the book is in ("DIARY" for
// "DIARY/010700.TXT"), or empty for one at the top.
std::string FolderOfName(const std::string& name);

// A backup's name split into its parts (Name, Date, Time, Sequence of
// `entry`); false for any other name. "YYYYMMDD-HHMMSS", then "-n" (2 to
// 9999, no leading zero) for the n-th copy within that second.
bool ParseBackupName(const std::string& name, BackupEntry& entry);

// True when `name` (relative to `folderFd`, AT_FDCWD for a path) is a
// regular file (no link) holding exactly `bytes`: sizes first, the bytes only
// when they agree, read a block at a time and left at the first difference.
bool HoldsBytesAt(int folderFd, const std::string& name, const std::string& bytes);

// backup/ without following a link: true when it is a real folder.
bool IsRealBackupFolder(const std::string& backupFolder);
