#include "csv/form_csv.h"

#include <iterator>

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "csv/csv_converter.h"
#include "csv/radio_group.h"
#include "ledger/calendar.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/sjis.h"

TForm_csv* Form_csv = nullptr;

namespace {

// "ＭＳ Ｐゴシック" of the design, on Linux.
QFont WindowFont(int pixels)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TForm_csv::TForm_csv(QWidget* parent)
    : QDialog(parent)
{
    CreateControls();
    BindHandlers();
}

void TForm_csv::CreateControls()
{
    setWindowTitle(FromUtf8("ＭＱデータのＣＳＶ形式変換"));
    setFont(WindowFont(12));
    resize(226, 334); // 234 x 361 with the frame

    Label_year = new QLabel(this);
    Label_year->setGeometry(8, 8, 120, 16);
    Label_year->setFont(WindowFont(16));

    RadioGroup_span = new TRadioGroup(FromUtf8("ＣＳＶに変換する期間"),
                                      {FromUtf8("年間まるごと変換"), FromUtf8("現在の月だけ変換")}, this);
    RadioGroup_span->setGeometry(8, 40, 209, 57);
    RadioGroup_e_flag = new TRadioGroup(FromUtf8("データの出し方"),
                                        {FromUtf8("金額データがある日だけ出力"), FromUtf8("全ての日を出力")}, this);
    RadioGroup_e_flag->setGeometry(8, 104, 209, 57);
    RadioGroup_tateyoko = new TRadioGroup(FromUtf8("データを並べる方向"),
                                          {FromUtf8("日付を横軸にして変換"), FromUtf8("項目を横軸にして変換")}, this);
    RadioGroup_tateyoko->setGeometry(8, 168, 209, 57);
    for (TRadioGroup* group : {RadioGroup_span, RadioGroup_e_flag, RadioGroup_tateyoko})
        group->SetItemIndex(0);

    Label1 = new QLabel(FromUtf8("作成するＣＳＶファイル名"), this);
    Label1->setGeometry(8, 248, 126, 12);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(8, 264, 161, 20);
    Button_ref = new QPushButton(FromUtf8("参照"), this);
    Button_ref->setGeometry(176, 264, 41, 21);
    Button_ref->setAutoDefault(false);
    Button_make = new QPushButton(FromUtf8("上の条件でCSVファイルを作成"), this);
    Button_make->setGeometry(8, 296, 209, 25);
    Button_make->setAutoDefault(false);

    // Span, orientation, data option: not the top-to-bottom order of the groups.
    QWidget* order[] = {RadioGroup_span->Item(0),     RadioGroup_span->Item(1),   RadioGroup_tateyoko->Item(0),
                        RadioGroup_tateyoko->Item(1), RadioGroup_e_flag->Item(0), RadioGroup_e_flag->Item(1),
                        Edit1,                        Button_ref,                 Button_make};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

}

void TForm_csv::BindHandlers()
{
    connect(Button_ref, &QPushButton::clicked, this, &TForm_csv::Button_refClick);
    connect(Button_make, &QPushButton::clicked, this, &TForm_csv::Button_makeClick);
}

int TForm_csv::ShowModal()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    return exec();
}

void TForm_csv::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TForm_csv::FormShow()
{
    // A name typed or chosen earlier stays, even after the year has changed.
    if (Edit1->text().isEmpty())
        Edit1->setText(FromUtf8(DefaultCsvName()));
    Label_year->setText(FromUtf8("変換対象：") + QString::number(WorkingDate.WorkYear) + FromUtf8("年")
                        + QString::number(WorkingDate.WorkMonth) + FromUtf8("月"));
    // The label grows with its text, as a designer label does; 120 px is too narrow at 16 px.
    Label_year->adjustSize();
}

QFileDialog* TForm_csv::SaveDialog()
{
    // Made on first use: a file dialog costs more at start-up than the whole
    // rest of this window.
    if (!SaveDialog1) {
        SaveDialog1 = new QFileDialog(this);
        SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1->setFileMode(QFileDialog::AnyFile);
        SaveDialog1->setNameFilters({FromUtf8("CSVファイル(*.csv)"), FromUtf8("全てのファイル(*.*)")});
        // The make button asks before it replaces a file; one question is enough.
        SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return SaveDialog1;
}

void TForm_csv::Button_refClick()
{
    if (SaveDialog()->exec() != QDialog::Accepted)
        return;
    const QStringList files = SaveDialog1->selectedFiles();
    if (!files.isEmpty())
        Edit1->setText(files.first());
}

void TForm_csv::Button_makeClick()
{
    CsvOptions options;
    options.Tateyoko = RadioGroup_tateyoko->ItemIndex();
    options.Span = RadioGroup_span->ItemIndex();
    options.EFlag = RadioGroup_e_flag->ItemIndex();
    options.FileName = ToUtf8(Edit1->text());

    // An emptied field is written under the default name; that file is
    // confirmed like any other before it is replaced.
    std::string target = options.FileName.empty() ? DefaultCsvName() : options.FileName;
    if (QFileInfo::exists(FromUtf8(target))
        && !CurrentDialogs().AskOkCancel("以前に保存したＣＳＶファイルがあります。\n上書きしてよろしいですか？",
                                         "ＣＳＶファイルの上書き確認"))
        return;

    CsvExportResult result = ExportCsv(options);
    if (Edit1->text().isEmpty())
        Edit1->setText(FromUtf8(options.FileName));
    CurrentDialogs().ShowMessage(SjisToUtf8(result.Message));
}
