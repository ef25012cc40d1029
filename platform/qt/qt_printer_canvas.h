#pragma once
// The printer canvas on Qt: QPainter on the QPrinter chosen in the print dialog.
//
// Nothing reaches the printer until something is drawn, so a document that
// is abandoned before its first line leaves no empty job behind. When the
// printer writes to a file (print to PDF), every document of one command goes
// into that file one after the other: separate documents would each replace
// the file and only the last report would be left.

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>

#include "platform/printer_canvas.h"

class QPrinter;

// How the documents of one command reach the printer.
enum class DocumentRun {
    ByOutput, // a job per document; into a file, all in one (the print button)
    OneRun,   // all in one painter run, whatever the output (a print preview keeps one run's pages)
};

class QtPrinterCanvas : public PrinterCanvas {
public:
    explicit QtPrinterCanvas(QPrinter& printer, DocumentRun run = DocumentRun::ByOutput);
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

    QPrinter& m_printer;
    QPainter m_painter;
    bool m_oneFile;
    bool m_sheetPending = false; // a page was begun but nothing drawn on it yet
    bool m_drewInDocument = false;
    QString m_failure;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QColor m_fontColor;
    int m_fontHeight = 0;
    int m_ascent = 0;
    QPoint m_current;
};

// The installed font that stands in for `name` (the reports ask for
// "ＭＳ ゴシック"): a Japanese font in which every half-width character is
// half as wide as the font's height and every full-width one as wide as it.
QFont FixedPitchReportFont(const QString& name, int pixelSize, QPaintDevice* device);
