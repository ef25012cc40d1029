#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt/qt_text.h"

namespace {
QWidget* Parent()
{
    return QApplication::activeWindow();
}
} // namespace

void QtDialogs::ShowMessage(const std::string& text)
{
    // The plain message box carries the program's name as its title.
    QMessageBox::information(Parent(), QApplication::applicationDisplayName(), FromUtf8(text));
}

bool QtDialogs::AskOkCancel(const std::string& text, const std::string& title)
{
    return QMessageBox::warning(Parent(), FromUtf8(title), FromUtf8(text), QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Ok) == QMessageBox::Ok;
}

void QtDialogs::Warn(const std::string& text, const std::string& title)
{
    QMessageBox::warning(Parent(), FromUtf8(title), FromUtf8(text));
}

void QtDialogs::Beep()
{
    QApplication::beep();
}
