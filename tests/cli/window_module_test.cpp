// The program and its modules: the commands that need no window run without
// loading Qt's GUI libraries (seen through the dynamic loader's own list of
// what it loads), print loads the print module and no widget or printer
// library, the window loads the window's module, and a missing or broken
// module is one line on stderr and exit status 1.
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

#include "core/backup/backup.h"
#include "core/book/book.h"
#include "platform/file_bytes.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The libraries the dynamic loader loaded for one run of the program (its
// "file=NAME [0];  needed by" / "dynamically loaded by" lines).
std::vector<std::string> LoadedLibraries(const std::vector<std::string>& arguments, const TempFolder& scratch,
                                         const std::vector<std::string>& environment = {})
{
    std::vector<std::string> env = environment;
    env.push_back("LD_DEBUG=files");
    env.push_back("LD_DEBUG_OUTPUT=" + scratch / "loader");
    RunProgram(PB_PROGRAM, arguments, env);
    std::vector<std::string> libraries;
    for (const auto& entry : fs::directory_iterator(scratch.Path())) {
        if (entry.path().filename().string().rfind("loader", 0) != 0)
            continue;
        std::string log;
        ReadFileBytes(entry.path().string(), log);
        fs::remove(entry.path());
        for (size_t at = log.find("file="); at != std::string::npos; at = log.find("file=", at + 1)) {
            const size_t end = log.find_first_of(" \t\n", at);
            libraries.push_back(log.substr(at + 5, end - at - 5));
        }
    }
    return libraries;
}

// The GUI side of Qt and what it draws with.
const char* const kGuiLibraries[] = {"libQt6Gui",   "libQt6Widgets", "libQt6PrintSupport",
                                     "libGL",       "libEGL",        "libfontconfig",
                                     "libfreetype", "libxcb",        "libX11"};

std::vector<std::string> GuiLibrariesIn(const std::vector<std::string>& libraries)
{
    std::vector<std::string> found;
    for (const std::string& library : libraries)
        for (const char* gui : kGuiLibraries)
            if (library.find(gui) != std::string::npos)
                found.push_back(library);
    return found;
}

class WindowModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Book writer(m_book.Path());
        writer.year.Paths = YearPathsOf(writer.Folder(), 2001);
        writer.year.Ledger[AllowancePage][212].Amounts[0] = 1000;
        ASSERT_TRUE(writer.SaveYear().empty());
        ASSERT_EQ(BackUpBook(m_book.Path(), BookFileNames(m_book.Path())).Result, BackupResult::Made);
        m_backup = ListBackups(m_book.Path()).at(0).Name;
    }
    std::string BookFolder() const { return m_book.Path(); }

    TempFolder m_book;
    TempFolder m_scratch;
    std::string m_backup;
};

struct LightCommand {
    const char* name;
    std::vector<std::string> arguments; // "BOOK", "OUT" and "BACKUP" are filled in
};

std::vector<std::string> Filled(std::vector<std::string> arguments, const std::string& book, const std::string& out,
                                const std::string& backup)
{
    for (std::string& argument : arguments)
        argument = argument == "BOOK" ? book : argument == "OUT" ? out : argument == "BACKUP" ? backup : argument;
    return arguments;
}

} // namespace

TEST_F(WindowModuleTest, CommandsWithoutAWindowLoadNoGuiLibrary)
{
    const LightCommand commands[] = {
        {"version", {"--version"}},
        {"help", {"--help"}},
        {"help_of_a_command", {"csv", "--help"}},
        {"wrong_command_line", {"--no-such-option"}},
        {"window_without_display", {"BOOK"}},
        {"csv_of_a_year", {"csv", "BOOK", "--year", "2001", "--page", "allowance", "--across", "days", "-o", "OUT"}},
        {"csv_wrong_value", {"csv", "BOOK", "--year", "x"}},
        {"show", {"show", "BOOK", "--date", "2001-08-01"}},
        {"backups", {"backups", "BOOK"}},
        {"restore", {"restore", "BOOK", "BACKUP"}},
        {"restore_of_no_backup", {"restore", "BOOK", "no-such-backup"}},
    };
    for (const LightCommand& command : commands) {
        SCOPED_TRACE(command.name);
        const std::vector<std::string> libraries = LoadedLibraries(
            Filled(command.arguments, BookFolder(), m_scratch / "out.csv", m_backup), m_scratch);
        ASSERT_FALSE(libraries.empty()) << "the loader's list was not written";
        EXPECT_EQ(GuiLibrariesIn(libraries), std::vector<std::string>());
    }
}

bool Loaded(const std::vector<std::string>& libraries, const std::string& name)
{
    for (const std::string& library : libraries)
        if (library.find(name) != std::string::npos)
            return true;
    return false;
}

// Guards the check above: the same list does show the GUI libraries when a
// module is needed.
TEST_F(WindowModuleTest, PrintLoadsThePrintModuleAndTheGuiLibraries)
{
    const std::vector<std::string> libraries = LoadedLibraries(
        {"print", BookFolder(), "--month", "2001-08", "--pdf", m_scratch / "out.pdf"}, m_scratch);
    EXPECT_FALSE(GuiLibrariesIn(libraries).empty());
    EXPECT_TRUE(Loaded(libraries, "pocketbook-print.so"));
    EXPECT_TRUE(fs::exists(m_scratch / "out.pdf"));
}

// A PDF file needs neither widgets nor a printer: their libraries (and the
// print server's, which the printer support pulls in) stay unloaded.
TEST_F(WindowModuleTest, PrintLoadsNoWidgetOrPrinterLibrary)
{
    const std::vector<std::string> libraries = LoadedLibraries(
        {"print", BookFolder(), "--month", "2001-08", "--pdf", m_scratch / "out.pdf"}, m_scratch);
    ASSERT_TRUE(fs::exists(m_scratch / "out.pdf"));
    for (const char* heavy : {"libQt6Widgets", "libQt6PrintSupport", "libcups", "pocketbook-window.so"}) {
        SCOPED_TRACE(heavy);
        EXPECT_FALSE(Loaded(libraries, heavy));
    }
}

TEST_F(WindowModuleTest, ACopyOfTheProgramElsewhereFindsTheModuleOfItsBuild)
{
    // As scripts/run.sh and the tests do: the program alone, copied into a book.
    const std::string copy = m_book / "pocketbook";
    fs::copy_file(PB_PROGRAM, copy);
    const ProgramRun run = RunProgram(copy,
                                      {"print", BookFolder(), "--month", "2001-08", "--pdf", m_scratch / "out.pdf"});
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(fs::exists(m_scratch / "out.pdf"));
}

namespace {

// A task of the program and the module it needs.
struct ModuleRow {
    const char* name;
    std::vector<std::string> arguments; // "BOOK" and "OUT" are filled in
    std::vector<std::string> environment;
    const char* file;     // the module's file
    const char* variable; // what names it instead
    const char* role;     // its name in messages
    const char* entry;    // its entry point
};

const ModuleRow kModuleRows[] = {
    {"print",
     {"print", "BOOK", "--month", "2001-08", "--pdf", "OUT"},
     {},
     "pocketbook-print.so",
     "POCKETBOOK_PRINT_MODULE",
     "print",
     "PocketbookPrintMain"},
    {"window",
     {"BOOK"},
     {"QT_QPA_PLATFORM=offscreen"},
     "pocketbook-window.so",
     "POCKETBOOK_WINDOW_MODULE",
     "window",
     "PocketbookWindowMain"},
};

} // namespace

TEST_F(WindowModuleTest, AMissingModuleIsOneLineAndStatusOne)
{
    for (const ModuleRow& row : kModuleRows) {
        SCOPED_TRACE(row.name);
        const std::string missing = m_scratch / ("nowhere/" + std::string(row.file));
        const std::string expected = std::string("pocketbook: the ") + row.role + " module " + row.file +
            " is missing (looked in: " + missing + ")\n";
        std::vector<std::string> environment = row.environment;
        environment.push_back(std::string(row.variable) + "=" + missing);
        const ProgramRun run = RunProgram(
            PB_PROGRAM, Filled(row.arguments, BookFolder(), m_scratch / "out.pdf", m_backup), environment);
        EXPECT_EQ(run.Err, expected);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Status, 1);
    }
    EXPECT_FALSE(fs::exists(m_scratch / "out.pdf"));
    // The commands without a window do not miss them.
    const ProgramRun show = RunProgram(PB_PROGRAM, {"show", BookFolder(), "--date", "2001-08-01"},
                                       {"POCKETBOOK_WINDOW_MODULE=" + m_scratch / "nowhere/pocketbook-window.so",
                                        "POCKETBOOK_PRINT_MODULE=" + m_scratch / "nowhere/pocketbook-print.so"});
    EXPECT_EQ(show.Err, "");
    EXPECT_EQ(show.Status, 0);
}

TEST_F(WindowModuleTest, ABrokenModuleIsOneLineAndStatusOne)
{
    // A file beside the program that is no shared object at all.
    const std::string copy = m_book / "pocketbook";
    fs::copy_file(PB_PROGRAM, copy);
    for (const ModuleRow& row : kModuleRows) {
        SCOPED_TRACE(row.name);
        const std::string broken = m_book / row.file;
        {
            std::FILE* file = std::fopen(broken.c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fputs("not a library\n", file);
            std::fclose(file);
        }
        const ProgramRun run = RunProgram(copy, Filled(row.arguments, BookFolder(), m_scratch / "out.pdf", m_backup),
                                          row.environment);
        const std::string start = std::string("pocketbook: cannot load the ") + row.role + " module " + broken + " (";
        EXPECT_EQ(run.Err.rfind(start, 0), 0u) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
        EXPECT_EQ(run.Status, 1);
        fs::remove(broken);
    }

    // A shared object without the entry point (the C library).
    Dl_info info{};
    ASSERT_NE(dladdr(dlsym(RTLD_DEFAULT, "fopen"), &info), 0);
    for (const ModuleRow& row : kModuleRows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> environment = row.environment;
        environment.push_back(std::string(row.variable) + "=" + info.dli_fname);
        const ProgramRun noEntry = RunProgram(
            PB_PROGRAM, Filled(row.arguments, BookFolder(), m_scratch / "out.pdf", m_backup), environment);
        EXPECT_EQ(noEntry.Err,
                  std::string("pocketbook: the ") + row.role + " module " + info.dli_fname + " has no entry " +
                      row.entry + "\n");
        EXPECT_EQ(noEntry.Status, 1);
    }
    EXPECT_FALSE(fs::exists(m_scratch / "out.pdf"));
}
