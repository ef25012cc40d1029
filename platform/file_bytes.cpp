#include "platform/file_bytes.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileReadOutcome Failed(FileRead result, int error = 0)
{
    return {result, error};
}

// A missing name, or a path through something that is not a folder: no file there.
bool MeansMissing(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

FileReadOutcome ReadRegularFile(const std::string& path, size_t limit, std::string& bytes)
{
    return ReadRegularFileAt(AT_FDCWD, path, limit, bytes);
}

FileReadOutcome LookAtRegularFile(int folderFd, const std::string& name, size_t limit, struct stat& status)
{
    if (::fstatat(folderFd, name.c_str(), &status, 0) != 0) {
        const int error = errno;
        return Failed(MeansMissing(error) ? FileRead::Missing : FileRead::Unreadable, error);
    }
    if (!S_ISREG(status.st_mode))
        return Failed(FileRead::NotRegular);
    if (static_cast<unsigned long long>(status.st_size) > limit)
        return Failed(FileRead::TooLarge);
    return {FileRead::Read, 0};
}

FileReadOutcome ReadRegularFileAt(int folderFd, const std::string& name, size_t limit, std::string& bytes,
                                  struct stat* openedStatus)
{
    bytes.clear();
    // Look before opening: opening a FIFO for reading can wait for a writer,
    // and opening a device can have effects of its own.
    struct stat named {};
    const FileReadOutcome looked = LookAtRegularFile(folderFd, name, limit, named);
    if (looked.Result != FileRead::Read)
        return looked;

    // O_NONBLOCK: should the name have been swapped for a FIFO meanwhile, the
    // open still returns at once, and the check below turns it away.
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return Failed(MeansMissing(error) ? FileRead::Missing : FileRead::Unreadable, error);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        ::close(fd);
        return Failed(FileRead::Unreadable, error);
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Failed(FileRead::NotRegular);
    }

    // One byte past the limit tells a file that grew beyond it.
    const size_t want = limit < std::numeric_limits<size_t>::max() ? limit + 1 : limit;
    std::string data;
    data.reserve(static_cast<size_t>(opened.st_size) < want ? static_cast<size_t>(opened.st_size) : want);
    char buffer[8192];
    while (data.size() < want) {
        const size_t ask = want - data.size() < sizeof buffer ? want - data.size() : sizeof buffer;
        const ssize_t n = ::read(fd, buffer, ask);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return Failed(FileRead::Unreadable, error);
        }
        if (n == 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (data.size() > limit)
        return Failed(FileRead::TooLarge);
    bytes = std::move(data);
    if (openedStatus)
        *openedStatus = opened;
    return {FileRead::Read, 0};
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    return ReadRegularFile(path, std::numeric_limits<size_t>::max(), bytes).Result == FileRead::Read;
}
