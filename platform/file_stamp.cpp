/*
 * Reduces a file's status to a comparable stamp and judges from the clock whether that stamp is
 * old enough to rely on.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>
#include <time.h>

FileStamp StampOfStatus(const struct stat& st)
{
    FileStamp stamp;
    stamp.Device = static_cast<uint64_t>(st.st_dev);
    stamp.Inode = static_cast<uint64_t>(st.st_ino);
    stamp.Size = static_cast<int64_t>(st.st_size);
    stamp.ModifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    stamp.ModifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return StampOfStatus(st);
}

bool StampIsSettled(const FileStamp& stamp, int64_t milliseconds)
{
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    const int64_t nowNs = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    const int64_t changedNs = stamp.ModifiedSeconds * 1000000000 + stamp.ModifiedNanoseconds;
    // With 20 milliseconds the age must exceed 20,000,000 ns; exactly that is not enough. A
    // modification time in the future gives a negative age and so counts as unsettled.
    return nowNs - changedNs > milliseconds * 1000000;
}
