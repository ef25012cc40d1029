#pragma once
// The line under the table, between the wallet check button and the backup
// button: the savings as of today and, when a goal is set, the goal's bar on
// the first line and what is left (or いつ買える) on the second. Its labels
// sit on the table's panel at their places there; it only shows, it takes
// no input.

#include <QObject>

class Book;
class QLabel;
class QProgressBar;
class QWidget;

class GoalLine : public QObject {
    Q_OBJECT
public:
    // Over `book`, which the line never outlives; its controls go onto
    // `panel` (hidden until a goal is set) and go with it.
    GoalLine(const Book& book, QWidget* panel);

    // The totals or the goal changed: the savings, the bar, its words and
    // hints drawn again from the book as of today.
    void Refresh();

private:
    const Book& m_book;
    QLabel* m_savingsLabel = nullptr;
    QProgressBar* m_goalBar = nullptr;
    QLabel* m_goalLabel = nullptr;
};
