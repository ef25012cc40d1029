// pocketbook print: the print command's reports into one PDF file, without a
// window and without a print dialog.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPdfWriter>
#include <cstdio>

#include "app/commands/exit_status.h"
#include "app/commands/command_support.h"
#include "app/commands/commands.h"
#include "core/book/book.h"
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

    // Fonts and a PDF writer, but no screen: the command runs in a
    // terminal, over ssh, from cron. Set for this command only, before the
    // application object exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform is the only plug-in the command needs: plug-ins
    // are looked for only where Qt keeps the platform plug-ins, so that no
    // other folder of plug-ins is read and none of them is loaded.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH"))
        qputenv("QT_QPA_PLATFORM_PLUGIN_PATH",
                QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")));
    QCoreApplication::setLibraryPaths({});
    qInstallMessageHandler(DropQtWarnings);
    ProgramName program;
    QGuiApplication app(program.Argc, program.Argv);

    // The reports are printed from memory, so the book folder gets nothing
    // (no temp.dat), and the PDF is made in memory, then put in place whole.
    QBuffer made;
    made.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&made);
        // As the print dialog's job name.
        writer.setTitle(MonthReportsName(book));
        const PrintOutcome outcome = SendMonthReportsTo(book, writer, PdfFileTarget(FromUtf8(target)),
                                                        ReportSpool::Memory);
        if (outcome.Result != PrintResult::Sent) {
            TellCommandError(kCommand, "the reports could not be printed to a PDF file");
            return kExitFailure;
        }
    }
    const std::string bytes = made.data().toStdString();
    return WriteCommandOutput(kCommand, book.Folder(), target, bytes);
}
