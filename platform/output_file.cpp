/*
 * Chooses how to deliver output by what is at the path. Standard output and existing non-regular
 * files get the bytes as a stream through WriteStream; regular files and new names go through
 * Replace. Both report the outcome as an OutputWritten.
 */
#include "platform/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/file_ops.h"

namespace {

OutputWritten WriteStream(int fd, std::string_view bytes)
{
    int error = 0;
    if (!WriteAll(fd, bytes, error))
        return {false, error};
    return {};
}

OutputWritten Replace(const std::string& path, std::string_view bytes)
{
    // Cleared first, so that a failure that sets no errno reports 0 and not a leftover from an
    // earlier call.
    errno = 0;
    if (WriteFileAtomically(path, bytes))
        return {};
    return {false, errno};
}

} // namespace

OutputWritten WriteOutput(const std::string& path, std::string_view bytes)
{
    if (path == kStandardOutputName)
        return WriteStream(STDOUT_FILENO, bytes);
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0)
        return Replace(path, bytes); // a new file (or a dangling link: replaced by the file)
    if (!S_ISREG(target.st_mode)) {
        if (S_ISDIR(target.st_mode))
            return {false, EISDIR};
        // O_NOCTTY keeps a terminal opened here from becoming the controlling terminal of the
        // process.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return {false, errno};
        OutputWritten written = WriteStream(fd, bytes);
        // A close error counts only when the write succeeded; otherwise the write's own error
        // stands.
        if (::close(fd) != 0 && written.Ok)
            written = {false, errno};
        return written;
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
        // The regular file the link leads to is the output (/dev/stdout on a file too).
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved))
            return {false, errno};
        return Replace(resolved, bytes);
    }
    return Replace(path, bytes);
}
