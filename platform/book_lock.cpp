#include "platform/book_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each pass that loses to a release (the file was removed or replaced between
// our open and our flock) starts over; only a book opened and closed over and
// over by other copies keeps failing, and then it is held by someone anyway.
constexpr int kAttempts = 16;

std::string HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

// Opens the lock file, creating it when missing. The descriptor held for
// the whole run is read-only: a lock needs no write access, and a file open
// for writing would keep the book's file system from being remounted
// read-only while the program runs. A file that exists but may not be
// written (another user's, or a read-only folder) is locked all the same.
// Never through a link (a dangling one would create its target elsewhere)
// and never waiting (a FIFO would block the open for ever).
int OpenLockFile(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

// What is at the lock's name that no lock may be taken on; None when nothing
// or a regular file is there.
BookLock::Problem ProblemOfName(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return BookLock::Problem::None;
    if (S_ISDIR(st.st_mode))
        return BookLock::Problem::Folder;
    if (S_ISLNK(st.st_mode))
        return BookLock::Problem::Link;
    return BookLock::Problem::NotRegular;
}

// True while `path` still names the file open on `fd`. A holder removes the
// file before letting its lock go, so a lock won on a removed (or since
// replaced) file guards nothing.
bool StillNamed(int fd, const std::string& path)
{
    struct stat open_file {};
    struct stat named {};
    if (::fstat(fd, &open_file) != 0 || ::lstat(path.c_str(), &named) != 0)
        return false;
    return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

std::string ReadHolderText(int fd)
{
    char buffer[512];
    ssize_t n;
    do {
        n = ::pread(fd, buffer, sizeof buffer, 0);
    } while (n < 0 && errno == EINTR);
    std::string text;
    if (n > 0)
        text.assign(buffer, static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Best effort: the text only feeds another copy's message. Written through a
// descriptor of its own, closed at once, and only into the locked file itself.
// Emptied first so that a reader sees either nothing or the whole new text.
void WriteHolderText(int lockedFd, const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    struct stat locked {};
    struct stat opened {};
    const bool same = ::fstat(lockedFd, &locked) == 0 && ::fstat(fd, &opened) == 0 && locked.st_dev == opened.st_dev &&
        locked.st_ino == opened.st_ino;
    if (same && ::ftruncate(fd, 0) == 0) {
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
}

void CloseDescriptor(int fd)
{
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    ::close(fd);
}

} // namespace

BookLock::~BookLock()
{
    Release();
}

BookLock::Result BookLock::Acquire(const std::string& folder)
{
    Release();
    m_holder.clear();
    m_problem = Problem::None;
    m_error = 0;
    const std::string path = folder + kLockFileName;
    m_lockPath = path;
    const auto refuse = [this](Problem problem, int error) {
        m_problem = problem;
        m_error = error;
        return Result::Refused;
    };
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat named {};
        const bool exists = ::lstat(path.c_str(), &named) == 0;
        if (exists && ProblemOfName(named) != Problem::None)
            return refuse(ProblemOfName(named), 0);
        const int fd = OpenLockFile(path);
        if (fd < 0) {
            const int error = errno;
            if (error == ELOOP)
                return refuse(Problem::Link, 0);
            if (error == EISDIR)
                return refuse(Problem::Folder, 0);
            struct stat now {};
            if (::lstat(path.c_str(), &now) != 0)
                return Result::Unavailable; // nothing there and nothing can be made: no lock
            if (ProblemOfName(now) != Problem::None)
                return refuse(ProblemOfName(now), 0);
            return refuse(Problem::CannotOpen, error);
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            // Put there between the look and the open.
            CloseDescriptor(fd);
            return refuse(Problem::NotRegular, 0);
        }
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const bool busy = errno == EWOULDBLOCK;
            if (busy)
                m_holder = ReadHolderText(fd);
            CloseDescriptor(fd);
            return busy ? Result::HeldByOther : Result::Unavailable;
        }
        if (!StillNamed(fd, path)) {
            CloseDescriptor(fd);
            continue;
        }
        m_fd = fd;
        m_path = path;
        WriteHolderText(fd, path, HostName() + " " + std::to_string(::getpid()) + "\n");
        return Result::Acquired;
    }
    return Result::HeldByOther;
}

void BookLock::Release()
{
    if (m_fd < 0)
        return;
    // Only our own file: should someone have removed it by hand and another
    // copy made a new one, that one is not ours to remove.
    if (StillNamed(m_fd, m_path))
        ::unlink(m_path.c_str());
    CloseDescriptor(m_fd);
    m_fd = -1;
    m_path.clear();
}
