/*
 * Draws report documents through one QPainter on a paged device. BeginDoc only marks a sheet as
 * pending; the first text, line or NewPage starts it through StartSheet, so a document with none
 * of these adds no page. EndDoc ends the painter unless the target gathers its documents in one
 * run, which Finish ends. The first failure is kept in m_failure, after which documents, pages and
 * drawing are refused. Pen, brush and font live in members, so they can be set before the painter
 * is active.
 */
#include "platform/qt/qt_printer_canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QStringList>
#include <cmath>
#include <utility>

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
    // 0xFF8000 becomes red 255, green 128, blue 0.
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

// A character that text layout treats on its own rather than as the glyph
// the font maps it to: controls (a tab goes to the next tab stop), marks
// that combine with the character before, format characters, separators
// of lines and paragraphs, surrogates, private use, and anything written
// right to left.
bool NeedsTextLayout(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        break;
    }
    // Digits, signs, neutral characters and spaces may pass, as they change order only beside
    // right-to-left text, and that is refused by the default branch.
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
    case QChar::DirWS:
        return false;
    default:
        return true;
    }
}

} // namespace

// Draws `text` by placing the font's glyphs directly, without text layout. False means that
// nothing was drawn, so the caller can still hand the whole text to drawText without doubling part
// of it.
bool DrawMappedGlyphs(QPainter& painter, const QPointF& origin, const QString& text, const QRawFont& font)
{
    if (text.isEmpty() || !font.isValid())
        return false;
    for (const QChar c : text)
        if (NeedsTextLayout(c))
            return false;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    // A character the font has no glyph for is drawn by Qt from another font.
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return false;
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    QPointF at;
    // Each glyph starts where the advances before it end: advances of 75, 75 and 150 give
    // positions 0, 75 and 150.
    for (const QPointF& advance : advances) {
        positions << at;
        at += advance;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(origin, run);
    return true;
}

// Tries `name` first, then the candidates in order, and takes the first installed family that
// passes HasReportPitch on this device.
QFont FixedPitchReportFont(const QString& name, int pixelSize, QPaintDevice* device)
{
    QStringList families{name};
    for (const char* candidate : kReportFontCandidates)
        families << QString::fromLatin1(candidate);
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        // QFont accepts an unknown family and substitutes another, so the pitch measured would be
        // that of a different face.
        if (!installed.contains(family))
            continue;
        QFont font(family);
        font.setPixelSize(pixelSize);
        // Kerning would shift single pairs of characters out of their cells.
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

CanvasTarget PdfFileTarget(const QString& fileName)
{
    CanvasTarget target;
    // A second document must join the same file, so the painter stays open between documents.
    target.OneRun = true;
    target.FailureText = QString::fromUtf8("ファイル %1 に印刷できませんでした").arg(fileName);
    target.MappedGlyphs = true;
    return target;
}

QtPrinterCanvas::QtPrinterCanvas(QPagedPaintDevice& device, CanvasTarget target)
    : m_device(device), m_target(std::move(target))
{
}

// Ends a run still open. The painter needs its device for that, so the device must outlive this
// canvas.
QtPrinterCanvas::~QtPrinterCanvas()
{
    Finish();
}

// Keeps the first failure and ends the painter. m_failure doubles as the failed flag, so the
// target's FailureText must not be empty.
void QtPrinterCanvas::Fail()
{
    if (!m_failure.isEmpty())
        return;
    m_failure = m_target.FailureText;
    if (m_painter.isActive())
        m_painter.end();
}

bool QtPrinterCanvas::StartSheet()
{
    if (!m_failure.isEmpty())
        return false;
    if (!m_sheetPending)
        return true;
    // Beginning the painter already provides the first page. If it is still active, an earlier
    // document of the run left it on its last page, so a new one is needed: two one-page documents
    // give two pages.
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_device)) {
            Fail();
            return false;
        }
    } else if (!m_device.newPage()) {
        Fail();
        return false;
    }
    // Beginning a painter resets its settings, so those made beforehand are applied here.
    m_painter.setPen(m_pen);
    m_painter.setBrush(m_brush);
    m_painter.setFont(m_font);
    m_sheetPending = false;
    m_drewInDocument = true;
    return true;
}

bool QtPrinterCanvas::BeginDoc()
{
    if (!m_failure.isEmpty())
        return false;
    m_sheetPending = true;
    m_drewInDocument = false;
    return true;
}

bool QtPrinterCanvas::NewPage()
{
    // Starts a pending first sheet before turning the page, so BeginDoc, NewPage and a line give
    // two pages, the first blank.
    if (!StartSheet())
        return false;
    if (!m_device.newPage()) {
        Fail();
        return false;
    }
    return true;
}

bool QtPrinterCanvas::EndDoc()
{
    // Cleared even after a failure, so a document that drew nothing leaves no sheet waiting.
    m_sheetPending = false;
    if (!m_failure.isEmpty())
        return false;
    // Into one file, the documents end together in Finish.
    if (!m_drewInDocument || m_target.OneRun)
        return true;
    if (!m_painter.end()) {
        Fail();
        return false;
    }
    return true;
}

void QtPrinterCanvas::AbortDoc()
{
    m_sheetPending = false;
    // Pages already in a shared file cannot be taken back; a job of its own is cancelled.
    if (!m_drewInDocument || m_target.OneRun || !m_painter.isActive())
        return;
    // Before end(), since ending the painter is what completes the job.
    if (m_target.Abort)
        m_target.Abort();
    m_painter.end();
}

// May be called again: with the painter already ended it only repeats the result, as happens when
// the destructor follows an explicit call.
bool QtPrinterCanvas::Finish()
{
    m_sheetPending = false;
    if (m_painter.isActive() && !m_painter.end())
        Fail();
    return m_failure.isEmpty();
}

std::string QtPrinterCanvas::FailureText() const
{
    return ToUtf8(m_failure);
}

int QtPrinterCanvas::PageHeight() const
{
    return m_device.height();
}

void QtPrinterCanvas::SetPen(CanvasColor color, PenStyle style, int width)
{
    m_pen = QPen(ToQColor(color), width, style == PenStyle::Solid ? Qt::SolidLine : Qt::NoPen);
    if (m_painter.isActive())
        m_painter.setPen(m_pen);
}

void QtPrinterCanvas::SetBrush(CanvasColor color, BrushStyle style)
{
    m_brush = QBrush(ToQColor(color), style == BrushStyle::Solid ? Qt::SolidPattern : Qt::NoBrush);
    if (m_painter.isActive())
        m_painter.setBrush(m_brush);
}

void QtPrinterCanvas::SetFont(const std::string& name, int points, CanvasColor color)
{
    // A point is 1/72 inch: 10 points at 600 dpi are 83.33, rounded to 83 pixels.
    m_fontHeight = static_cast<int>(std::lround(points * m_device.logicalDpiY() / 72.0));
    // Choosing a font measures several families, so the choice is kept by name and pixel height.
    // The colour is no part of the key, as it is applied only when text is drawn.
    auto chosen = m_chosenFonts.find({name, m_fontHeight});
    if (chosen == m_chosenFonts.end()) {
        ChosenFont font;
        font.Font = FixedPitchReportFont(FromUtf8(name), m_fontHeight, &m_device);
        font.Ascent = QFontMetrics(font.Font, &m_device).ascent();
        // Otherwise the raw font stays invalid, DrawMappedGlyphs refuses it, and TextOut falls
        // back to drawText.
        if (m_target.MappedGlyphs)
            font.Glyphs = QRawFont::fromFont(font.Font);
        chosen = m_chosenFonts.emplace(std::make_pair(name, m_fontHeight), font).first;
    }
    m_font = chosen->second.Font;
    m_ascent = chosen->second.Ascent;
    m_rawFont = chosen->second.Glyphs;
    m_fontColor = ToQColor(color);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

int QtPrinterCanvas::FontHeight() const
{
    return m_fontHeight;
}

void QtPrinterCanvas::TextOut(int x, int y, const std::string& sjis)
{
    if (!StartSheet())
        return;
    // (x, y) is the top of the character cell; Qt draws from the baseline.
    const QPen linePen = m_painter.pen();
    // Text takes the pen's colour, so the line pen is set aside and put back below; otherwise the
    // next LineTo would draw in the font's colour.
    m_painter.setPen(m_fontColor);
    const QString text = FromSjis(sjis);
    // With y at 300 and an ascent of 132 the baseline lies at 432.
    const QPoint baseline(x, y + m_ascent);
    if (!DrawMappedGlyphs(m_painter, baseline, text, m_rawFont))
        m_painter.drawText(baseline, text);
    m_painter.setPen(linePen);
}

// Starts no sheet, so moving alone adds no page; the point also carries over to the next page.
void QtPrinterCanvas::MoveTo(int x, int y)
{
    m_current = QPoint(x, y);
}

void QtPrinterCanvas::LineTo(int x, int y)
{
    // When the sheet is refused the current point stays where it was.
    if (!StartSheet())
        return;
    const QPoint to(x, y);
    m_painter.drawLine(m_current, to);
    m_current = to;
}
