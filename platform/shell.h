#pragma once
// The desktop's "open" action: hands a file to the program the user chose
// for its type (a text editor for a diary).

#include <functional>
#include <string>

// What the desktop's opener (xdg-open) answered.
enum class OpenResult {
    Started,     // it exited with 0: the handler took the file
    FileMissing, // the file was not there to hand over
    NoOpener,    // no xdg-open on PATH
    Refused,     // it exited with `exitCode` (or was killed): no handler took the file
    NotRun,      // the opener could not be run (no process could be made)
};
struct OpenOutcome {
    OpenResult Result = OpenResult::NotRun;
    int ExitCode = 0; // of Refused: xdg-open's exit status, -1 when a signal ended it
};

class Shell {
public:
    virtual ~Shell() = default;
    // Hands `path` to the opener and returns at once; `answered` is called
    // exactly once with its answer, whenever that comes (without a desktop
    // session xdg-open runs the editor itself and answers when it closes),
    // from the thread's event loop or, for an answer known at once, before
    // this returns.
    virtual void OpenInShell(const std::string& path, std::function<void(const OpenOutcome&)> answered) = 0;
};

// The shell in use: the one installed last (the program installs the
// desktop's, xdg-open, in main(); tests their own). Until one is installed,
// the fallback is in use: it starts nothing and answers NotRun.
Shell& CurrentShell();
// Installs `shell` (not owned); nullptr goes back to the fallback, which
// starts nothing and answers NotRun.
void SetShell(Shell* shell);
