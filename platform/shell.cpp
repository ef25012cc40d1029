#include "platform/shell.h"

namespace {
// Until the program installs the desktop's open action, nothing is started.
class NoShell : public Shell {
public:
    void OpenInShell(const std::string&, std::function<void(const OpenOutcome&)> answered) override
    {
        answered(OpenOutcome{});
    }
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
