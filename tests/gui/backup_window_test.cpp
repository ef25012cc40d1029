// The restore window on its own: the list of backups with date, time and the
// year's balance, newest first; the question before a restore; the request
// that follows an OK and nothing after a Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/book.h"
#include "support/fake_clock.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"
#include "ui/backup_window/backup_texts.h"
#include "ui/backup_window/backup_window.h"
#include "ui/backup_window/refused_book_restore.h"

namespace {

QString Utf(const char* text)
{
    return QString::fromUtf8(text);
}

// The fixture ties four parts together: a temporary book folder, a clock the tests set, dialogs
// answered from a script, and the window over that folder. A test sets the clock before each
// backup, because the time decides the backup's folder name and its place in the list, and calls
// ShowBackups once the backups exist.
class BackupWindowTest : public ::testing::Test {
protected:
    // The year 2001 with `income` of income and `spending` of spending, copied
    // into a backup at the clock's time.
    void BackUpYear(int32_t income, int32_t spending)
    {
        // Each call opens the same year in the same folder and overwrites the same two cells, so
        // amounts don't add up from one call to the next. The year's balance is simply this call's
        // income less its spending.
        Book book(folder.Path());
        // An ASSERT here ends only this helper, not the test that called it; a failed setup is
        // reported, but the test's later lines still run.
        ASSERT_NE(book.OpenYear(20010827), YearOpen::OutsideYears);
        book.year.Ledger[AllowancePage][238].Amounts[0] = income;
        book.year.Ledger[AllowancePage][238].Amounts[4] = spending;
        ASSERT_TRUE(book.SaveYear().empty());
        // The backup copies the files in the folder, not the Book in memory, so the save above has
        // to come first.
        ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    }
    QTreeWidget* List() const { return window.findChild<QTreeWidget*>("backupList"); }
    QPushButton* RestoreButton() const { return window.findChild<QPushButton*>("restoreButton"); }
    // The three column texts of row `i`. topLevelItem gives null for a row that isn't there, so
    // callers check the row count with an ASSERT before they ask.
    QStringList Row(int i) const
    {
        const QTreeWidgetItem* item = List()->topLevelItem(i);
        return {item->text(0), item->text(1), item->text(2)};
    }

    // Declaration order matters: the window takes the folder's path when it is built, so the
    // folder must come before it. Members are destroyed in reverse, so the window also goes first.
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
    // 1000 of income less 1500 of spending: a negative balance keeps its sign after the yen mark.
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
    // The older row is picked on purpose. The newest is current by default, so a request that
    // ignored the selection would name the wrong backup below.
    List()->setCurrentItem(List()->topLevelItem(1));

    dialogs.Answer({false});
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);
    // Read straight after the click, with no wait: the question is answered and any request
    // emitted while the click is being handled.
    EXPECT_EQ(requested.count(), 0) << "Cancel restores nothing";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, RecordingDialogs::Kind::Question);
    EXPECT_EQ(dialogs.shown[0].title, "バックアップから戻す");
    EXPECT_EQ(dialogs.shown[0].text,
              "2001年8月26日(日) 9:05:00 のバックアップに戻します。\n\n"
              "今の記録は、戻す前にバックアップに残します"
              "（そのバックアップに戻せば、今の記録に戻ります）。\n\n"
              "戻してよろしいですか？");

    dialogs.Answer({true});
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);
    ASSERT_EQ(requested.count(), 1);
    // The request carries the backup's folder name, built from the clock: 26 August 2001, 9:05:00
    // gives 20010826-090500.
    EXPECT_EQ(requested.at(0).at(0).toString(), Utf("20010826-090500"));
}

// A broken backup is listed, marked, and cannot be restored: the button
// stays off and a double click asks nothing.
TEST_F(BackupWindowTest, ABrokenBackupIsMarkedAndOffersNoRestore)
{
    clock.Set(2001, 8, 26, 9, 5);
    BackUpYear(1000, 120);
    clock.Set(2001, 8, 27, 18, 30);
    BackUpYear(1000, 0);
    // One byte appended to the newer backup makes its file 15373 bytes instead of 15372. The
    // temporary stream closes at the end of this statement, so the byte is on file before the list
    // is read.
    std::ofstream(folder / "backup/20010827-183000/MQ_REC01.DAT", std::ios::app) << 'x';
    window.ShowBackups();
    QSignalSpy requested(&window, &BackupWindow::restoreRequested);

    ASSERT_EQ(List()->topLevelItemCount(), 2);
    EXPECT_EQ(List()->currentItem(), List()->topLevelItem(1)) << "the newest good one is chosen";
    EXPECT_EQ(Row(0), (QStringList{Utf("2001年8月27日(月)"), Utf("18:30:00"), Utf("こわれています")}));
    EXPECT_EQ(List()->topLevelItem(0)->toolTip(2),
              Utf("このバックアップには戻せません：MQ_REC01.DAT（ファイルの大きさが 15373 バイトで、15372 "
                  "バイトではありません）"));
    List()->setCurrentItem(List()->topLevelItem(0));
    EXPECT_FALSE(RestoreButton()->isEnabled());
    // Item views take mouse events on their viewport, and visualItemRect is in the viewport's
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {},
                       List()->visualItemRect(List()->topLevelItem(0)).center());
    EXPECT_EQ(requested.count(), 0);
    EXPECT_TRUE(dialogs.shown.empty()) << "no question for a broken backup";

    List()->setCurrentItem(List()->topLevelItem(1));
    EXPECT_TRUE(RestoreButton()->isEnabled()) << "the good one can be restored";
}

// The book the start refused: its backups are offered, and choosing a good
// one restores it; declining changes nothing.
class RefusedBookTest : public BackupWindowTest {
protected:
    // While the restore window is shown modally: choose row `row` and press its button.
    void ChooseWhenShown(int row)
    {
        // The zero timer fires in the next event loop to run, which has to be the restore window's
        // own modal loop. So this is called before the blocking call, and `row` is captured by
        // value because this function has returned by then.
        QTimer::singleShot(0, [this, row] {
            auto* shown = qobject_cast<BackupWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            auto* list = shown->findChild<QTreeWidget*>("backupList");
            list->setCurrentItem(list->topLevelItem(row));
            QTest::mouseClick(shown->findChild<QPushButton*>("restoreButton"), Qt::LeftButton);
            // A click that restored nothing leaves the window open. Without this the modal call
            // would never return and the test would hang.
            if (shown->isVisible())
                shown->reject();
        });
    }
    std::string Rec() const { return folder.Read("MQ_REC01.DAT"); }
};

TEST_F(RefusedBookTest, AGoodBackupChosenThereIsRestored)
{
    clock.Set(2001, 8, 26, 9, 5);
    BackUpYear(1000, 120);
    // Taken from the backup, not from the book, whose own file is spoilt on the next line.
    const std::string good = folder.Read("backup/20010826-090500/MQ_REC01.DAT");
    std::ofstream(folder / "MQ_REC01.DAT", std::ios::app) << 'x'; // too long: the start refuses the book
    dialogs.Answer({true, true});                                 // open the list; restore
    ChooseWhenShown(0);
    EXPECT_TRUE(OfferBackupsOverRefusedBook(folder.Path()));
    EXPECT_EQ(Rec(), good);
    ASSERT_GE(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text,
              "バックアップから、前の記録に戻すことができます。\nバックアップの一覧を開きますか？");
}

TEST_F(RefusedBookTest, DecliningOrABrokenBackupChangesNothing)
{
    clock.Set(2001, 8, 26, 9, 5);
    BackUpYear(1000, 120);
    std::ofstream(folder / "MQ_REC01.DAT", std::ios::app) << 'x';
    const std::string refused = Rec();
    dialogs.Answer({false});
    EXPECT_FALSE(OfferBackupsOverRefusedBook(folder.Path()));
    EXPECT_EQ(Rec(), refused);

    // A broken backup beside the good one: choosing it restores nothing.
    clock.Set(2001, 8, 27, 9, 5);
    // BackUpYear won't do here, since it would go through the refused year. BackUpBook copies the
    // overlong file as it stands and still reports Made; the copy then fails the size check, which
    // gives the broken backup.
    ASSERT_EQ(BackUpBook(folder.Path(), BookFileNames(folder.Path())).Result, BackupResult::Made);
    // One answer only, for opening the list: with the button off, no restore question follows.
    dialogs.Answer({true});
    ChooseWhenShown(0); // the newest, broken: the button is off and the window is closed
    EXPECT_FALSE(OfferBackupsOverRefusedBook(folder.Path()));
    EXPECT_EQ(Rec(), refused);
}

TEST_F(RefusedBookTest, WithoutAGoodBackupNothingIsOffered)
{
    EXPECT_FALSE(OfferBackupsOverRefusedBook(folder.Path()));
    EXPECT_TRUE(dialogs.shown.empty());
    clock.Set(2001, 8, 26, 9, 5);
    BackUpYear(1000, 120);
    // Any file of the wrong size breaks the whole backup, not just the ledger file the other tests
    // lengthen.
    std::ofstream(folder / "backup/20010826-090500/MQ_TIM01.DAT", std::ios::app) << 'x';
    EXPECT_FALSE(OfferBackupsOverRefusedBook(folder.Path()));
    EXPECT_TRUE(dialogs.shown.empty()) << "only broken backups: nothing to offer";
}

// The window's words for the outcomes, as a child and a parent read them.
TEST(BackupTexts, EachOutcomeIsToldWithItsFileAndWhy)
{
    BackupOutcome full;
    full.Result = BackupResult::Failed;
    full.Path = "/b/backup/";
    full.Error = ENOSPC;
    EXPECT_EQ(BackupOutcomeText(full),
              "記録のバックアップを作れませんでした。\n/b/backup/（ディスクに空きがありません）\n\n"
              "記録はこれまでどおりつけられます。ディスクに空きがあるか、"
              "フォルダが書き込み禁止になっていないか確認してください。");
    // The copy keeps ENOSPC, yet the text gives the folder fault: NotAFolder takes precedence over
    // the error number.
    BackupOutcome link = full;
    link.NotAFolder = true;
    EXPECT_EQ(BackupOutcomeText(link),
              "記録のバックアップを作れませんでした。\n/b/backup/（本物のフォルダではありません）\n\n"
              "記録はこれまでどおりつけられます。ディスクに空きがあるか、"
              "フォルダが書き込み禁止になっていないか確認してください。");
    BackupOutcome partial;
    partial.Result = BackupResult::Made;
    partial.Name = "20010827-140700";
    // A backup can be Made and still have files left out, so the text depends on this list as well
    // as on Result.
    partial.NotCopied = {{"/b/mqvdef.txt", {FileRead::Unreadable, EACCES}}};
    EXPECT_EQ(BackupOutcomeText(partial),
              "次のファイルは、バックアップ 20010827-140700 に入れられませんでした。\n"
              "/b/mqvdef.txt（読み取りが許可されていません）\n\n"
              "ほかのファイルはバックアップに残しました。記録はこれまでどおりつけられます。");
    // A default outcome has nothing to tell and gives an empty text.
    EXPECT_EQ(BackupOutcomeText(BackupOutcome{}), "");

    RestoreOutcome broken;
    broken.Result = RestoreResult::BackupBroken;
    broken.Check.Fault = BackupFault::Link;
    broken.Check.File = "mqvdef.txt";
    EXPECT_EQ(RestoreFailureText(broken),
              "このバックアップを読み込めません。\nmqvdef.txt（リンクになっています）\n\n記録は変えていません。");
    RestoreOutcome readOnly;
    readOnly.Result = RestoreResult::BookNotWritable;
    readOnly.Path = "/b/MQ_REC01.DAT";
    // The same EACCES is worded as a refused write here and as a refused read for the file left
    // out above: the wording follows the operation that failed.
    readOnly.Error = EACCES;
    EXPECT_EQ(RestoreFailureText(readOnly),
              "次のファイルを書きかえられないため、戻しませんでした。\n"
              "/b/MQ_REC01.DAT（書き込みが許可されていません）\n\n記録は変えていません。"
              "ファイルやフォルダが書き込み禁止になっていないか確認してください。");
    RestoreOutcome safety;
    safety.Result = RestoreResult::SafetyCopyFailed;
    // The path and the reason shown come from this nested outcome; the restore's own Path and
    // Error stay unset.
    safety.SafetyCopy = full;
    EXPECT_EQ(RestoreFailureText(safety),
              "今の記録のバックアップを作れないため、戻しませんでした。\n"
              "/b/backup/（ディスクに空きがありません）\n\n記録は変えていません。"
              "ディスクに空きがあるか、フォルダが書き込み禁止になっていないか確認してください。");
    RestoreSettle finished;
    finished.Result = RestoreSettled::Finished;
    finished.Backup = "20010827-090000";
    EXPECT_EQ(RestoreSettleText(finished),
              "前に、バックアップ 20010827-090000 に戻すとちゅうで終わっていたので、いま戻し終えました。");
    EXPECT_EQ(RestoreSettleText(RestoreSettle{}), "");
}

} // namespace
