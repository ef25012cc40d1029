// A book folder on a disk that fills up: the diary save and the CSV export
// both tell the user and leave the files that were there as they were.
#include <sys/mount.h>

#include <QPushButton>

#include "support/main_window_fixture.h"
#include "ui/csv_window/csv_window.h"
#include "ui/widgets/radio_group.h"

namespace {

class FullDiskTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        disk = folder / "disk";
        std::filesystem::create_directory(disk);
        // A tmpfs of 256 KB is quick to fill and leaves the real disk alone. Mounting needs
        // privileges, so without them the tests are skipped, not failed.
        mounted = mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted)
            GTEST_SKIP() << "no permission to mount a small file system here";
        // Made after the mount, which would hide anything put in the directory before it.
        std::filesystem::create_directory(disk + "/DIARY");
        UseFolder(disk);
    }
    void TearDown() override
    {
        // The window goes first, as a file still open in the folder would make the unmount fail.
        // TearDown also runs after a skipped SetUp, hence the test of `mounted`; a mount left in
        // place would keep the directory from being removed.
        window.reset();
        if (mounted)
            umount(disk.c_str());
        MainWindowTest::TearDown();
    }
    void FillDisk() const
    {
        FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::string block(1024, 'x');
        // The flush after each block makes a full disk show at once; without it the block could
        // sit in the stream's buffer and count as written.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
    }
    std::string Read(const std::string& name) const { return folder.Read("disk/" + name); }

    std::string disk;
    bool mounted = false;
};

TEST_F(FullDiskTest, DiarySaveReportsTheFailureAndKeepsFileAndText)
{
    folder.Write("disk/DIARY/010827.TXT", "old diary\r\n");
    ASSERT_TRUE(OpenBook());
    book.year.DiaryFlags[book.date.WorkDay] = 1;
    ShowWindow();
    // Filled last, so that the old diary and the opened window are in place and the save is the
    // first to meet the full disk.
    FillDisk();

    QuickView()->selectAll();
    TypeInMemo(Utf("new text that does not fit"));
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    dialogs.Answer({true}); // yes, overwrite
    Click("saveQuickViewButton");

    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "ファイル " + disk + "/DIARY/010827.TXT を作成できません");
    EXPECT_EQ(Read("DIARY/010827.TXT"), "old diary\r\n");
    EXPECT_TRUE(QuickView()->document()->isModified()) << "the typed text is still there to save again";
    EXPECT_EQ(QuickView()->toPlainText(), Utf("new text that does not fit"));
}

TEST_F(FullDiskTest, CsvExportReportsTheFailureAndKeepsTheOldFile)
{
    Start();
    book.definitions.ItemNames[0][0] = "A";
    for (int d = 0; d < 365; ++d)
        book.year.Ledger[0][d].Amounts[0] = 12345678; // a file of about 6 KB per column set
    // The old export has to be there before the disk is full: it brings up the question and shows
    // afterwards that a failed export did not touch it.
    folder.Write("disk/MQ_REC01.CSV", "old export\r\n");
    FillDisk();

    CsvExportWindow csv(book);
    csv.show();
    csv.findChild<RadioGroup*>("daysGroup")->SetItemIndex(1); // every day
    dialogs.Answer({true});                                   // yes, replace the old export
    QTest::mouseClick(csv.findChild<QPushButton*>("makeButton"), Qt::LeftButton);
    csv.hide();

    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "ＣＳＶファイル" + disk + "/MQ_REC01.CSV" + "が書けません");
    EXPECT_EQ(Read("MQ_REC01.CSV"), "old export\r\n");
}

} // namespace
