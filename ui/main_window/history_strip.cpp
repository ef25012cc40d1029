#include "ui/main_window/history_strip.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

#include "core/book/book.h"
#include "core/history/book_change.h"
#include "ui/widgets/button_pictures.h"
#include "ui/widgets/ui_fonts.h"
#include "ui/widgets/widgets.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One change on the history. Undo and redo only write the values: the window
// brings the change into view first (NextStep). The push's own
// redo writes what the book holds already. `afterStep`, when given, follows
// every later step with the side written (a payday's record, say).
class ChangeCommand : public QUndoCommand {
public:
    ChangeCommand(Book& book, const BookChange& change, std::function<void(ChangeSide)> afterStep)
        : m_book(book), m_change(change), m_afterStep(std::move(afterStep))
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
    HintedButton(QWidget* parent, std::function<QString()> hint) : QToolButton(parent), m_hint(std::move(hint)) {}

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
    button->setFont(DesignFont(12));
    // The entry field keeps the focus, so typing goes on after a click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

HistoryStrip::HistoryStrip(Book& book, QWidget* panel, QWidget* window)
    : QObject(window), m_book(book), m_window(window)
{
    setObjectName("historyStrip");
    m_history = new QUndoStack(this);
    m_history->setObjectName("history");

    // The free strip above the table's headings, right of the diary mark;
    // the restore, which is seldom wanted, in the free strip under the table.
    m_undoButton = StripButton(
        panel, "undoButton", 240, 5, 76, "元に戻す",
        [this] {
            return m_history->canUndo() ? Text("元に戻す：") + m_history->undoText() + Text(" (Ctrl+Z)")
                                        : Text("元に戻せる記録はありません");
        },
        UndoPicture());
    m_redoButton = StripButton(
        panel, "redoButton", 318, 5, 76, "やり直す",
        [this] {
            return m_history->canRedo() ? Text("やり直す：") + m_history->redoText() + Text(" (Ctrl+Shift+Z, Ctrl+Y)")
                                        : Text("やり直せる記録はありません");
        },
        RedoPicture());
    m_backupButton = StripButton(panel, "backupButton", 270, 384, 124, "バックアップから戻す…");
    m_backupButton->setToolTip(Text("起動したときに残した記録に戻します"));
    connect(m_undoButton, &QToolButton::clicked, this, &HistoryStrip::undoRequested);
    connect(m_redoButton, &QToolButton::clicked, this, &HistoryStrip::redoRequested);
    connect(m_backupButton, &QToolButton::clicked, this, &HistoryStrip::backupsRequested);
    // The stack empties itself as the window is torn down, when the panel
    // with the buttons (and so these connections) has gone already.
    m_undoButton->setEnabled(false);
    m_redoButton->setEnabled(false);
    connect(m_history, &QUndoStack::canUndoChanged, m_undoButton, &QWidget::setEnabled);
    connect(m_history, &QUndoStack::canRedoChanged, m_redoButton, &QWidget::setEnabled);

    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), window), &QShortcut::activated, this,
            &HistoryStrip::undoRequested);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        connect(new QShortcut(keys, window), &QShortcut::activated, this, &HistoryStrip::redoRequested);

    // A right click on the window (the entry fields pass theirs on) offers
    // the same commands, each with what it would do.
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window, &QWidget::customContextMenuRequested, this, &HistoryStrip::showMenu);
}

void HistoryStrip::Record(const BookChange& change, std::function<void(ChangeSide)> afterStep)
{
    m_history->push(new ChangeCommand(m_book, change, std::move(afterStep)));
}

void HistoryStrip::showMenu(const QPoint& at)
{
    if (!m_menu) {
        m_menu = new QMenu(m_window);
        m_menu->setObjectName("historyMenu");
        m_undoAction = m_menu->addAction(QString());
        m_undoAction->setObjectName("undoAction");
        connect(m_undoAction, &QAction::triggered, this, &HistoryStrip::undoRequested);
        m_redoAction = m_menu->addAction(QString());
        m_redoAction->setObjectName("redoAction");
        connect(m_redoAction, &QAction::triggered, this, &HistoryStrip::redoRequested);
        m_menu->addSeparator();
        QAction* backups = m_menu->addAction(Text("バックアップから戻す…"));
        backups->setObjectName("backupAction");
        connect(backups, &QAction::triggered, this, &HistoryStrip::backupsRequested);
    }
    const QString undoText = m_history->canUndo() ? Text("元に戻す　") + m_history->undoText() : Text("元に戻す");
    const QString redoText = m_history->canRedo() ? Text("やり直す　") + m_history->redoText() : Text("やり直す");
    m_undoAction->setText(undoText + Text("\tCtrl+Z"));
    m_undoAction->setEnabled(m_history->canUndo());
    m_redoAction->setText(redoText + Text("\tCtrl+Shift+Z"));
    m_redoAction->setEnabled(m_history->canRedo());
    m_menu->popup(m_window->mapToGlobal(at));
}

bool HistoryStrip::NextStep(bool back, const BookChange*& change) const
{
    const int at = back ? m_history->index() - 1 : m_history->index();
    if (at < 0 || at >= m_history->count())
        return false;
    const auto* step = dynamic_cast<const ChangeCommand*>(m_history->command(at));
    change = step ? &step->Change() : nullptr;
    return true;
}

void HistoryStrip::Step(bool back)
{
    back ? m_history->undo() : m_history->redo();
}

void HistoryStrip::Clear()
{
    m_history->clear();
}
