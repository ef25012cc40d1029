// A book folder on a disk that fills up: the diary save and the CSV export
// both tell the user and leave the files that were there as they were.
#include <sys/mount.h>

#include <QPushButton>

#include "csv/form_csv.h"
#include "csv/radio_group.h"
#include "support/main_window_fixture.h"

namespace {

class FullDiskTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        disk = folder / "disk";
        std::filesystem::create_directory(disk);
        mounted = mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted)
            GTEST_SKIP() << "no permission to mount a small file system here";
        std::filesystem::create_directory(disk + "/DIARY");
        SetApplicationFolder(disk);
    }
    void TearDown() override
    {
        form.reset();
        if (mounted)
            umount(disk.c_str());
        MainWindowTest::TearDown();
    }
    void FillDisk() const
    {
        FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::string block(1024, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    std::string Read(const std::string& name) const { return folder.Read("disk/" + name); }

    std::string disk;
    bool mounted = false;
};

TEST_F(FullDiskTest, DiarySaveReportsTheFailureAndKeepsFileAndText)
{
    folder.Write("disk/DIARY/010827.TXT", "old diary\r\n");
    Start();
    DiaryFlags[WorkingDate.WorkDay] = 1;
    form->RefreshPage();
    FillDisk();

    form->Memo1->selectAll();
    TypeInMemo(Utf("new text that does not fit"));
    dialogs.Answer({true}); // yes, overwrite
    form->Button_instant_saveClick();

    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "ファイル " + disk + "/DIARY/010827.TXT を作成できません");
    EXPECT_EQ(Read("DIARY/010827.TXT"), "old diary\r\n");
    EXPECT_TRUE(form->Memo1->document()->isModified()) << "the typed text is still there to save again";
    EXPECT_EQ(form->Memo1->toPlainText(), Utf("new text that does not fit"));
}

TEST_F(FullDiskTest, CsvExportReportsTheFailureAndKeepsTheOldFile)
{
    Start();
    Definitions.ItemNames[0][0] = "A";
    for (int d = 0; d < 365; ++d)
        Ledger[0][d].Amounts[0] = 12345678; // a file of about 6 KB per column set
    folder.Write("disk/MQ_REC01.CSV", "old export\r\n");
    FillDisk();

    TForm_csv csv;
    csv.show();
    csv.RadioGroup_e_flag->SetItemIndex(1); // every day
    dialogs.Answer({true});                 // yes, replace the old export
    csv.Button_makeClick();
    csv.hide();

    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "ＣＳＶファイル" + disk + "/MQ_REC01.CSV" + "が書けません");
    EXPECT_EQ(Read("MQ_REC01.CSV"), "old export\r\n");
}

} // namespace
