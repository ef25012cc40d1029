// The print module's entry (app/window_module.h): pocketbook print, with
// Qt's GUI library alone. Exit statuses as RunPrintCommand gives them; 1 for
// a call of another version or task.
#include <cstdio>

#include "app/commands/commands.h"
#include "app/commands/exit_status.h"
#include "app/window_module.h"

extern "C" __attribute__((visibility("default"))) int PocketbookPrintMain(const PocketbookWindowCall* call)
{
    if (!call || call->Version != POCKETBOOK_WINDOW_MODULE_VERSION || call->Task != PocketbookPrint) {
        std::fprintf(stderr,
                     "pocketbook: the print module is of another version than the program; "
                     "install them together\n");
        return kExitFailure;
    }
    return RunPrintCommand(CommandArguments(call->Argv, call->Argv + call->Argc));
}
