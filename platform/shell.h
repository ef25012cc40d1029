#pragma once
// The desktop's "open" action: hands a file to the program the user chose
// for its type (a text editor for a diary).

#include <string>

class Shell {
public:
    virtual ~Shell() = default;
    // True only when a handler was started for `path`. Never waits for it.
    virtual bool OpenInShell(const std::string& path) = 0;
};

// The shell in use: the one installed last (the program installs the
// desktop's, xdg-open, in main(); tests their own). Until one is installed
// none is, and OpenInShell starts nothing and answers false.
Shell& CurrentShell();
// Installs `shell` (not owned); nullptr goes back to starting nothing.
void SetShell(Shell* shell);
