#include "platform/shell.h"

namespace {
// Until the program installs the desktop's open action, nothing is started.
class NoShell : public Shell {
public:
    bool OpenInShell(const std::string&) override { return false; }
};

NoShell fallback;
Shell* installed = nullptr;
} // namespace

Shell& CurrentShell()
{
    return installed ? *installed : fallback;
}

void SetShell(Shell* shell)
{
    installed = shell;
}
