// The chart window's and the print preview's commands: their buttons in the
// strip above the table, Ctrl+G and Ctrl+Shift+P; and the savings goal's
// progress in the strip under the table, beside the backup button, where no
// designed control is.
#include <QLabel>
#include <QProgressBar>
#include <QShortcut>
#include <QToolButton>

#include "core/book/book.h"
#include "core/charts/chart_figures.h"
#include "core/book/amount_text.h"
#include "core/book/page_totals.h"
#include "core/savings/goal_projection.h"
#include "core/savings/savings.h"
#include "platform/qt/qt_text.h"
#include "ui/chart_window/chart_window.h"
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

QToolButton* StripButton(QWidget* parent, const char* name, int left, int width, const char* caption,
                         const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, 5, width, 20);
    button->setText(Text(caption));
    button->setToolTip(Text(hint));
    button->setFont(DesignFont(11));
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
    m_previewButton =
        StripButton(m_panel, "previewButton", 172, 64, "プレビュー", "印刷する記録を先に見る (Ctrl+Shift+P)");
    // The strip's buttons sit against its right end, each as wide as its
    // text: the diary mark, in the corner, keeps all of its words. The undo
    // and redo arrows show without words there (their words are their hints
    // and their names for a screen reader).
    for (QToolButton* arrow : {m_undoButton, m_redoButton}) {
        arrow->setToolButtonStyle(Qt::ToolButtonIconOnly);
        arrow->setAccessibleName(arrow->text());
    }
    int right = m_panel->width() - 6;
    for (QToolButton* button : {m_redoButton, m_undoButton, m_previewButton, m_chartButton}) {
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

    // Under the table, between the wallet check button and the backup
    // button: the savings and the goal's bar on the first line, what is
    // left on the second.
    m_goalBar = new QProgressBar(m_panel);
    m_goalBar->setObjectName("goalBar");
    m_goalBar->setAccessibleName(Text("ちょきん目標"));
    m_goalBar->setGeometry(172, 385, 94, 9);
    m_goalBar->setRange(0, 1000);
    m_goalBar->setTextVisible(false);
    m_goalLabel = new QLabel(m_panel);
    m_goalLabel->setObjectName("goalLabel");
    m_goalLabel->setTextFormat(Qt::PlainText);
    m_goalLabel->setGeometry(72, 395, 196, 12);
    m_goalLabel->setFont(DesignFont(9));
    m_goalLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_goalBar->hide();
    m_goalLabel->hide();
}

void MainWindow::showGoalAndCharts()
{
    const int64_t savings = SavingsToday(m_book);
    m_savingsLabel->setText(Text("ちょきん ") + FromUtf8(YenText(savings)));
    const GoalProgress goal = ComputeGoalProgress(m_book.definitions, savings);
    m_goalBar->setVisible(goal.Set);
    m_goalLabel->setVisible(goal.Set);
    if (goal.Set) {
        m_goalBar->setValue(goal.Permille);
        QString left = FromUtf8(GoalLeftText(goal));
        if (!goal.Name.empty())
            left = Text("「") + FromSjis(goal.Name) + Text(goal.Reached ? "」の " : "」まで ") + left;
        // いつ買える, once the record has a whole month; what is left until then.
        const GoalProjection projection = ProjectGoal(m_book, goal, TodayNumber());
        const QString when = FromUtf8(ProjectionText(projection, goal));
        const bool byPace = projection.What == GoalProjection::Kind::ByPace ||
                            projection.What == GoalProjection::Kind::Never;
        m_goalLabel->setText(byPace ? when : left);
        QString hint = Text("ちょきん目標: いま ") + FromUtf8(std::to_string(goal.Saved)) + Text(" 円 / 目標 ") +
                       FromUtf8(std::to_string(goal.Goal)) + Text(" 円");
        hint += "\n" + left;
        if (!when.isEmpty())
            hint += "\n" + when;
        m_goalLabel->setToolTip(hint);
        m_goalBar->setToolTip(hint);
    }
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
