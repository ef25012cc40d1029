#pragma once
// The diary quick view in the right-hand column: its caption, the memo, the
// buttons to write the diary in the editor, to show it again and to save the
// memo as the day's diary, and their keys (Ctrl+O, F5, Ctrl+S; F6 into the
// memo). It reads the working day's diary into the memo, writes the memo
// back and offers that save before the window moves on; the window tells it
// when the day changed and asks it before leaving the day.

#include <QObject>

#include <vector>

#include "core/diary/quick_view_text.h"

class Book;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class QuickViewPanel : public QObject {
    Q_OBJECT
public:
    // Over `book`, which the panel never outlives. Its controls go onto
    // `window` at their places under the page selector, in this order.
    QuickViewPanel(Book& book, QWidget* window);

    // The working day (or its diary flag) changed: its diary is read into
    // the memo, or only its head with the caption saying so. A diary that
    // cannot be read is told and leaves the memo empty. A text typed on a
    // day without a diary stays through moves to other such days; a
    // diary read from its file goes with its day.
    void ShowDay();
    // Writes the memo as the working day's diary (asking before it
    // overwrites one). False when it could not be written (the command that
    // asked for the save stops there). A write sets the day's diary flag
    // and is followed by diaryWritten.
    bool Save();
    // Offers to save a changed memo (保存する / 保存しない / キャンセル);
    // false when the user chose to stay (キャンセル) or the save failed.
    bool AskSave();

    // The places with the page selector above (two pages), or moved up
    // into its room (one page), the memo keeping its bottom edge.
    void PlaceForTwoPages();
    void PlaceForOnePage();
    // The panel's controls in the window's Tab order, top to bottom.
    std::vector<QWidget*> TabStops() const;

signals:
    // The diary is to be written in the desktop's editor.
    void openRequested();
    // The quick view is to be shown again (the diary as the editor left it).
    void reloadRequested();
    // The memo was written as the day's diary; its flag is set.
    void diaryWritten();
    // The memo was typed into.
    void memoEdited();

private:
    Book& m_book;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_reloadButton = nullptr;
    QLabel* m_caption = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPushButton* m_saveButton = nullptr;
    // The diary the memo holds, if it was read from its file.
    QuickViewState m_state;
};
