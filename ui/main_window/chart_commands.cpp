// The chart window's and the print preview's commands: their buttons in the
// strip above the table, Ctrl+G and Ctrl+Shift+P; the chart window drawn
// again with the goal line (goal_line.h) whenever the totals change.
#include <QShortcut>
#include <QToolButton>

#include "core/book/book.h"
#include "ui/chart_window/chart_window.h"
#include "ui/main_window/goal_line.h"
#include "ui/main_window/history_strip.h"
#include "ui/main_window/main_window.h"
#include "ui/printing/print_preview.h"
#include "ui/widgets/ui_fonts.h"
#include "ui/widgets/widgets.h"
#include "ui/widgets/window_placement.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QToolButton* StripButton(QWidget* parent, const char* name, int left, int width, const char* caption, const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, 5, width, 20);
    button->setText(Text(caption));
    button->setToolTip(Text(hint));
    button->setFont(DesignFont(12));
    // The entry field keeps the focus, so typing goes on after a click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void MainWindow::createChartControls()
{
    // The strip above the table, left of the undo buttons (the diary mark
    // keeps the corner).
    m_chartButton = StripButton(m_panel, "chartButton", 110, 60, "グラフ", "使ったお金と残りのグラフ (Ctrl+G)");
    m_previewButton = StripButton(m_panel, "previewButton", 172, 64, "プレビュー",
                                  "印刷する記録を先に見る (Ctrl+Shift+P)");
    // The strip's buttons sit against its right end, each as wide as its
    // text: the diary mark, in the corner, keeps all of its words. The undo
    // and redo arrows show without words there (their words are their hints
    // and their names for a screen reader).
    for (QToolButton* arrow : {m_historyStrip->UndoButton(), m_historyStrip->RedoButton()}) {
        arrow->setToolButtonStyle(Qt::ToolButtonIconOnly);
        arrow->setAccessibleName(arrow->text());
    }
    int right = m_panel->width() - 6;
    for (QToolButton* button :
         {m_historyStrip->RedoButton(), m_historyStrip->UndoButton(), m_previewButton, m_chartButton}) {
        const int width = button->sizeHint().width() + 4;
        button->setGeometry(right - width, 5, width, 20);
        right -= width + 2;
    }
    connect(m_chartButton, &QToolButton::clicked, this, &MainWindow::showCharts);
    connect(m_previewButton, &QToolButton::clicked, this, &MainWindow::previewMonth);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, this,
            &MainWindow::showCharts);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this), &QShortcut::activated, this,
            &MainWindow::previewMonth);
}

void MainWindow::showGoalAndCharts()
{
    m_goalLine->Refresh();
    if (m_chartWindow && m_chartWindow->isVisible())
        m_chartWindow->Refresh();
}

void MainWindow::showCharts()
{
    if (!m_chartWindow) {
        m_chartWindow = new ChartWindow(m_book, this);
        // The goal written from the chart window is taken up as the settings window's OK is.
        connect(m_chartWindow, &ChartWindow::goalSaved, this, &MainWindow::applySettings);
    }
    m_chartWindow->Refresh();
    if (!m_chartWindow->isVisible())
        PlaceOverWindow(m_chartWindow, this);
    m_chartWindow->show();
    m_chartWindow->raise();
    m_chartWindow->activateWindow();
}

void MainWindow::previewMonth()
{
    PreviewMonthReports(m_book, this);
}
