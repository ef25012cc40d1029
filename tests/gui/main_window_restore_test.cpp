// Restoring a backup from the main window: the restore window opened by its
// button or the context menu, the year saved and the book copied first, the
// backup's files back byte for byte, and the window showing them at once.
//
// Offsets: MQ_REC01.DAT amount of 27 August (day index 238), row r:
// (238 * 10 + r) * 4 = 9520 + 4r; values little-endian.
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <map>

#include "core/backup/backup.h"
#include "support/bytes.h"
#include "support/main_window_fixture.h"
#include "ui/backup_window/backup_window.h"

namespace {

using Kind = RecordingDialogs::Kind;

std::map<std::string, std::string> BookFiles(const std::string& at)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(at)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("MQ_", 0) == 0 || name == "mqvdef.txt") {
            std::ifstream in(e.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

class RestoreTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The window shows row 1 as "本"; the backup names it "おかし".
        folder.Write("mqvdef.txt", kHon);
        Start();
        ASSERT_TRUE(started);
        Type(3, "120");
        Enter(3);
        ASSERT_TRUE(WaitForScheduledSave());
        folder.Write("mqvdef.txt", kOkashi);
        clock.Set(2001, 8, 27, 9, 0);
        ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
        backedUp = BookFiles(folder.Path());
        // Later the same day: another entry, and the name back to "本".
        folder.Write("mqvdef.txt", kHon);
        Type(3, "50");
        Enter(3);
        clock.Set(2001, 8, 27, 10, 0);
        dialogs.Clear();
    }
    // Runs `work` inside the restore window once it shows, then closes it.
    void InRestoreWindow(const std::function<void(BackupWindow*)>& work, const std::function<void()>& open)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* restore = window->findChild<BackupWindow*>();
            if (restore && restore->isVisible()) {
                work(restore);
                ran = true;
                restore->reject();
            }
        });
        open();
        EXPECT_TRUE(ran) << "the restore window did not show";
    }
    // Chooses the backup `name` and restores it, answering the question OK.
    static void RestoreNamed(BackupWindow* restore, const QString& name, RecordingDialogs& dialogs)
    {
        auto* list = restore->findChild<QTreeWidget*>("backupList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == name)
                list->setCurrentItem(list->topLevelItem(i));
        dialogs.Answer({true});
        restore->findChild<QPushButton*>("restoreButton")->click();
    }

    const std::string kHon = "@item\r\n\x96\x7B\r\n";                    // 本
    const std::string kOkashi = "@item\r\n\x82\xA8\x82\xA9\x82\xB5\r\n"; // おかし
    std::map<std::string, std::string> backedUp;
};

TEST_F(RestoreTest, TheBackupComesBackByteForByteAndShowsAtOnce)
{
    ASSERT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 170);
    InRestoreWindow([this](BackupWindow* restore) { RestoreNamed(restore, "20010827-090000", dialogs); },
                    [this] { Click("backupButton"); });

    EXPECT_EQ(BookFiles(folder.Path()), backedUp);
    EXPECT_EQ(BytesAt("MQ_REC01.DAT", 9520 + 4 * 3, 4), Le32(120));
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 120) << "the year read back";
    EXPECT_EQ(Sjis(DayTotal(3)), "\\120");
    EXPECT_EQ(Name(1)->text(), Utf("おかし")) << "the restored definitions";
    EXPECT_EQ(folder.Read("mqvdef.txt"), kOkashi);
    EXPECT_FALSE(Button("undoButton")->isEnabled()) << "the history spoke of replaced values";
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(
        dialogs.Messages().back(),
        "バックアップの記録に戻しました。\n戻す前の記録は、2001年8月27日 10:00:00 のバックアップに残っています。");
    // The book as it was before the restore, the entry of 50 with it.
    EXPECT_EQ(folder.Read("backup/20010827-100000/MQ_REC01.DAT").substr(9520 + 4 * 3, 4), Le32(170));
    EXPECT_EQ(folder.Read("backup/20010827-100000/mqvdef.txt"), kHon);

    // Nothing of the year before the restore is written over it later.
    EXPECT_FALSE(SaveTimer()->isActive());
    QTest::qWait(MainWindow::kSaveDelayMs * 2);
    EXPECT_EQ(BookFiles(folder.Path()), backedUp);
}

TEST_F(RestoreTest, TheContextMenuOpensTheRestoreWindowToo)
{
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), Field(2)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Field(2), &rightClick);
    auto* menu = Find<QMenu>("historyMenu");
    ASSERT_NE(menu, nullptr);
    auto* backups = menu->findChild<QAction*>("backupAction");
    ASSERT_NE(backups, nullptr);
    EXPECT_EQ(backups->text(), Utf("バックアップから戻す…"));
    menu->hide();
    InRestoreWindow(
        [this](BackupWindow* restore) {
            auto* list = restore->findChild<QTreeWidget*>("backupList");
            ASSERT_EQ(list->topLevelItemCount(), 1);
            EXPECT_EQ(list->topLevelItem(0)->text(2), Utf("¥-120（2001年）"));
        },
        [backups] { backups->trigger(); });
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 170) << "closed without a restore";
}

TEST_F(RestoreTest, AYearThatCannotBeSavedIsNotReplaced)
{
    // A folder in the place of the REC file: the year cannot be saved first.
    std::filesystem::remove(folder / "MQ_REC01.DAT");
    std::filesystem::create_directory(folder / "MQ_REC01.DAT");
    InRestoreWindow([this](BackupWindow* restore) { RestoreNamed(restore, "20010827-090000", dialogs); },
                    [this] { Click("backupButton"); });
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages().back(),
              "今の記録を保存できないため、バックアップから戻しませんでした。\n"
              "フォルダが書き込み禁止になっていないか、ディスクに空きがあるか確認してください。");
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 170) << "what was typed stays";
    EXPECT_EQ(Name(1)->text(), Utf("本"));
    EXPECT_EQ(folder.Read("mqvdef.txt"), kHon);
    EXPECT_FALSE(folder.Exists("backup/20010827-100000"));
}

} // namespace
