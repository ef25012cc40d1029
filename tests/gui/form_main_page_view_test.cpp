// The totals the page shows, on both pages.
#include "support/main_window_fixture.h"

namespace {

class PageViewTest : public MainWindowTest {
protected:
    // The definition file is written after the base set-up and before Start(), so that the window
    // finds it when it opens; @with_helper gives the book its second page.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.Write("mqvdef.txt", "@with_helper\r\n@item\r\nsweets\r\n");
        Start();
    }
};

TEST_F(PageViewTest, IncomeSpendingAndBalanceOnBothPages)
{
    for (int page : {0, 1}) {
        Ledger[page][238].Amounts[0] = 1000;
        Ledger[page][238].Amounts[3] = 200; // row 3: its name is hidden, it counts all the same
        Ledger[page][238].Amounts[5] = 50;
        Ledger[page][10].Amounts[5] = 7;    // January: in the year, not in the month
    }
    // The amounts went straight into the ledger, so the page has to be told to draw them.
    form->RefreshPage();
    EXPECT_TRUE(form->Label_k3->isHidden());
    EXPECT_EQ(Sjis(form->Label_d0), "\\1,000");
    EXPECT_EQ(Sjis(form->Label_d3), "\\200");
    EXPECT_EQ(Sjis(form->Label_m5), "\\50");
    EXPECT_EQ(Sjis(form->Label_y5), "\\57");
    EXPECT_EQ(Sjis(form->Label_dt), "\\250");
    EXPECT_EQ(Sjis(form->Label_yt), "\\257");
    // Income less spending: 1,000 - (200 + 50) = 750 for the day, 1,000 - 257 = 743 for the year
    // with January's 7.
    EXPECT_EQ(Sjis(form->Label_ds), "\\750");
    EXPECT_EQ(Sjis(form->Label_ys), "\\743");

    form->RadioGroup1Items[1]->click();
    // The second page adds its rows up instead: 1,000 + 250 and 1,000 + 257.
    EXPECT_EQ(Sjis(form->Label_ds), "\\1,250");
    EXPECT_EQ(Sjis(form->Label_ys), "\\1,257");
}

TEST_F(PageViewTest, AYearTotalBeyond32BitsIsShownWholeAndUncut)
{
    // The ledger has 366 days: 366 x 99,999,999 = 36,599,999,634, far past the 4,294,967,295 of 32
    // bits.
    for (auto& day : Ledger[0])
        day.Amounts[7] = 99999999;
    form->RefreshPage();
    QLabel* year = form->Label_y7;
    EXPECT_EQ(Sjis(year), "\\36,599,999,634");
    EXPECT_EQ(year->geometry(), QRect(320, 208, 66, 12)) << "the label keeps its column";
    EXPECT_LE(QFontMetrics(year->font()).horizontalAdvance(year->text()), 66) << "drawn narrower, not cut";
    EXPECT_EQ(QFontMetrics(form->Label_y6->font()).horizontalAdvance("\\0"),
              QFontMetrics(form->font()).horizontalAdvance("\\0")) << "short totals keep the font";
}

} // namespace
