#pragma once
// The habit strip of the main window: "かいた日" (Ctrl+H) opens the calendar
// of the days written, "ふりかえり" (Ctrl+L) the month's reflection, both for
// the month on view; and a quiet reminder, "7月のふりかえりを書こう", shown
// from the 1st of a month until last month's reflection is written (a click
// opens it). It owns the two windows, made when first opened.

#include <QWidget>

#include <vector>

class Book;
class HabitCalendarWindow;
class QToolButton;
class ReflectionWindow;

class HabitStrip : public QWidget {
    Q_OBJECT
public:
    // Over `book`, which the strip never outlives. Its shortcuts work in
    // `window` (the main window).
    HabitStrip(const Book& book, QWidget* window, QWidget* parent);
    ~HabitStrip() override;

    // The month on view moved or the book changed: the reminder and the
    // open windows follow.
    void Refresh();
    // The main window is closing: a reflection with changes asks whether to
    // save them, as closing its window does. False when a save was wanted
    // and failed (the main window stays open).
    bool AskSaveReflection();
    // The strip's controls in the window's Tab order, left to right.
    std::vector<QWidget*> TabStops() const;

public slots:
    void showCalendar();
    // The reflection of the month on view.
    void showReflection();
    // The reflection of last month, which the reminder asks for.
    void showLastMonthsReflection();

private:
    void openReflection(int year, int month);
    void showReminder();

    const Book& m_book;
    QToolButton* m_calendarButton = nullptr;
    QToolButton* m_reflectionButton = nullptr;
    QToolButton* m_reminder = nullptr;
    HabitCalendarWindow* m_calendarWindow = nullptr; // made when first opened
    ReflectionWindow* m_reflectionWindow = nullptr;  // made when first opened
    QWidget* m_window = nullptr;
};
