#pragma once
// The printer as the reports see it: one document at a time, drawn page by
// page in printer pixels with (0, 0) at the top left of the printable area.
// The real one is Qt's (qt_printer_canvas.h); tests record what is drawn.
// Texts handed to TextOut are Shift_JIS bytes, as the reports hold them.

#include <cstdint>
#include <string>

enum class PenStyle { Solid, Clear };
enum class BrushStyle { Solid, Clear };

// 0xRRGGBB
using CanvasColor = uint32_t;
constexpr CanvasColor kBlack = 0x000000;
constexpr CanvasColor kWhite = 0xFFFFFF;

class PrinterCanvas {
public:
    virtual ~PrinterCanvas() = default;

    // Starts a document and its first page; false when the printer refused.
    virtual bool BeginDoc() = 0;
    // Ends the current page and starts the next.
    virtual bool NewPage() = 0;
    // Ends the last page and the document.
    virtual bool EndDoc() = 0;
    // Abandons the begun document, so that no half job is left waiting.
    virtual void AbortDoc() = 0;
    // Ends what the back end still holds open once a command has printed
    // all its documents (several documents going into one output file).
    virtual bool Finish() = 0;
    // Empty while everything went through; otherwise a message for the user (UTF-8).
    virtual std::string FailureText() const = 0;

    // Printable height of a page in printer pixels.
    virtual int PageHeight() const = 0;

    // Drawing settings made after BeginDoc hold for every page of the document.
    virtual void SetPen(CanvasColor color, PenStyle style, int width) = 0;
    virtual void SetBrush(CanvasColor color, BrushStyle style) = 0;
    // `name` is UTF-8; the back end picks a substitute when the font is missing.
    virtual void SetFont(const std::string& name, int points, CanvasColor color) = 0;
    // The font's em height in printer pixels (9 points at 1200 dpi is 150).
    virtual int FontHeight() const = 0;

    // Draws `sjis` with the top left of its first character cell at (x, y).
    virtual void TextOut(int x, int y, const std::string& sjis) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A pen line from the current point to (x, y), which becomes the current point.
    virtual void LineTo(int x, int y) = 0;
};

// The printer in use. Until a print command installs one, every document is refused.
PrinterCanvas& CurrentPrinter();
// Installs `printer` (not owned); nullptr goes back to the refusing one.
void SetPrinter(PrinterCanvas* printer);

// Printing lets the windows handle their waiting messages once (a repaint
// after the print dialog closed). The windows install how; the default does nothing.
void SetMessagePump(void (*pump)());
void ProcessWaitingMessages();
