// The restore window on its own: the list of backups with date, time and the
// year's balance, newest first; the question before a restore; the request
// that follows an OK and nothing after a Cancel.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "core/backup/backup.h"
#include "core/book/book.h"
#include "support/fake_clock.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"
#include "ui/backup_window/backup_window.h"

namespace {

QString Utf(const char* text)
{
    return QString::fromUtf8(text);
}

class BackupWindowTest : public ::testing::Test {
protected:
    // The year 2001 with `income` of income and `spending` of spending, copied
    // into a backup at the clock's time.
    void BackUpYear(int32_t income, int32_t spending)
    {
        Book book(folder.Path());
        ASSERT_NE(book.OpenYear(20010827), YearOpen::OutsideYears);
        book.year.Ledger[AllowancePage][238].Amounts[0] = income;
        book.year.Ledger[AllowancePage][238].Amounts[4] = spending;
        ASSERT_TRUE(book.SaveYear().empty());
        ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    }
    QTreeWidget* List() const { return window.findChild<QTreeWidget*>("backupList"); }
    QPushButton* RestoreButton() const { return window.findChild<QPushButton*>("restoreButton"); }
    QStringList Row(int i) const
    {
        const QTreeWidgetItem* item = List()->topLevelItem(i);
        return {item->text(0), item->text(1), item->text(2)};
    }

    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    RecordingDialogs dialogs;
    BackupWindow window{folder.Path()};
};

TEST_F(BackupWindowTest, ListsTheBackupsNewestFirstWithDateTimeAndBalance)
{
    clock.Set(2001, 8, 26, 9, 5);
    BackUpYear(1000, 120);
    clock.Set(2001, 8, 27, 18, 30);
    BackUpYear(1000, 1500);
    BackUpYear(2000, 0); // a second copy within the same second
    window.ShowBackups();

    ASSERT_EQ(List()->topLevelItemCount(), 3);
    EXPECT_EQ(Row(0), (QStringList{Utf("2001年8月27日(月)"), Utf("18:30:00 (2)"), Utf("¥2,000（2001年）")}));
    EXPECT_EQ(Row(1), (QStringList{Utf("2001年8月27日(月)"), Utf("18:30:00"), Utf("¥-500（2001年）")}));
    EXPECT_EQ(Row(2), (QStringList{Utf("2001年8月26日(日)"), Utf("9:05:00"), Utf("¥880（2001年）")}));
    EXPECT_EQ(List()->currentItem(), List()->topLevelItem(0)) << "the newest is chosen";
    EXPECT_TRUE(RestoreButton()->isEnabled());
    EXPECT_FALSE(window.findChild<QWidget*>("emptyNote")->isVisibleTo(&window));
}

TEST_F(BackupWindowTest, WithoutBackupsNothingCanBeRestored)
{
    window.ShowBackups();
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_FALSE(RestoreButton()->isEnabled());
    EXPECT_TRUE(window.findChild<QWidget*>("emptyNote")->isVisibleTo(&window));
}

TEST_F(BackupWindowTest, TheChosenBackupIsRequestedOnlyAfterAnOk)
{
    clock.Set(2001, 8, 26, 9, 5);
    BackUpYear(1000, 120);
    clock.Set(2001, 8, 27, 18, 30);
    BackUpYear(1000, 0);
    window.ShowBackups();
    QSignalSpy requested(&window, &BackupWindow::restoreRequested);
    List()->setCurrentItem(List()->topLevelItem(1));

    dialogs.Answer({false});
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);
    EXPECT_EQ(requested.count(), 0) << "Cancel restores nothing";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, RecordingDialogs::Kind::Question);
    EXPECT_EQ(dialogs.shown[0].title, "バックアップから戻す");
    EXPECT_EQ(dialogs.shown[0].text, "2001年8月26日(日) 9:05:00 のバックアップに戻します。\n\n"
                                     "今の記録は、戻す前にバックアップに残します"
                                     "（そのバックアップに戻せば、今の記録に戻ります）。\n\n"
                                     "戻してよろしいですか？");

    dialogs.Answer({true});
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toString(), Utf("20010826-090500"));
}

} // namespace
