#include "platform/desktop_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

// How "a handler was started" is decided: xdg-open's exit status is the only
// answer the desktop gives. Inside a desktop session it hands the file over
// (gio, kde-open, exo-open) and exits at once: 0 means the handler started.
// Without one it runs the handler itself in the foreground and only exits
// when the editor closes. Failing takes it a while too (looking up the type
// and every fallback: 1 s, and over 3 s under load), so no wait of any length
// can tell a refusal from an editor in use: the answer is whatever the exit
// status says, whenever it comes.
//
// xdg-open runs in a detached grandchild so the program never waits for the
// editor and leaves no zombie: the child that forks it is reaped at once, and
// the grandchild (a monitor) reaps xdg-open and passes its wait status back
// through a pipe. The monitor ends with xdg-open and, orphaned, is reaped by
// init. Between fork and exec only async-signal-safe calls are made, since the
// program's Qt threads may hold locks.

extern char** environ;

namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string FindOnPath(const std::string& name)
{
    const char* env = std::getenv("PATH");
    std::string dirs = env ? env : "/usr/local/bin:/usr/bin:/bin";
    std::string::size_type start = 0;
    while (start <= dirs.size()) {
        std::string::size_type end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

// xdg-open takes any argument starting with '-' as an option and anything
// like "name:" as a URL; an absolute path is always taken as the file.
std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    std::vector<char> cwd(PATH_MAX);
    if (!::getcwd(cwd.data(), cwd.size()))
        return {};
    return std::string(cwd.data()) + "/" + path;
}

// Runs in the monitor: gives xdg-open a session of its own (no terminal,
// outside the program's process group), waits for it and reports its status.
[[noreturn]] void RunMonitor(const char* program, char* const argv[], char* const envp[], int reportFd)
{
    ::setsid();
    // Keep the report pipe clear of the standard descriptors replaced below.
    if (reportFd < 3) {
        int moved = ::fcntl(reportFd, F_DUPFD, 3);
        if (moved < 0)
            ::_exit(1);
        reportFd = moved;
    }
    int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0 && devNull != STDIN_FILENO) {
        ::dup2(devNull, STDIN_FILENO);
        ::close(devNull);
    }
    // Inherited descriptors other than the standard ones stay out of the editor.
    if (reportFd > 3)
        ::close_range(3, static_cast<unsigned>(reportFd) - 1, 0);
    ::close_range(static_cast<unsigned>(reportFd) + 1, ~0U, 0);

    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGCHLD, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);

    pid_t opener = ::fork();
    if (opener == 0) {
        ::close(reportFd);
        ::execve(program, argv, envp);
        ::_exit(127);
    }
    if (opener < 0)
        ::_exit(1);

    // The program may have stopped listening; a late report must not kill us
    // before xdg-open is reaped.
    ::signal(SIGPIPE, SIG_IGN);
    int status = 0;
    while (::waitpid(opener, &status, 0) < 0) {
        if (errno != EINTR)
            ::_exit(1);
    }
    ssize_t written = ::write(reportFd, &status, sizeof status);
    (void)written;
    ::_exit(0);
}

} // namespace

DesktopShell::Start DesktopShell::StartOpener(const std::string& path)
{
    Start start;
    start.Early.Result = OpenResult::FileMissing;
    const std::string file = AbsolutePath(path);
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0)
        return start;
    start.Early.Result = OpenResult::NoOpener;
    const std::string program = FindOnPath("xdg-open");
    if (program.empty())
        return start;
    start.Early.Result = OpenResult::NotRun;

    // Everything the forked processes need is made ready before forking.
    std::string arg0 = "xdg-open";
    std::string arg1 = file;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    char* const* envp = environ;

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return start;
    const int readFd = fds[0];
    const int writeFd = fds[1];

    pid_t child = ::fork();
    if (child == 0) {
        ::close(readFd);
        pid_t monitor = ::fork();
        if (monitor == 0)
            RunMonitor(program.c_str(), argv, envp, writeFd);
        ::_exit(monitor < 0 ? 1 : 0);
    }
    ::close(writeFd);
    if (child < 0) {
        ::close(readFd);
        return start;
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    start.ReportFd = readFd;
    return start;
}

OpenOutcome DesktopShell::ReadReport(int reportFd)
{
    OpenOutcome outcome;
    int status = 0;
    ssize_t got = 0;
    do
        got = ::read(reportFd, &status, sizeof status);
    while (got < 0 && errno == EINTR);
    ::close(reportFd);
    // End of file without a report: the monitor could not start xdg-open.
    if (got != static_cast<ssize_t>(sizeof status))
        return outcome;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        outcome.Result = OpenResult::Started;
        return outcome;
    }
    outcome.Result = OpenResult::Refused;
    outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The monitor's exec failed: xdg-open could not be run at all.
    if (outcome.ExitCode == 127)
        outcome.Result = OpenResult::NotRun;
    return outcome;
}
