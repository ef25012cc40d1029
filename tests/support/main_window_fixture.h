#pragma once
// A fresh main window over a temporary book folder, a fixed clock and
// recorded message boxes. The book is a member, so every test starts from a
// book that nothing has touched. Controls are reached by their object names.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/book/book.h"
#include "core/page/book_start.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "support/fake_clock.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"
#include "ui/main_window/main_window.h"
#include "ui/texts/start_texts.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/widgets.h"

class MainWindowTest : public ::testing::Test {
protected:
    void TearDown() override { window.reset(); }

    // The program's start: the book opened at today, then, when that
    // succeeded, the window shown over it.
    void Start()
    {
        if (OpenBook())
            ShowWindow();
    }
    // The first half of the start alone, so that a test can move the book
    // before the window first draws it. False as the program's start refuses.
    bool OpenBook()
    {
        const StartOutcome start = StartBook(book);
        // Told as the program's start tells it.
        for (const std::string& text : StartTexts(start))
            CurrentDialogs().ShowMessage(text);
        started = static_cast<bool>(start);
        return started;
    }
    void ShowWindow() { window = std::make_unique<MainWindow>(book); }
    // A fresh book on `bookFolder` (the test's folder or another), as a new
    // run of the program would find it; the window over the old book goes
    // first, since it refers to the book.
    void UseFolder(const std::string& bookFolder)
    {
        window.reset();
        started = false;
        book = Book(bookFolder);
    }

    void MakeDiaryFolder() const { std::filesystem::create_directory(folder / "DIARY"); }
    // A book in use (it has a definition file) whose diary folder is missing:
    // the program does not make one for it.
    void UseBookWithoutDiaryFolder() const { folder.Write("mqvdef.txt", ""); }

    // A control of the window by its object name; fails the test when missing.
    template <class T = QWidget>
    T* Find(const QString& name) const
    {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QLabel* Label(const QString& name) const { return Find<QLabel>(name); }
    QAbstractButton* Button(const QString& name) const { return Find<QAbstractButton>(name); }
    QPlainTextEdit* QuickView() const { return Find<QPlainTextEdit>("quickView"); }
    AmountField* Field(int row) const { return Find<AmountField>(QString("entry%1").arg(row)); }
    QLabel* Name(int row) const { return Label(QString("name%1").arg(row)); }
    QLabel* DayTotal(int row) const { return Label(QString("dayTotal%1").arg(row)); }
    QLabel* MonthTotal(int row) const { return Label(QString("monthTotal%1").arg(row)); }
    QLabel* YearTotal(int row) const { return Label(QString("yearTotal%1").arg(row)); }
    PagePicture* Picture() const { return Find<PagePicture>("picture"); }
    DoubleClickLabel* DiaryMark() const { return Find<DoubleClickLabel>("diaryMark"); }

    // A click of a button, as the user makes it.
    void Click(const QString& buttonName) const { QTest::mouseClick(Button(buttonName), Qt::LeftButton); }
    void DoubleClick(QWidget* widget) const { QTest::mouseDClick(widget, Qt::LeftButton); }

    // A label's or field's text as Shift_JIS bytes, for comparing with
    // amount texts such as "\\1,000".
    static std::string Sjis(const QLabel* label) { return ToSjis(label->text()); }
    static std::string Sjis(const QLineEdit* field) { return ToSjis(field->text()); }
    static QString Utf(const char* text) { return QString::fromUtf8(text); }

    // The window's scheduled save of the year files.
    QTimer* SaveTimer() const { return Find<QTimer>("saveTimer"); }
    // Runs the event loop until the scheduled save has been made or tried;
    // false when it did not come.
    bool WaitForScheduledSave() const
    {
        return QTest::qWaitFor([this] { return !SaveTimer()->isActive(); });
    }
    // `count` bytes of the book's file `name` from `offset`; fewer when the
    // file ends sooner or is missing.
    std::string BytesAt(const std::string& name, std::size_t offset, std::size_t count) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return offset < all.size() ? all.substr(offset, count) : std::string();
    }
    // Runs the event loop until the book's file `name` holds `bytes` at
    // `offset` (the window is not closed meanwhile); false when it did not.
    bool WaitForBytes(const std::string& name, std::size_t offset, const std::string& bytes) const
    {
        return QTest::qWaitFor([&] { return BytesAt(name, offset, bytes.size()) == bytes; });
    }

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
            QTest::keyClicks(QuickView(), text);
            return;
        }
        QTextCursor cursor = QuickView()->textCursor();
        cursor.insertText(text);
        QuickView()->setTextCursor(cursor);
    }

    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    RecordingDialogs dialogs;
    Book book{folder.Path()};
    std::unique_ptr<MainWindow> window;
    // What the program's start answered: false when it ended before any window.
    bool started = false;
};
