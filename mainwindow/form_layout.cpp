// The window's controls at their designed places, sizes, fonts and colours.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

#include "mainwindow/button_pictures.h"
#include "mainwindow/entry_field.h"
#include "mainwindow/form_main.h"
#include "mainwindow/form_widgets.h"
#include "mainwindow/ui_fonts.h"

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kFuchsia(255, 0, 255);
const QColor kGreen(0, 128, 0);

// Captions in this source are UTF-8, unlike the definition texts, which go through FromSjis.
QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// WindowText is the palette role a QLabel draws its text with. Starting from the widget's own
// palette leaves its other colours as they were.
void SetColor(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, color);
    w->setPalette(palette);
}

// A label that sizes itself to its text.
QLabel* AutoLabel(QWidget* parent, int left, int top)
{
    // Only the position is fixed here. Code that changes the text later calls adjustSize, as is
    // done for Label_today and Label_k0.
    auto* label = new QLabel(parent);
    label->move(left, top);
    return label;
}

// A total label: 66 x 12, right-aligned.
QLabel* TotalLabel(QWidget* parent, int left, int top)
{
    // The fixed width lets the numbers of a column line up at their right edge, whatever their
    // length.
    auto* label = new QLabel(parent);
    label->setGeometry(left, top, 66, 12);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Label top of each row (row 0, the income or special row, sits lowest).
int RowTop(int row)
{
    // Rows 1 to 9 run from 64 to 256 in steps of 24. The gap before 336 takes the totals line at
    // 280; a second totals line follows row 0 at 360.
    return row == 0 ? 336 : 40 + 24 * row;
}

// A flat picture button. Without a focus policy, a click leaves the keyboard focus in the entry
// field being used. A null caption gives a button with the picture alone.
QToolButton* SpeedButton(QWidget* parent, int left, int top, int width, int height, const QPixmap& picture,
                         const char* caption)
{
    auto* button = new QToolButton(parent);
    button->setGeometry(left, top, width, height);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    if (caption) {
        button->setText(Text(caption));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    return button;
}

// Takes its place in fixed window coordinates; caption and hint are both required, since neither
// is checked for null.
QPushButton* Button(QWidget* parent, int left, int top, int width, int height, const char* caption, const char* hint)
{
    auto* button = new QPushButton(Text(caption), parent);
    button->setGeometry(left, top, width, height);
    button->setAutoDefault(false);
    button->setToolTip(Text(hint));
    return button;
}

} // namespace

// Must run before BindHandlers and FormCreate, which use the pointers set here. Each control gets
// a Qt parent, which deletes it, so the members are plain non-owning pointers.
void TForm_main::CreateControls()
{
    setFont(DesignFont(12));

    // Left half: the panel with the table picture and the ten rows.
    Panel1 = new TBevelPanel(this);
    // The picture is inset by 2 pixels on each side: 2 + 397 + 2 = 401 and 2 + 405 + 2 = 409. It
    // is created before the panel's other children because later siblings are stacked above
    // earlier ones; created last, it would cover the rows.
    Panel1->setGeometry(0, 0, 401, 409);
    Image1 = new TImage(Panel1);
    Image1->setGeometry(2, 2, 397, 405);

    // These tables hold the addresses of the named members, so one loop can create a row's
    // controls and store each in its own member. The position in a table is the row number, and
    // the order must stay the same in all five.
    TEntryField** edits[kRows] = {&Edit0, &Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9};
    QLabel** names[kRows] = {&Label_k0, &Label_k1, &Label_k2, &Label_k3, &Label_k4,
                             &Label_k5, &Label_k6, &Label_k7, &Label_k8, &Label_k9};
    QLabel** days[kRows] = {&Label_d0, &Label_d1, &Label_d2, &Label_d3, &Label_d4,
                            &Label_d5, &Label_d6, &Label_d7, &Label_d8, &Label_d9};
    QLabel** months[kRows] = {&Label_m0, &Label_m1, &Label_m2, &Label_m3, &Label_m4,
                              &Label_m5, &Label_m6, &Label_m7, &Label_m8, &Label_m9};
    QLabel** years[kRows] = {&Label_y0, &Label_y1, &Label_y2, &Label_y3, &Label_y4,
                             &Label_y5, &Label_y6, &Label_y7, &Label_y8, &Label_y9};
    for (int row = 0; row < kRows; ++row) {
        const int top = RowTop(row);
        *names[row] = AutoLabel(Panel1, 16, top);
        auto* edit = new TEntryField(Panel1);
        // Starting 3 pixels above the labels centres the 20-pixel field on their 12-pixel line.
        edit->setGeometry(120, top - 3, 57, 20);
        // The same text that the key handlers set for an empty field; PendingAmount reads it back
        // at the first key.
        edit->setText(QStringLiteral("\\0"));
        edit->setToolTip(Text("金額を入れてEnter (%で消費税加算)"));
        *edits[row] = edit;
        *days[row] = TotalLabel(Panel1, 176, top);
        *months[row] = TotalLabel(Panel1, 248, top);
        *years[row] = TotalLabel(Panel1, 320, top);
    }
    // The totals share the left edges 176, 248 and 320 with the row columns, for day, month and
    // year.
    Label_dt = TotalLabel(Panel1, 176, 280);
    Label_mt = TotalLabel(Panel1, 248, 280);
    Label_yt = TotalLabel(Panel1, 320, 280);
    Label_ds = TotalLabel(Panel1, 176, 360);
    Label_ms = TotalLabel(Panel1, 248, 360);
    Label_ys = TotalLabel(Panel1, 320, 360);

    // This label reports double-clicks, which BindHandlers connects to the command that clears the
    // day's diary flag.
    Label_diary = new TDblClickLabel(Panel1);
    Label_diary->move(8, 8);
    Label_diary->setFont(DesignFont(16, true));
    SetColor(Label_diary, kFuchsia);
    Label_diary->setToolTip(Text("ここをダブルクリックすると日記記録を消せます"));

    // Right-hand column.
    Label_title = new TDblClickLabel(Text("ぽけっと帳 for Win　"), this);
    // The right-hand column starts at 408, just past the 401-pixel panel, and is 193 wide, ending
    // at 601 inside the 606-pixel window.
    Label_title->setGeometry(408, 8, 193, 17);
    Label_title->setFont(DesignFont(17, true, true));
    SetColor(Label_title, kMaroon);
    Label_title->setToolTip(Text("ダブルクリックでＣＳＶ変換"));

    Label_opyear = AutoLabel(this, 434, 32);
    Label_opyear->setFont(DesignFont(12, false, true));

    SpeedButton_pre = SpeedButton(this, 409, 40, 25, 28, DayBackPicture(), nullptr);
    SpeedButton_pre->setToolTip(Text("前日へ"));
    Label_opday = new QLabel(this);
    Label_opday->setGeometry(432, 44, 145, 27);
    Label_opday->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label_opday->setFont(DesignFont(21, true, true));
    SpeedButton_next = SpeedButton(this, 576, 40, 25, 28, DayForwardPicture(), nullptr);
    SpeedButton_next->setToolTip(Text("翌日へ"));

    // Four buttons 49 wide at steps of 48 overlap by one pixel and fill the column from 408 to
    // 601.
    SpeedButton_prem = SpeedButton(this, 408, 72, 49, 41, MonthBackPicture(), "前月");
    SpeedButton_pred = SpeedButton(this, 456, 72, 49, 41, DataBackPicture(), "前ﾃﾞｰﾀ");
    SpeedButton_nextd = SpeedButton(this, 504, 72, 49, 41, DataForwardPicture(), "次ﾃﾞｰﾀ");
    SpeedButton_nextm = SpeedButton(this, 552, 72, 49, 41, MonthForwardPicture(), "翌月");

    RadioGroup1 = new QGroupBox(Text("ページ切り替え"), this);
    RadioGroup1->setGeometry(408, 120, 193, 49);
    RadioGroup1->setToolTip(Text("入力ページを切り替えます"));
    // The button ids 0 and 1 given below are the page numbers: RadioGroup1Click takes checkedId as
    // the new CurrentPage.
    RadioGroup1Buttons = new QButtonGroup(this);
    const char* items[2] = {"小遣い帳", "お手伝いの記録"};
    // One column, the items sharing the room below the caption.
    auto* column = new QVBoxLayout(RadioGroup1);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        RadioGroup1Items[i] = new QRadioButton(Text(items[i]), RadioGroup1);
        column->addWidget(RadioGroup1Items[i]);
        RadioGroup1Buttons->addButton(RadioGroup1Items[i], i);
    }
    // Matches the starting CurrentPage of 0. No handler is connected yet, so this does not count
    // as a page change.
    RadioGroup1Items[0]->setChecked(true);

    BitBtn1 = Button(this, 408, 176, 193, 25, "エディタで日記やメモを書く", "エディタを使って長い日記を書く");
    BitBtn1->setIcon(QIcon(BookPicture()));
    BitBtn1->setIconSize(QSize(20, 20));
    Button_redisp_memo = Button(this, 544, 205, 57, 17, "再表示", "エディタで日記を書いたときの再表示");
    Label_preview = AutoLabel(this, 408, 208);
    Label_preview->setText(Text("日記・メモのクイックビュー"));
    Label_preview->adjustSize();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(408, 224, 193, 105);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With no horizontal scroll bar, text must wrap to stay visible, even inside a long unbroken
    // word.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab moves on to the next control instead of putting a tab character into the diary.
    Memo1->setTabChangesFocus(true);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setToolTip(Text("ここに日記を書けます"));

    Button_instant_save = Button(this, 408, 328, 193, 19, "クイックビューを保存する", "上に書いてある日記を保存");
    Button_instant_save->setFocusPolicy(Qt::ClickFocus);
    Button_print = Button(this, 408, 352, 195, 25, "今月分の記録を印刷する", "表示している月の一覧印刷");

    Label_today = AutoLabel(this, 408, 384);
    Label2 = new QLabel(Text("Linux 版 — Qt 6 で動いています"), this);
    Label2->setGeometry(408, 400, 193, 9);
    Label2->setFont(DesignFont(9));
    SetColor(Label2, kGreen);

    // Tab order: the panel's fields (rows 1 to 9, then row 0), then the
    // buttons; the memo and the save button take the focus only by click.
    QWidget* order[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit0,
                        Button_print, BitBtn1, RadioGroup1Items[0], RadioGroup1Items[1], Button_redisp_memo};
    // setTabOrder links one pair at a time, so the pairs have to be made from first to last to
    // form a single chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The same controls by row number. RowOf searches Edits to turn a sender into its row, and
    // BindHandlers loops over it, so no entry may stay unset.
    for (int row = 0; row < kRows; ++row) {
        RowControls.Edits[row] = *edits[row];
        RowControls.Names[row] = *names[row];
        RowControls.DayTotals[row] = *days[row];
        RowControls.MonthTotals[row] = *months[row];
        RowControls.YearTotals[row] = *years[row];
    }
}

// Called once the definitions have been read, when the second page is off. CurrentPage then stays
// 0, as the hidden selector cannot be clicked.
void TForm_main::LayOutForOnePage()
{
    // The selector goes; the diary controls move up into its place, the
    // memo keeping its bottom edge.
    RadioGroup1->hide();
    // Everything moves up by 56 pixels, for example 176 to 120, and the memo grows by the same
    // amount: 224 + 105 and 168 + 161 both end at 329.
    BitBtn1->move(BitBtn1->x(), 120);
    Label_preview->move(Label_preview->x(), 152);
    Button_redisp_memo->move(Button_redisp_memo->x(), 149);
    Memo1->setGeometry(Memo1->x(), 168, Memo1->width(), 161);
}
