// The diary quick view on the main window: loading, its three states, the
// save and its questions, and diaries the desktop's editor wrote as UTF-8.
#include "support/main_window_fixture.h"

namespace {

using Kind = RecordingDialogs::Kind;

class QuickViewTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        MakeDiaryFolder();
        Start();
        dialogs.Clear();
    }
    // A diary for a day of August 2001 (day index 212 + day - 1).
    void Diary(int day, const std::string& bytes)
    {
        char name[32];
        std::snprintf(name, sizeof name, "DIARY/0108%02d.TXT", day);
        folder.Write(name, bytes);
        // The file is written without the program, so the book's flag for the day has to be set by
        // hand; the diary mark and the data buttons go by it.
        book.year.DiaryFlags[211 + day] = 1;
    }
    // The window shown afresh over `day` of August 2001, the book as the
    // test left it.
    void GoTo(int day)
    {
        // The old window goes before the date changes, and the new one loads the day from the book
        // and its files. The book lives outside the window, so flags set by a test survive.
        window.reset();
        SetWorkingDate(book.date, 20010800 + day);
        ShowWindow();
    }
    // The user's move to the day before or after.
    void StepBack() const { Click("previousDayButton"); }
    void StepOn() const { Click("nextDayButton"); }
    QString Memo() const { return QuickView()->toPlainText(); }
    bool Modified() const { return QuickView()->document()->isModified(); }
    QString Preview() const { return Label("quickViewCaption")->text(); }
};

TEST_F(QuickViewTest, ADayWithADiaryShowsItAndTheMark)
{
    Diary(27, "\x93\xFA\x8B\x4C\r\n"); // 日記 CR LF
    GoTo(27);
    EXPECT_EQ(DiaryMark()->text(), Utf("★この日は日記があります　"));
    // The file's CR LF shows as a single line break; no second one is added where the file already
    // ends in one.
    EXPECT_EQ(Memo(), Utf("日記\n"));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Preview(), Utf("日記・メモのクイックビュー"));
    StepBack();
    EXPECT_TRUE(Memo().isEmpty()) << "a diary read from its file goes with its day";
}

TEST_F(QuickViewTest, OnlyTheHeadOfALongDiaryAndTheCaptionFollows)
{
    Diary(10, std::string(10000, 'a'));
    Diary(11, std::string(5119, 'b'));
    Diary(12, "short");
    GoTo(10);
    EXPECT_EQ(Preview(), Utf("日記・メモの冒頭部分"));
    // The view holds at most 5,119 bytes of the file and closes an unfinished last line with a
    // break of its own. A file of exactly that size already counts as a head; only a shorter one
    // gets the plain caption.
    EXPECT_EQ(Memo(), QString(5119, 'a') + "\n");
    GoTo(11);
    EXPECT_EQ(Preview(), Utf("日記・メモの冒頭部分")) << "exactly 5,119 bytes";
    GoTo(12);
    EXPECT_EQ(Preview(), Utf("日記・メモのクイックビュー"));
}

TEST_F(QuickViewTest, AFlagWithoutItsFileKeepsWhatTheViewShowed)
{
    Diary(5, "five");
    GoTo(5);
    // Index 220 is 9 August, as 1 August is 212. The data button stops there for the flag alone,
    // and with no file to load the view keeps the text of the 5th.
    book.year.DiaryFlags[220] = 1; // 9 August: flag set, file gone
    Click("nextDataButton");
    ASSERT_EQ(book.date.WorkDate, 20010809);
    EXPECT_EQ(DiaryMark()->text(), Utf("★この日は日記があります　"));
    EXPECT_EQ(Memo(), "five\n");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(QuickViewTest, ALoadedDiaryGoesOnADayWithoutOneATypedTextStays)
{
    Diary(5, "five");
    GoTo(5);
    StepOn();
    EXPECT_TRUE(Memo().isEmpty());
    EXPECT_TRUE(DiaryMark()->text().isEmpty());

    TypeInMemo("mine");
    // Each move offers the changed memo for saving: not saved, it stays.
    dialogs.saveChoices = {SaveChoice::DontSave};
    StepOn();
    EXPECT_EQ(Memo(), "mine");
    EXPECT_TRUE(Modified());
    // Two moves, 7 to 6 and 6 to 5, ask one question each. The 6th has no diary, so the typed text
    // is still there; on the 5th the file's text takes its place.
    dialogs.saveChoices = {SaveChoice::DontSave, SaveChoice::DontSave};
    StepBack();
    StepBack();
    ASSERT_EQ(book.date.WorkDate, 20010805);
    EXPECT_EQ(Memo(), "five\n") << "replaced by the day's diary";
}

TEST_F(QuickViewTest, SaveRoundTripsAndTheOverwriteQuestion)
{
    Diary(3, "abc");
    GoTo(3);
    dialogs.Answer({false});
    Click("saveQuickViewButton");
    ASSERT_EQ(dialogs.Count(Kind::Question), 1);
    EXPECT_EQ(dialogs.shown[0].title, "日記ファイルの上書き確認");
    EXPECT_EQ(dialogs.shown[0].text,
              "以前に保存した日記ファイルがあります。\n現在表示されている内容で上書きしてよろしいですか？");
    EXPECT_EQ(folder.Read("DIARY/010803.TXT"), "abc") << "Cancel writes nothing";

    dialogs.Answer({true});
    Click("saveQuickViewButton");
    EXPECT_EQ(folder.Read("DIARY/010803.TXT"), "abc\r\n") << "gains the line break of the view";
}

TEST_F(QuickViewTest, AnEmptyViewSavedGivesAnEmptyFileAndTheFlag)
{
    GoTo(4);
    Click("saveQuickViewButton");
    EXPECT_EQ(folder.Read("DIARY/010804.TXT"), "");
    EXPECT_TRUE(folder.Exists("DIARY/010804.TXT"));
    EXPECT_EQ(book.year.DiaryFlags[215], 1);
    EXPECT_EQ(DiaryMark()->text(), Utf("★この日は日記があります　"));
    // The view now shows the saved day: an empty file gives one empty line with the view's own
    // break, and the text counts as unchanged.
    EXPECT_EQ(Memo(), "\n");
    EXPECT_FALSE(Modified());
}

TEST_F(QuickViewTest, SavingALongDiaryKeepsWhatTheViewDidNotShow)
{
    const std::string file = std::string(6000, 'x') + "\r\nthe end\r\n";
    Diary(8, file);
    GoTo(8);
    dialogs.Answer({true});
    Click("saveQuickViewButton");
    // The file is 6,011 bytes and the view held the first 5,119. The save must put the remaining
    // 892 back after them and leave out the break the view had added, which would split the row of
    // x.
    EXPECT_EQ(folder.Read("DIARY/010808.TXT"), file);
    EXPECT_EQ(Preview(), Utf("日記・メモの冒頭部分"));
}

TEST_F(QuickViewTest, AnUnchangedSaveLeavesADiaryWithItsCrLfAcrossTheViewsLimitAsItWas)
{
    // 日記の行です。 CR LF in Shift_JIS, 16 bytes, 400 times: the 320th line's
    // CR is byte 5,118, the view's last, and its LF byte 5,119.
    std::string file;
    for (int i = 0; i < 400; ++i)
        file += "\x93\xFA\x8B\x4C\x82\xCC\x8D\x73\x82\xC5\x82\xB7\x81\x42\r\n";
    ASSERT_EQ(file.size(), 6400u);
    Diary(20, file);
    GoTo(20);
    EXPECT_EQ(Preview(), Utf("日記・メモの冒頭部分"));
    EXPECT_TRUE(Memo().endsWith(Utf("す。\n日記の行です。\n"))) << "the 320th line, then the line of the view";
    EXPECT_FALSE(Modified());
    // Two rounds, since a save that shifts the text by a single CR or LF could go wrong only when
    // the result is loaded and saved again.
    for (int round = 0; round < 2; ++round) {
        dialogs.Answer({true});
        Click("saveQuickViewButton");
        EXPECT_EQ(folder.Read("DIARY/010820.TXT"), file);
    }
}

TEST_F(QuickViewTest, ALinkAtADiaryIsReplacedInTheBookNeverWrittenThrough)
{
    struct Case {
        const char* name;
        int day;
        bool target;  // the link points to a file (else to nothing)
        QString memo; // after the load
        std::string saved;
    };
    const Case cases[] = {
        {"a link to a diary elsewhere", 21, true, "outside\n", "outside\r\nmine"},
        {"a link to a missing file", 22, false, "", "mine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GoTo(1); // a day without a diary: the view starts empty
        TempFolder outside;
        if (c.target)
            outside.Write("elsewhere.TXT", "outside\r\n");
        char name[32];
        std::snprintf(name, sizeof name, "DIARY/0108%02d.TXT", c.day);
        std::filesystem::create_symlink(outside / "elsewhere.TXT", folder / name);
        book.year.DiaryFlags[211 + c.day] = 1;
        GoTo(c.day);
        EXPECT_EQ(Memo(), c.memo);
        QuickView()->moveCursor(QTextCursor::End);
        TypeInMemo("mine");
        dialogs.Answer({true});
        Click("saveQuickViewButton");
        // symlink_status looks at the link itself, where status would follow it. A regular file
        // here means that the save put a new file in the link's place.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / name)));
        EXPECT_EQ(folder.Read(name), c.saved);
        if (c.target)
            EXPECT_EQ(outside.Read("elsewhere.TXT"), "outside\r\n");
        else
            EXPECT_FALSE(outside.Exists("elsewhere.TXT"));
    }
}

TEST_F(QuickViewTest, AUtf8DiaryShowsAndIsSavedBackAsUtf8)
{
    Diary(15, "夏休みの宿題\nおわった\n");
    GoTo(15);
    EXPECT_EQ(Memo(), Utf("夏休みの宿題\nおわった\n"));
    QuickView()->moveCursor(QTextCursor::End);
    // This character takes a surrogate pair in QString and four bytes in UTF-8, so it tests the
    // way back to the file as well. The file's bare LF breaks are kept, with no CR added.
    TypeInMemo(Utf("𠮷"));
    dialogs.Answer({true});
    Click("saveQuickViewButton");
    EXPECT_EQ(folder.Read("DIARY/010815.TXT"), "夏休みの宿題\nおわった\n𠮷");
}

TEST_F(QuickViewTest, CharactersShiftJisCannotHoldAreNotWrittenSilently)
{
    Diary(16, "\x82\xA0\r\n"); // あ
    GoTo(16);
    QuickView()->moveCursor(QTextCursor::End);
    TypeInMemo(Utf("😀"));
    dialogs.Answer({true});
    Click("saveQuickViewButton");
    ASSERT_EQ(dialogs.Count(Kind::Warning), 1);
    EXPECT_NE(dialogs.shown.back().text.find("😀"), std::string::npos) << "names the character";
    // The save is refused as a whole: the old bytes stay, and the part that Shift_JIS can hold is
    // not written either.
    EXPECT_EQ(folder.Read("DIARY/010816.TXT"), "\x82\xA0\r\n");
    EXPECT_TRUE(Modified()) << "the text stays for the user to mend";

    // A move asks, the save is refused, and the move stops.
    dialogs.Answer({true, true});
    Click("previousDayButton");
    EXPECT_EQ(book.date.WorkDate, 20010816);
}

TEST_F(QuickViewTest, AWriteProtectedDiaryStopsTheSaveWithTheMessage)
{
    Diary(17, "old");
    GoTo(17);
    // The diary is loaded first and its file then swapped for a directory of the same name, which
    // a file cannot replace, so the failure comes at the save.
    std::filesystem::remove(folder / "DIARY/010817.TXT");
    std::filesystem::create_directory(folder / "DIARY/010817.TXT"); // cannot be replaced
    TypeInMemo("new");
    dialogs.Answer({true});
    Click("saveQuickViewButton");
    EXPECT_EQ(dialogs.shown.back().text, "ファイル " + (folder / "DIARY/010817.TXT") + " を作成できません");
    EXPECT_TRUE(Modified());
}

} // namespace
