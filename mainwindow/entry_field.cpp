#include "mainwindow/entry_field.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "mainwindow/ui_fonts.h"

TEntryField::TEntryField(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setFont(DesignFont(12));
    connect(this, &QLineEdit::textChanged, this, &TEntryField::FitText);
}

void TEntryField::FitText()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // QLineEdit keeps 2 pixels free on each side of the text, and 1 for the cursor.
    const int width = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() - 5;
    const QFont fitting = FontFitting(DesignFont(12), text(), width);
    if (fitting != font())
        setFont(fitting);
}

int TEntryField::VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        return kVkBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kVkReturn;
    case Qt::Key_Left:
        return kVkLeft;
    case Qt::Key_Up:
        return kVkUp;
    case Qt::Key_Right:
        return kVkRight;
    case Qt::Key_Down:
        return kVkDown;
    default:
        return 0;
    }
}

int TEntryField::TypedByteOf(int qtKey, const QString& text)
{
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return 13;
    if (qtKey == Qt::Key_Backspace)
        return 8;
    if (text.isEmpty())
        return -1;
    if (text.size() == 1 && text.at(0).unicode() < 0x80)
        return text.at(0).unicode();
    // A character outside ASCII: as the first byte of a double-byte character.
    return 0x80;
}

void TEntryField::keyPressEvent(QKeyEvent* event)
{
    // Nothing is passed on to QLineEdit: its own editing (paste, undo,
    // deleting a selection) must not change the amount shown.
    event->accept();
    emit KeyDown(VirtualKeyOf(event->key()), event->modifiers());
    int byte = TypedByteOf(event->key(), event->text());
    if (byte >= 0)
        emit KeyPress(static_cast<char>(byte));
}

void TEntryField::inputMethodEvent(QInputMethodEvent* event)
{
    event->ignore();
}

QVariant TEntryField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void TEntryField::contextMenuEvent(QContextMenuEvent* event)
{
    event->ignore();
}

void TEntryField::mousePressEvent(QMouseEvent* event)
{
    // The middle button pastes the X selection; it does nothing here.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TEntryField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEntryField::dropEvent(QDropEvent* event)
{
    event->ignore();
}
