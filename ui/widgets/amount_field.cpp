/*
 * Turns a line edit into a display that reports keys instead of editing. A key press leaves as
 * keyDown and, if it types something, as keyTyped; the owner decides what the amount becomes and
 * puts it back with setText, which triggers fitText(). The overrides shut the other ways in: input
 * methods, the context menu, middle-button paste and drops.
 */
#include "ui/widgets/amount_field.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "core/page/amount_entry.h"
#include "ui/widgets/ui_fonts.h"

AmountField::AmountField(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setFont(DesignFont(12));
    connect(this, &QLineEdit::textChanged, this, &AmountField::fitText);
}

void AmountField::fitText()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // QLineEdit keeps 2 pixels free on each side of the text, and 1 for the cursor.
    const int width = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() - 5;
    // Measured from the full design font and not from the present one, so the text grows back to
    // normal size when a long amount gets shorter.
    const QFont fitting = FontFitting(DesignFont(12), text(), width);
    if (fitting != font())
        setFont(fitting);
}

FieldKey AmountField::FieldKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        return FieldKey::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return FieldKey::Enter;
    case Qt::Key_Left:
        return FieldKey::Left;
    case Qt::Key_Up:
        return FieldKey::Up;
    case Qt::Key_Right:
        return FieldKey::Right;
    case Qt::Key_Down:
        return FieldKey::Down;
    default:
        return FieldKey::Other;
    }
}

int AmountField::TypedByteOf(int qtKey, const QString& text)
{
    // Return and Backspace are settled by key code before the text is looked at, so both Enter
    // keys give the same byte whatever text the platform attaches.
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return EnterKey;
    if (qtKey == Qt::Key_Backspace)
        return BackspaceKey;
    if (text.isEmpty())
        return -1;
    if (text.size() == 1 && text.at(0).unicode() < 0x80)
        return text.at(0).unicode();
    // A character outside ASCII: as the first byte of a double-byte character.
    return 0x80;
}

bool AmountField::event(QEvent* event)
{
    // QLineEdit would accept this event for keys it edits with, such as undo, and so keep them
    // from the window's shortcuts. Leaving it ignored lets the shortcut run.
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        return false;
    }
    return QLineEdit::event(event);
}

void AmountField::keyPressEvent(QKeyEvent* event)
{
    // Nothing is passed on to QLineEdit: its own editing (paste, undo,
    // deleting a selection) must not change the amount shown.
    event->accept();
    // Handlers may count on this order. Left sends keyDown alone; 5 sends keyDown with Other and
    // then keyTyped with '5'; Return sends both, the second as EnterKey.
    emit keyDown(FieldKeyOf(event->key()), event->modifiers());
    const int byte = TypedByteOf(event->key(), event->text());
    if (byte >= 0)
        emit keyTyped(static_cast<char>(byte));
}

void AmountField::inputMethodEvent(QInputMethodEvent* event)
{
    event->ignore();
}

QVariant AmountField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Tells the platform that no input method is wanted here, even if it asks the field directly.
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void AmountField::contextMenuEvent(QContextMenuEvent* event)
{
    event->ignore();
}

void AmountField::mousePressEvent(QMouseEvent* event)
{
    // The middle button pastes the X selection; it does nothing here.
    if (event->button() == Qt::MiddleButton) {
        // Press and release are both swallowed, since the paste may hang on either one. Accepting
        // also keeps the click from passing to the parent widget.
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void AmountField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void AmountField::dropEvent(QDropEvent* event)
{
    event->ignore();
}
