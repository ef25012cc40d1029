#pragma once
// The かいた日 window: the calendar picture of habit_calendar_painter.h for
// the book's working month as of today, worked out afresh whenever the main
// window asks (Refresh), with printing (one page) and saving as PNG. Made by
// the main window's habit strip when first opened.

#include <QWidget>

#include "core/habit/written_days.h"

class Book;
class QPrinter;
class QPushButton;
class HabitCalendarView;

class HabitCalendarWindow : public QWidget {
    Q_OBJECT
public:
    // The calendar of `book`, which the window only reads and never outlives.
    explicit HabitCalendarWindow(const Book& book, QWidget* parent = nullptr);
    ~HabitCalendarWindow() override;

    // Works the month out again (the date moved, an entry was made, a diary
    // written) and redraws.
    void Refresh();

    const HabitMonth& Month() const { return m_month; }
    // The picture as shown, at `scale` times its size.
    QImage Picture(qreal scale = 1.0) const;
    // Writes the picture as a PNG file at twice its size; false when the
    // file could not be written.
    bool SavePicture(const QString& path) const;
    // Draws the picture as one page on `printer`, scaled to fit; false when
    // the printer could not be started.
    bool PrintOn(QPrinter& printer) const;

private slots:
    void printCalendar();
    void saveAsPng();

private:
    void createControls();

    const Book& m_book;
    HabitMonth m_month;

    HabitCalendarView* m_view = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_pngButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
