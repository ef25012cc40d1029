/*
 * Shows the savings and the goal's progress in three widgets placed directly on the panel. The
 * constructor only builds and places them; Refresh fills them from the book and has to be called
 * again after each change. The panel is the parent of the widgets and of this object, so they are
 * all destroyed with it.
 */
#include "ui/main_window/goal_line.h"

#include <QLabel>
#include <QProgressBar>

#include <string>

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/book/calendar.h"
#include "core/charts/chart_figures.h"
#include "core/savings/goal_projection.h"
#include "core/savings/savings.h"
#include "platform/qt/qt_text.h"
#include "ui/widgets/ui_fonts.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

GoalLine::GoalLine(const Book& book, QWidget* panel) : QObject(panel), m_book(book)
{
    setObjectName("goalLine");
    // The goal's bar and words first, then the savings above them: the
    // order the window has always made them in.
    m_goalBar = new QProgressBar(panel);
    m_goalBar->setObjectName("goalBar");
    m_goalBar->setAccessibleName(Text("ちょきん目標"));
    m_goalBar->setGeometry(172, 385, 94, 9);
    // The scale is per mille, matching goal.Permille: 250 fills a quarter of the bar. QProgressBar
    // ignores a value outside its range.
    m_goalBar->setRange(0, 1000);
    m_goalBar->setTextVisible(false);
    m_goalLabel = new QLabel(panel);
    m_goalLabel->setObjectName("goalLabel");
    m_goalLabel->setTextFormat(Qt::PlainText);
    m_goalLabel->setGeometry(72, 395, 196, 12);
    m_goalLabel->setFont(DesignFont(9));
    m_goalLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_goalBar->hide();
    m_goalLabel->hide();

    m_savingsLabel = new QLabel(panel);
    m_savingsLabel->setObjectName("savingsLabel");
    m_savingsLabel->setTextFormat(Qt::PlainText);
    m_savingsLabel->setGeometry(72, 383, 98, 12);
    m_savingsLabel->setFont(DesignFont(9));
    m_savingsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_savingsLabel->setToolTip(Text("ちょきん: 今日までの 小遣い帳の のこり（前の年からの分も）"));
}

void GoalLine::Refresh()
{
    // One figure feeds both the label and the goal's progress, so the two cannot disagree.
    const int64_t savings = SavingsToday(m_book);
    m_savingsLabel->setText(Text("ちょきん ") + FromUtf8(YenText(savings)));
    const GoalProgress goal = ComputeGoalProgress(m_book.definitions, savings);
    m_goalBar->setVisible(goal.Set);
    m_goalLabel->setVisible(goal.Set);
    // Without a goal the bar and its label are already hidden, so their old texts may stay.
    if (!goal.Set)
        return;
    m_goalBar->setValue(goal.Permille);
    QString left = FromUtf8(GoalLeftText(goal));
    // The name is held in Shift-JIS, unlike the UTF-8 texts around it, and needs its own
    // conversion. An unnamed goal shows the bare amount text.
    if (!goal.Name.empty())
        left = Text("「") + FromSjis(goal.Name) + Text(goal.Reached ? "」の " : "」まで ") + left;
    // いつ買える, once the record has a whole month; what is left until then.
    const GoalProjection projection = ProjectGoal(m_book, goal, TodayNumber());
    const QString when = FromUtf8(ProjectionText(projection, goal));
    // Only these two kinds put the projection on the label; with others the label keeps what is
    // left, and a projection text that is not empty appears in the hint alone.
    const bool byPace = projection.What == GoalProjection::Kind::ByPace ||
        projection.What == GoalProjection::Kind::Never;
    m_goalLabel->setText(byPace ? when : left);
    QString hint = Text("ちょきん目標: いま ") + FromUtf8(std::to_string(goal.Saved)) + Text(" 円 / 目標 ") +
        FromUtf8(std::to_string(goal.Goal)) + Text(" 円");
    // The label has room for one of the two texts, so the hint carries both.
    hint += "\n" + left;
    if (!when.isEmpty())
        hint += "\n" + when;
    m_goalLabel->setToolTip(hint);
    m_goalBar->setToolTip(hint);
}
