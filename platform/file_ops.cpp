/*
 * Wraps POSIX file calls so that a failure comes back as a false or negative result with an errno
 * value. WriteNewFile is WriteNewFileAt on the working folder, which opens exclusively, writes
 * through WriteAll, sets the time if asked, flushes, closes, and removes the name if a step after
 * the open failed. Neither it nor RenameNoReplace flushes the folder, so a caller that needs the
 * name itself on disk calls FlushFolder afterwards.
 */
#include "platform/file_ops.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kTokenCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A new file only: never one that exists, nor through a link.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
} // namespace

bool IsFolder(const std::string& path, bool followLink)
{
    struct stat st {};
    const int r = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    return r == 0 && S_ISDIR(st.st_mode);
}

void FlushFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool WriteAll(int fd, std::string_view bytes, int& error)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // If 10 bytes are asked for and 4 are taken, the next call offers the 6 from offset 4.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno; retrying it could loop without end.
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

int OpenNewFile(const std::string& path)
{
    return ::open(path.c_str(), kNewFileFlags, 0666);
}

bool WriteNewFile(const std::string& path, std::string_view bytes, int& error)
{
    return WriteNewFileAt(AT_FDCWD, path, bytes, nullptr, error);
}

bool WriteNewFileAt(int folderFd, const std::string& name, std::string_view bytes, const timespec* modified, int& error)
{
    const int fd = ::openat(folderFd, name.c_str(), kNewFileFlags, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    if (ok && modified) {
        // Set after the writing, which would move the time again; UTIME_OMIT leaves the access
        // time alone.
        const timespec times[2] = {{0, UTIME_OMIT}, *modified};
        if (::futimens(fd, times) != 0) {
            error = errno;
            ok = false;
        }
    }
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // Closed even after a failure, but the first error is the one reported.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    // A failed open has returned above, so the name removed here is one this call created.
    if (!ok)
        ::unlinkat(folderFd, name.c_str(), 0);
    return ok;
}

std::string RandomToken(size_t length)
{
    std::random_device random;
    // The array holds 62 characters and a closing NUL, 63 bytes, so the last index to pick is 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof kTokenCharacters - 2);
    std::string token;
    for (size_t i = 0; i < length; ++i)
        token += kTokenCharacters[pick(random)];
    return token;
}

bool IsTokenCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool RenameNoReplace(const std::string& from, const std::string& to, int& error)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    error = errno;
    // These two mean that the file system or the kernel lacks the flag; other errors are final.
    if (error != EINVAL && error != ENOSYS)
        return false;
    struct stat st {};
    // lstat, so that a dangling link at `to` counts as something there too.
    if (::lstat(to.c_str(), &st) == 0) {
        error = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    error = errno;
    return false;
}
