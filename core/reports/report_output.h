#pragma once
// Printing a report file line by line in the fixed-pitch report font, with
// a ruled grid over the lines its GridSpec marks.

#include <cstdint>
#include <string>

class PrinterCanvas;

constexpr int kMaxGridColumns = 12;

struct GridSpec {
    int32_t CellSize = 0;    // the font's em height h; a byte of text is half a cell wide
    int32_t LineBytes = 0;   // longest line on the page plus 2
    int32_t Lines = 0;       // lines of the report; then lines of the page just printed
    int32_t HeaderLines = 0; // lines above the grid
    int32_t FooterLines = 0; // lines below the grid
    int32_t Columns = 0;
    int32_t ColumnWidths[kMaxGridColumns] = {}; // in cells; the last column needs none
};

// Prints the text file at `path` (Shift_JIS) as one document on the current
// printer, with the grid that `grid` describes on every page. The page-by-page
// values are left in `grid` (see GridSpec). When the printer refuses the
// document nothing is drawn; a file that cannot be read or a page the printer
// refuses abandons the begun document (AbortDoc). The caller learns of
// printer failures from the printer's FailureText.
void PrintSpool(const std::string& path, GridSpec& grid);

// The same for the report's bytes `text` held in memory, with no file: the
// canvas gets the very calls PrintSpool makes for a file of these bytes.
void PrintReportText(const std::string& text, GridSpec& grid);

// Draws one page's grid from `grid`; nothing when it covers no line.
void DrawGrid(PrinterCanvas& canvas, const GridSpec& grid);
