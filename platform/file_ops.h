#pragma once
// The plain file operations every writer of the book shares (no Qt): the
// folder test, the write-all loop, a new file written and flushed
// without following a link, temporary-name tokens, a rename that never
// replaces, and the flush that makes a folder's renames durable.

#include <cstddef>
#include <string>
#include <string_view>
#include <time.h>

// True when `path` is a folder; with `followLink` false a link to a folder
// is not one. A trailing '/' makes lstat follow a link, so pass none for that.
bool IsFolder(const std::string& path, bool followLink);

// Flushes `folder`'s entries (made, renamed, removed) to disk. Best effort: a
// folder that cannot be opened, or a file system that keeps no such flush, is
// passed over silently, as nothing more can be done about it then.
void FlushFolder(const std::string& folder);

// Writes `bytes` whole to `fd`, again after EINTR and after a short write.
// False on the first failure, with `error` its errno (EIO when the system
// wrote nothing and gave none).
bool WriteAll(int fd, std::string_view bytes, int& error);

// Opens a new file at `path` for writing, mode 0666 less the umask: it must
// not exist, and a link or anything else at the name fails with EEXIST, so
// nothing is ever written through a link. The descriptor, or -1 with errno.
int OpenNewFile(const std::string& path);

// Creates the file `path` (it must not exist: a link or anything else at the
// name fails with EEXIST, so nothing is ever written through a link), writes
// `bytes`, flushes them to disk and closes it; mode 0666 less the umask. False
// with `error` (errno) on any failure; the half-written file is then removed.
bool WriteNewFile(const std::string& path, std::string_view bytes, int& error);

// The same for `name` relative to the folder open as `folderFd`; with
// `modified` the file's modification time is set to it before the flush
// (as a copy that keeps its source's time).
bool WriteNewFileAt(int folderFd, const std::string& name, std::string_view bytes, const timespec* modified,
                    int& error);

// `length` random letters and digits (A-Z, a-z, 0-9), for temporary names.
std::string RandomToken(size_t length);

// True when `c` is one of RandomToken's letters or digits.
bool IsTokenCharacter(char c);

// Renames `from` to `to` unless something is at `to` already (rename(2)
// alone would put a folder over an empty one). False with `error`: EEXIST
// when something is at `to`, else the rename's errno. On a file system
// without the no-replace flag it looks first, which is enough while the book
// lock keeps other copies of the program out.
bool RenameNoReplace(const std::string& from, const std::string& to, int& error);
