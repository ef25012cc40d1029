// The window's controls at their designed places, sizes, fonts and colours.
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/book/definitions.h"
#include "ui/habit_strip/habit_strip.h"
#include "ui/main_window/designed_texts.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/quick_view_panel.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/button_pictures.h"
#include "ui/widgets/ui_fonts.h"
#include "ui/widgets/widgets.h"

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kFuchsia(255, 0, 255);
const QColor kGreen(0, 128, 0);

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

void SetColor(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, color);
    w->setPalette(palette);
}

// Gives `widget` its object name, by which tests and style sheets find it.
template <class W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A label that sizes itself to its text. Texts from the book's files are
// shown as they are, never read as markup.
QLabel* AutoLabel(QWidget* parent, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

// A total label: 66 x 12, right-aligned.
QLabel* TotalLabel(QWidget* parent, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, 66, 12);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Label top of each row (row 0, the income or special row, sits lowest).
int RowTop(int row)
{
    return row == 0 ? 336 : 40 + 24 * row;
}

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

QPushButton* Button(QWidget* parent, int left, int top, int width, int height, const char* caption, const char* hint)
{
    auto* button = new QPushButton(Text(caption), parent);
    button->setGeometry(left, top, width, height);
    button->setAutoDefault(false);
    button->setToolTip(Text(hint));
    return button;
}

// The style's own light colours (black text, white fields), not the
// desktop's, which may be dark.
QPalette DesignPalette()
{
    return QApplication::style()->standardPalette();
}

} // namespace

void MainWindow::createControls()
{
    setFont(DesignFont(12));
    // The table picture is light whatever the desktop's colours, and so are
    // the design's maroon title and green credit line: the window keeps the
    // light colours they were made for, so that every text stays readable.
    setPalette(DesignPalette());

    // Left half: the panel with the table picture and the ten rows.
    m_panel = Named(new BevelPanel(this), "panel");
    m_panel->setGeometry(0, 0, 401, 409);
    m_picture = Named(new PagePicture(m_panel), "picture");
    m_picture->setGeometry(2, 2, 397, 405);

    for (int row = 0; row < kRows; ++row) {
        const int top = RowTop(row);
        const QString n = QString::number(row);
        RowControls& r = m_rows[row];
        r.Name = Named(AutoLabel(m_panel, 16, top), "name" + n);
        r.Entry = Named(new AmountField(m_panel), "entry" + n);
        r.Entry->setGeometry(120, top - 3, 57, 20);
        r.Entry->setText(QStringLiteral("\\0"));
        r.Entry->setToolTip(Text("金額を入れてEnter (%で消費税加算、Ctrl+←→で日を移動)"));
        r.DayTotal = Named(TotalLabel(m_panel, 176, top), "dayTotal" + n);
        r.MonthTotal = Named(TotalLabel(m_panel, 248, top), "monthTotal" + n);
        r.YearTotal = Named(TotalLabel(m_panel, 320, top), "yearTotal" + n);
    }
    m_daySpending = Named(TotalLabel(m_panel, 176, 280), "daySpending");
    m_monthSpending = Named(TotalLabel(m_panel, 248, 280), "monthSpending");
    m_yearSpending = Named(TotalLabel(m_panel, 320, 280), "yearSpending");
    m_dayBalance = Named(TotalLabel(m_panel, 176, 360), "dayBalance");
    m_monthBalance = Named(TotalLabel(m_panel, 248, 360), "monthBalance");
    m_yearBalance = Named(TotalLabel(m_panel, 320, 360), "yearBalance");

    // かいた日 and ふりかえり in the blank band between the spending total and row 0.
    (m_habitStrip = new HabitStrip(m_book, this, m_panel))->setGeometry(8, 306, 386, 24);

    m_diaryMark = Named(new DoubleClickLabel(m_panel), "diaryMark");
    m_diaryMark->move(8, 8);
    m_diaryMark->setFont(DesignFont(16, true));
    SetColor(m_diaryMark, kFuchsia);
    m_diaryMark->setToolTip(Text("ここをダブルクリックすると日記記録を消せます (Ctrl+D)"));

    // Right-hand column.
    m_title = Named(new DoubleClickLabel(Text(kDesignedTitle), this), "title");
    m_title->setTextFormat(Qt::PlainText);
    m_title->setGeometry(408, 8, 193, 17);
    m_title->setFont(DesignFont(17, true, true));
    SetColor(m_title, kMaroon);
    m_title->setToolTip(Text("ダブルクリックでＣＳＶ変換 (Ctrl+E)"));

    m_yearLabel = Named(AutoLabel(this, 434, 32), "yearLabel");
    m_yearLabel->setFont(DesignFont(12, false, true));

    m_previousDayButton = Named(SpeedButton(this, 409, 40, 25, 28, DayBackPicture(), nullptr), "previousDayButton");
    m_previousDayButton->setToolTip(Text("前日へ (Ctrl+←)"));
    m_dayLabel = Named(new QLabel(this), "dayLabel");
    m_dayLabel->setGeometry(432, 44, 145, 27);
    m_dayLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_dayLabel->setFont(DesignFont(21, true, true));
    m_nextDayButton = Named(SpeedButton(this, 576, 40, 25, 28, DayForwardPicture(), nullptr), "nextDayButton");
    m_nextDayButton->setToolTip(Text("翌日へ (Ctrl+→)"));

    m_previousMonthButton = Named(SpeedButton(this, 408, 72, 49, 41, MonthBackPicture(), "前月"),
                                  "previousMonthButton");
    m_previousMonthButton->setToolTip(Text("前の月へ (PageUp)"));
    m_previousDataButton = Named(SpeedButton(this, 456, 72, 49, 41, DataBackPicture(), "前ﾃﾞｰﾀ"), "previousDataButton");
    m_previousDataButton->setToolTip(Text("前の記録がある日へ (Ctrl+PageUp)"));
    m_nextDataButton = Named(SpeedButton(this, 504, 72, 49, 41, DataForwardPicture(), "次ﾃﾞｰﾀ"), "nextDataButton");
    m_nextDataButton->setToolTip(Text("次の記録がある日へ (Ctrl+PageDown)"));
    m_nextMonthButton = Named(SpeedButton(this, 552, 72, 49, 41, MonthForwardPicture(), "翌月"), "nextMonthButton");
    m_nextMonthButton->setToolTip(Text("次の月へ (PageDown)"));

    m_pageSelector = Named(new CaptionedGroupBox(Text("ページ切り替え"), this), "pageSelector");
    m_pageSelector->setGeometry(408, 120, 193, 49);
    m_pageSelector->setToolTip(Text("入力ページを切り替えます"));
    m_pageGroup = new QButtonGroup(this);
    const char* pageObjects[kPages] = {"allowancePageButton", "choresPageButton"};
    // One column, the items sharing the room below the caption.
    auto* column = new QVBoxLayout(m_pageSelector);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(0);
    for (int page = 0; page < kPages; ++page) {
        m_pageButtons[page] = Named(new QRadioButton(Text(kDesignedPageNames[page]), m_pageSelector),
                                    pageObjects[page]);
        column->addWidget(m_pageButtons[page]);
        m_pageGroup->addButton(m_pageButtons[page], page);
    }
    m_pageButtons[AllowancePage]->setChecked(true);

    // The diary quick view under the page selector.
    m_quickViewPanel = new QuickViewPanel(m_book, this);

    m_printButton = Named(
        Button(this, 408, 352, 195, 25, "今月分の記録を印刷する", "表示している月の一覧印刷 (Ctrl+P)"), "printButton");

    m_todayLabel = Named(AutoLabel(this, 408, 384), "todayLabel");
    m_creditLabel = Named(new QLabel(Text("Linux 版 — Qt 6 で動いています"), this), "creditLabel");
    m_creditLabel->setGeometry(408, 400, 193, 9);
    m_creditLabel->setFont(DesignFont(9));
    SetColor(m_creditLabel, kGreen);
    // The Tab order and the keys: keyboard.cpp.
}

void MainWindow::layOutForOnePage()
{
    // The selector goes; the diary controls move up into its place, the
    // memo keeping its bottom edge.
    m_pageSelector->hide();
    m_quickViewPanel->PlaceForOnePage();
}

void MainWindow::layOutForTwoPages()
{
    m_quickViewPanel->PlaceForTwoPages();
    m_pageSelector->show();
}
