#pragma once
// Forked children for tests that need another process: one that has ended
// already, or one that runs as an ordinary user (root may read and write
// anything, so permission cases need a user the permission bits hold back).

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// The user a child switches to when the tests run as root ("nobody").
constexpr uid_t kOrdinaryUser = 65534;
// The exit status of a child that could not become the ordinary user.
constexpr int kNoOrdinaryUser = 77;

inline std::string HostName()
{
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// The pid of a process that has already ended.
inline pid_t DeadPid()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// Runs `check` in a child process, as the ordinary user when this runs as
// root; `check` returns the child's exit status (0 for passed). The result is
// that status, kNoOrdinaryUser when the child could not switch, -1 when it
// did not end normally.
template <typename Check>
int ExitStatusAsOrdinaryUser(Check check)
{
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0))
            _exit(kNoOrdinaryUser);
        _exit(check());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
