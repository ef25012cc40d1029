/*
 * Stands in for the printer while a test runs: the constructor registers the object through
 * SetPrinter, and whatever is then drawn lands in `documents`. BeginDoc has to succeed before any
 * drawing or page change, since NewPage, TextOut, LineTo, EndDoc and AbortDoc all act on the last
 * document. The test reads the lists afterwards, or compares two Transcript results.
 */
#pragma once
// A printer that keeps a list of everything drawn on it, page by page.

#include <string>
#include <vector>

#include "platform/printer_canvas.h"

struct Segment {
    int x1, y1, x2, y2;
    bool operator==(const Segment& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

struct TextRun {
    int x, y;
    std::string text;
};

struct RecordedPage {
    std::vector<TextRun> texts;
    std::vector<Segment> lines;
};

struct RecordedDocument {
    std::vector<RecordedPage> pages;
    bool ended = false;
    bool aborted = false;
};

class RecordingCanvas : public PrinterCanvas {
public:
    // The destructor sets the printer to null, not back to an earlier one, so the lifetimes of two
    // canvases should not overlap.
    RecordingCanvas(int fontHeight, int pageHeight) : pageHeight(pageHeight), fontHeight_(fontHeight)
    {
        SetPrinter(this);
    }
    ~RecordingCanvas() override { SetPrinter(nullptr); }

    // Failures to play back: the n-th BeginDoc (from 1) is refused, or NewPage fails.
    int refuseBeginDoc = 0;
    bool refuseNewPage = false;
    std::string failure;

    int pageHeight;
    std::vector<RecordedDocument> documents;
    int finishes = 0;
    std::string fontName;
    int fontPoints = 0;
    int penWidth = 0;
    bool open = false;

    bool BeginDoc() override
    {
        // Refused calls count too: with refuseBeginDoc = 2 the second call fails and records
        // nothing, and the third succeeds. The default 0 refuses none, as the count is already 1
        // at the first comparison.
        ++begins_;
        if (begins_ == refuseBeginDoc) {
            failure = "refused";
            return false;
        }
        documents.push_back({});
        // The first page comes with the document, so one NewPage gives two pages.
        documents.back().pages.push_back({});
        open = true;
        return true;
    }
    bool NewPage() override
    {
        if (refuseNewPage) {
            failure = "page refused";
            return false;
        }
        documents.back().pages.push_back({});
        return true;
    }
    bool EndDoc() override
    {
        documents.back().ended = true;
        open = false;
        return true;
    }
    void AbortDoc() override
    {
        documents.back().aborted = true;
        open = false;
    }
    bool Finish() override
    {
        ++finishes;
        return true;
    }
    std::string FailureText() const override { return failure; }
    int PageHeight() const override { return pageHeight; }
    void SetPen(CanvasColor, PenStyle, int width) override { penWidth = width; }
    void SetBrush(CanvasColor, BrushStyle) override {}
    void SetFont(const std::string& name, int points, CanvasColor) override
    {
        fontName = name;
        fontPoints = points;
    }
    int FontHeight() const override { return fontHeight_; }
    void TextOut(int x, int y, const std::string& text) override { Page().texts.push_back({x, y, text}); }
    void MoveTo(int x, int y) override
    {
        x_ = x;
        y_ = y;
    }
    void LineTo(int x, int y) override
    {
        // The pen stays at the line's end: MoveTo(0, 0), LineTo(5, 0), LineTo(5, 9) records 0,0 to
        // 5,0 and then 5,0 to 5,9.
        Page().lines.push_back({x_, y_, x, y});
        x_ = x;
        y_ = y;
    }

    // Everything drawn, one line a call in drawing order per page: for
    // comparing two printings whole.
    std::string Transcript() const
    {
        // A page's texts all come before its lines, so the order between a text and a line does
        // not show; fonts and pen widths are left out too.
        std::string out;
        for (const RecordedDocument& doc : documents) {
            out += "document\n";
            for (const RecordedPage& page : doc.pages) {
                out += "page\n";
                for (const TextRun& run : page.texts)
                    out += "text " + std::to_string(run.x) + " " + std::to_string(run.y) + " " + run.text + "\n";
                for (const Segment& line : page.lines)
                    out += "line " + std::to_string(line.x1) + " " + std::to_string(line.y1) + " " +
                        std::to_string(line.x2) + " " + std::to_string(line.y2) + "\n";
            }
            out += doc.ended ? "ended\n" : "";
            out += doc.aborted ? "aborted\n" : "";
        }
        return out + "finishes " + std::to_string(finishes) + "\n";
    }

private:
    // Needs a begun document: back() on an empty list is undefined behaviour.
    RecordedPage& Page() { return documents.back().pages.back(); }

    int fontHeight_;
    int begins_ = 0;
    int x_ = 0;
    int y_ = 0;
};
