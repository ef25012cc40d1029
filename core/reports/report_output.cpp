#include "core/reports/report_output.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <stdio.h>

#include "core/book/definitions.h"
#include "platform/printer_canvas.h"

namespace {

// Fixed pitch: every byte of the report is half a cell wide in it.
const char* const kReportFont = "ＭＳ ゴシック";
constexpr int kReportFontPoints = 9;
constexpr int kLineBuffer = 1024;

struct PageState {
    int32_t reportLines = 0; // the report's line count, kept before printing
    int32_t printed = 0;     // lines printed in all
    int32_t onPage = 0;
    int32_t widest = 0;
    bool firstPage = true;
};

// Leaves the page's values in the grid and draws it. Of the footer only the
// lines printed on this page count; the caller puts FooterLines back.
void FinishPage(PrinterCanvas& canvas, GridSpec& grid, const PageState& page, int h)
{
    grid.CellSize = h;
    grid.LineBytes = page.widest + 2;
    grid.Lines = page.onPage;
    if (!page.firstPage)
        grid.HeaderLines = 0;
    int32_t remaining = page.reportLines - page.printed;
    if (remaining > 0) {
        int32_t footer = grid.FooterLines - remaining;
        grid.FooterLines = footer < 0 ? 0 : footer;
    }
    DrawGrid(canvas, grid);
}

} // namespace

void DrawGrid(PrinterCanvas& canvas, const GridSpec& grid)
{
    int32_t a = grid.CellSize;
    int32_t half = grid.LineBytes / 2;
    int32_t rows = grid.Lines - grid.HeaderLines - grid.FooterLines;
    if (rows < 1)
        return;
    int32_t x0 = 3 * a + a / 2;
    int32_t f = a + a / 4;
    int32_t top = grid.HeaderLines * f;
    int32_t right = x0 + a * (half + 1);
    int32_t bottom = top + rows * f;

    canvas.MoveTo(x0, top);
    canvas.LineTo(right, top);
    canvas.LineTo(right, bottom);
    canvas.LineTo(x0, bottom);
    canvas.LineTo(x0, top);

    for (int32_t i = 1; i < rows; ++i) {
        canvas.MoveTo(x0, top + i * f);
        canvas.LineTo(right, top + i * f);
    }

    int32_t s = 0;
    int32_t columns = grid.Columns < kMaxGridColumns + 1 ? grid.Columns : kMaxGridColumns + 1;
    for (int32_t j = 1; j < columns; ++j) {
        s += grid.ColumnWidths[j - 1] + 1;
        int32_t x = x0 + a * s;
        canvas.MoveTo(x, top);
        canvas.LineTo(x, bottom);
    }
}

namespace {

// PrintSpool's work on the text `open` gives (null: it cannot be read),
// opened once the document is begun.
void PrintOpened(const std::function<std::FILE*()>& open, GridSpec& grid)
{
    PrinterCanvas& canvas = CurrentPrinter();
    PageState page;
    page.reportLines = grid.Lines;

    if (!canvas.BeginDoc())
        return;
    canvas.SetPen(kBlack, PenStyle::Solid, 2);
    canvas.SetBrush(kWhite, BrushStyle::Solid);
    canvas.SetFont(kReportFont, kReportFontPoints, kBlack);
    ProcessWaitingMessages();

    int h = canvas.FontHeight();
    int pitch = h + h / 4;
    if (pitch < 10)
        pitch = 10;
    int pageHeight = canvas.PageHeight();
    int x = 4 * h;
    int y = pitch / 4;

    std::FILE* file = open();
    if (!file) {
        // Nothing was drawn yet: leave no empty job behind at the printer.
        canvas.AbortDoc();
        return;
    }

    // A page break is carried out only when another line follows, so a report
    // whose last line fills its page leaves no blank sheet behind.
    bool breakPending = false;
    char buffer[kLineBuffer];
    for (;;) {
        bool gotLine = std::fgets(buffer, sizeof buffer, file) != nullptr;
        if (gotLine) {
            if (breakPending) {
                if (!canvas.NewPage()) {
                    std::fclose(file);
                    canvas.AbortDoc();
                    return;
                }
                breakPending = false;
            }
            std::string line(buffer);
            CutLineEnd(line);
            if (static_cast<int32_t>(line.size()) > page.widest)
                page.widest = static_cast<int32_t>(line.size());
            canvas.TextOut(x, y, line);
            ++page.onPage;
            ++page.printed;
        }
        y += pitch;
        // The end-of-file pass counts as a line here too; a page that got no
        // line at all is no page and needs no finishing.
        if (pageHeight - y - pitch < pitch && page.onPage > 0) {
            int32_t keptFooter = grid.FooterLines;
            FinishPage(canvas, grid, page, h);
            grid.FooterLines = keptFooter;
            breakPending = true;
            page.firstPage = false;
            page.widest = 0;
            page.onPage = 0;
            y = pitch / 4;
        }
        if (!gotLine)
            break;
    }
    std::fclose(file);

    if (page.onPage > 0)
        FinishPage(canvas, grid, page, h);
    canvas.EndDoc();
}

} // namespace

void PrintSpool(const std::string& path, GridSpec& grid)
{
    PrintOpened([&path] { return std::fopen(path.c_str(), "r"); }, grid);
}

void PrintReportText(const std::string& text, GridSpec& grid)
{
    // Read only: the buffer is never written through.
    PrintOpened([&text] { return ::fmemopen(const_cast<char*>(text.data()), text.size(), "r"); }, grid);
}
