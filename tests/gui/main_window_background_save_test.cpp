// Every committed change reaches the year files while the window stays open:
// an amount with its stamp, a diary mark set or hidden. A save that fails is
// told once and tried again at the next change and at the close.
//
// Offsets in the files of 2001, day index 238 (27 August):
//   MQ_REC01.DAT amount of row r:   (238 * 10 + r) * 4 = 9520 + 4r
//   MQ_REC01.DAT diary flag:        14640 + 238 * 2    = 15116 (int16)
//   MQ_TIM01.DAT date stamp of r:   (238 * 20 + r) * 4 = 19040 + 4r
//   MQ_TIM01.DAT time stamp of r:   (238 * 20 + 10 + r) * 4 = 19080 + 4r
// Values little-endian: 20010827 = 0x0131574B, 14:07 = 1407 = 0x057F.
#include <filesystem>

#include "platform/shell.h"
#include "support/main_window_fixture.h"

namespace {

using Kind = RecordingDialogs::Kind;

const std::string kStampDate("\x4B\x57\x31\x01", 4); // 20010827
const std::string kStampTime("\x7F\x05\x00\x00", 4); // 1407
const std::string kFlagSet("\x01\x00", 2);
const std::string kFlagClear("\x00\x00", 2);
constexpr std::size_t kFlagOffset = 15116;

const char kFailureHead[] = "次のファイルに記録を保存できませんでした。\n";
const char kFailureTail[] = "\nフォルダが書き込み禁止になっていないか、ディスクに空きがあるか確認してください。\n"
                            "入力した記録は消えていません。次に記録したときと終了するときに、もう一度保存します。";

std::size_t AmountOffset(int row)
{
    return 9520 + 4 * static_cast<std::size_t>(row);
}
std::size_t DateOffset(int row)
{
    return 19040 + 4 * static_cast<std::size_t>(row);
}
std::size_t TimeOffset(int row)
{
    return 19080 + 4 * static_cast<std::size_t>(row);
}

class RecordingShell : public Shell {
public:
    RecordingShell() { SetShell(this); }
    ~RecordingShell() override { SetShell(nullptr); }
    void OpenInShell(const std::string&, std::function<void(const OpenOutcome&)> answered) override
    {
        answered(OpenOutcome{OpenResult::Started, 0});
    }
};

class BackgroundSaveTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        ASSERT_TRUE(started);
        dialogs.Clear();
    }
    // A folder in the place of the RecFile: no save can replace it.
    void BlockRecFile() const
    {
        std::filesystem::remove_all(folder / "MQ_REC01.DAT");
        std::filesystem::create_directory(folder / "MQ_REC01.DAT");
    }
    void UnblockRecFile() const { std::filesystem::remove_all(folder / "MQ_REC01.DAT"); }
    void Commit(int row, const char* keys) const
    {
        Type(row, keys);
        Enter(row);
    }
    // The plain messages telling of a failed save.
    int FailureMessages() const
    {
        int n = 0;
        for (const auto& s : dialogs.shown)
            n += s.kind == Kind::Message && s.text.rfind(kFailureHead, 0) == 0;
        return n;
    }
};

TEST_F(BackgroundSaveTest, ACommittedAmountReachesTheFilesWithItsStampWhileTheWindowStaysOpen)
{
    struct Case {
        const char* name;
        int row;
        const char* keys;
        std::string amount;
    };
    const Case cases[] = {
        {"a typed amount", 3, "500", std::string("\xF4\x01\x00\x00", 4)},                       // 500
        {"an amount with 8% tax, rounded down", 2, "100$", std::string("\x6C\x00\x00\x00", 4)}, // 108
        {"a negative amount", 6, "7-", std::string("\xF9\xFF\xFF\xFF", 4)},                     // -7
    };
    book.definitions.TaxRate = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Commit(c.row, c.keys);
        EXPECT_TRUE(WaitForBytes("MQ_REC01.DAT", AmountOffset(c.row), c.amount));
        EXPECT_EQ(BytesAt("MQ_TIM01.DAT", DateOffset(c.row), 4), kStampDate);
        EXPECT_EQ(BytesAt("MQ_TIM01.DAT", TimeOffset(c.row), 4), kStampTime);
    }
    EXPECT_EQ(folder.Read("MQ_REC01.DAT").size(), kRecFileSize);
    EXPECT_EQ(dialogs.Count(Kind::Question), 0);
}

TEST_F(BackgroundSaveTest, TypingSchedulesNothingUntilTheAmountIsCommitted)
{
    Type(3, "12");
    Key(3, Qt::Key_Backspace);
    Type(3, "45");
    EXPECT_FALSE(SaveTimer()->isActive()) << "keys before Enter change no file";
    Enter(3);
    EXPECT_TRUE(SaveTimer()->isActive());
    EXPECT_LT(SaveTimer()->interval(), 1000);
    ASSERT_TRUE(WaitForScheduledSave());
    EXPECT_EQ(BytesAt("MQ_REC01.DAT", AmountOffset(3), 4), std::string("\x91\x00\x00\x00", 4)); // 145
}

TEST_F(BackgroundSaveTest, EntriesInARowShareOneSave)
{
    Commit(3, "1");
    Commit(4, "2");
    Commit(5, "3");
    ASSERT_TRUE(WaitForScheduledSave());
    EXPECT_EQ(BytesAt("MQ_REC01.DAT", AmountOffset(3), 12),
              std::string("\x01\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00", 12));
}

TEST_F(BackgroundSaveTest, AHiddenDiaryMarkReachesTheRecFile)
{
    // A day with a diary, saved as a previous run left it, and a window
    // made over it.
    window.reset();
    book.year.DiaryFlags[238] = 1;
    ASSERT_TRUE(book.SaveYear().empty());
    ASSERT_EQ(BytesAt("MQ_REC01.DAT", kFlagOffset, 2), kFlagSet);
    ShowWindow();

    dialogs.Answer({true}); // yes, hide the diary
    DoubleClick(DiaryMark());
    EXPECT_TRUE(WaitForBytes("MQ_REC01.DAT", kFlagOffset, kFlagClear));
}

TEST_F(BackgroundSaveTest, ADiaryMarkSetByTheQuickViewReachesTheRecFile)
{
    MakeDiaryFolder();
    TypeInMemo("memo");
    Click("saveQuickViewButton");
    ASSERT_EQ(folder.Read("DIARY/010827.TXT"), "memo");
    EXPECT_TRUE(WaitForBytes("MQ_REC01.DAT", kFlagOffset, kFlagSet));
}

TEST_F(BackgroundSaveTest, ADiaryMarkSetByTheEditorButtonReachesTheRecFile)
{
    RecordingShell shell;
    MakeDiaryFolder();
    Click("openDiaryButton");
    EXPECT_TRUE(WaitForBytes("MQ_REC01.DAT", kFlagOffset, kFlagSet));
}

TEST_F(BackgroundSaveTest, AFailedSaveIsToldOnceAndTriedAgainAtEachEntry)
{
    BlockRecFile();
    Commit(3, "120");
    ASSERT_TRUE(QTest::qWaitFor([this] { return FailureMessages() == 1; }));
    const std::string text = dialogs.Messages().back();
    EXPECT_EQ(text.rfind(kFailureHead, 0), 0u);
    EXPECT_NE(text.find(folder / "MQ_REC01.DAT" + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - std::string(kFailureTail).size()), kFailureTail);
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 120) << "the entry is still there";

    // Three more entries, each tried and failing: no further message.
    for (const char* keys : {"5", "6", "7"}) {
        Commit(4, keys);
        ASSERT_TRUE(WaitForScheduledSave());
    }
    EXPECT_EQ(FailureMessages(), 1);
    EXPECT_EQ(dialogs.Count(Kind::Question), 0);

    // The next entry after the cause is gone writes everything kept.
    UnblockRecFile();
    Commit(5, "1");
    ASSERT_TRUE(WaitForScheduledSave());
    EXPECT_EQ(BytesAt("MQ_REC01.DAT", AmountOffset(3), 12),
              std::string("\x78\x00\x00\x00\x12\x00\x00\x00\x01\x00\x00\x00", 12)); // 120, 5+6+7, 1
    EXPECT_EQ(BytesAt("MQ_TIM01.DAT", DateOffset(4), 4), kStampDate);
    EXPECT_EQ(FailureMessages(), 1);

    // A save that worked again lets a new failure be told.
    BlockRecFile();
    Commit(6, "2");
    ASSERT_TRUE(WaitForScheduledSave());
    EXPECT_EQ(FailureMessages(), 2);
}

TEST_F(BackgroundSaveTest, AfterAFailedSaveTheCloseTriesAgainAndAsks)
{
    BlockRecFile();
    Commit(3, "120");
    ASSERT_TRUE(QTest::qWaitFor([this] { return FailureMessages() == 1; }));

    dialogs.Answer({true}); // OK: stay open
    EXPECT_FALSE(window->close());
    ASSERT_EQ(dialogs.Count(Kind::Question), 1);
    EXPECT_EQ(dialogs.shown.back().title, "記録を保存できませんでした");

    // The question has named the files: entries after it are not told again.
    Commit(4, "5");
    ASSERT_TRUE(WaitForScheduledSave());
    EXPECT_EQ(FailureMessages(), 1);

    UnblockRecFile();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(BytesAt("MQ_REC01.DAT", AmountOffset(3), 8), std::string("\x78\x00\x00\x00\x05\x00\x00\x00", 8));
}

TEST_F(BackgroundSaveTest, TheCloseMakesTheScheduledSave)
{
    Commit(3, "120");
    ASSERT_TRUE(SaveTimer()->isActive());
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(SaveTimer()->isActive()) << "nothing is left to write later";
    EXPECT_EQ(BytesAt("MQ_REC01.DAT", AmountOffset(3), 4), std::string("\x78\x00\x00\x00", 4));
}

} // namespace
