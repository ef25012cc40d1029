// Program entry. The commands, --help, --version and a wrong command line
// are handled with the core alone (RunCommandLine); the window and the print
// command are in modules of their own, each loaded only for its task. Exit
// statuses as RunCommandLine, the window start (app/window_main.cpp) and the
// print command give them; 1 when the module is missing or broken.
#include <cstdio>
#include <vector>

#include "app/command_line.h"
#include "app/commands/exit_status.h"
#include "app/window_module_loader.h"

int main(int argc, char* argv[])
{
    const CommandLineOutcome commandLine = RunCommandLine(argc, argv);
    if (!commandLine.OpenWindow && !commandLine.Print)
        return commandLine.ExitStatus;

    const LoadedModule module = LoadModule(commandLine.Print ? kPrintModule : kWindowModule);
    if (!module.Main) {
        std::fprintf(stderr, "pocketbook: %s\n", module.Problem.c_str());
        return kExitFailure;
    }
    PocketbookWindowCall call{};
    call.Version = POCKETBOOK_WINDOW_MODULE_VERSION;
    if (commandLine.Print) {
        // The print command's own arguments: its name left out, as for the others.
        std::vector<char*> arguments(argv, argv + argc);
        arguments.erase(arguments.begin() + 1);
        arguments.push_back(nullptr);
        call.Task = PocketbookPrint;
        call.Argc = argc - 1;
        call.Argv = arguments.data();
        return module.Main(&call);
    }
    call.Task = PocketbookOpenWindow;
    call.Argc = argc;
    call.Argv = argv;
    call.BookFolder = commandLine.BookFolder ? commandLine.BookFolder->c_str() : nullptr;
    call.DesktopEntry = commandLine.DesktopEntry.c_str();
    return module.Main(&call);
}
