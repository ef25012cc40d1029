// Taking back and making again the changes of the session: Ctrl+Z, Ctrl+Shift+Z
// and Ctrl+Y, the two buttons in the strip above the table, and the window's
// context menu. Each step first brings its day and page into view (another
// year is saved and opened as navigation does), then writes the cell or the
// diary mark as it was, and the year is saved in the background as after an
// entry.
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

#include "core/book/book.h"
#include "core/history/book_change.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/button_pictures.h"
#include "ui/widgets/ui_fonts.h"
#include "ui/widgets/widgets.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One change on the history. Undo and redo only write the values: the window
// brings the change into view first (stepThroughHistory). The push's own
// redo writes what the book holds already. `afterStep`, when given, follows
// every later step with the side written (a payday's record, say).
class ChangeCommand : public QUndoCommand {
public:
    ChangeCommand(Book& book, const BookChange& change, std::function<void(ChangeSide)> afterStep)
        : m_book(book)
        , m_change(change)
        , m_afterStep(std::move(afterStep))
    {
        setText(QString::fromStdString(DescribeChange(change, book.definitions, TodayNumber() / 10000)));
    }
    void undo() override { step(ChangeSide::Before); }
    void redo() override
    {
        if (m_pushed)
            step(ChangeSide::After);
        else
            ApplyChange(m_book, m_change, ChangeSide::After);
        m_pushed = true;
    }
    const BookChange& Change() const { return m_change; }

private:
    void step(ChangeSide side)
    {
        ApplyChange(m_book, m_change, side);
        if (m_afterStep)
            m_afterStep(side);
    }
    Book& m_book;
    const BookChange m_change;
    const std::function<void(ChangeSide)> m_afterStep;
    bool m_pushed = false;
};

// A button whose hint is worked out as it is about to show: the history's
// texts change with every entry, and setting a hint each time would cost
// most of what the entry itself costs.
class HintedButton : public QToolButton {
public:
    HintedButton(QWidget* parent, std::function<QString()> hint)
        : QToolButton(parent)
        , m_hint(std::move(hint))
    {
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && m_hint)
            setToolTip(m_hint());
        return QToolButton::event(event);
    }

private:
    std::function<QString()> m_hint;
};

QToolButton* StripButton(QWidget* parent, const QString& name, int left, int top, int width, const char* caption,
                         std::function<QString()> hint = nullptr, const QPixmap& picture = QPixmap())
{
    auto* button = new HintedButton(parent, std::move(hint));
    button->setObjectName(name);
    button->setGeometry(left, top, width, 20);
    button->setText(Text(caption));
    if (!picture.isNull()) {
        button->setIcon(picture);
        button->setIconSize(picture.size());
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    button->setFont(DesignFont(11));
    // The entry field keeps the focus, so typing goes on after a click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void MainWindow::createHistoryControls()
{
    m_history = new QUndoStack(this);
    m_history->setObjectName("history");

    // The free strip above the table's headings, right of the diary mark;
    // the restore, which is seldom wanted, in the free strip under the table.
    m_undoButton = StripButton(m_panel, "undoButton", 240, 5, 76, "元に戻す", [this] {
        return m_history->canUndo() ? Text("元に戻す：") + m_history->undoText() + Text(" (Ctrl+Z)")
                                    : Text("元に戻せる記録はありません");
    }, UndoPicture());
    m_redoButton = StripButton(m_panel, "redoButton", 318, 5, 76, "やり直す", [this] {
        return m_history->canRedo() ? Text("やり直す：") + m_history->redoText() + Text(" (Ctrl+Shift+Z, Ctrl+Y)")
                                    : Text("やり直せる記録はありません");
    }, RedoPicture());
    m_backupButton = StripButton(m_panel, "backupButton", 270, 384, 124, "バックアップから戻す…");
    m_backupButton->setToolTip(Text("起動したときに残した記録に戻します"));
    connect(m_undoButton, &QToolButton::clicked, this, &MainWindow::undoChange);
    connect(m_redoButton, &QToolButton::clicked, this, &MainWindow::redoChange);
    connect(m_backupButton, &QToolButton::clicked, this, &MainWindow::showBackups);
    // The stack empties itself as the window is torn down, when the panel
    // with the buttons (and so these connections) has gone already.
    m_undoButton->setEnabled(false);
    m_redoButton->setEnabled(false);
    connect(m_history, &QUndoStack::canUndoChanged, m_undoButton, &QWidget::setEnabled);
    connect(m_history, &QUndoStack::canRedoChanged, m_redoButton, &QWidget::setEnabled);

    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this,
            &MainWindow::undoChange);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &MainWindow::redoChange);

    // A right click on the window (the entry fields pass theirs on) offers
    // the same commands, each with what it would do.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &MainWindow::showHistoryMenu);
}

void MainWindow::recordChange(const BookChange& change, std::function<void(ChangeSide)> afterStep)
{
    m_history->push(new ChangeCommand(m_book, change, std::move(afterStep)));
}

void MainWindow::showHistoryMenu(const QPoint& at)
{
    if (!m_historyMenu) {
        m_historyMenu = new QMenu(this);
        m_historyMenu->setObjectName("historyMenu");
        m_undoAction = m_historyMenu->addAction(QString());
        m_undoAction->setObjectName("undoAction");
        connect(m_undoAction, &QAction::triggered, this, &MainWindow::undoChange);
        m_redoAction = m_historyMenu->addAction(QString());
        m_redoAction->setObjectName("redoAction");
        connect(m_redoAction, &QAction::triggered, this, &MainWindow::redoChange);
        m_historyMenu->addSeparator();
        QAction* backups = m_historyMenu->addAction(Text("バックアップから戻す…"));
        backups->setObjectName("backupAction");
        connect(backups, &QAction::triggered, this, &MainWindow::showBackups);
    }
    const QString undoText = m_history->canUndo() ? Text("元に戻す　") + m_history->undoText() : Text("元に戻す");
    const QString redoText = m_history->canRedo() ? Text("やり直す　") + m_history->redoText() : Text("やり直す");
    m_undoAction->setText(undoText + Text("\tCtrl+Z"));
    m_undoAction->setEnabled(m_history->canUndo());
    m_redoAction->setText(redoText + Text("\tCtrl+Shift+Z"));
    m_redoAction->setEnabled(m_history->canRedo());
    m_historyMenu->popup(mapToGlobal(at));
}

void MainWindow::undoChange()
{
    stepThroughHistory(true);
}

void MainWindow::redoChange()
{
    stepThroughHistory(false);
}

void MainWindow::stepThroughHistory(bool back)
{
    const int at = back ? m_history->index() - 1 : m_history->index();
    if (at < 0 || at >= m_history->count())
        return;
    const auto* step = dynamic_cast<const ChangeCommand*>(m_history->command(at));
    if (!step) {
        // A step of another kind brings itself into view.
        back ? m_history->undo() : m_history->redo();
        return;
    }
    const BookChange& change = step->Change();
    WorkingDate& wd = m_book.date;
    const int pageBefore = wd.CurrentPage;
    const bool moves = change.Year != wd.WorkYear || change.Day != wd.WorkDay || change.Page != wd.CurrentPage;
    // The memo of the day left is offered for saving, as a move offers it.
    if (moves && !askSaveDiary())
        return;
    if (!moveToChange(change))
        return; // the user stays in a year that could not be saved
    // A page that is switched off is not shown; its values come back all the same.
    if (!m_book.definitions.HelperPageEnabled)
        wd.CurrentPage = AllowancePage;
    back ? m_history->undo() : m_history->redo();

    if (wd.CurrentPage != pageBefore) {
        QSignalBlocker block(m_pageGroup);
        m_pageButtons[wd.CurrentPage]->setChecked(true);
        showRowLabels();
    }
    afterMove();
    scheduleSave();
    if (change.Kind == ChangeKind::Amount)
        m_rows[change.Row].entry->setFocus();
}
