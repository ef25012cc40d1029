#pragma once
// The session's changes and the commands over them: the undo and redo
// buttons in the strip above the table, the restore button under it, Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y, and the window's context menu with the same
// commands. The strip keeps the order of the steps; the window that hosts it
// brings a step's day and page into view before it is made (undoRequested,
// then NextStep and Step).

#include <QObject>

#include <functional>

class Book;
class QAction;
class QMenu;
class QPoint;
class QToolButton;
class QUndoStack;
class QWidget;
struct BookChange;
enum class ChangeSide;

class HistoryStrip : public QObject {
    Q_OBJECT
public:
    // Over `book`, which the strip never outlives. Its buttons go onto
    // `panel`; its keys and its context menu are those of `window`, whose
    // child it is.
    HistoryStrip(Book& book, QWidget* panel, QWidget* window);

    // Every committed change goes on the history (the steps that could be
    // made again are dropped). `afterStep` follows each later undo and redo
    // of it with the side written.
    void Record(const BookChange& change, std::function<void(ChangeSide)> afterStep = {});
    // The step an undo (`back`) or a redo would make: false when there is
    // none. `change` is the change it writes, to be brought into view
    // first, or null for a step that brings itself into view.
    bool NextStep(bool back, const BookChange*& change) const;
    // Makes that step: the change written as it was (`back`) or as it became.
    void Step(bool back);
    // Forgets every step (the values they speak of were replaced).
    void Clear();

    // The buttons, for the window's Tab order, keys and places.
    QToolButton* UndoButton() const { return m_undoButton; }
    QToolButton* RedoButton() const { return m_redoButton; }
    QToolButton* BackupButton() const { return m_backupButton; }

signals:
    void undoRequested();
    void redoRequested();
    // The restore window is asked for (its button, the context menu).
    void backupsRequested();

private:
    void showMenu(const QPoint& at);

    Book& m_book;
    QWidget* m_window = nullptr;
    QUndoStack* m_history = nullptr;
    QToolButton* m_undoButton = nullptr;
    QToolButton* m_redoButton = nullptr;
    QToolButton* m_backupButton = nullptr;
    QMenu* m_menu = nullptr; // made on the first right click
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
};
