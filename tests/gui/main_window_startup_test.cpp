// Start-up, layout, page switch and close of the main window.
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "support/main_window_fixture.h"

namespace {

using StartupTest = MainWindowTest;
using Kind = RecordingDialogs::Kind;

// A definition file switching the chores page on, Shift_JIS as Windows wrote it.
const std::string kChoresDefinitions = "@with_helper\r\n"
                                       "@title\r\n\x82\xB1\x82\xC3\x82\xA9\x82\xA2\r\n"          // こづかい
                                       "@sub1_title\r\n\x82\xA8\x8B\xE0\r\n"                     // お金
                                       "@income\r\n\x82\xA8\x82\xB1\x82\xC3\x82\xA9\x82\xA2\r\n" // おこづかい
                                       "@item\r\n\x82\xA8\x89\xDB\x8E\x71\r\n"                   // お菓子
                                       "@item\r\n\x96\x7B\r\n"                                   // 本
                                       "@special\r\n\x93\xC1\x95\xCA\r\n"                        // 特別
                                       "@help\r\n\x82\xB3\x82\xE7\x82\xA0\x82\xA2\r\n";          // さらあい

// The table picture as painted: the names column's tint between two rules.
bool ShowsTable(PagePicture* image)
{
    // Grabbing the widget gives what is painted, so the check also holds when no pixmap is set, as
    // after an undecodable wallpaper. Pixel x = 396 is the last column of the 397-pixel width.
    const QImage shown = image->grab().toImage();
    return shown.size() == QSize(397, 405) && shown.pixelColor(100, 100) == QColor(249, 255, 212) &&
        shown.pixelColor(100, 56) == QColor(Qt::black) && shown.pixelColor(396, 200) == QColor(Qt::white);
}

// With no definition file, the window has one page and row 0 as its one visible name. The start
// itself writes the year's four data files, with 01 for 2001 in their names, and must do so
// without any dialog.
TEST_F(StartupTest, FirstStartInAnEmptyFolder)
{
    Start();
    EXPECT_TRUE(started);
    ASSERT_NE(window, nullptr);
    for (const char* name : {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT"})
        EXPECT_TRUE(folder.Exists(name)) << name;

    // One-page layout: no selector, the diary controls 56 pixels higher.
    EXPECT_TRUE(Find("pageSelector")->isHidden());
    // TheChoresPageShowsTheSelectorAndSwitchesPages expects this button at y = 176, and 176 - 56 =
    // 120.
    EXPECT_EQ(Button("openDiaryButton")->geometry(), QRect(408, 120, 193, 25));
    EXPECT_EQ(Label("quickViewCaption")->pos(), QPoint(408, 152));
    EXPECT_EQ(Button("reloadQuickViewButton")->geometry(), QRect(544, 149, 57, 17));
    // The quick view takes up the 56 pixels in height and keeps its lower edge: 168 + 161 = 329
    // here, 224 + 105 = 329 with the selector.
    EXPECT_EQ(QuickView()->geometry(), QRect(408, 168, 193, 161));
    EXPECT_EQ(Button("saveQuickViewButton")->geometry(), QRect(408, 328, 193, 19));

    EXPECT_FALSE(Name(0)->isHidden());
    EXPECT_TRUE(Name(0)->text().isEmpty());
    for (int row = 1; row < kRows; ++row)
        EXPECT_TRUE(Name(row)->isHidden()) << row;
    for (int row = 0; row < kRows; ++row) {
        // The literal is a backslash followed by the digit 0, two characters and not a NUL. The
        // backslash is byte 0x5C, which the font draws as the yen sign.
        EXPECT_EQ(Sjis(Field(row)), "\\0");
        EXPECT_EQ(Sjis(DayTotal(row)), "\\0");
        EXPECT_EQ(Sjis(MonthTotal(row)), "\\0");
        EXPECT_EQ(Sjis(YearTotal(row)), "\\0");
    }
    for (const char* total :
         {"daySpending", "monthSpending", "yearSpending", "dayBalance", "monthBalance", "yearBalance"})
        EXPECT_EQ(Sjis(Label(total)), "\\0") << total;

    EXPECT_EQ(Label("title")->text(), Utf("ぽけっと帳　"))
        << "no title line: the program's name and a full-width space";
    // The window title drops the full-width space that the title label keeps. A title from the
    // definitions is expected with its trailing space in both places.
    EXPECT_EQ(window->windowTitle(), Utf("ぽけっと帳"));
    EXPECT_EQ(Label("yearLabel")->text(), Utf("2001年"));
    EXPECT_EQ(Label("dayLabel")->text(), Utf("8月27日(月)"));
    EXPECT_EQ(Label("todayLabel")->text(), Utf("今日は8月27日 (月曜日)です"));
    EXPECT_TRUE(DiaryMark()->text().isEmpty());
    EXPECT_TRUE(QuickView()->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(StartupTest, TheWindowAsDesigned)
{
    Start();
    EXPECT_EQ(window->size(), QSize(606, 410));
    // Qt lets the user resize between the minimum and maximum size, so equal values leave no room
    // for it.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    EXPECT_EQ(Field(1)->geometry(), QRect(120, 61, 57, 20));
    // Row 0 stands at the bottom of the table, at y = 333, below rows 1 to 9. This is why the tab
    // order further down reaches entry0 after entry9.
    EXPECT_EQ(Field(0)->geometry(), QRect(120, 333, 57, 20));
    EXPECT_EQ(DayTotal(9)->geometry(), QRect(176, 256, 66, 12));
    EXPECT_EQ(Label("yearBalance")->geometry(), QRect(320, 360, 66, 12));
    EXPECT_EQ(Label("dayLabel")->geometry(), QRect(432, 44, 145, 27));
    EXPECT_EQ(Button("nextMonthButton")->geometry(), QRect(552, 72, 49, 41));
    EXPECT_EQ(Picture()->geometry(), QRect(2, 2, 397, 405));
    EXPECT_TRUE(ShowsTable(Picture()));
    EXPECT_TRUE(Field(3)->isReadOnly());
    EXPECT_EQ(Field(3)->toolTip(), Utf("金額を入れてEnter (%で消費税加算、Ctrl+←→で日を移動)"));
    EXPECT_EQ(DiaryMark()->toolTip(), Utf("ここをダブルクリックすると日記記録を消せます (Ctrl+D)"));
    EXPECT_EQ(Label("title")->toolTip(), Utf("ダブルクリックでＣＳＶ変換 (Ctrl+E)"));
    // The yen sign is the byte 0x5C, drawn by the font; never U+00A5.
    EXPECT_EQ(Field(3)->text(), QString(QChar(0x5C)) + "0");
    // The design's face where it is installed, else IPA P Gothic asked for by name.
    EXPECT_EQ(Field(3)->font().family(),
              QFontDatabase::families().contains(Utf("ＭＳ Ｐゴシック")) ? Utf("ＭＳ Ｐゴシック")
                                                                         : QString("IPAPGothic"));
    // font().family() is the face asked for, while QFontInfo tells which one Qt resolved it to.
    // These two lines therefore depend on the fonts installed where the test runs.
    EXPECT_EQ(QFontInfo(Field(3)->font()).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(Field(3)->font()).pixelSize(), 12);

    // Tab order: the whole walk from top to bottom is main_window_reach_test's;
    // from row 1 on, the rows, the habit strip above row 0, row 0, then the
    // buttons under the table.
    const char* expected[] = {"entry2",
                              "entry3",
                              "entry4",
                              "entry5",
                              "entry6",
                              "entry7",
                              "entry8",
                              "entry9",
                              "habitCalendarButton",
                              "reflectionButton",
                              "reflectionReminder",
                              "entry0",
                              "walletButton",
                              "backupButton"};
    // The walk starts at entry1, which is why the list begins with entry2.
    QWidget* w = Field(1);
    for (const char* next : expected) {
        w = w->nextInFocusChain();
        // The focus chain holds the window's widgets whether or not Tab stops at them, so labels
        // and the like are skipped here. Hidden widgets are not skipped: a name in the list does
        // not mean that the widget is visible.
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        EXPECT_EQ(w->objectName(), next);
    }
    EXPECT_TRUE(QuickView()->focusPolicy() & Qt::TabFocus) << "the memo is reached too";
    EXPECT_TRUE(Button("saveQuickViewButton")->focusPolicy() & Qt::TabFocus);
}

TEST_F(StartupTest, TodaysLabelUsesJapaneseNamesWithATwoDigitDay)
{
    // The date is set before Start() because the label is filled in during start-up. The day is
    // padded to 05 while the month stays a single 9.
    clock.Set(2001, 9, 5);
    Start();
    EXPECT_EQ(Label("todayLabel")->text(), Utf("今日は9月05日 (水曜日)です"));
}

TEST_F(StartupTest, TheChoresPageShowsTheSelectorAndSwitchesPages)
{
    // The definitions must be in the folder before Start(), which reads them. Here @with_helper
    // turns on the second page, @income names row 0 and the two @item entries name rows 1 and 2,
    // so row 3 has no name.
    folder.Write("mqvdef.txt", kChoresDefinitions);
    Start();
    EXPECT_FALSE(Find("pageSelector")->isHidden());
    EXPECT_EQ(Find("pageSelector")->geometry(), QRect(408, 120, 193, 49));
    EXPECT_EQ(Button("openDiaryButton")->y(), 176);
    EXPECT_EQ(QuickView()->geometry(), QRect(408, 224, 193, 105));
    EXPECT_TRUE(Button("allowancePageButton")->isChecked());
    EXPECT_EQ(Button("allowancePageButton")->text(), Utf("お金"));
    EXPECT_EQ(Button("choresPageButton")->text(), Utf("お手伝いの記録")) << "no @sub2_title: as designed";
    EXPECT_EQ(Label("title")->text(), Utf("こづかい "));
    EXPECT_EQ(window->windowTitle(), Utf("こづかい "));
    EXPECT_EQ(Name(0)->text(), Utf("おこづかい"));
    EXPECT_EQ(Name(2)->text(), Utf("本"));
    EXPECT_FALSE(Name(2)->isHidden());
    EXPECT_TRUE(Name(3)->isHidden());

    // The amounts go straight into the book, past the entry fields, so the totals show them after
    // a page switch has refreshed the window. Row 1 gets a different value on each page to tell
    // the pages apart: 300 and 40.
    book.year.Ledger[AllowancePage][238].Amounts[1] = 300;
    book.year.Ledger[ChoresPage][238].Amounts[1] = 40;
    Type(4, "1000"); // a pending amount stays through the switch
    Button("choresPageButton")->click();
    EXPECT_EQ(book.date.CurrentPage, 1);
    // On the chores page row 0 takes its name from @special and row 1 from @help. There is one
    // @help entry, so row 2, visible on the other page, is hidden now.
    EXPECT_EQ(Name(0)->text(), Utf("特別"));
    EXPECT_EQ(Name(1)->text(), Utf("さらあい"));
    EXPECT_TRUE(Name(2)->isHidden());
    EXPECT_EQ(Sjis(DayTotal(1)), "\\40");
    // The amount was typed without Enter, so it is still in the field and not yet in a total. The
    // row being edited must survive the switch with it.
    EXPECT_EQ(Sjis(Field(4)), "\\1,000");
    EXPECT_EQ(book.date.CurrentRow, 4);

    Button("allowancePageButton")->click();
    EXPECT_EQ(book.date.CurrentPage, 0);
    EXPECT_EQ(Sjis(DayTotal(1)), "\\300");
}

TEST_F(StartupTest, AllTenNamesShowWithTenRows)
{
    // Nine items fill rows 1 to 9. Row 0 is not an item and shows its name field even without a
    // definition, which makes ten.
    std::string def;
    for (int i = 1; i <= 9; ++i)
        def += "@item\r\nitem" + std::to_string(i) + "\r\n";
    folder.Write("mqvdef.txt", def);
    Start();
    for (int row = 0; row < kRows; ++row)
        EXPECT_FALSE(Name(row)->isHidden()) << row;
    EXPECT_EQ(Name(9)->text(), "item9");
}

QImage Filled(const QColor& color)
{
    // The picture has the size of the table picture. RGB32 has no transparency and BMP is stored
    // without loss, so the colour can be compared exactly after loading.
    QImage image(397, 405, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Looks at the same point where ShowsTable expects the names column's tint, so a plain colour
// there means that the wallpaper has replaced the table picture.
bool Shows(PagePicture* image, const QColor& color)
{
    return image->grab().toImage().pixelColor(100, 100) == color;
}

TEST_F(StartupTest, WallpapersReplaceThePictureAndAMissingOneKeepsIt)
{
    folder.Write("mqvdef.txt", "@with_helper\r\n");
    ASSERT_TRUE(Filled(Qt::red).save(QString::fromStdString(folder / "mq_wall1.bmp"), "BMP"));
    Start();
    EXPECT_TRUE(Shows(Picture(), Qt::red));
    Button("choresPageButton")->click();
    EXPECT_TRUE(Shows(Picture(), Qt::red)) << "no mq_wall2.bmp: page 1 keeps page 0's wallpaper";

    // The file is replaced while the window runs and page 1 is shown. Green can then appear only
    // if the switch back reads the file again instead of reusing the red picture.
    ASSERT_TRUE(Filled(Qt::green).save(QString::fromStdString(folder / "mq_wall1.bmp"), "BMP"));
    Button("allowancePageButton")->click();
    EXPECT_TRUE(Shows(Picture(), Qt::green)) << "loaded again on the way back";
}

TEST_F(StartupTest, AnUndecodableWallpaperCountsAsMissing)
{
    // The text begins with BM, the signature of a bitmap file, but no valid header follows. The
    // file exists and is found, and it is the decoding that fails.
    folder.Write("mq_wall1.bmp", "BM not really a bitmap");
    Start();
    EXPECT_TRUE(started);
    EXPECT_TRUE(Picture()->pixmap().isNull());
    EXPECT_TRUE(ShowsTable(Picture())) << "the table picture stays";
}

TEST_F(StartupTest, AClockSetBackEndsTheProgramWithStatus0AndWritesNothing)
{
    struct Case {
        const char* name;
        int year;
    };
    // Each case trips one condition. In the first the file is dated 28 August and the clock says
    // 27 August. In the second the clock is far past the file's date, so the year alone is the
    // reason.
    const Case cases[] = {{"RecFile written after today", 2001}, {"year beyond 2050", 2051}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        UseFolder(other.Path());
        // The file has the full size and is filled with 1 instead of 0, so a newly made, empty
        // year written over it would show in the comparison below.
        other.Write("MQ_REC01.DAT", std::string(kRecFileSize, '\x01'));
        clock.SetFileDate(other / "MQ_REC01.DAT", 2001, 8, 28);
        clock.Set(c.year, 8, 27);
        dialogs.Clear();
        Start();
        EXPECT_FALSE(started) << "the program ends (status 0) before any window";
        ASSERT_EQ(dialogs.Boxes().size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, Kind::Message);
        EXPECT_EQ(dialogs.shown[0].text, "パソコンの日付設定が不正です\n日付を正しく設定してから起動して下さい");
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(other.Read("MQ_REC01.DAT"), std::string(kRecFileSize, '\x01'));
        EXPECT_FALSE(other.Exists("MQ_TIM01.DAT"));
        // The year 2051 would have its records under 51, so this file would appear if the second
        // case had gone on to open the year.
        EXPECT_FALSE(other.Exists("MQ_REC51.DAT"));
    }
}

// Today has a diary, but at its name is no diary: the window still shows, the
// quick view shows nothing, a message names the file, and the file stays.
TEST_F(StartupTest, TodaysDiaryThatIsNoDiaryShowsNothingAndIsNamed)
{
    struct Case {
        const char* name;
        // The ASSERT macros return from the function they stand in. In these lambdas a failure is
        // recorded and ends the planting, but the test body goes on.
        std::function<void(const std::string& path)> plant;
        const char* why;
    };
    // Reading a FIFO without a writer would block and /dev/zero never ends, so a start that tried
    // to read either would hang here instead of failing an expectation.
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "通常のファイルではありません"},
        {"a link to /dev/zero", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
         "通常のファイルではありません"},
        {"a file over 4 MiB",
         [](const std::string& path) {
             FILE* f = std::fopen(path.c_str(), "wb");
             ASSERT_NE(f, nullptr);
             const std::string line = "\x93\xFA\x8B\x4C\r\n"; // 日記
             // Each line is 6 bytes. The last pass has n = 4194300, still within 4194304, so
             // 699051 lines make 4194306 bytes: two over the limit.
             for (size_t n = 0; n <= 4 * 1024 * 1024; n += line.size())
                 std::fwrite(line.data(), 1, line.size(), f);
             std::fclose(f);
         },
         "ファイルが大きすぎます"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        UseFolder(other.Path());
        // 27 August 2001 (day index 238) has a diary: flag at 14640 + 238 * 2.
        std::string rec(kRecFileSize, '\0');
        rec[15116] = 1;
        other.Write("MQ_REC01.DAT", rec);
        std::filesystem::create_directory(other / "DIARY");
        const std::string diary = other / "DIARY/010827.TXT";
        c.plant(diary);
        // symlink_status does not follow the link, so the kind recorded is the link itself and not
        // the device behind it. The size is asked for regular files alone, because file_size
        // throws for a FIFO or a device.
        const auto kind = std::filesystem::symlink_status(diary).type();
        const auto size = std::filesystem::is_regular_file(diary) ? std::filesystem::file_size(diary) : 0;
        dialogs.Clear();
        Start();
        EXPECT_TRUE(started);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(QuickView()->toPlainText().isEmpty());
        // An empty view left by a failed load must not count as an edit, since closing with a
        // changed memo asks whether to save it.
        EXPECT_FALSE(QuickView()->document()->isModified());
        // The mark follows the flag in the year's records, so it shows although the diary itself
        // cannot be displayed.
        EXPECT_EQ(DiaryMark()->text(), Utf("★この日は日記があります　"));
        EXPECT_EQ(dialogs.Messages(),
                  std::vector<std::string>{"日記ファイル " + diary + " を表示できません（" + c.why + "）。"});
        EXPECT_EQ(std::filesystem::symlink_status(diary).type(), kind);
        if (kind == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(diary), size);
        }
        // The window must go while its folder object still exists: `other` is destroyed at the end
        // of this pass, and the next pass starts a new window.
        window.reset();
    }
}

TEST_F(StartupTest, ClosingSavesTheYear)
{
    Start();
    Type(3, "120");
    Enter(3);
    // The close follows the entry at once, without waiting for the scheduled save, so closing has
    // to write the year itself.
    EXPECT_TRUE(window->close());
    // Row 3 of day index 238 in the RecFile: (238 * 10 + 3) * 4 = 9532.
    std::string rec = folder.Read("MQ_REC01.DAT");
    // Checked with ASSERT because substr throws when its start lies past the end, as it would with
    // a short or missing file.
    ASSERT_EQ(rec.size(), kRecFileSize);
    // 120 is 0x78, stored with its lowest byte first. The length 4 is given because the literal
    // would otherwise end at its first zero byte.
    EXPECT_EQ(rec.substr(9532, 4), std::string("\x78\x00\x00\x00", 4));
}

// Starts the window, enters 120 in row 3 and then puts a directory in the RecFile's place. The
// entry is in memory while saving fails, and each test picks the answer to the question that
// closing then asks.
class UnwritableCloseTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        Type(3, "120");
        Enter(3);
        // A folder where the RecFile was: no write can replace it.
        std::filesystem::remove(folder / "MQ_REC01.DAT");
        std::filesystem::create_directory(folder / "MQ_REC01.DAT");
    }
};

TEST_F(UnwritableCloseTest, OkKeepsTheWindowOpenAndTheNextCloseTriesAgain)
{
    // The answer must be set before close(), which asks its question while it runs. True stands
    // for OK, which here means staying in the window, so close() returns false.
    dialogs.Answer({true});
    EXPECT_FALSE(window->close());
    ASSERT_EQ(dialogs.Count(Kind::Question), 1);
    EXPECT_NE(dialogs.shown.back().text.find(folder / "MQ_REC01.DAT"), std::string::npos);
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 120) << "the entries are still there";

    // With the directory gone the path is free, and the second close writes a new file. Its byte
    // at 9532 is the low byte of 120, so the entry survived the failed attempt.
    std::filesystem::remove(folder / "MQ_REC01.DAT");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(folder.Read("MQ_REC01.DAT").substr(9532, 1), "\x78");
}

TEST_F(UnwritableCloseTest, CancelClosesWithoutThem)
{
    // False stands for Cancel: the window closes although the year could not be written, and the
    // question must not come a second time.
    dialogs.Answer({false});
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.Count(Kind::Question), 1);
}

TEST_F(StartupTest, ClosingWithAChangedMemoAsksFirst)
{
    struct Case {
        const char* name;
        bool save;
    };
    // The flag serves both as the answer given and as the expected result: the diary file exists
    // afterwards exactly when the answer was OK.
    for (const Case& c : {Case{"OK saves the diary", true}, Case{"Cancel drops it", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        UseFolder(other.Path());
        std::filesystem::create_directory(other / "DIARY");
        Start();
        TypeInMemo("memo");
        // Forgets whatever dialogs came up so far, so that shown[0] below is the first one raised
        // by closing.
        dialogs.Clear();
        dialogs.Answer({c.save});
        EXPECT_TRUE(window->close());
        ASSERT_GE(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, "日記ファイルの保存確認");
        EXPECT_EQ(other.Exists("DIARY/010827.TXT"), c.save);
        if (c.save) {
            EXPECT_EQ(other.Read("DIARY/010827.TXT"), "memo");
        }
        EXPECT_TRUE(other.Exists("MQ_REC01.DAT"));
        window.reset();
    }
}

} // namespace
