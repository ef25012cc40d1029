#include "ui/csv_window/csv_window.h"

#include <iterator>

#include <QFileDialog>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/book/book.h"
#include "core/csv/csv_export.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "platform/sjis.h"
#include "ui/texts/csv_texts.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/window_placement.h"

namespace {

// "ＭＳ Ｐゴシック" of the design, on Linux.
QFont WindowFont(int pixels)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixels);
    return font;
}

// The allowance page's default is the designed one (MQ_RECyy.CSV beside the
// year file); the chores page's is named after its own year file
// (MQ_HLPyy.CSV), so the two pages never share a file by default.
std::string PageDefaultName(const Book& book)
{
    std::string name = DefaultCsvName(book);
    const size_t at = name.rfind("MQ_REC");
    if (book.date.CurrentPage == 1 && at != std::string::npos)
        name.replace(at, 6, "MQ_HLP");
    return name;
}

} // namespace

CsvExportWindow::CsvExportWindow(Book& book, QWidget* parent) : QDialog(parent), m_book(book)
{
    createControls();
    connect(m_browseButton, &QPushButton::clicked, this, &CsvExportWindow::chooseFileName);
    connect(m_makeButton, &QPushButton::clicked, this, &CsvExportWindow::exportCsv);
}

void CsvExportWindow::createControls()
{
    setObjectName(QStringLiteral("csvWindow"));
    setWindowTitle(FromUtf8("ＭＱデータのＣＳＶ形式変換"));
    setFont(WindowFont(12));
    resize(226, 334); // 234 x 361 with the frame

    m_yearLabel = new QLabel(this);
    m_yearLabel->setObjectName(QStringLiteral("yearLabel"));
    m_yearLabel->setGeometry(8, 8, 120, 16);
    m_yearLabel->setFont(WindowFont(16));
    // Which page goes into the file, in the free strip above the groups.
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setTextFormat(Qt::PlainText);
    m_pageLabel->setGeometry(8, 26, 209, 13);
    m_pageLabel->setFont(WindowFont(11));

    // The item indexes are the values of CsvSpan, CsvDays and CsvLayout.
    m_spanGroup = new RadioGroup(FromUtf8("ＣＳＶに変換する期間"),
                                 {FromUtf8("年間まるごと変換"), FromUtf8("現在の月だけ変換")}, this);
    m_spanGroup->setObjectName(QStringLiteral("spanGroup"));
    m_spanGroup->setGeometry(8, 40, 209, 57);
    m_daysGroup = new RadioGroup(FromUtf8("データの出し方"),
                                 {FromUtf8("金額データがある日だけ出力"), FromUtf8("全ての日を出力")}, this);
    m_daysGroup->setObjectName(QStringLiteral("daysGroup"));
    m_daysGroup->setGeometry(8, 104, 209, 57);
    m_layoutGroup = new RadioGroup(FromUtf8("データを並べる方向"),
                                   {FromUtf8("日付を横軸にして変換"), FromUtf8("項目を横軸にして変換")}, this);
    m_layoutGroup->setObjectName(QStringLiteral("layoutGroup"));
    m_layoutGroup->setGeometry(8, 168, 209, 57);
    for (RadioGroup* group : {m_spanGroup, m_daysGroup, m_layoutGroup})
        group->SetItemIndex(0);

    m_fileNameLabel = new QLabel(FromUtf8("作成するＣＳＶファイル名"), this);
    m_fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    m_fileNameLabel->setGeometry(8, 248, 126, 12);
    m_fileNameEdit = new QLineEdit(this);
    m_fileNameEdit->setObjectName(QStringLiteral("fileNameEdit"));
    m_fileNameEdit->setGeometry(8, 264, 161, 20);
    m_fileNameEdit->setAccessibleName(m_fileNameLabel->text());
    m_browseButton = new QPushButton(FromUtf8("参照"), this);
    m_browseButton->setObjectName(QStringLiteral("browseButton"));
    m_browseButton->setGeometry(176, 264, 41, 21);
    m_browseButton->setAutoDefault(false);
    m_makeButton = new QPushButton(FromUtf8("上の条件でCSVファイルを作成"), this);
    m_makeButton->setObjectName(QStringLiteral("makeButton"));
    m_makeButton->setGeometry(8, 296, 209, 25);
    m_makeButton->setAutoDefault(false);

    // Span, orientation, data option: not the top-to-bottom order of the groups.
    QWidget* order[] = {m_spanGroup->Item(0),   m_spanGroup->Item(1), m_layoutGroup->Item(0),
                        m_layoutGroup->Item(1), m_daysGroup->Item(0), m_daysGroup->Item(1),
                        m_fileNameEdit,         m_browseButton,       m_makeButton};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

int CsvExportWindow::ShowModal()
{
    PlaceOverWindow(this, QApplication::activeWindow());
    return exec();
}

void CsvExportWindow::showEvent(QShowEvent* event)
{
    // Each page keeps the name typed or chosen for it, even after the year
    // has changed; a page shown for the first time starts from its default.
    const int page = m_book.date.CurrentPage;
    if (m_shownPage != page) {
        if (m_shownPage >= 0)
            m_pageFileNames[m_shownPage] = m_fileNameEdit->text();
        m_fileNameEdit->setText(m_pageFileNames[page]);
        m_shownPage = page;
    }
    if (m_fileNameEdit->text().isEmpty())
        m_fileNameEdit->setText(FromUtf8(PageDefaultName(m_book)));
    const Definitions& def = m_book.definitions;
    const std::optional<std::string>& pageName = page == 0 ? def.Sub1Title : def.Sub2Title;
    m_pageLabel->setText(FromUtf8("ページ：") +
                         (pageName ? FromSjis(*pageName) : FromUtf8(page == 0 ? "小遣い帳" : "お手伝いの記録")));
    m_yearLabel->setText(FromUtf8("変換対象：") + QString::number(m_book.date.WorkYear) + FromUtf8("年") +
                         QString::number(m_book.date.WorkMonth) + FromUtf8("月"));
    // The label grows with its text, as a designer label does; 120 px is too narrow at 16 px.
    m_yearLabel->adjustSize();
    QDialog::showEvent(event);
}

QFileDialog* CsvExportWindow::saveDialog()
{
    // Made on first use: a file dialog costs more at start-up than the whole
    // rest of this window.
    if (!m_saveDialog) {
        m_saveDialog = new QFileDialog(this);
        m_saveDialog->setObjectName(QStringLiteral("saveDialog"));
        m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_saveDialog->setFileMode(QFileDialog::AnyFile);
        m_saveDialog->setNameFilters({FromUtf8("CSVファイル(*.csv)"), FromUtf8("全てのファイル(*.*)")});
        // The make button asks before it replaces a file; one question is enough.
        m_saveDialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return m_saveDialog;
}

void CsvExportWindow::chooseFileName()
{
    if (saveDialog()->exec() != QDialog::Accepted)
        return;
    const QStringList files = m_saveDialog->selectedFiles();
    if (!files.isEmpty())
        m_fileNameEdit->setText(files.first());
}

void CsvExportWindow::exportCsv()
{
    CsvOptions options;
    options.Layout = static_cast<CsvLayout>(m_layoutGroup->ItemIndex());
    options.Span = static_cast<CsvSpan>(m_spanGroup->ItemIndex());
    options.Days = static_cast<CsvDays>(m_daysGroup->ItemIndex());
    options.FileName = ToUtf8(m_fileNameEdit->text());

    // An emptied field is written under the default name; that file is
    // confirmed like any other before it is replaced.
    const std::string target = options.FileName.empty() ? DefaultCsvName(m_book) : options.FileName;
    if (QFileInfo::exists(FromUtf8(target)) &&
        !CurrentDialogs().AskOkCancel("以前に保存したＣＳＶファイルがあります。\n上書きしてよろしいですか？",
                                      "ＣＳＶファイルの上書き確認"))
        return;

    const CsvExportResult result = ExportCsv(m_book, options);
    if (m_fileNameEdit->text().isEmpty())
        m_fileNameEdit->setText(FromUtf8(options.FileName));
    CurrentDialogs().ShowMessage(CsvResultText(result));
}
