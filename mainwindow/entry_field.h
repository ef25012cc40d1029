#pragma once
// An amount entry field: read-only for the platform's own editing, yet it
// reports every key as the window's key handlers expect them: a key-down with
// the virtual-key code and the modifiers, then a key-press with the typed byte.
// Text reaches it only through setText: no input method, no paste, no drop.

#include <QLineEdit>

// Virtual-key codes the handlers look at.
constexpr int kVkBack = 0x08;
constexpr int kVkReturn = 0x0D;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;

class TEntryField : public QLineEdit {
    Q_OBJECT
public:
    explicit TEntryField(QWidget* parent = nullptr);

    // The virtual-key code of a Qt key; 0 for keys no handler looks at.
    static int VirtualKeyOf(int qtKey);
    // The byte a key types: -1 when it types nothing (arrows, modifiers),
    // a byte of 128 or above for any character outside ASCII.
    static int TypedByteOf(int qtKey, const QString& text);

signals:
    void KeyDown(int virtualKey, Qt::KeyboardModifiers modifiers);
    void KeyPress(char key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Narrows the font when the amount would not fit the field.
    void FitText();
};
