#pragma once
// The desktop's own "open" action (xdg-open): starts the program the user
// chose for the file's type, detached from this process.

#include <chrono>

#include "platform/shell.h"

class DesktopShell : public Shell {
public:
    // How long OpenInShell waits for xdg-open's answer before it takes a
    // still running xdg-open as a handler in use (see desktop_shell.cpp).
    static constexpr std::chrono::milliseconds kHandlerWait{3000};

    // True when xdg-open reported success or was still running the handler
    // after kHandlerWait; false when the file or xdg-open is missing or
    // xdg-open failed. Never waits for the started program to end.
    bool OpenInShell(const std::string& path) override;
};
