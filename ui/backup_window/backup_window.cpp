/*
 * Shows the book's backups in a modal list and lets the user ask for one to be restored. ShowModal
 * fills the list through ShowBackups, places the window and runs it; the selection decides whether
 * the button works, and button and double click both end in restoreChosen. The window restores
 * nothing itself: after a confirmed question it emits restoreRequested with the backup's name and
 * reads the list again. Each row carries that name and a broken flag as item data on its date
 * column.
 */
#include "ui/backup_window/backup_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include "core/backup/backup.h"
#include "core/book/amount_text.h"
#include "core/page/page_captions.h"
#include "ui/backup_window/backup_texts.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/widgets/window_placement.h"
#include "ui/widgets/ui_fonts.h"

namespace {

enum Column { DateColumn, TimeColumn, BalanceColumn };
// Set on the date column of a backup that cannot be restored.
constexpr int kBrokenRole = Qt::UserRole + 1;

bool IsBroken(const QTreeWidgetItem* item)
{
    return item->data(DateColumn, kBrokenRole).toBool();
}

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// "2001年8月27日(月)"
QString DateText(DateNumber date)
{
    // 20010827 / 10000 gives 2001; DayCaption supplies the rest in Shift_JIS, hence the
    // conversion.
    return QString::number(date / 10000) + Text("年") + FromSjis(DayCaption(date));
}

// "14:07:00", and "(2)" after a second copy within that second.
QString TimeText(const BackupEntry& entry)
{
    // Time packs hours, minutes and seconds as decimal digits: 140700 / 10000 is 14, 140700 / 100
    // % 100 is 7 and 140700 % 100 is 0. The hour has no leading zero, so 90503 shows as 9:05:03.
    QString text = QString::asprintf("%d:%02d:%02d", entry.Time / 10000, entry.Time / 100 % 100, entry.Time % 100);
    if (entry.Sequence > 1)
        text += QString::asprintf(" (%d)", entry.Sequence);
    return text;
}

// "¥880（2001年）"; a copy without a year holds no balance.
QString BalanceText(const BackupEntry& entry)
{
    // Tested before the year, so a broken copy never shows a balance.
    if (!entry.Check)
        return Text("こわれています");
    if (entry.BalanceYear == 0)
        return Text("（記録なし）");
    // substr(1) drops the leading currency byte of FormatAmount's text, a backslash that Shift_JIS
    // fonts show as a yen sign, and a real ¥ takes its place.
    return Text("¥") + FromUtf8(FormatAmount(entry.Balance).substr(1)) + Text("（") +
        QString::number(entry.BalanceYear) + Text("年）");
}

} // namespace

BackupWindow::BackupWindow(std::string bookFolder, QWidget* parent)
    : QDialog(parent), m_bookFolder(std::move(bookFolder))
{
    setObjectName("backupWindow");
    // The connections below need the controls, so these are made first.
    createControls();
    connect(m_restoreButton, &QPushButton::clicked, this, &BackupWindow::restoreChosen);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &BackupWindow::updateRestoreButton);
    // A double click also reaches rows for which the button is off; restoreChosen checks for that
    // itself.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &BackupWindow::restoreChosen);
}

void BackupWindow::createControls()
{
    setWindowTitle(Text("バックアップから戻す"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(DesignFont(12));
    // Light like the main window, whatever the desktop's colours.
    setPalette(QApplication::style()->standardPalette());
    setFixedSize(400, 300);

    m_explanation = new QLabel(this);
    m_explanation->setObjectName("explanation");
    m_explanation->setTextFormat(Qt::PlainText);
    m_explanation->setWordWrap(true);
    m_explanation->setGeometry(8, 8, 384, 52);
    m_explanation->setText(FromUtf8("起動するたびに、その時の記録（記録ファイルと mqvdef.txt）を "
                                    "backup フォルダに残しています（新しいほうから" +
                                    std::to_string(kBackupsKept) +
                                    "回分）。戻したいものを選んで「このバックアップに戻す」を押してください。"
                                    "今の記録も、戻す前にバックアップに残ります。"));

    m_list = new QTreeWidget(this);
    m_list->setAccessibleName(Text("バックアップの一覧"));
    m_list->setObjectName("backupList");
    m_list->setGeometry(8, 64, 384, 192);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({Text("日付"), Text("時刻"), Text("その年の残高")});
    m_list->setColumnWidth(DateColumn, 140);
    m_list->setColumnWidth(TimeColumn, 90);
    m_list->header()->setStretchLastSection(true);

    // As a child of the viewport it lies over the row area, below the header, and clearing the
    // rows leaves it in place.
    m_emptyNote = new QLabel(Text("バックアップはまだありません。"), m_list->viewport());
    m_emptyNote->setObjectName("emptyNote");
    m_emptyNote->setGeometry(8, 8, 300, 16);
    m_emptyNote->hide();

    m_restoreButton = new QPushButton(Text("このバックアップに戻す"), this);
    m_restoreButton->setObjectName("restoreButton");
    m_restoreButton->setGeometry(8, 264, 200, 28);
    // Keeps Enter elsewhere in the dialog from pressing this button.
    m_restoreButton->setAutoDefault(false);
    m_closeButton = new QPushButton(Text("閉じる"), this);
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setGeometry(312, 264, 80, 28);
    m_closeButton->setAutoDefault(false);
}

void BackupWindow::ShowBackups()
{
    m_list->clear();
    for (const BackupEntry& entry : ListBackups(m_bookFolder)) {
        auto* item = new QTreeWidgetItem(m_list, {DateText(entry.Date), TimeText(entry), BalanceText(entry)});
        // restoreChosen hands on this name; the visible date and time only go into its question.
        item->setData(DateColumn, Qt::UserRole, FromUtf8(entry.Name));
        item->setData(DateColumn, kBrokenRole, !entry.Check);
        item->setTextAlignment(BalanceColumn, Qt::AlignRight | Qt::AlignVCenter);
        if (!entry.Check) {
            // Why, for a grown-up: the file and the reason.
            const QString why = FromUtf8(entry.Check.File.empty()
                                             ? BackupCheckReason(entry.Check)
                                             : entry.Check.File + "（" + BackupCheckReason(entry.Check) + "）");
            for (int column = DateColumn; column <= BalanceColumn; ++column)
                item->setToolTip(column, Text("このバックアップには戻せません：") + why);
            item->setForeground(BalanceColumn, palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    m_emptyNote->setVisible(m_list->topLevelItemCount() == 0);
    // The newest that can be restored is chosen (else the newest).
    QTreeWidgetItem* chosen = m_list->topLevelItem(0);
    // With rows broken, good, good the loop stops at row 1. When all are broken row 0 stays chosen
    // and the button is off; with no rows topLevelItem(0) gave null and nothing is selected.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (!IsBroken(m_list->topLevelItem(i))) {
            chosen = m_list->topLevelItem(i);
            break;
        }
    if (chosen)
        m_list->setCurrentItem(chosen);
    // Called directly, so the button is right even when no selection signal came, as may happen
    // with an empty list.
    updateRestoreButton();
}

void BackupWindow::ShowModal(QWidget* over)
{
    ShowBackups();
    PlaceOverWindow(this, over);
    exec();
}

void BackupWindow::updateRestoreButton()
{
    const QList<QTreeWidgetItem*> chosen = m_list->selectedItems();
    m_restoreButton->setEnabled(!chosen.isEmpty() && !IsBroken(chosen.first()));
}

void BackupWindow::restoreChosen()
{
    const QList<QTreeWidgetItem*> chosen = m_list->selectedItems();
    if (chosen.isEmpty() || IsBroken(chosen.first()))
        return;
    const QTreeWidgetItem* item = chosen.first();
    const std::string when = ToUtf8(item->text(DateColumn) + QLatin1Char(' ') + item->text(TimeColumn));
    if (!CurrentDialogs().AskOkCancel(when +
                                          " のバックアップに戻します。\n\n"
                                          "今の記録は、戻す前にバックアップに残します"
                                          "（そのバックアップに戻せば、今の記録に戻ります）。\n\n"
                                          "戻してよろしいですか？",
                                      "バックアップから戻す"))
        return;
    // With a direct connection the receiver has finished when emit returns, so the list read next
    // shows any backup the restore added.
    emit restoreRequested(item->data(DateColumn, Qt::UserRole).toString());
    // Clears the rows and deletes `item` with them, so it must not be used past this point.
    ShowBackups();
}
