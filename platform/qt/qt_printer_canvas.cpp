#include "platform/qt/qt_printer_canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinter>
#include <QStringList>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace {

// Fixed-pitch Japanese fonts of Debian, best first.
const char* const kReportFontCandidates[] = {"IPAGothic", "IPAMincho", "TakaoGothic", "VL Gothic",
                                             "Noto Sans Mono CJK JP"};

bool HasReportPitch(const QFont& font, int pixelSize, QPaintDevice* device)
{
    QFontMetricsF metrics(font, device);
    const qreal half = pixelSize / 2.0;
    // Digits, a yen sign (0x5C), a kana, a kanji and a full-width digit.
    return std::abs(metrics.horizontalAdvance(QStringLiteral("0")) - half) < 0.5 &&
           std::abs(metrics.horizontalAdvance(QStringLiteral("\\")) - half) < 0.5 &&
           std::abs(metrics.horizontalAdvance(QString::fromUtf8("あ")) - pixelSize) < 0.5 &&
           std::abs(metrics.horizontalAdvance(QString::fromUtf8("円")) - pixelSize) < 0.5;
}

QColor ToQColor(CanvasColor color)
{
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

} // namespace

QFont FixedPitchReportFont(const QString& name, int pixelSize, QPaintDevice* device)
{
    QStringList families{name};
    for (const char* candidate : kReportFontCandidates)
        families << QString::fromLatin1(candidate);
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (!installed.contains(family))
            continue;
        QFont font(family);
        font.setPixelSize(pixelSize);
        font.setKerning(false);
        font.setStyleHint(QFont::TypeWriter);
        if (HasReportPitch(font, pixelSize, device))
            return font;
    }
    // None keeps the pitch: let the font database pick a monospaced face.
    QFont font(name);
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QtPrinterCanvas::QtPrinterCanvas(QPrinter& printer, DocumentRun run)
    : printer_(printer),
      oneFile_(run == DocumentRun::OneRun ||
               (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()))
{
}

QtPrinterCanvas::~QtPrinterCanvas()
{
    Finish();
}

void QtPrinterCanvas::Fail()
{
    if (!failure_.isEmpty())
        return;
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        failure_ = QString::fromUtf8("ファイル %1 に印刷できませんでした").arg(printer_.outputFileName());
    else if (!printer_.printerName().isEmpty())
        failure_ = QString::fromUtf8("プリンタ %1 で印刷できませんでした").arg(printer_.printerName());
    else
        failure_ = QString::fromUtf8("印刷できませんでした。プリンタが選ばれていません");
    if (painter_.isActive())
        painter_.end();
}

bool QtPrinterCanvas::StartSheet()
{
    if (!failure_.isEmpty())
        return false;
    if (!sheetPending_)
        return true;
    if (!painter_.isActive()) {
        if (!painter_.begin(&printer_)) {
            Fail();
            return false;
        }
    } else if (!printer_.newPage()) {
        Fail();
        return false;
    }
    painter_.setPen(pen_);
    painter_.setBrush(brush_);
    painter_.setFont(font_);
    sheetPending_ = false;
    drewInDocument_ = true;
    return true;
}

bool QtPrinterCanvas::BeginDoc()
{
    if (!failure_.isEmpty())
        return false;
    sheetPending_ = true;
    drewInDocument_ = false;
    return true;
}

bool QtPrinterCanvas::NewPage()
{
    if (!StartSheet())
        return false;
    if (!printer_.newPage()) {
        Fail();
        return false;
    }
    return true;
}

bool QtPrinterCanvas::EndDoc()
{
    sheetPending_ = false;
    if (!failure_.isEmpty())
        return false;
    // Into one file, the documents end together in Finish.
    if (!drewInDocument_ || oneFile_)
        return true;
    if (!painter_.end()) {
        Fail();
        return false;
    }
    return true;
}

void QtPrinterCanvas::AbortDoc()
{
    sheetPending_ = false;
    // Pages already in a shared file cannot be taken back; a job of its own is cancelled.
    if (!drewInDocument_ || oneFile_ || !painter_.isActive())
        return;
    printer_.abort();
    painter_.end();
}

bool QtPrinterCanvas::Finish()
{
    sheetPending_ = false;
    if (painter_.isActive() && !painter_.end())
        Fail();
    return failure_.isEmpty();
}

std::string QtPrinterCanvas::FailureText() const
{
    return ToUtf8(failure_);
}

int QtPrinterCanvas::PageHeight() const
{
    return printer_.height();
}

void QtPrinterCanvas::SetPen(CanvasColor color, PenStyle style, int width)
{
    pen_ = QPen(ToQColor(color), width, style == PenStyle::Solid ? Qt::SolidLine : Qt::NoPen);
    if (painter_.isActive())
        painter_.setPen(pen_);
}

void QtPrinterCanvas::SetBrush(CanvasColor color, BrushStyle style)
{
    brush_ = QBrush(ToQColor(color), style == BrushStyle::Solid ? Qt::SolidPattern : Qt::NoBrush);
    if (painter_.isActive())
        painter_.setBrush(brush_);
}

void QtPrinterCanvas::SetFont(const std::string& name, int points, CanvasColor color)
{
    fontHeight_ = static_cast<int>(std::lround(points * printer_.resolution() / 72.0));
    font_ = FixedPitchReportFont(FromUtf8(name), fontHeight_, &printer_);
    fontColor_ = ToQColor(color);
    ascent_ = QFontMetrics(font_, &printer_).ascent();
    if (painter_.isActive())
        painter_.setFont(font_);
}

int QtPrinterCanvas::FontHeight() const
{
    return fontHeight_;
}

void QtPrinterCanvas::TextOut(int x, int y, const std::string& sjis)
{
    if (!StartSheet())
        return;
    // (x, y) is the top of the character cell; Qt draws from the baseline.
    const QPen linePen = painter_.pen();
    painter_.setPen(fontColor_);
    painter_.drawText(QPoint(x, y + ascent_), FromSjis(sjis));
    painter_.setPen(linePen);
}

void QtPrinterCanvas::MoveTo(int x, int y)
{
    current_ = QPoint(x, y);
}

void QtPrinterCanvas::LineTo(int x, int y)
{
    if (!StartSheet())
        return;
    const QPoint to(x, y);
    painter_.drawLine(current_, to);
    current_ = to;
}
