#pragma once
// The ふりかえり window: a month's reflection, four prompts with a text
// each (core/reflection), and the month's spending per item beside them to
// think about. "保存" (Ctrl+Return) writes the month's file and closes;
// closing with changes asks whether to save them, as the quick view does.
// Made by the main window's habit strip when first opened.

#include <QWidget>

#include "core/reflection/month_reflection.h"

class Book;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class ReflectionWindow : public QWidget {
    Q_OBJECT
public:
    // Reflections of `book`, which the window only reads and never outlives.
    explicit ReflectionWindow(const Book& book, QWidget* parent = nullptr);
    ~ReflectionWindow() override;

    // Shows the reflection of `year`/`month` (its file, or empty texts).
    // When the window holds changes of another month, asks first whether to
    // save them; false when they could not be saved (the window stays as it
    // was).
    bool ShowMonth(int year, int month);
    // The spending beside the prompts worked out again (an entry was made).
    void RefreshSpending();

    int Year() const { return m_year; }
    int MonthShown() const { return m_month; }
    bool HasChanges() const;

signals:
    // The month's file was written.
    void saved(int year, int month);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    // Writes the file and closes; says why when it could not.
    void saveAndClose();

private:
    void createControls();
    // Writes the month's file; false (the user told why) when it could not.
    bool save();
    // Offers to save changes; false when a save was wanted and failed.
    bool askSave();

    const Book& m_book;
    int m_year = 0;
    int m_month = 0;

    QLabel* m_heading = nullptr;
    QPlainTextEdit* m_texts[kReflectionPrompts] = {};
    QLabel* m_spending = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
