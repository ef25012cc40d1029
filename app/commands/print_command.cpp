// pocketbook print: the print command's reports into one PDF file, without a
// window and without a print dialog.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "app/commands/exit_status.h"
#include "app/commands/command_support.h"
#include "app/commands/commands.h"
#include "core/book/book.h"
#include "core/reflection/month_reflection.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/qt/qt_text.h"
#include "ui/printing/send_reports.h"

namespace {

const char kCommand[] = "print";
// Qt's own warnings (no XDG_RUNTIME_DIR under cron or ssh, say) are not
// the command's business: its stderr holds its one line at most.
void DropQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int RunPrintCommand(const CommandArguments& arguments)
{
    const std::string month = "month", pdf = "pdf";
    OptionParser parser;
    parser.AddOption({month}, true);
    parser.AddOption({pdf}, true);
    std::string folder;
    if (const auto status = ParseCommandArguments(parser, arguments, kCommand, folder))
        return *status;

    const auto chosenValue = RequiredDateValue(parser, month, kCommand, "--month", ParseYearMonthValue,
                                               "a year and month such as 2001-08");
    if (!chosenValue)
        return kExitUsage;
    const DateValue chosen = *chosenValue;
    const auto targetName = RequiredFileName(parser, pdf, kCommand, "--pdf FILE", "--pdf");
    if (!targetName)
        return kExitUsage;
    const std::string target = *targetName;

    Book book(folder);
    if (const int status = ReadBookForCommand(book, chosen.Number(), kCommand))
        return status;

    // Fonts and a PDF printer, but no screen: the command runs in a
    // terminal, over ssh, from cron. Set for this command only, before the
    // application object exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A PDF file needs no printer: Qt's print support plug-in would load
    // some twenty libraries (CUPS and what it links) and ask the print server
    // for its printers. Plug-ins are looked for only where Qt keeps the
    // platform plug-ins, so that the printer gets the PDF engine alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH"))
        qputenv("QT_QPA_PLATFORM_PLUGIN_PATH",
                QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")));
    QCoreApplication::setLibraryPaths({});
    qInstallMessageHandler(DropQtWarnings);
    ProgramName program;
    QGuiApplication app(program.Argc, program.Argv);

    // The reports are spooled through temp.dat of their book: a copy of the
    // book in a private folder takes it, so the book folder gets nothing.
    // The PDF is made there too and then put in place whole.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        TellCommandError(kCommand, "cannot make a temporary folder (" + ToUtf8(scratch.errorString()) + ")");
        return kExitFailure;
    }
    Book spoolBook(ToUtf8(scratch.path()));
    spoolBook.definitions = book.definitions;
    spoolBook.year = book.year;
    spoolBook.date = book.date;
    // The month's reflection page reads its file from the book's diary folder.
    std::string reflection;
    if (ReadFileBytes(ReflectionFilePath(book.Folder(), chosen.Year, chosen.Month), reflection) &&
        QDir(scratch.path()).mkdir(QStringLiteral("DIARY")))
        WriteFileAtomically(ReflectionFilePath(spoolBook.Folder(), chosen.Year, chosen.Month), reflection);
    const std::string madePdf = spoolBook.FilePath("reports.pdf");
    {
        QPdfWriter writer(FromUtf8(madePdf));
        // As the print dialog's job name.
        writer.setTitle(MonthReportsName(spoolBook));
        const PrintOutcome outcome = SendMonthReportsTo(spoolBook, writer, PdfFileTarget(FromUtf8(madePdf)));
        if (outcome.Result != PrintResult::Sent) {
            TellCommandError(kCommand,
                             outcome.Result == PrintResult::NoSpoolFile
                                 ? "cannot write the reports into a temporary folder"
                                 : "the reports could not be printed to a PDF file");
            return kExitFailure;
        }
    }
    std::string bytes;
    if (!ReadFileBytes(madePdf, bytes)) {
        TellCommandError(kCommand, "the reports could not be printed to a PDF file");
        return kExitFailure;
    }
    return WriteCommandOutput(kCommand, book.Folder(), target, bytes);
}
