// The key handlers shared by the ten entry fields.
#include "ledger/amount_text.h"
#include "mainwindow/amount_entry_logic.h"
#include "mainwindow/entry_field.h"
#include "mainwindow/form_main.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"

// The field's text is the only store of the pending amount: each accepted key parses it, changes
// the number and writes it back formatted. Other keys beep and leave the text alone.
void TForm_main::Edit0KeyPress(QObject* Sender, char Key)
{
    if (!IsEntryKey(Key)) {
        CurrentDialogs().Beep();
        return;
    }
    const int row = RowOf(Sender);
    if (row < 0)
        return;
    // Typing in a field also makes its row the current one, as in Edit0KeyDown.
    WorkingDate.CurrentRow = row;
    TEntryField* field = RowControls.Edits[row];
    Amount pending = PendingAmount(ToSjis(field->text()));

    switch (Key) {
    case '$':
    case '%':
    case '&':
        pending = AddTax(pending, Key);
        CurrentDialogs().Beep();
        CurrentDialogs().ShowMessage("入力された金額に消費税を加えました");
        break;
    case 13:
        // A stored amount empties the field and returns before the text is rewritten below. A
        // refused one falls through, so the user still sees it and can correct it.
        if (CommitAmount(row, pending)) {
            field->setText(QStringLiteral("\\0"));
            RefreshPage();
            return;
        }
        break;
    default:
        pending = ApplyEditKey(pending, Key);
        break;
    }
    field->setText(FromSjis(FormatAmount(pending)));
}

void TForm_main::Edit0KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift)
{
    const int row = RowOf(Sender);
    if (row >= 0)
        WorkingDate.CurrentRow = row;
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);

    switch (Key) {
    case kVkLeft:
        // AskSaveDiary runs before the day changes, and a false answer keeps the user on this day.
        if (ctrl && AskSaveDiary())
            StepBack();
        break;
    case kVkRight:
        if (ctrl && AskSaveDiary())
            StepForward();
        break;
    case kVkUp:
    case kVkDown: {
        // The arrows carry the pending amount along: the neighbour's own text is overwritten, the
        // old field goes back to zero, and the focus follows.
        const int from = WorkingDate.CurrentRow;
        const int to = Key == kVkUp ? RowAbove(from) : RowBelow(from);
        WorkingDate.CurrentRow = to;
        RowControls.Edits[to]->setText(RowControls.Edits[from]->text());
        RowControls.Edits[from]->setText(QStringLiteral("\\0"));
        RowControls.Edits[to]->setFocus();
        break;
    }
    default:
        break;
    }
}
