// The four diary commands: the desktop's editor, hide, redisplay and save.
#include "platform/shell.h"
#include "support/main_window_fixture.h"

namespace {

using Kind = RecordingDialogs::Kind;

// Records what would be handed to the desktop and answers at once with
// `answer`, or, while `holding`, keeps the answer back until Answer().
class RecordingShell : public Shell {
public:
    // Registers this object as the process-wide shell for as long as it lives, and the destructor
    // takes it out again, so no pointer to a dead recorder stays behind.
    RecordingShell() { SetShell(this); }
    ~RecordingShell() override { SetShell(nullptr); }
    // The path is recorded in both modes, before any answer, so `opened` can be checked while a
    // start is still held. There is one slot for a held answer: a second start while `holding`
    // would replace the first.
    void OpenInShell(const std::string& path, std::function<void(const OpenOutcome&)> answered) override
    {
        opened.push_back(path);
        if (holding)
            pending = std::move(answered);
        else
            answered(answer);
    }
    // The held answer arrives.
    void Answer(const OpenOutcome& outcome)
    {
        // The callback is moved out and the slot emptied before the call, so a callback that
        // starts another open can fill `pending` again without having it wiped afterwards. A
        // failed ASSERT returns from this helper only; the calling test goes on.
        auto answered = std::move(pending);
        pending = nullptr;
        ASSERT_TRUE(answered) << "no start is waiting for its answer";
        answered(outcome);
    }
    std::vector<std::string> opened;
    OpenOutcome answer{OpenResult::Started, 0};
    bool holding = false;
    std::function<void(const OpenOutcome&)> pending;
};

const char kWarnTitle[] = "日記を開くことが出来ませんでした";
// Ends with an empty line because the cause is appended directly behind it.
const char kDesignedWarnText[] = "日記フォルダが正しいフォルダ名になっているか確認してください。\n"
                                 "フォルダ名が「Diary」になっていないと開くことはできません。\n\n";
const char kEditorMessage[] = "編集が終わってからこのボタンを押すか、再表示を押すとクイックビューに表示されます";
const char kMark[] = "★この日は日記があります　";
// Zero-based day of the year: January to July of 2001 have 212 days, plus 26 for the 27th, gives
// 238.
constexpr int kAug27 = 238;

// Runs the window against a real temporary folder, with recorded dialogs and a recorded shell.
// Tests prepare files, click, then compare four things: the file, the day's flag in the book, the
// texts shown and the quick view.
class DiaryCommandsTest : public MainWindowTest {
protected:
    // Creates the folder before the window starts, and drops whatever dialogs the start brought
    // up, so that a test counts only its own.
    void StartWithDiaryFolder(const char* name = "DIARY")
    {
        std::filesystem::create_directory(folder / name);
        Start();
        dialogs.Clear();
    }
    // Today's diary `bytes`, with its mark, as an earlier run left it.
    void StartWithTodaysDiary(const std::string& bytes)
    {
        // The order matters: the file is there first, the flag is set in the opened book, and only
        // then is the window shown, so its first page already has the mark and the text. A failed
        // OpenBook leaves this helper only.
        std::filesystem::create_directory(folder / "DIARY");
        OutsideEditorWrites(bytes);
        ASSERT_TRUE(OpenBook());
        book.year.DiaryFlags[kAug27] = 1;
        ShowWindow();
        dialogs.Clear();
    }
    // Marks the page so that a later redraw shows.
    void MarkPage() { Label("dayLabel")->setText("untouched"); }
    // Means something only after MarkPage(); without it the label never holds "untouched" and this
    // is true at once.
    bool Redrawn() const { return Label("dayLabel")->text() != "untouched"; }
    QString Memo() const { return QuickView()->toPlainText(); }
    // Writes past the window, as yymmdd.TXT. It touches neither the flag nor the quick view; those
    // change only when a command runs.
    void OutsideEditorWrites(const std::string& bytes) { folder.Write("DIARY/010827.TXT", bytes); }

    // As a member of the derived fixture it is registered after the base is constructed and
    // unregistered before the base's members are destroyed.
    RecordingShell shell;
};

TEST_F(DiaryCommandsTest, TheEditorCommandCreatesAnEmptyDiaryAndOpensIt)
{
    StartWithDiaryFolder();
    MarkPage();
    // The shell answers inside this click, so creating the file, setting the mark, the start and
    // its message are all over when it returns.
    Click("openDiaryButton");
    ASSERT_TRUE(folder.Exists("DIARY/010827.TXT"));
    EXPECT_EQ(folder.Read("DIARY/010827.TXT"), "");
    EXPECT_EQ(shell.opened, std::vector<std::string>{folder / "DIARY/010827.TXT"});
    EXPECT_EQ(book.year.DiaryFlags[kAug27], 1);
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, Kind::Message);
    EXPECT_EQ(dialogs.shown[0].text, kEditorMessage);
    EXPECT_TRUE(Redrawn());
    EXPECT_EQ(DiaryMark()->text(), Utf(kMark));
    EXPECT_EQ(Memo(), "\n") << "the empty diary, plus the line of the view";
}

TEST_F(DiaryCommandsTest, AnExistingDiaryIsOpenedUnchanged)
{
    StartWithDiaryFolder();
    // Written after the start and without setting the flag: the command has to notice the file
    // itself and must not create an empty one over it.
    OutsideEditorWrites("kept as it is");
    Click("openDiaryButton");
    EXPECT_EQ(folder.Read("DIARY/010827.TXT"), "kept as it is");
    EXPECT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(Memo(), "kept as it is\n");
}

TEST_F(DiaryCommandsTest, TheFolderMayBeSpelledAsOnWindows)
{
    // Each spelling gets its own book folder. On a case-sensitive file system the missing "DIARY"
    // shows that the folder found was used under its own name and no second one made beside it.
    for (const char* name : {"Diary", "diary"}) {
        SCOPED_TRACE(name);
        TempFolder other;
        UseFolder(other.Path());
        std::filesystem::create_directory(other / name);
        Start();
        Click("openDiaryButton");
        EXPECT_TRUE(other.Exists(std::string(name) + "/010827.TXT"));
        EXPECT_FALSE(other.Exists("DIARY"));
        // The window goes before `other` is destroyed at the end of the round, and before the next
        // Start().
        window.reset();
    }
}

TEST_F(DiaryCommandsTest, ALinkToAMissingFileBecomesAnEmptyDiaryInTheBook)
{
    TempFolder outside;
    StartWithDiaryFolder();
    // The link's target does not exist. Simply opening this path for writing would follow the link
    // and create the file outside the book.
    std::filesystem::create_symlink(outside / "planted.TXT", folder / "DIARY/010827.TXT");
    Click("openDiaryButton");
    EXPECT_FALSE(outside.Exists("planted.TXT")) << "nothing written through the link";
    // symlink_status looks at the entry itself. Plain is_regular_file(path) would follow a link
    // and could not tell whether it had been replaced.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "DIARY/010827.TXT")));
    EXPECT_EQ(folder.Read("DIARY/010827.TXT"), "");
    EXPECT_EQ(shell.opened, std::vector<std::string>{folder / "DIARY/010827.TXT"});
    EXPECT_EQ(book.year.DiaryFlags[kAug27], 1);
}

TEST_F(DiaryCommandsTest, ADiaryFolderKeptElsewhereWorksThroughItsLink)
{
    TempFolder outside;
    std::filesystem::create_directory(outside / "diaries");
    std::filesystem::create_directory_symlink(outside / "diaries", folder / "DIARY");
    Start();
    dialogs.Clear();
    Click("openDiaryButton");
    EXPECT_TRUE(outside.Exists("diaries/010827.TXT"));
    EXPECT_EQ(outside.Read("diaries/010827.TXT"), "");
    // The editor gets the path inside the book, not the resolved target of the folder's link.
    EXPECT_EQ(shell.opened, std::vector<std::string>{folder / "DIARY/010827.TXT"});
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "DIARY")) << "the folder's link stays";

    QuickView()->setPlainText("kept elsewhere\n");
    // The click above has already created the file, so saving asks the overwrite question and
    // needs an OK ready.
    dialogs.Answer({true});
    Click("saveQuickViewButton");
    EXPECT_EQ(outside.Read("diaries/010827.TXT"), "kept elsewhere\r\n");
}

// Each way the diary cannot be made ready: one warning that keeps the
// designed words and then names the real folder and the real cause; no
// mark, nothing handed to the editor, nothing created.
TEST_F(DiaryCommandsTest, ADiaryFolderProblemIsNamedWithItsRealCause)
{
    struct Case {
        const char* name;
        std::function<void(TempFolder&)> arrange;
        std::string cause; // after the designed words; "{}" is the book folder
    };
    // The cases differ in what stands at DIARY: nothing, a file, or a link without a target. The
    // last two share one text, so a dangling link must not be reported as a missing folder.
    const Case cases[] = {
        {"no diary folder", [](TempFolder& f) { f.Write("mqvdef.txt", ""); },
         "日記をしまうフォルダ「DIARY」がありません。\n{}DIARY\nこのフォルダを作ると、日記を書けるようになります。"},
        {"DIARY is a file",
         [](TempFolder& f) {
             f.Write("mqvdef.txt", "");
             f.Write("DIARY", "not a folder");
         },
         "日記をしまうフォルダ「DIARY」があるところに、フォルダではないもの（ファイル）があります。\n{}DIARY\n"
         "これを別の名前に変えて、「DIARY」という名前のフォルダを作ってください。"},
        {"DIARY is a link to nothing",
         [](TempFolder& f) {
             f.Write("mqvdef.txt", "");
             std::filesystem::create_symlink(f / "gone", f / "DIARY");
         },
         "日記をしまうフォルダ「DIARY」があるところに、フォルダではないもの（ファイル）があります。\n{}DIARY\n"
         "これを別の名前に変えて、「DIARY」という名前のフォルダを作ってください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        UseFolder(other.Path());
        c.arrange(other);
        Start();
        dialogs.Clear();
        // The shell lives for the whole test, while book folder and window are new in each round.
        shell.opened.clear();
        Click("openDiaryButton");
        std::string cause = c.cause;
        // Puts the real folder in place of the two characters "{}". DIARY follows directly, so the
        // expected path relies on Folder() ending with its separator. A cause without "{}" would
        // make replace() throw.
        cause.replace(cause.find("{}"), 2, book.Folder());
        ASSERT_EQ(dialogs.Boxes().size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, Kind::Warning);
        EXPECT_EQ(dialogs.shown[0].title, kWarnTitle);
        EXPECT_EQ(dialogs.shown[0].text, kDesignedWarnText + cause);
        EXPECT_TRUE(shell.opened.empty());
        EXPECT_EQ(book.year.DiaryFlags[kAug27], 0);
        EXPECT_TRUE(DiaryMark()->text().isEmpty());
        window.reset();
    }
}

// xdg-open's failure, however late it comes: the reason named, the empty
// diary this command made removed, the mark it set taken away again.
TEST_F(DiaryCommandsTest, AFailedEditorStartLeavesNoEmptyDiaryAndNoMark)
{
    struct Case {
        const char* name;
        OpenOutcome outcome;
        const char* reason;
    };
    // Expected only after a refusal, where xdg-open ran and gave a status. When xdg-open itself is
    // missing, the reason stands alone.
    const char kAdvice[] = "\nテキストファイルを開くエディタを、デスクトップの設定で決めてください。"
                           "\nクイックビューに書いて「クイックビューを保存する」でも日記を書けます。";
    const Case cases[] = {
        {"no editor for text files (status 3)",
         {OpenResult::Refused, 3},
         "日記をエディタで開けませんでした：ファイルを開くのに使うプログラムが入っていません（xdg-open の終了コード "
         "3）。"},
        {"the action failed (status 4)",
         {OpenResult::Refused, 4},
         "日記をエディタで開けませんでした：テキストファイルを開くエディタが決まっていないか、エディタが動きませんでし"
         "た"
         "（xdg-open の終了コード 4）。"},
        {"xdg-open missing",
         {OpenResult::NoOpener, 0},
         "ファイルを開くためのプログラム xdg-open が見つかりません（パッケージ xdg-utils に入っています）。"},
    };
    // All cases share one window and folder, so each begins with what the failure before it left.
    // If a file or mark stayed behind, the next round would no longer test a newly created diary.
    StartWithDiaryFolder();
    shell.holding = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.Clear();
        Click("openDiaryButton");
        EXPECT_EQ(book.year.DiaryFlags[kAug27], 1) << "the mark shows while the editor starts";
        EXPECT_TRUE(folder.Exists("DIARY/010827.TXT"));
        EXPECT_TRUE(dialogs.shown.empty()) << "no word before the answer";
        // Runs the event loop with the answer still held, so the failure arrives well after the
        // click has returned.
        QTest::qWait(50); // the window goes on meanwhile
        shell.Answer(c.outcome);
        ASSERT_EQ(dialogs.Boxes().size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, Kind::Warning);
        EXPECT_EQ(dialogs.shown[0].title, kWarnTitle);
        const std::string expected = std::string(c.reason) + (c.outcome.Result == OpenResult::Refused ? kAdvice : "");
        EXPECT_EQ(dialogs.shown[0].text, expected);
        EXPECT_EQ(book.year.DiaryFlags[kAug27], 0);
        EXPECT_TRUE(DiaryMark()->text().isEmpty());
        EXPECT_FALSE(folder.Exists("DIARY/010827.TXT")) << "no empty diary left";
    }
}

TEST_F(DiaryCommandsTest, ALateFailureKeepsAnExistingDiaryAndItsMark)
{
    // File and mark were there before the command. A failed start takes back only what the command
    // itself added, so both stay.
    StartWithTodaysDiary("written before");
    shell.answer = {OpenResult::Refused, 4};
    Click("openDiaryButton");
    EXPECT_EQ(folder.Read("DIARY/010827.TXT"), "written before");
    EXPECT_EQ(book.year.DiaryFlags[kAug27], 1);
}

TEST_F(DiaryCommandsTest, AFileWrittenBeforeTheFailureStays)
{
    StartWithDiaryFolder();
    shell.holding = true;
    Click("openDiaryButton");
    // The click created this file empty and the editor has filled it since. The clean-up must look
    // at the file when the answer comes, not rely on having created it, or the typed text would be
    // lost.
    OutsideEditorWrites("typed in the editor");
    shell.Answer({OpenResult::Refused, 1});
    EXPECT_EQ(folder.Read("DIARY/010827.TXT"), "typed in the editor");
}

TEST_F(DiaryCommandsTest, TheStartsMessageComesWithTheAnswer)
{
    StartWithDiaryFolder();
    // Holding the answer separates the two moments: nothing is said at the click, and the message
    // appears only once the start is known to have worked.
    shell.holding = true;
    Click("openDiaryButton");
    EXPECT_TRUE(dialogs.shown.empty());
    shell.Answer({OpenResult::Started, 0});
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kEditorMessage);
    EXPECT_EQ(book.year.DiaryFlags[kAug27], 1);
    EXPECT_TRUE(folder.Exists("DIARY/010827.TXT"));
}

TEST_F(DiaryCommandsTest, HidingClearsTheMarkAndKeepsTheFile)
{
    StartWithTodaysDiary("secret");

    // Answers are lined up before the action that asks, because the question is answered while the
    // double click is still being handled.
    dialogs.Answer({false});
    DoubleClick(DiaryMark());
    EXPECT_EQ(book.year.DiaryFlags[kAug27], 1) << "Cancel changes nothing";
    EXPECT_EQ(Memo(), "secret\n");

    dialogs.Answer({true});
    DoubleClick(DiaryMark());
    // Both double clicks asked, the cancelled one included.
    ASSERT_EQ(dialogs.Count(Kind::Question), 2);
    EXPECT_EQ(dialogs.shown.back().title, "日記の記録を消去します");
    EXPECT_EQ(dialogs.shown.back().text,
              "日記が書かれている記録を消して日記を隠すことが出来ます。\n"
              "実体は残りますので日記・メモボタンで再度開くことは出来ます。\n"
              "完全に消すには手動でファイルを削除することが必要です。\n\n"
              "日記の記録を消去してよろしいですか？");
    EXPECT_EQ(book.year.DiaryFlags[kAug27], 0);
    EXPECT_TRUE(DiaryMark()->text().isEmpty());
    EXPECT_TRUE(Memo().isEmpty());
    EXPECT_EQ(folder.Read("DIARY/010827.TXT"), "secret");

    // Hiding cleared only the flag, so the command finds the old file, sets the mark again and
    // shows the text.
    Click("openDiaryButton");
    EXPECT_EQ(book.year.DiaryFlags[kAug27], 1) << "the editor command brings it back";
    EXPECT_EQ(Memo(), "secret\n");
}

TEST_F(DiaryCommandsTest, RedisplayShowsWhatTheOutsideEditorWrote)
{
    struct Case {
        const char* name;
        std::string file;
        QString memo;
        const char* caption;
    };
    // The view shows at most 5,119 bytes and adds one line end. The "head" caption starts at
    // exactly 5,119, not one byte later. One final line end is dropped first: "a\r\n" becomes "a",
    // then "a\n". A file of just CR LF keeps it and shows two line ends. The UTF-8 text with its
    // single LF also ends in one line end, not two.
    const Case cases[] = {
        {"10,000 bytes: the head", std::string(10000, 'w'), QString(5119, 'w') + "\n", "日記・メモの冒頭部分"},
        {"exactly 5,119 bytes: whole, same caption", std::string(5119, 'v'), QString(5119, 'v') + "\n",
         "日記・メモの冒頭部分"},
        {"shorter again", "short", "short\n", "日記・メモのクイックビュー"},
        {"one final CR LF is dropped", "a\r\n", "a\n", "日記・メモのクイックビュー"},
        {"of two CR LF only the last", "a\r\n\r\n", "a\n\n", "日記・メモのクイックビュー"},
        {"exactly CR LF is kept", "\r\n", "\n\n", "日記・メモのクイックビュー"},
        {"UTF-8 from the desktop's editor", "えんそく\n", Utf("えんそく\n"), "日記・メモのクイックビュー"},
    };
    StartWithDiaryFolder();
    // Sets the day's flag. With flag 0 the redisplay command would leave the quick view alone and
    // no case below would load its file.
    Click("openDiaryButton");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutsideEditorWrites(c.file);
        MarkPage();
        Click("reloadQuickViewButton");
        EXPECT_EQ(Memo(), c.memo);
        EXPECT_EQ(Label("quickViewCaption")->text(), Utf(c.caption));
        // Text just loaded must not count as a change.
        EXPECT_FALSE(QuickView()->document()->isModified());
        EXPECT_FALSE(Redrawn()) << "only the quick view";
    }
}

TEST_F(DiaryCommandsTest, RedisplayReplacesUnsavedChangesButNotTextTypedOnADayWithoutDiary)
{
    StartWithDiaryFolder();
    TypeInMemo("typed");
    Click("reloadQuickViewButton");
    EXPECT_EQ(Memo(), "typed") << "flag 0: the typed text stays";

    QuickView()->clear();
    OutsideEditorWrites("file");
    // The outside write does not set the flag, so it is set by hand to let redisplay read the
    // file.
    book.year.DiaryFlags[kAug27] = 1;
    Click("reloadQuickViewButton");
    TypeInMemo("changes");
    // Cleared here so that the check for no question covers the last redisplay alone.
    dialogs.Clear();
    Click("reloadQuickViewButton");
    EXPECT_EQ(Memo(), "file\n");
    EXPECT_TRUE(dialogs.shown.empty()) << "no question first";
}

TEST_F(DiaryCommandsTest, TheSaveCommandAsksBeforeOverwriting)
{
    StartWithTodaysDiary("old\r\n");
    QuickView()->setPlainText("new\n");

    dialogs.Answer({false});
    Click("saveQuickViewButton");
    EXPECT_EQ(folder.Read("DIARY/010827.TXT"), "old\r\n");
    EXPECT_EQ(dialogs.shown.back().title, "日記ファイルの上書き確認");

    dialogs.Answer({true});
    Click("saveQuickViewButton");
    // The line end typed as LF is stored as CR LF, while the quick view keeps "new\n" without
    // gaining a line.
    EXPECT_EQ(folder.Read("DIARY/010827.TXT"), "new\r\n");
    EXPECT_EQ(Memo(), "new\n");
}

} // namespace
