// The main window's chart command (its button and Ctrl+G), the chart
// following the working date, and the savings goal's progress under the
// table, which takes no designed control's place.
#include <QProgressBar>
#include <QToolButton>

#include "support/main_window_fixture.h"
#include "ui/chart_window/chart_window.h"

namespace {

const std::string kGoalLines = "@goal_name\r\ngame\r\n@goal_amount\r\n3000\r\n";

class MainWindowChartTest : public MainWindowTest {
protected:
    // A book with `definitions`, the window on 27 August 2001.
    void StartWith(const std::string& definitions)
    {
        // The definitions have to be in the folder before Start() opens the book.
        folder.Write("mqvdef.txt", definitions);
        MakeDiaryFolder();
        Start();
        ASSERT_TRUE(started);
        // Shortcuts reach an active window only.
        window->show();
        // A failed assertion in here leaves this helper only; the test that called it goes on.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TypeAmount(int row, const char* digits)
    {
        Type(row, digits);
        Enter(row);
    }
    QString GoalText() const { return Label("goalLabel")->text(); }
};

TEST_F(MainWindowChartTest, CtrlGOpensTheChartWhichFollowsTheDate)
{
    StartWith("@item\r\nsweets\r\n");
    EXPECT_EQ(window->findChild<ChartWindow*>(), nullptr) << "made when first opened";
    TypeAmount(1, "120");
    QTest::keyClick(Field(1), Qt::Key_G, Qt::ControlModifier);
    auto* chart = window->findChild<ChartWindow*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->Figures().Month, 8);
    ASSERT_FALSE(chart->Figures().Spending.empty());
    // Row 0 is income, so the first spending figure is row 1.
    EXPECT_EQ(chart->Figures().Spending[0].Amount, 120);

    // Nothing was entered in July: the item stays in the list with 0, so index 0 is still there to
    // read.
    Click("previousMonthButton");
    EXPECT_EQ(chart->Figures().Month, 7);
    EXPECT_TRUE(chart->Figures().Spending[0].Amount == 0);
    Click("nextMonthButton");
    // The second entry adds to the first, 120 + 30, and the open chart shows it without being
    // opened again.
    TypeAmount(1, "30");
    EXPECT_EQ(chart->Figures().Spending[0].Amount, 150) << "an entry redraws the chart";

    // Closing hides the chart and keeps it as the window's child, so the button brings the same
    // one back.
    chart->close();
    Click("chartButton");
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(window->findChildren<ChartWindow*>().size(), 1) << "kept, not made again";
}

TEST_F(MainWindowChartTest, GoalProgressUnderTheTable)
{
    StartWith("@item\r\nsweets\r\n@base\r\n500\r\n" + kGoalLines);
    TypeAmount(0, "1500");
    TypeAmount(1, "300");
    EXPECT_TRUE(Label("goalLabel")->isVisible());
    // Savings are 1,500 - 300 = 1,200, which leaves 3,000 - 1,200 = 1,800 to the goal. At 500 a
    // month that is 3.6 months, rounded up to 4. The bar counts in thousandths: 1,200 / 3,000 =
    // 400.
    EXPECT_EQ(Label("savingsLabel")->text(), Utf("ちょきん ¥1,200"));
    EXPECT_EQ(GoalText(), Utf("「game」まで あと¥1,800"));
    EXPECT_TRUE(Label("goalLabel")->toolTip().endsWith(Utf("\nおこづかい あと4か月分")));
    EXPECT_EQ(Find<QProgressBar>("goalBar")->value(), 400);

    // Adds to the 1,500 already there: 3,300 - 300 = 3,000, exactly the goal, which counts as
    // reached.
    TypeAmount(0, "1800");
    EXPECT_EQ(GoalText(), Utf("「game」の 目標達成！おめでとう！"));
    EXPECT_EQ(Find<QProgressBar>("goalBar")->value(), 1000);
}

TEST_F(MainWindowChartTest, NoGoalNoProgress)
{
    StartWith("@item\r\nsweets\r\n");
    EXPECT_FALSE(Label("goalLabel")->isVisible());
    EXPECT_FALSE(Find<QProgressBar>("goalBar")->isVisible());
}

TEST_F(MainWindowChartTest, NewControlsOverlapNoOther)
{
    // Once with one page and once with the helper's second page, as the page decides which
    // controls are shown.
    for (const char* definitions : {"@item\r\nsweets\r\n", "@with_helper\r\n@item\r\nsweets\r\n"}) {
        SCOPED_TRACE(definitions);
        UseFolder(folder.Path());
        StartWith(definitions + kGoalLines);
        for (const char* name :
             {"chartButton", "previewButton", "goalBar", "goalLabel", "walletButton", "savingsLabel"}) {
            QWidget* control = Find<QWidget>(name);
            ASSERT_TRUE(control->isVisible()) << name;
            // Both rectangles are taken in the window's coordinates, so that they can be compared.
            const QRect place(control->mapTo(window.get(), QPoint(0, 0)), control->size());
            for (QWidget* other : window->findChildren<QWidget*>()) {
                // Compared with visible widgets of the same parent: a parent or a child covers the
                // same place by design. Rectangles that merely touch don't intersect.
                if (other == control || !other->isVisible() || other->isWindow() ||
                    other->parentWidget() != control->parentWidget())
                    continue;
                // The table picture lies under every control of the panel.
                if (other->objectName() == "picture")
                    continue;
                const QRect otherPlace(other->mapTo(window.get(), QPoint(0, 0)), other->size());
                EXPECT_FALSE(place.intersects(otherPlace)) << name << " over " << other->objectName().toStdString();
            }
        }
    }
}

} // namespace
