#pragma once
// The chart window (グラフ): the picture of chart_painter.h for the book's
// working month and year, drawn afresh whenever the main window asks
// (Refresh), with the savings goal's fields, printing (one page) and saving
// as PNG. Made by the main window when first opened.

#include <QWidget>

#include "core/charts/chart_figures.h"

class Book;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class ChartView;

class ChartWindow : public QWidget {
    Q_OBJECT
public:
    // Charts of `book`, which the window only reads and never outlives.
    explicit ChartWindow(const Book& book, QWidget* parent = nullptr);
    ~ChartWindow() override;

    // Works the figures out again from the book (the date moved, an amount
    // was typed, the definitions changed) and redraws; the goal fields take
    // the book's goal unless they are being edited.
    void Refresh();

    const ChartFigures& Figures() const { return m_figures; }
    const GoalProgress& Goal() const { return m_goal; }

    // The picture as shown, at `scale` times its size.
    QImage Picture(qreal scale = 1.0) const;
    // Writes the picture as a PNG file at twice its size; false when the
    // file could not be written.
    bool SavePicture(const QString& path) const;
    // Draws the picture as one landscape page on `printer`, scaled to fit;
    // false when the printer could not be started.
    bool PrintOn(QPrinter& printer) const;

signals:
    // The goal fields wrote the book's mqvdef.txt: the book should read it again.
    void goalSaved();

private slots:
    void printChart();
    void saveAsPng();
    // Writes the goal fields into mqvdef.txt (the other definitions as the
    // book holds them), or says why not.
    void saveGoal();
    void switchBalanceStep(int index);

private:
    void createControls();
    void fillGoalFields();

    const Book& m_book;
    ChartFigures m_figures;
    GoalProgress m_goal;

    ChartView* m_view = nullptr;
    QComboBox* m_stepChoice = nullptr;
    QLineEdit* m_goalNameEdit = nullptr;
    QLineEdit* m_goalAmountEdit = nullptr;
    QPushButton* m_saveGoalButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_pngButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
