#pragma once
// Finding and loading the program's modules (app/window_module.h).

#include <string>
#include <vector>

#include "app/window_module.h"

// One module: its file, the variable that names it instead, its role in
// messages ("window", "print") and its entry point.
struct ModuleName {
    const char* File;
    const char* Variable;
    const char* Role;
    const char* Entry;
};

// pocketbook-window.so, $POCKETBOOK_WINDOW_MODULE, PocketbookWindowMain.
extern const ModuleName kWindowModule;
// pocketbook-print.so, $POCKETBOOK_PRINT_MODULE, PocketbookPrintMain.
extern const ModuleName kPrintModule;

// Where `module` is looked for, in this order: its variable's path alone
// when it is set; else beside the executable (the folder of
// /proc/self/exe); the installed layouts relative to that folder
// (../lib/<multiarch>/pocketbook/ of the package, ../lib/pocketbook/ of
// scripts/install.sh's ~/.local/lib/pocketbook); the build folder the
// program was built in, for a copy of the built program in a book folder.
std::vector<std::string> ModuleCandidates(const ModuleName& module);

struct LoadedModule {
    // Null when the module could not be loaded; `Problem` then says why in
    // one English line (without "pocketbook: "), naming the module by its
    // role: "the print module pocketbook-print.so is missing (looked in: ...)",
    // "cannot load the print module PATH (WHY)", "the print module PATH has
    // no entry PocketbookPrintMain".
    PocketbookWindowMainFunction Main = nullptr;
    std::string Problem;
};

// Loads the first candidate of `module` that exists (it stays loaded for
// the program's life). A candidate that exists but does not load, or lacks
// the entry point, is the problem; none there names the places looked in.
LoadedModule LoadModule(const ModuleName& module);
