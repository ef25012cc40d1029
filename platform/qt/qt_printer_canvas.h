#pragma once
// The printer canvas on Qt: QPainter on a paged device, the QPrinter chosen
// in the print dialog or a PDF writer. Qt's GUI library alone: the print
// support (dialogs, printers) stays in qt_printer_target.h, so that a PDF
// file can be made without it.
//
// Nothing reaches the device until something is drawn, so a document that
// is abandoned before its first line leaves no empty job behind. When the
// device writes to a file (print to PDF), every document of one command goes
// into that file one after the other: separate documents would each replace
// the file and only the last report would be left.

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRawFont>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/printer_canvas.h"

class QPagedPaintDevice;

// What the canvas needs to know of its device besides painting on it.
struct CanvasTarget {
    // Every document of the command in one painter run (a file, a preview);
    // false: a job per document.
    bool OneRun = false;
    // The words of a failure on this device.
    QString FailureText;
    // Cancels the job under way; null when there is none to cancel.
    std::function<void()> Abort;
    // Lines drawn as the glyphs their font maps the characters to
    // (DrawMappedGlyphs), the text layout only where they need it. Each run
    // then holds a raw font of its own, a copy of the font's engine that
    // Qt's font cache keeps for a while: fine for a file made once, but a
    // preview opened again and again would pile them up, so only a PDF file
    // takes it.
    bool MappedGlyphs = false;
};

// A PDF file `fileName`: one run, its name in the failure, lines as mapped glyphs.
CanvasTarget PdfFileTarget(const QString& fileName);

class QtPrinterCanvas : public PrinterCanvas {
public:
    // `device` must outlive the canvas.
    QtPrinterCanvas(QPagedPaintDevice& device, CanvasTarget target);
    ~QtPrinterCanvas() override;
    QtPrinterCanvas(const QtPrinterCanvas&) = delete;
    QtPrinterCanvas& operator=(const QtPrinterCanvas&) = delete;

    bool BeginDoc() override;
    bool NewPage() override;
    bool EndDoc() override;
    void AbortDoc() override;
    bool Finish() override;
    std::string FailureText() const override;
    int PageHeight() const override;
    void SetPen(CanvasColor color, PenStyle style, int width) override;
    void SetBrush(CanvasColor color, BrushStyle style) override;
    void SetFont(const std::string& name, int points, CanvasColor color) override;
    int FontHeight() const override;
    void TextOut(int x, int y, const std::string& sjis) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

    // The font that serves the last SetFont, sized for the printer.
    const QFont& Font() const { return m_font; }

private:
    bool StartSheet();
    void Fail();

    QPagedPaintDevice& m_device;
    CanvasTarget m_target;
    QPainter m_painter;
    bool m_sheetPending = false; // a page was begun but nothing drawn on it yet
    bool m_drewInDocument = false;
    QString m_failure;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QColor m_fontColor;
    int m_fontHeight = 0;
    int m_ascent = 0;
    QRawFont m_rawFont;
    // A font chosen for SetFont, its ascent and its glyphs.
    struct ChosenFont {
        QFont Font;
        int Ascent = 0;
        QRawFont Glyphs;
    };
    // The fonts chosen so far, by name and pixel size: each report sets the
    // same font, and choosing it measures candidates.
    std::map<std::pair<std::string, int>, ChosenFont> m_chosenFonts;
    QPoint m_current;
};

// Draws `text` with the left end of its baseline at `origin` as the glyphs
// `font` maps its characters to, one after the other at their advances:
// what QPainter::drawText draws for such text, without the text layout
// (itemizing, shaping) that made up half the time of printing the reports.
// False, drawing nothing, when the text needs the layout: empty, a
// character the layout treats on its own (a tab, a control, a combining
// mark, a format character, right-to-left text) or one `font` has no glyph
// for (drawText would take it from another font).
bool DrawMappedGlyphs(QPainter& painter, const QPointF& origin, const QString& text, const QRawFont& font);

// The installed font that stands in for `name` (the reports ask for
// "ＭＳ ゴシック"): a Japanese font in which every half-width character is
// half as wide as the font's height and every full-width one as wide as it.
QFont FixedPitchReportFont(const QString& name, int pixelSize, QPaintDevice* device);
