#include "platform/book_lock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace {

std::string HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

std::string ReadSmallFile(const std::string& path)
{
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[512];
        size_t n = std::fread(buffer, 1, sizeof buffer, f);
        text.assign(buffer, n);
        std::fclose(f);
    }
    return text;
}

// A lock is stale when it names this host and a process that is gone. A lock
// from another host (a shared folder) can't be checked and is respected.
bool IsStale(const std::string& content)
{
    std::istringstream in(content);
    std::string host;
    long pid = 0;
    if (!(in >> host >> pid) || pid <= 0)
        return true; // unreadable or half written: nobody can own it
    if (host != HostName())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

BookLock::~BookLock()
{
    Release();
}

BookLock::Result BookLock::Acquire(const std::string& folder)
{
    std::string path = folder + "pocketbook.lock";
    std::string mine = HostName() + " " + std::to_string(::getpid()) + "\n";
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            bool written = ::write(fd, mine.data(), mine.size()) == static_cast<ssize_t>(mine.size());
            ::close(fd);
            if (!written) {
                ::unlink(path.c_str());
                return Result::Unavailable;
            }
            path_ = path;
            return Result::Acquired;
        }
        if (errno != EEXIST)
            return Result::Unavailable;
        holder_ = ReadSmallFile(path);
        while (!holder_.empty() && (holder_.back() == '\n' || holder_.back() == '\r'))
            holder_.pop_back();
        if (!IsStale(holder_))
            return Result::HeldByOther;
        ::unlink(path.c_str());
    }
    return Result::HeldByOther;
}

void BookLock::Release()
{
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
    }
}
