// The totals the page shows, on both pages.
#include "support/main_window_fixture.h"

namespace {

class PageViewTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.Write("mqvdef.txt", "@with_helper\r\n@item\r\nsweets\r\n");
        // The window is made once each test has set the book up.
        ASSERT_TRUE(OpenBook());
    }
};

TEST_F(PageViewTest, IncomeSpendingAndBalanceOnBothPages)
{
    for (int page : {0, 1}) {
        book.year.Ledger[page][238].Amounts[0] = 1000;
        book.year.Ledger[page][238].Amounts[3] = 200; // row 3: its name is hidden, it counts all the same
        book.year.Ledger[page][238].Amounts[5] = 50;
        book.year.Ledger[page][10].Amounts[5] = 7; // January: in the year, not in the month
    }
    ShowWindow();
    EXPECT_TRUE(Name(3)->isHidden());
    EXPECT_EQ(Sjis(DayTotal(0)), "\\1,000");
    EXPECT_EQ(Sjis(DayTotal(3)), "\\200");
    EXPECT_EQ(Sjis(MonthTotal(5)), "\\50");
    EXPECT_EQ(Sjis(YearTotal(5)), "\\57");
    EXPECT_EQ(Sjis(Label("daySpending")), "\\250");
    EXPECT_EQ(Sjis(Label("yearSpending")), "\\257");
    EXPECT_EQ(Sjis(Label("dayBalance")), "\\750");
    EXPECT_EQ(Sjis(Label("yearBalance")), "\\743");

    Button("choresPageButton")->click();
    EXPECT_EQ(Sjis(Label("dayBalance")), "\\1,250");
    EXPECT_EQ(Sjis(Label("yearBalance")), "\\1,257");
}

TEST_F(PageViewTest, AYearTotalBeyond32BitsIsShownWholeAndUncut)
{
    for (auto& day : book.year.Ledger[0])
        day.Amounts[7] = 99999999;
    ShowWindow();
    QLabel* year = YearTotal(7);
    EXPECT_EQ(Sjis(year), "\\36,599,999,634");
    EXPECT_EQ(year->geometry(), QRect(320, 208, 66, 12)) << "the label keeps its column";
    EXPECT_LE(QFontMetrics(year->font()).horizontalAdvance(year->text()), 66) << "drawn narrower, not cut";
    EXPECT_EQ(QFontMetrics(YearTotal(6)->font()).horizontalAdvance("\\0"),
              QFontMetrics(window->font()).horizontalAdvance("\\0"))
        << "short totals keep the font";
}

} // namespace
