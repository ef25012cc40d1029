// The wallet check window driven by keys: Ctrl+M from the table and from the
// memo, the fields from ¥10,000 down, the live figures, Return to record
// (the log line, the ふめい金 row of today, undo, the save), Escape to leave,
// and the offer to name a row ふめい金.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include "core/wallet/wallet_check.h"
#include "support/main_window_fixture.h"
#include "ui/wallet_window/wallet_window.h"

namespace {

// Shift_JIS ふめい金.
const std::string kFumeikin = "\x82\xD3\x82\xDF\x82\xA2\x8B\xE0";
const std::string kHeader = "date,time,10000,5000,2000,1000,500,100,50,10,5,1,counted,savings,difference\r\n";
// 27 August 2001 is day index 238; row 2's amount of that day in MQ_REC01.DAT.
constexpr std::size_t kAug27Row2 = 238 * 40 + 2 * 4;

std::string Int32Bytes(int32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

class WalletWindowTest : public MainWindowTest {
protected:
    // A book with `definitions` and 1,000 yen saved, the window shown and active.
    void StartWith(const std::string& definitions)
    {
        folder.Write("mqvdef.txt", definitions);
        MakeDiaryFolder();
        Start();
        ASSERT_TRUE(started);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Type(0, "1000");
        Enter(0);
    }
    WalletWindow* Wallet() const { return window->findChild<WalletWindow*>(); }
    QLineEdit* Count(int value) const { return Wallet()->findChild<QLineEdit*>(QString("count%1").arg(value)); }
    QString WalletLabel(const char* name) const { return Wallet()->findChild<QLabel*>(name)->text(); }
    // Keys to whatever has the focus in the application.
    static void Keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // The offscreen platform has no window manager to give the main window
    // back its activation when a dialog closes.
    void BackToTheMainWindow()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    }
    void OpenByKeys()
    {
        BackToTheMainWindow();
        QTest::keyClick(Field(0), Qt::Key_M, Qt::ControlModifier);
        ASSERT_NE(Wallet(), nullptr);
        ASSERT_TRUE(Wallet()->isVisible());
        WaitUntilActive();
    }
    // The application takes the window for its active one a little after
    // the platform does.
    void WaitUntilActive() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Wallet(); }));
    }
};

TEST_F(WalletWindowTest, CountedByKeysRecordedIntoTheLogAndTheUnknownMoneyRow)
{
    StartWith("@item\r\nsweets\r\n@item\r\n" + kFumeikin + "\r\n");
    EXPECT_EQ(window->findChild<WalletWindow*>(), nullptr) << "made when first opened";
    OpenByKeys();
    EXPECT_EQ(Wallet()->windowTitle(), Utf("財布チェック"));
    EXPECT_EQ(QApplication::focusWidget(), Count(10000)) << "the focus starts at the largest note";
    EXPECT_EQ(WalletLabel("savingsLabel"), Utf("ちょきん　　　¥1,000"));
    EXPECT_EQ(WalletLabel("differenceLabel"), Utf("¥1,000 たりない"));

    // 950 yen: Tab goes down from ¥10,000 to ¥500, ¥100 and ¥50; letters are refused.
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Count(500));
    Keys("1x");
    Key(Qt::Key_Tab);
    Keys("4");
    Key(Qt::Key_Tab);
    Keys("1");
    EXPECT_EQ(Count(500)->text(), "1");
    EXPECT_EQ(WalletLabel("subtotal100"), Utf("¥400"));
    EXPECT_EQ(WalletLabel("countedLabel"), Utf("かぞえたお金　¥950"));
    EXPECT_EQ(WalletLabel("differenceLabel"), Utf("¥50 たりない"));

    Key(Qt::Key_Return); // 記録する is the default button
    EXPECT_FALSE(Wallet()->isVisible());
    EXPECT_EQ(folder.Read("wallet.csv"), kHeader + "2001-08-27,14:07,0,0,0,0,1,4,1,0,0,0,950,1000,-50\r\n");
    EXPECT_EQ(Sjis(DayTotal(2)), "\\50") << "the shortfall is spent as ふめい金 today";
    EXPECT_EQ(Label("savingsLabel")->text(), Utf("ちょきん ¥950"));
    EXPECT_TRUE(WaitForBytes("MQ_REC01.DAT", kAug27Row2, Int32Bytes(50))) << "saved like a typed amount";

    BackToTheMainWindow();
    QTest::keyClick(Field(2), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Sjis(DayTotal(2)), "\\0") << "Ctrl+Z takes it back";
    EXPECT_EQ(Label("savingsLabel")->text(), Utf("ちょきん ¥1,000"));

    // Again, 1,030 yen counted: the surplus goes in as a negative amount;
    // the window lists the last checks, newest first.
    OpenByKeys();
    EXPECT_EQ(Count(500)->text(), "") << "every check starts empty";
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Tab);
    Keys("1");
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Tab);
    Keys("3");
    EXPECT_EQ(WalletLabel("differenceLabel"), Utf("¥30 おおい"));
    auto* recent = Wallet()->findChild<QTreeWidget*>("recentChecks");
    ASSERT_EQ(recent->topLevelItemCount(), 1);
    EXPECT_EQ(recent->topLevelItem(0)->text(2), Utf("¥50 たりない"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Sjis(DayTotal(2)), "\\-30");
    EXPECT_EQ(Label("savingsLabel")->text(), Utf("ちょきん ¥1,030"));
    EXPECT_EQ(ReadWalletChecks(folder.Path()).back().Difference(), 30);
}

TEST_F(WalletWindowTest, CtrlMFromTheMemoAndEscapeWritesNothing)
{
    StartWith("@item\r\n" + kFumeikin + "\r\n");
    QuickView()->setFocus();
    QTest::keyClick(QuickView(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_NE(Wallet(), nullptr);
    EXPECT_TRUE(Wallet()->isVisible()) << "Ctrl+M works in the memo too";
    WaitUntilActive();
    EXPECT_EQ(QuickView()->toPlainText(), "");
    Keys("7");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Wallet()->isVisible());
    EXPECT_FALSE(folder.Exists("wallet.csv"));
    EXPECT_EQ(Sjis(DayTotal(1)), "\\0");
}

TEST_F(WalletWindowTest, ExactCountNeedsNoUnknownMoneyRow)
{
    StartWith("@item\r\nsweets\r\n");
    OpenByKeys();
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Tab);
    Keys("1");
    EXPECT_EQ(WalletLabel("differenceLabel"), Utf("ぴったり！"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(Wallet()->isVisible());
    EXPECT_EQ(folder.Read("wallet.csv"), kHeader + "2001-08-27,14:07,0,0,0,1,0,0,0,0,0,0,1000,1000,0\r\n");
    EXPECT_EQ(folder.Read("mqvdef.txt"), "@item\r\nsweets\r\n") << "no row named, no question";
}

TEST_F(WalletWindowTest, WithoutTheRowTheFirstFreeRowIsNamedSo)
{
    StartWith("@item\r\nsweets\r\n");
    OpenByKeys();
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Tab);
    Keys("1"); // 500 yen: 500 missing
    QString asked;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = box->text() + box->informativeText();
        box->findChild<QPushButton*>("nameRowButton")->click();
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(asked, Utf("ちがいを書く「ふめい金」の行がありません。2行目を「ふめい金」にしますか？"));
    EXPECT_FALSE(Wallet()->isVisible());
    Definitions def;
    LoadDefinitions(def, folder / "mqvdef.txt");
    EXPECT_EQ(def.ItemNames[AllowancePage][2], kFumeikin) << "written through the settings writer";
    EXPECT_EQ(def.ItemNames[AllowancePage][1], "sweets");
    EXPECT_EQ(Name(2)->text(), Utf("ふめい金")) << "the window takes the new name up";
    EXPECT_EQ(Sjis(DayTotal(2)), "\\500");
    EXPECT_TRUE(folder.Exists("wallet.csv"));
}

TEST_F(WalletWindowTest, GivingUpTheQuestionWritesNothing)
{
    StartWith("@item\r\nsweets\r\n");
    OpenByKeys();
    Keys("1"); // 10,000 yen: 9,000 more
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->findChild<QPushButton*>("cancelButton")->click();
    });
    Key(Qt::Key_Return);
    EXPECT_TRUE(Wallet()->isVisible()) << "the count stays to be recorded later";
    EXPECT_FALSE(folder.Exists("wallet.csv"));
    EXPECT_EQ(folder.Read("mqvdef.txt"), "@item\r\nsweets\r\n");
}

TEST_F(WalletWindowTest, TheSavingsCarryOverTheYearsEnd)
{
    // 200 yen saved in 2000; on 1 January 2001 the goal counts them.
    clock.Set(2001, 1, 1);
    std::string rec2000(15372, '\0');
    rec2000.replace(0, 4, Int32Bytes(200));
    folder.Write("MQ_REC00.DAT", rec2000);
    folder.Write("mqvdef.txt", "@item\r\nsweets\r\n@goal_amount\r\n5000\r\n");
    MakeDiaryFolder();
    Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(Label("savingsLabel")->text(), Utf("ちょきん ¥200"));
    EXPECT_TRUE(Label("goalLabel")->toolTip().contains(Utf("\nあと¥4,800\n"))) << "not ¥5,000";
    // Nothing saved in the last three whole months: no pace to reach it.
    EXPECT_EQ(Label("goalLabel")->text(), Utf("このペースでは とどきません"));
    EXPECT_EQ(Sjis(YearTotal(0)), "\\0") << "the year's own totals stay";
}

} // namespace
