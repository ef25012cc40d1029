#pragma once
// The desktop's own "open" action (xdg-open): starts the program the user
// chose for the file's type, detached from this process, and reports
// xdg-open's exit status through a pipe whenever it ends.

#include "platform/shell.h"

class DesktopShell {
public:
    // A started opener: `reportFd` becomes readable once xdg-open has ended
    // (ReadReport then gives its answer); -1 when `early` is the answer
    // already (the file or xdg-open is missing, no process could be made).
    struct Start {
        OpenOutcome Early;
        int ReportFd = -1;
    };
    // Starts xdg-open on `path` (made absolute) in a detached process that
    // outlives this program and leaves no zombie. Never waits.
    static Start StartOpener(const std::string& path);
    // Reads the answer from a readable `reportFd` and closes it; blocks
    // until xdg-open has ended when it has not yet.
    static OpenOutcome ReadReport(int reportFd);
};
