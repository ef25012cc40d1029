#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {
// What the handler can reach. A signal handler gets no argument of ours, so
// the pipe's write end and the process it belongs to are kept here: signal
// actions belong to the whole process, and only one relay is installed at a
// time. Written only while the handlers are not installed.
volatile sig_atomic_t relayFd = -1;
volatile sig_atomic_t relayPid = 0;

void RelaySignal(int signal)
{
    const int savedErrno = errno;
    if (::getpid() != relayPid) {
        // A child forked from the program (it keeps our handlers until it
        // execs): the signal does what it would have done there.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        errno = savedErrno;
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(signal);
    // The pipe is non-blocking: when full, earlier bytes wait there already.
    [[maybe_unused]] const ssize_t written = ::write(relayFd, &byte, 1);
    errno = savedErrno;
}

bool SetFlags(int fd, int fdFlags, int statusFlags)
{
    const int fdNow = ::fcntl(fd, F_GETFD);
    const int statusNow = ::fcntl(fd, F_GETFL);
    return fdNow >= 0 && statusNow >= 0 && ::fcntl(fd, F_SETFD, fdNow | fdFlags) == 0 &&
        ::fcntl(fd, F_SETFL, statusNow | statusFlags) == 0;
}
} // namespace

TerminationSignals::~TerminationSignals()
{
    if (m_installed) {
        ::sigaction(SIGTERM, &m_previousTerm, nullptr);
        ::sigaction(SIGHUP, &m_previousHup, nullptr);
        relayFd = -1;
        relayPid = 0;
    }
    if (m_readFd >= 0)
        ::close(m_readFd);
    if (m_writeFd >= 0)
        ::close(m_writeFd);
}

bool TerminationSignals::Install()
{
    if (m_installed || relayFd >= 0)
        return false;
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    // Close-on-exec: a started editor must not hold the pipe.
    if (!SetFlags(fds[0], FD_CLOEXEC, O_NONBLOCK) || !SetFlags(fds[1], FD_CLOEXEC, O_NONBLOCK)) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    relayFd = fds[1];
    relayPid = ::getpid();

    struct sigaction action {};
    action.sa_handler = RelaySignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes elsewhere carry on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, &m_previousTerm) != 0) {
        relayFd = -1;
        relayPid = 0;
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (::sigaction(SIGHUP, &action, &m_previousHup) != 0) {
        ::sigaction(SIGTERM, &m_previousTerm, nullptr);
        relayFd = -1;
        relayPid = 0;
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    m_readFd = fds[0];
    m_writeFd = fds[1];
    m_installed = true;
    return true;
}

int TerminationSignals::Take()
{
    int last = 0;
    if (m_readFd < 0)
        return last;
    unsigned char bytes[64];
    for (;;) {
        const ssize_t n = ::read(m_readFd, bytes, sizeof bytes);
        if (n > 0) {
            last = bytes[n - 1];
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return last; // empty (EAGAIN), or nothing more to read
    }
}
