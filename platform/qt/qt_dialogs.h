/*
 * Implements Dialogs with QMessageBox boxes run by exec, so a call that shows one returns only
 * once the user has answered it.
 */
#pragma once
// The real message boxes and beep, on Qt.

#include "platform/dialogs.h"

class QWidget;

class QtDialogs : public Dialogs {
public:
    void ShowMessage(const std::string& text) override;
    bool AskOkCancel(const std::string& text, const std::string& title) override;
    SaveChoice AskSave(const std::string& text, const std::string& title) override;
    void Warn(const std::string& text, const std::string& title) override;
    void Beep() override;
};
