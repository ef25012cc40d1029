/*
 * Prints dialog texts to standard error until other dialogs are installed through the pointer kept
 * here.
 */
#include "platform/dialogs.h"

#include <cstdio>

namespace {
class StderrDialogs : public Dialogs {
public:
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool AskOkCancel(const std::string& text, const std::string& title) override
    {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        // Through the inherited AskSave this false becomes DontSave, not SaveChoice::Cancel.
        return false;
    }
    void Warn(const std::string& text, const std::string& title) override
    {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    void Beep() override {}
};

StderrDialogs fallback;
Dialogs* installed = nullptr;
} // namespace

Dialogs& CurrentDialogs()
{
    return installed ? *installed : fallback;
}

void SetDialogs(Dialogs* dialogs)
{
    // Only the address is kept, so the object must outlive its use here.
    installed = dialogs;
}
