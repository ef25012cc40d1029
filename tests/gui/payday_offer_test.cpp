// おこづかい日 in the window, on a faked clock: payday 1, the setting first
// seen on 15 January offers January once; on 3 March February and March,
// each paid once into the income row on its payday; a payment taken back
// with Ctrl+Z is offered again at the next start.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

#include "core/payday/payday.h"
#include "support/main_window_fixture.h"

namespace {

const std::string kDefinitions = "@base\r\n500\r\n@payday\r\n1\r\n";

std::string Int32Bytes(int32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

class PaydayOfferTest : public MainWindowTest {
protected:
    // Starts the program on `year`-`month`-`day` and answers each offer with
    // the button `answer`; the questions asked.
    std::vector<QString> StartOn(int year, int month, int day, const char* answer)
    {
        UseFolder(folder.Path());
        clock.Set(year, month, day, 9, 30);
        std::vector<QString> asked;
        bool done = false;
        std::function<void()> answerNext = [&] {
            if (done)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked.push_back(box->text());
                box->findChild<QPushButton*>(answer)->click();
            }
            QTimer::singleShot(20, answerNext);
        };
        QTimer::singleShot(0, answerNext);
        Start();
        EXPECT_TRUE(started);
        QTest::qWait(300);
        done = true;
        QTest::qWait(30);
        return asked;
    }
};

TEST_F(PaydayOfferTest, FirstSeenInJanuaryThenMarch)
{
    folder.Write("mqvdef.txt", kDefinitions);
    MakeDiaryFolder();
    const std::vector<QString> january = StartOn(2027, 1, 15, "payButton");
    ASSERT_EQ(january.size(), 1u);
    EXPECT_EQ(january[0], Utf("1月のおこづかい ¥500（きほん ¥500）を入れますか？"));
    EXPECT_EQ(folder.Read("payday.csv"), "month,state,amount\r\n2027-01,paid,500\r\n");
    // Row 0 of 1 January 2027 (day index 0) holds the 500 yen, saved soon.
    EXPECT_TRUE(WaitForBytes("MQ_REC27.DAT", 0, Int32Bytes(500)));
    EXPECT_EQ(Label("savingsLabel")->text(), Utf("ちょきん ¥500"));

    EXPECT_TRUE(StartOn(2027, 1, 20, "payButton").empty()) << "another start in January pays nothing";

    const std::vector<QString> march = StartOn(2027, 3, 3, "payButton");
    ASSERT_EQ(march.size(), 2u);
    EXPECT_TRUE(march[0].startsWith(Utf("2月のおこづかい")));
    EXPECT_TRUE(march[1].startsWith(Utf("3月のおこづかい")));
    EXPECT_TRUE(WaitForBytes("MQ_REC27.DAT", 59 * 40, Int32Bytes(500))) << "1 March";
    EXPECT_EQ(BytesAt("MQ_REC27.DAT", 31 * 40, 4), Int32Bytes(500)) << "1 February";
    EXPECT_EQ(Label("savingsLabel")->text(), Utf("ちょきん ¥1,500"));

    // March's payment taken back: offered again at the next start, once.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    QTest::keyClick(Field(0), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(WaitForBytes("MQ_REC27.DAT", 59 * 40, Int32Bytes(0)));
    const std::vector<QString> again = StartOn(2027, 3, 4, "payButton");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].startsWith(Utf("3月のおこづかい")));
    EXPECT_TRUE(StartOn(2027, 3, 5, "payButton").empty());
    EXPECT_EQ(folder.Read("payday.csv"),
              "month,state,amount\r\n"
              "2027-01,paid,500\r\n"
              "2027-02,paid,500\r\n"
              "2027-03,paid,500\r\n"
              "2027-03,unpaid,500\r\n"
              "2027-03,paid,500\r\n");
}

TEST_F(PaydayOfferTest, LaterAsksAgainSkipNever)
{
    folder.Write("mqvdef.txt", kDefinitions);
    MakeDiaryFolder();
    EXPECT_EQ(StartOn(2027, 1, 15, "laterButton").size(), 1u);
    EXPECT_FALSE(folder.Exists("payday.csv")) << "あとで writes nothing";
    EXPECT_EQ(StartOn(2027, 1, 16, "skipButton").size(), 1u);
    EXPECT_EQ(folder.Read("payday.csv"), "month,state,amount\r\n2027-01,skipped,0\r\n");
    EXPECT_TRUE(StartOn(2027, 1, 17, "payButton").empty());
    EXPECT_EQ(BytesAt("MQ_REC27.DAT", 0, 4), Int32Bytes(0));
}

TEST_F(PaydayOfferTest, WithoutTheSettingNothingIsAsked)
{
    folder.Write("mqvdef.txt", "@base\r\n500\r\n");
    MakeDiaryFolder();
    EXPECT_TRUE(StartOn(2027, 1, 15, "payButton").empty());
    EXPECT_FALSE(folder.Exists("payday.csv"));
}

} // namespace
