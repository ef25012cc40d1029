#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/qt/qt_text.h"

namespace {

// The title of the plain messages: the program's name, not its file's.
const char kProgramName[] = "ぽけっと帳";

QWidget* Parent()
{
    return QApplication::activeWindow();
}

// A box as wide as its title needs, so that the window manager never has to
// cut the title short; room is left for the frame's buttons.
void MakeRoomForTitle(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// Every text is shown as it is: a name or path from the book is never read as markup.
QMessageBox::StandardButton Show(QMessageBox::Icon icon, const std::string& title, const std::string& text,
                                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault)
{
    QMessageBox box(icon, FromUtf8(title), FromUtf8(text), buttons, Parent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(byDefault);
    MakeRoomForTitle(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtDialogs::ShowMessage(const std::string& text)
{
    // The plain message box: no icon, the program's name as its title.
    Show(QMessageBox::NoIcon, kProgramName, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialogs::AskOkCancel(const std::string& text, const std::string& title)
{
    return Show(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
        QMessageBox::Ok;
}

SaveChoice QtDialogs::AskSave(const std::string& text, const std::string& title)
{
    QMessageBox box(QMessageBox::Question, FromUtf8(title), FromUtf8(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Save)->setText(QString::fromUtf8("保存する"));
    box.button(QMessageBox::Discard)->setText(QString::fromUtf8("保存しない"));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    MakeRoomForTitle(box);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::DontSave;
    default:
        return SaveChoice::Cancel;
    }
}

void QtDialogs::Warn(const std::string& text, const std::string& title)
{
    Show(QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::Beep()
{
    QApplication::beep();
}
