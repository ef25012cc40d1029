// The key handlers shared by the ten entry fields; each field's connection
// passes its row.
#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/history/book_change.h"
#include "core/page/amount_entry.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/quick_view_panel.h"
#include "ui/widgets/amount_field.h"

void MainWindow::typeIntoRow(int row, char key)
{
    if (!IsEntryKey(key)) {
        CurrentDialogs().Beep();
        return;
    }
    m_book.date.CurrentRow = row;
    AmountField* field = m_rows[row].Entry;
    // The field's text is the only store of the amount being typed: each key parses it, changes
    // the value and writes it back formatted.
    Amount pending = PendingAmount(ToSjis(field->text()));

    switch (key) {
    case TaxRoundDownKey:
    case TaxRoundHalfUpKey:
    case TaxRoundUpKey:
        // The taxed amount only replaces the text in the field; Enter is still needed to record
        // it.
        pending = AddTax(pending, key, m_book.definitions.TaxRate);
        CurrentDialogs().Beep();
        CurrentDialogs().ShowMessage("入力された金額に消費税を加えました");
        break;
    case EnterKey: {
        const RecordedCommit commit = CommitAmountRecorded(m_book, row, pending);
        if (commit.Committed) {
            if (commit.Change)
                recordChange(*commit.Change);
            // The text is a backslash and a 0, not a NUL character. The return below keeps the old
            // pending amount from being written back over it.
            field->setText(QStringLiteral("\\0"));
            RefreshPage();
            scheduleSave();
            return;
        }
        // Nothing was committed, so the typed amount goes back into the field and can be
        // corrected.
        tellOverflow();
        break;
    }
    default:
        pending = ApplyEditKey(pending, key);
        break;
    }
    field->setText(FromSjis(FormatAmount(pending)));
}

void MainWindow::tellOverflow()
{
    CurrentDialogs().Beep();
    CurrentDialogs().ShowMessage("オーバーフローです");
}

void MainWindow::moveFromRow(int row, FieldKey key, Qt::KeyboardModifiers modifiers)
{
    m_book.date.CurrentRow = row;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);

    switch (key) {
    case FieldKey::Left:
        // AskSave runs only with Ctrl held, and a false answer cancels the step. Without Ctrl the
        // key does nothing here.
        if (ctrl && m_quickViewPanel->AskSave())
            stepBack();
        break;
    case FieldKey::Right:
        if (ctrl && m_quickViewPanel->AskSave())
            stepForward();
        break;
    case FieldKey::Up:
    case FieldKey::Down: {
        // The typed amount moves along with the focus.
        const int to = key == FieldKey::Up ? RowAbove(row) : RowBelow(row);
        m_book.date.CurrentRow = to;
        // Replaces whatever the target row held, and must come before the source row is reset.
        m_rows[to].Entry->setText(m_rows[row].Entry->text());
        m_rows[row].Entry->setText(QStringLiteral("\\0"));
        m_rows[to].Entry->setFocus();
        break;
    }
    default:
        break;
    }
}
