/*
 * Keeps the process-wide printer and message pump that printing code reaches through free
 * functions. With no printer installed, CurrentPrinter falls back to a refusing object, so callers
 * need no null check.
 */
#include "platform/printer_canvas.h"

namespace {
class NoPrinter : public PrinterCanvas {
public:
    bool BeginDoc() override { return false; }
    bool NewPage() override { return false; }
    bool EndDoc() override { return false; }
    void AbortDoc() override {}
    // No document can have begun, so there is nothing left to end and nothing to fail.
    bool Finish() override { return true; }
    std::string FailureText() const override { return "プリンタがありません"; }
    int PageHeight() const override { return 0; }
    void SetPen(CanvasColor, PenStyle, int) override {}
    void SetBrush(CanvasColor, BrushStyle) override {}
    void SetFont(const std::string&, int, CanvasColor) override {}
    int FontHeight() const override { return 0; }
    void TextOut(int, int, const std::string&) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
};

NoPrinter noPrinter;
// Only borrowed: call SetPrinter(nullptr) before the installed printer is destroyed, or
// CurrentPrinter returns a dangling reference.
PrinterCanvas* installed = nullptr;
void (*messagePump)() = nullptr;
} // namespace

PrinterCanvas& CurrentPrinter()
{
    return installed ? *installed : noPrinter;
}

void SetPrinter(PrinterCanvas* printer)
{
    installed = printer;
}

void SetMessagePump(void (*pump)())
{
    messagePump = pump;
}

void ProcessWaitingMessages()
{
    if (messagePump)
        messagePump();
}
