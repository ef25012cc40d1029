#pragma once
// Message boxes and the beep, as the windows use them. Texts are UTF-8.
// The real ones are Qt's (qt_dialogs.h); tests install their own.

#include <string>

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A titled warning box with OK and Cancel; true when OK was chosen.
    virtual bool AskOkCancel(const std::string& text, const std::string& title) = 0;
    // A titled warning box with OK only.
    virtual void Warn(const std::string& text, const std::string& title) = 0;
    virtual void Beep() = 0;
};

// The dialogs in use. Until the program installs its own, messages go to
// standard error and every question is answered with Cancel.
Dialogs& CurrentDialogs();
// Installs `dialogs` (not owned); nullptr goes back to the fallback.
void SetDialogs(Dialogs* dialogs);
