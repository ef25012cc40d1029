#pragma once
// What tells one version of a file from another without reading it: a file
// replaced by a rename (as every writer of this program replaces files) gets
// a new inode, and one written in place a new modification time or size.

#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>

struct FileStamp {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedSeconds = 0;
    int64_t ModifiedNanoseconds = 0;
    bool operator==(const FileStamp& o) const
    {
        return Device == o.Device && Inode == o.Inode && Size == o.Size && ModifiedSeconds == o.ModifiedSeconds &&
            ModifiedNanoseconds == o.ModifiedNanoseconds;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

// The stamp in a file's status (as stat(2) gives it).
FileStamp StampOfStatus(const struct stat& status);

// The stamp of the file at `path` (links followed); nullopt when nothing is
// there or it cannot be looked at.
std::optional<FileStamp> StampOfFile(const std::string& path);

// True when the stamp's modification time lies more than `milliseconds`
// before now by the system's real-time clock. File times advance in coarse
// steps (a few milliseconds), so two changes close together can leave the
// same stamp; one taken well after the last change tells every later change.
bool StampIsSettled(const FileStamp& stamp, int64_t milliseconds);
