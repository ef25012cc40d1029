// Page breaks and the ruled grid of printed reports, on a recording printer.
// h = 40 throughout: text pitch 50, first line at y = 12, text at x = 160,
// grid left edge 140, one byte of text 20 pixels wide. A printable height of
// 990 then holds 18 lines a page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reports/report_output.h"
#include "support/recording_canvas.h"
#include "support/temp_folder.h"

namespace {

constexpr int kH = 40;
constexpr int kPageHeight = 990;

// A statement-shaped file: the 19-byte title, `entries` 59-byte entry lines
// and the closing section of 8 + `listed` lines (none wider than 38 bytes).
std::string StatementShape(int entries, int listed)
{
    std::string text = std::string(19, 'T') + "\n";
    for (int i = 0; i < entries; ++i)
        text += std::string(59, 'e') + "\n";
    text += "\n" + std::string(28, 'h') + "\n";
    for (int i = 0; i < listed; ++i)
        text += std::string(38, 'k') + "\n";
    text += "\n" + std::string(38, 's') + "\n" + std::string(38, 'i') + "\n" + std::string(38, 'n') + "\n\n" +
        std::string(38, 'b') + "\n";
    return text;
}

GridSpec StatementGrid(int entries, int listed)
{
    GridSpec grid;
    grid.Lines = 1 + entries + 8 + listed;
    grid.HeaderLines = 1;
    grid.FooterLines = 8 + listed;
    grid.Columns = 4;
    grid.ColumnWidths[0] = 4;
    grid.ColumnWidths[1] = 10;
    grid.ColumnWidths[2] = 3;
    return grid;
}

std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i + 1) + "\n";
    return text;
}

// The vertical rules drawn after the frame.
std::vector<Segment> ColumnRules(const std::vector<Segment>& lines)
{
    std::vector<Segment> columns;
    for (size_t i = 4; i < lines.size(); ++i)
        if (lines[i].x1 == lines[i].x2)
            columns.push_back(lines[i]);
    return columns;
}

class ReportOutput : public ::testing::Test {
protected:
    TempFolder folder;
    RecordingCanvas printer{kH, kPageHeight};

    void Print(const std::string& text, GridSpec& grid)
    {
        folder.Write("temp.dat", text);
        PrintSpool(folder / "temp.dat", grid);
    }
};

TEST_F(ReportOutput, DrawsEveryLineInTheReportFontAtTheLinePitch)
{
    GridSpec grid;
    grid.Lines = 3;
    Print("first\nsecond\r\nthird", grid);

    ASSERT_EQ(printer.documents.size(), 1u);
    const RecordedDocument& doc = printer.documents[0];
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), 1u);
    ASSERT_EQ(doc.pages[0].texts.size(), 3u);
    EXPECT_EQ(doc.pages[0].texts[0].text, "first");
    EXPECT_EQ(doc.pages[0].texts[1].text, "second") << "CR LF line ends are cut off";
    EXPECT_EQ(doc.pages[0].texts[2].text, "third") << "a last line without line end still prints";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.pages[0].texts[i].x, 160);
        EXPECT_EQ(doc.pages[0].texts[i].y, 12 + 50 * i);
    }
    EXPECT_EQ(printer.fontName, "ＭＳ ゴシック");
    EXPECT_EQ(printer.fontPoints, 9);
    EXPECT_EQ(printer.penWidth, 2);
}

TEST_F(ReportOutput, BreaksPagesWithoutALeftoverBlankSheet)
{
    struct Case {
        const char* name;
        int lines;
        std::vector<size_t> linesPerPage;
    };
    const Case cases[] = {
        {"one line", 1, {1}},
        {"one short of a page: the end-of-file read fills it", 17, {17}},
        {"exactly one page", 18, {18}},
        {"one line onto page two", 19, {18, 1}},
        {"exactly two pages", 36, {18, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.documents.clear();
        GridSpec grid;
        grid.Lines = c.lines;
        Print(Lines(c.lines), grid);
        ASSERT_EQ(printer.documents.size(), 1u);
        const RecordedDocument& doc = printer.documents[0];
        EXPECT_TRUE(doc.ended);
        ASSERT_EQ(doc.pages.size(), c.linesPerPage.size());
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            EXPECT_EQ(doc.pages[p].texts.size(), c.linesPerPage[p]);
            EXPECT_EQ(doc.pages[p].texts.front().y, 12) << "each page starts at the top";
        }
        EXPECT_EQ(doc.pages.back().texts.back().text, "line " + std::to_string(c.lines));
    }
}

TEST_F(ReportOutput, OnePageStatementGetsAGridOverItsEntryLines)
{
    // August 2001 shape: 4 entries, 2 items listed, 15 lines.
    GridSpec grid = StatementGrid(4, 2);
    Print(StatementShape(4, 2), grid);

    const RecordedPage& page = printer.documents.at(0).pages.at(0);
    // Longest line 59 bytes: LineBytes 61, half 30, right edge 140 + 40 * 31.
    // Top one row pitch down, below the title; 4 rows of 50.
    const std::vector<Segment> expected = {
        {140, 50, 1380, 50},
        {1380, 50, 1380, 250},
        {1380, 250, 140, 250},
        {140, 250, 140, 50},
        {140, 100, 1380, 100},
        {140, 150, 1380, 150},
        {140, 200, 1380, 200},
        // Rules at bytes 9, 31 and 39 of an entry line: 160 + 20 * byte.
        {340, 50, 340, 250},
        {780, 50, 780, 250},
        {940, 50, 940, 250},
    };
    EXPECT_EQ(page.lines, expected);
    // The first row rule lies P div 4 above the second entry line.
    EXPECT_EQ(page.texts.at(2).y - 12, 100);

    EXPECT_EQ(grid.CellSize, 40);
    EXPECT_EQ(grid.LineBytes, 61);
    EXPECT_EQ(grid.Lines, 15);
    EXPECT_EQ(grid.HeaderLines, 1);
    EXPECT_EQ(grid.FooterLines, 10) << "no report line comes after the page";
}

TEST_F(ReportOutput, StatementWithoutEntriesHasNoGrid)
{
    GridSpec grid = StatementGrid(0, 0);
    Print(StatementShape(0, 0), grid);

    const RecordedDocument& doc = printer.documents.at(0);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].texts.size(), 9u);
    EXPECT_TRUE(doc.pages[0].lines.empty());
}

TEST_F(ReportOutput, GridFollowsTheReportOntoLaterPages)
{
    struct Case {
        const char* name;
        int entries;
        // Per page: rows of the grid (0 = none), then its top and bottom.
        std::vector<std::vector<int>> grids;
        int lastLines, lastFooter;
    };
    const Case cases[] = {
        // 31 lines: title + 17 entries on page 1, 3 entries and the footer on page 2.
        {"entries run onto page two", 20, {{17, 50, 900}, {3, 0, 150}}, 13, 10},
        // 23 lines: page 1 ends inside the footer with 5 of its 10 lines.
        {"page ends inside the footer", 12, {{12, 50, 650}, {0}}, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.documents.clear();
        GridSpec grid = StatementGrid(c.entries, 2);
        Print(StatementShape(c.entries, 2), grid);

        const RecordedDocument& doc = printer.documents.at(0);
        ASSERT_EQ(doc.pages.size(), c.grids.size());
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const std::vector<Segment>& lines = doc.pages[p].lines;
            int rows = c.grids[p][0];
            if (rows == 0) {
                EXPECT_TRUE(lines.empty());
                continue;
            }
            // Frame (4), row rules (rows - 1), column rules (3).
            ASSERT_EQ(lines.size(), static_cast<size_t>(4 + rows - 1 + 3));
            int top = c.grids[p][1], bottom = c.grids[p][2];
            EXPECT_EQ(lines[0], (Segment{140, top, 1380, top}));
            EXPECT_EQ(lines[2], (Segment{1380, bottom, 140, bottom}));
            EXPECT_EQ(ColumnRules(lines).front(), (Segment{340, top, 340, bottom}));
        }
        EXPECT_EQ(grid.HeaderLines, 0) << "later pages have no header";
        EXPECT_EQ(grid.Lines, c.lastLines);
        EXPECT_EQ(grid.FooterLines, c.lastFooter);
    }
}

TEST_F(ReportOutput, SheetColumnsFollowTheChoresWidths)
{
    // Summary of the おつかい/そうじ/皿洗い example: date column 4, then 4, 3, 3;
    // the longest line is the 35-byte day line.
    GridSpec grid;
    grid.Lines = 8 + 2 + 3;
    grid.HeaderLines = 7;
    grid.FooterLines = 3;
    grid.Columns = 4;
    const int widths[] = {4, 4, 3};
    for (int i = 0; i < 3; ++i)
        grid.ColumnWidths[i] = widths[i];
    Print("\n\n\n\n\n\n" + std::string(19, 'T') + "\n" + std::string(32, 'n') + "\n" + std::string(35, 'd') + "\n" +
              std::string(35, 'd') + "\n\n" + std::string(30, 's') + "\n\n",
          grid);

    const std::vector<Segment>& lines = printer.documents.at(0).pages.at(0).lines;
    // Rows: names line and two days; top 7 * 50. After the 9-byte date
    // (byte 9), after the first chores column (byte 19), the second (byte 27).
    ASSERT_EQ(lines.size(), 4u + 2u + 3u);
    EXPECT_EQ(lines[0], (Segment{140, 350, 140 + 40 * (18 + 1), 350}));
    EXPECT_EQ(ColumnRules(lines),
              (std::vector<Segment>{{340, 350, 340, 500}, {540, 350, 540, 500}, {700, 350, 700, 500}}));
}

TEST_F(ReportOutput, UnreadableFileLeavesNoDocumentOpen)
{
    GridSpec grid = StatementGrid(4, 2);
    PrintSpool(folder / "missing.dat", grid);

    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_TRUE(printer.documents[0].aborted);
    EXPECT_FALSE(printer.open);
    EXPECT_TRUE(printer.documents[0].pages[0].texts.empty());
}

TEST_F(ReportOutput, PrinterFailuresEndTheDocumentQuietly)
{
    GridSpec grid;
    grid.Lines = 30;
    printer.refuseBeginDoc = 1;
    Print(Lines(30), grid);
    EXPECT_TRUE(printer.documents.empty()) << "nothing is drawn without a document";

    printer.refuseBeginDoc = 0;
    printer.refuseNewPage = true;
    Print(Lines(30), grid);
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_TRUE(printer.documents[0].aborted);
    EXPECT_EQ(printer.documents[0].pages.size(), 1u);
}

TEST_F(ReportOutput, OverlongLineIsSplit)
{
    GridSpec grid;
    grid.Lines = 1;
    Print(std::string(1500, 'a') + "\n", grid);
    const RecordedPage& page = printer.documents.at(0).pages.at(0);
    ASSERT_EQ(page.texts.size(), 2u);
    EXPECT_EQ(page.texts[0].text.size(), 1023u);
    EXPECT_EQ(page.texts[1].text.size(), 477u);
}

// The report held in memory is printed exactly as the same bytes from a
// file: lines, page breaks, grids and the page values left in the grid.
TEST_F(ReportOutput, FromMemoryAsFromAFile)
{
    struct Case {
        const char* name;
        std::string text;
        GridSpec grid;
    };
    const Case cases[] = {
        {"empty report", "", GridSpec{}},
        {"one line", "line 1\n", GridSpec{}},
        {"a page exactly full", Lines(18), GridSpec{}},
        {"one line over a page", Lines(19), GridSpec{}},
        {"statement over two pages", StatementShape(30, 3), StatementGrid(30, 3)},
        {"last line without its end", "one\ntwo", GridSpec{}},
        {"CR LF line ends", "one\r\ntwo\r\n", GridSpec{}},
        {"a line longer than the read buffer", std::string(1500, 'w') + "\nnext\n", GridSpec{}},
        {"a NUL inside a line", std::string("ab\0cd\nnext\n", 11), GridSpec{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridSpec fromFile = c.grid;
        std::string fileTranscript;
        {
            RecordingCanvas filePrinter{kH, kPageHeight};
            Print(c.text, fromFile);
            fileTranscript = filePrinter.Transcript();
        }
        GridSpec fromMemory = c.grid;
        RecordingCanvas memoryPrinter{kH, kPageHeight};
        PrintReportText(c.text, fromMemory);
        EXPECT_EQ(memoryPrinter.Transcript(), fileTranscript);
        EXPECT_EQ(fromMemory.Lines, fromFile.Lines);
        EXPECT_EQ(fromMemory.LineBytes, fromFile.LineBytes);
        EXPECT_EQ(fromMemory.FooterLines, fromFile.FooterLines);
        EXPECT_EQ(fromMemory.CellSize, fromFile.CellSize);
    }
}

} // namespace
