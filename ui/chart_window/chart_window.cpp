/*
 * Keeps one set of figures and goal progress, worked out from the book by Refresh, and draws the
 * screen, the PNG and the printed page from it through PaintChart. Saving a goal runs the other
 * way: saveGoal writes the definitions file and emits goalSaved without touching the book or the
 * figures. The picture shows the new goal only after the book has been read again and Refresh has
 * run.
 */
#include "ui/chart_window/chart_window.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/settings/definitions_writer.h"
#include "ui/texts/settings_texts.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/chart_window/chart_painter.h"
#include "ui/printing/fitted_page.h"
#include "ui/printing/print_command.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/ui_fonts.h"
#include "ui/widgets/window_placement.h"

// The picture, scaled to the widget.
class ChartView : public QWidget {
public:
    explicit ChartView(QWidget* parent) : QWidget(parent) { setFixedSize(kChartWidth, kChartHeight); }
    // Keeps the pointers, not copies, so both objects must outlive the painting. ChartWindow
    // passes its own members, which Refresh overwrites in place; update() then queues the repaint.
    void Show(const ChartFigures* figures, const GoalProgress* goal)
    {
        m_figures = figures;
        m_goal = goal;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Nothing is drawn before the first Show. Both pointers are set together, so testing one
        // is enough.
        if (!m_figures)
            return;
        QPainter painter(this);
        painter.scale(width() / double(kChartWidth), height() / double(kChartHeight));
        PaintChart(painter, *m_figures, *m_goal);
    }

private:
    const ChartFigures* m_figures = nullptr;
    const GoalProgress* m_goal = nullptr;
};

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

ChartWindow::ChartWindow(const Book& book, QWidget* parent) : QWidget(parent, Qt::Window), m_book(book)
{
    setObjectName("chartWindow");
    setWindowTitle(Text("グラフ"));
    setFont(DesignFont(13));
    // The controls must exist first, because Refresh reads the step choice and fills the goal
    // fields.
    createControls();
    Refresh();
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::createControls()
{
    m_view = new ChartView(this);
    m_view->setObjectName("chartView");

    m_stepChoice = new QComboBox(this);
    m_stepChoice->setObjectName("balanceStepChoice");
    // Refresh depends on this order: index 1 is by month, and any other index is by day.
    m_stepChoice->addItems({Text("日ごと"), Text("月ごと")});
    m_stepChoice->setToolTip(Text("残りの線を日ごとにかくか月ごとにかくか"));

    auto* goalCaption = new QLabel(Text("ちょきん目標"), this);
    m_goalNameEdit = new QLineEdit(this);
    m_goalNameEdit->setObjectName("goalNameEdit");
    m_goalNameEdit->setPlaceholderText(Text("ほしいもの"));
    m_goalNameEdit->setMaximumWidth(130);
    m_goalAmountEdit = new QLineEdit(this);
    m_goalAmountEdit->setObjectName("goalAmountEdit");
    m_goalAmountEdit->setPlaceholderText(Text("金額"));
    m_goalAmountEdit->setMaximumWidth(80);
    m_saveGoalButton = CommandButton(this, "saveGoalButton", "目標を保存", "ちょきん目標を設定ファイルに書きます");

    m_printButton = CommandButton(this, "printChartButton", "印刷…", "グラフを1枚に印刷します (Ctrl+P)");
    m_pngButton = CommandButton(this, "savePngButton", "PNGで保存…", "グラフを画像ファイルに保存します (Ctrl+S)");
    m_closeButton = CommandButton(this, "closeChartButton", "閉じる", "グラフを閉じます");

    m_stepChoice->setAccessibleName(Text("残りの線"));
    m_goalNameEdit->setAccessibleName(Text("ちょきん目標のほしいもの"));
    m_goalAmountEdit->setAccessibleName(Text("ちょきん目標の金額"));
    m_view->setAccessibleName(Text("グラフ"));

    // Two rows, so that the commands fit a narrow screen too.
    auto* goalRow = new QHBoxLayout;
    goalRow->addWidget(m_stepChoice);
    goalRow->addSpacing(8);
    goalRow->addWidget(goalCaption);
    goalRow->addWidget(m_goalNameEdit);
    goalRow->addWidget(m_goalAmountEdit);
    goalRow->addWidget(m_saveGoalButton);
    goalRow->addStretch(1);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(m_printButton);
    commands->addWidget(m_pngButton);
    commands->addWidget(m_closeButton);

    // The picture scrolls when the screen is smaller than it; the commands
    // stay under it, on the screen.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(FitScrolling(m_view), 1);
    column->addLayout(goalRow);
    column->addLayout(commands);

    // Connected only after the items were added. Filling an empty combo box changes its index from
    // -1 to 0 and emits this signal, and Refresh would then use goal fields that did not exist
    // yet.
    connect(m_stepChoice, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ChartWindow::switchBalanceStep);
    connect(m_saveGoalButton, &QPushButton::clicked, this, &ChartWindow::saveGoal);
    connect(m_goalAmountEdit, &QLineEdit::returnPressed, this, &ChartWindow::saveGoal);
    connect(m_printButton, &QPushButton::clicked, this, &ChartWindow::printChart);
    connect(m_pngButton, &QPushButton::clicked, this, &ChartWindow::saveAsPng);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this,
            &ChartWindow::printChart);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &ChartWindow::saveAsPng);
    // A plain QWidget does not close on Escape as a QDialog does, so the key needs a shortcut.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void ChartWindow::Refresh()
{
    const BalanceStep step = m_stepChoice->currentIndex() == 1 ? BalanceStep::ByMonth : BalanceStep::ByDay;
    m_figures = ComputeChartFigures(m_book, step);
    // Needs the savings from the figures just computed, so the two calls cannot change places.
    m_goal = ComputeGoalProgress(m_book.definitions, m_figures.Savings);
    setWindowTitle(Text("グラフ — ") + FromUtf8(TextsOf(m_figures, m_goal).Heading));
    // Typing sets isModified and setText clears it. An edit in either field protects both, so a
    // refresh never pairs a half-typed name with the book's amount.
    if (!m_goalNameEdit->isModified() && !m_goalAmountEdit->isModified())
        fillGoalFields();
    m_view->Show(&m_figures, &m_goal);
}

void ChartWindow::fillGoalFields()
{
    const Definitions& def = m_book.definitions;
    m_goalNameEdit->setText(def.GoalName ? FromSjis(*def.GoalName) : QString());
    // A missing amount, or one of zero or less, shows as an empty field, which saveGoal in turn
    // takes as no goal.
    m_goalAmountEdit->setText(def.GoalAmount && *def.GoalAmount > 0 ? QString::number(*def.GoalAmount) : QString());
}

void ChartWindow::switchBalanceStep(int)
{
    // The index is not needed, since Refresh reads the combo box itself. The figures are computed
    // again because the balance points depend on the step.
    Refresh();
}

QImage ChartWindow::Picture(qreal scale) const
{
    return ChartImage(m_figures, m_goal, scale);
}

bool ChartWindow::SavePicture(const QString& path) const
{
    // The format is named, so the file is a PNG whatever extension the user typed.
    return Picture(2.0).save(path, "PNG");
}

bool ChartWindow::PrintOn(QPrinter& printer) const
{
    return PrintFittedOnPage(printer, QSize(kChartWidth, kChartHeight),
                             [this](QPainter& painter) { PaintChart(painter, m_figures, m_goal); });
}

void ChartWindow::printChart()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(FromUtf8(TextsOf(m_figures, m_goal).Heading));
    // Cancelling ends quietly; only a print that was started and failed gets a message.
    if (!AskForPrinter(printer, this))
        return;
    if (!PrintOn(printer))
        CurrentDialogs().ShowMessage("印刷できませんでした");
}

void ChartWindow::saveAsPng()
{
    // The month is padded to two digits, as in graph-2001-08.png, so the files sort by date. The
    // name is joined straight to the folder, which therefore has to end in a separator.
    const QString proposed = QString::fromStdString(m_book.Folder()) +
        QString("graph-%1-%2.png").arg(m_figures.Year).arg(m_figures.Month, 2, 10, QChar('0'));
    const QString path = QFileDialog::getSaveFileName(this, Text("グラフを保存"), proposed, Text("PNG 画像 (*.png)"));
    if (path.isEmpty())
        return;
    if (!SavePicture(path))
        CurrentDialogs().ShowMessage(ToUtf8(Text("ファイル %1 に保存できませんでした").arg(path)));
}

void ChartWindow::saveGoal()
{
    // Works on a copy: the other definitions are written back as they are, and the book keeps its
    // old goal if anything below fails.
    Definitions def = m_book.definitions;
    const QString name = m_goalNameEdit->text();
    const QString amount = m_goalAmountEdit->text().trimmed();
    std::string sjisName;
    // The definitions hold the name in Shift_JIS, so a name that cannot be converted is refused
    // before anything is written, even when the amount is empty.
    if (!ToSjis(name, sjisName)) {
        CurrentDialogs().ShowMessage("ちょきん目標の名前に、使えない文字が入っています。");
        return;
    }
    // An empty amount removes the whole goal, including a name still in its field.
    if (amount.isEmpty()) {
        def.GoalName.reset();
        def.GoalAmount.reset();
    } else {
        const int64_t yen = ParseAmount(ToUtf8(amount));
        // The range is tested in 64 bits before the cast below; 2147483648 would not fit in the
        // int32_t.
        if (yen <= 0 || yen > INT32_MAX) {
            CurrentDialogs().ShowMessage("ちょきん目標の金額は 1 円から 2147483647 円までの数で入れてください。");
            return;
        }
        def.GoalName = sjisName;
        def.GoalAmount = static_cast<int32_t>(yen);
    }
    const DefinitionsSave saved = SaveDefinitions(m_book.FilePath(kDefinitionsFileName), def);
    // After a failed save the fields stay marked as modified, so the next Refresh keeps what the
    // user typed.
    if (saved.Result != DefinitionsSaved::Saved) {
        CurrentDialogs().ShowMessage(DefinitionsSaveText(saved));
        return;
    }
    // Cleared before the signal, so that a Refresh run by its receiver can already fill the fields
    // from the book.
    m_goalNameEdit->setModified(false);
    m_goalAmountEdit->setModified(false);
    emit goalSaved();
}
