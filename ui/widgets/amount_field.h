#pragma once
// An amount entry field: read-only for the platform's own editing, yet it
// reports every key as the window's key handlers expect them: first the key
// with its modifiers, then the byte it types. Text reaches it only through
// setText: no input method, no paste, no drop.

#include <QLineEdit>

// The keys the handlers look at before the typed byte.
enum class FieldKey { Other, Backspace, Enter, Left, Up, Right, Down };

class AmountField : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountField(QWidget* parent = nullptr);

    static FieldKey FieldKeyOf(int qtKey);
    // The byte a key types: -1 when it types nothing (arrows, modifiers),
    // EnterKey and BackspaceKey for those keys, a byte of 128 or above for
    // any character outside ASCII.
    static int TypedByteOf(int qtKey, const QString& text);

signals:
    void keyDown(FieldKey key, Qt::KeyboardModifiers modifiers);
    void keyTyped(char byte);

protected:
    // The window's shortcuts win over the line edit's own editing keys,
    // which a field that takes no editing does not need.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Narrows the font when the amount would not fit the field.
    void fitText();
};
