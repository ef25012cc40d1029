#pragma once
// The desktop's open action for the windows: xdg-open started as
// DesktopShell starts it, its answer taken from the event loop when it
// comes, so a window never waits for it.

#include "platform/shell.h"

class QtDesktopShell : public Shell {
public:
    void OpenInShell(const std::string& path, std::function<void(const OpenOutcome&)> answered) override;
};
