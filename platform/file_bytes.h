#pragma once
// Reading a file whole, as every reader of this program does: only regular
// files, so that a FIFO, a device or a socket planted at a data file's name
// neither hangs the program nor feeds it without end.

#include <cstddef>
#include <string>
#include <sys/stat.h>

// What a read found at a path.
enum class FileRead {
    Read,       // a regular file, read whole
    Missing,    // nothing at the path (a dangling link too): the file does not exist
    NotRegular, // a folder, FIFO, device or socket: never opened for reading
    TooLarge,   // a regular file holding more bytes than the reader's limit
    Unreadable, // exists, but cannot be read: no permission, a loop of links, an I/O error
};

struct FileReadOutcome {
    FileRead Result = FileRead::Read;
    int Error = 0; // errno behind Missing and Unreadable (EACCES, ELOOP, EIO, ...); 0 otherwise
};

// Reads the regular file at `path` whole when it holds at most `limit` bytes.
// Anything else leaves `bytes` empty and says why. Never blocks on a FIFO
// (its name is looked at, never opened for reading) and never reads more than
// `limit` + 1 bytes, even from a file that grows or lies about its size.
FileReadOutcome ReadRegularFile(const std::string& path, size_t limit, std::string& bytes);

// The same for `name` relative to the folder open as `folderFd` (AT_FDCWD:
// the working folder). `opened`, when given, receives the status of the file
// that was read (taken from its descriptor), so that a caller can tell it
// from the file it looked at before.
FileReadOutcome ReadRegularFileAt(int folderFd, const std::string& name, size_t limit, std::string& bytes,
                                  struct stat* opened = nullptr);

// What ReadRegularFileAt would find at `name` before it reads, without
// opening it: Read (a regular file within `limit`, its status in `status`),
// Missing, NotRegular, TooLarge or Unreadable (with errno), as a read would say.
FileReadOutcome LookAtRegularFile(int folderFd, const std::string& name, size_t limit, struct stat& status);

// The regular file's bytes, whatever its size; false when there is none to
// read (missing, not a regular file, unreadable), and then `bytes` is empty.
bool ReadFileBytes(const std::string& path, std::string& bytes);
