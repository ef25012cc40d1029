// What the printer canvas is told of its device: a QPrinter's job, a PDF
// file's one run, the words of a failure on each, and the cancel of a job.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <string>

#include "platform/qt/qt_printer_canvas.h"
#include "platform/qt/qt_printer_target.h"
#include "platform/qt/qt_text.h"
#include "support/temp_folder.h"

namespace {

TEST(PrintTarget, PrinterTargetFollowsTheOutput)
{
    struct Row {
        const char* name;
        const char* fileName; // the PDF file chosen; "" for a printer
        DocumentRun run;
        bool oneRun;
        const char* failure;
        bool cancels;
        // A preview, opened again and again, must not hold a raw font of its own per run.
        bool mappedGlyphs;
    };
    const Row rows[] = {
        {"pdf_file_from_the_print_button", "/tmp/reports.pdf", DocumentRun::ByOutput, true,
         "ファイル /tmp/reports.pdf に印刷できませんでした", false, true},
        {"pdf_file_in_a_preview", "/tmp/reports.pdf", DocumentRun::OneRun, true,
         "ファイル /tmp/reports.pdf に印刷できませんでした", false, true},
        {"no_printer_chosen", "", DocumentRun::ByOutput, false, "印刷できませんでした。プリンタが選ばれていません",
         true, false},
        {"no_printer_chosen_in_a_preview", "", DocumentRun::OneRun, true,
         "印刷できませんでした。プリンタが選ばれていません", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromUtf8(row.fileName));
        const CanvasTarget target = PrinterTarget(printer, row.run);
        EXPECT_EQ(target.OneRun, row.oneRun);
        EXPECT_EQ(ToUtf8(target.FailureText), row.failure);
        EXPECT_EQ(static_cast<bool>(target.Abort), row.cancels);
        EXPECT_EQ(target.MappedGlyphs, row.mappedGlyphs);
    }
}

TEST(PrintTarget, APdfFileThatCannotBeMadeIsNamedInTheFailure)
{
    TempFolder folder;
    const std::string path = folder / "missing/reports.pdf";
    QPdfWriter writer(FromUtf8(path));
    QtPrinterCanvas canvas(writer, PdfFileTarget(FromUtf8(path)));
    ASSERT_TRUE(canvas.BeginDoc()) << "nothing reaches the device before the first drawing";
    canvas.SetFont("ＭＳ ゴシック", 9, kBlack);
    canvas.TextOut(0, 0, "A");
    EXPECT_EQ(canvas.FailureText(), "ファイル " + path + " に印刷できませんでした");
    EXPECT_FALSE(canvas.Finish());
}

// AbortDoc cancels a job of its own once something was drawn; pages already
// in a shared run (a file, a preview) cannot be taken back.
TEST(PrintTarget, AbortCancelsOnlyAJobOfItsOwn)
{
    struct Row {
        const char* name;
        bool oneRun;
        bool draws;
        int cancels;
    };
    const Row rows[] = {
        {"job_with_a_drawing", false, true, 1},
        {"job_with_nothing_drawn", false, false, 0},
        {"one_run_with_a_drawing", true, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QPdfWriter writer(&bytes);
        int cancels = 0;
        QtPrinterCanvas canvas(writer, CanvasTarget{row.oneRun, QStringLiteral("failed"), [&cancels] { ++cancels; }});
        ASSERT_TRUE(canvas.BeginDoc());
        if (row.draws) {
            canvas.MoveTo(0, 0);
            canvas.LineTo(100, 100);
        }
        canvas.AbortDoc();
        EXPECT_EQ(cancels, row.cancels);
        EXPECT_EQ(canvas.FailureText(), "");
    }
}

} // namespace
