#pragma once
// The exit status of the program run as a command (no window).

// Exit statuses of --help, --version, the commands and a wrong command line.
enum ExitStatus : int {
    kExitDone = 0,    // done (also --help and --version)
    kExitFailure = 1, // a file could not be read or written, the book folder is missing, no display
    kExitUsage = 2,   // the command line is wrong: unknown option, missing or bad value
};
