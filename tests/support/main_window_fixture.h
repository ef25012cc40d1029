#pragma once
// A fresh main window over a temporary book folder, a fixed clock and
// recorded message boxes. The process-wide state the window works on (ledger,
// definitions, working date, quick view) is reset around every test.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <filesystem>
#include <memory>

#include "ledger/definitions.h"
#include "diary/diary_file.h"
#include "mainwindow/entry_field.h"
#include "mainwindow/form_main.h"
#include "mainwindow/form_widgets.h"
#include "mainwindow/quick_view_text.h"
#include "platform/app_folder.h"
#include "platform/process_end.h"
#include "platform/qt_text.h"
#include "support/fake_clock.h"
#include "support/ledger_reset.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        SetApplicationFolder(folder.Path());
        endedWith = -1;
        SetProcessEnd([](int status) { endedWith = status; });
    }
    void TearDown() override
    {
        form.reset();
        SetProcessEnd(nullptr);
        ResetProcessState();
    }
    static void ResetProcessState()
    {
        ResetLedgerState();
        ResetDefinitions();
        QuickViewLoaded = false;
        QuickViewSource = DiaryView();
    }

    // Runs the start-up: the window's creation.
    void Start() { form = std::make_unique<TForm_main>(); }

    void MakeDiaryFolder() const { std::filesystem::create_directory(folder / "DIARY"); }

    // A label's or field's text as Shift_JIS bytes, for comparing with
    // amount texts such as "\\1,000".
    static std::string Sjis(const QLabel* label) { return ToSjis(label->text()); }
    static std::string Sjis(const QLineEdit* field) { return ToSjis(field->text()); }
    static QString Utf(const char* text) { return QString::fromUtf8(text); }

    TEntryField* Field(int row) const { return form->RowControls.Edits[row]; }
    // Types characters into a field as key presses.
    void Type(int row, const char* keys) const { QTest::keyClicks(Field(row), QString::fromLatin1(keys)); }
    void Enter(int row) const { QTest::keyClick(Field(row), Qt::Key_Return); }
    void Key(int row, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(Field(row), key, modifiers);
    }
    // The user types into the quick view at its cursor (key by key where
    // QTest can; other characters as the input method would commit them).
    void TypeInMemo(const QString& text) const
    {
        bool latin1 = true;
        for (QChar c : text)
            latin1 = latin1 && c.unicode() < 0x80;
        if (latin1) {
            QTest::keyClicks(form->Memo1, text);
            return;
        }
        QTextCursor cursor = form->Memo1->textCursor();
        cursor.insertText(text);
        form->Memo1->setTextCursor(cursor);
    }

    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    RecordingDialogs dialogs;
    std::unique_ptr<TForm_main> form;
    static inline int endedWith = -1;
};
