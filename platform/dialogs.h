#pragma once
// Message boxes and the beep, as the windows use them. Texts are UTF-8.
// The real ones are Qt's (qt_dialogs.h); tests install their own.

#include <string>

// The answers to "save this first?".
enum class SaveChoice {
    Save,     // save, then go on
    DontSave, // go on without saving
    Cancel,   // stay where the user is: nothing is saved, nothing moves
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A titled warning box with OK and Cancel; true when OK was chosen.
    virtual bool AskOkCancel(const std::string& text, const std::string& title) = 0;
    // A titled question with 保存する, 保存しない and キャンセル. Dialogs that
    // have no box of their own for it ask AskOkCancel: OK is Save, Cancel is
    // DontSave.
    virtual SaveChoice AskSave(const std::string& text, const std::string& title)
    {
        return AskOkCancel(text, title) ? SaveChoice::Save : SaveChoice::DontSave;
    }
    // A titled warning box with OK only.
    virtual void Warn(const std::string& text, const std::string& title) = 0;
    virtual void Beep() = 0;
};

// The dialogs in use. Until the program installs its own, messages go to
// standard error and every question is answered with Cancel.
Dialogs& CurrentDialogs();
// Installs `dialogs` (not owned); nullptr goes back to the fallback.
void SetDialogs(Dialogs* dialogs);
