#pragma once
// Finding and loading the window's module (app/window_module.h).

#include <string>
#include <vector>

#include "app/window_module.h"

// Where the module is looked for, in this order: $POCKETBOOK_WINDOW_MODULE
// alone when it is set (a path); else beside the executable (the folder of
// /proc/self/exe); the installed layouts relative to that folder
// (../lib/<multiarch>/pocketbook/ of the package, ../lib/pocketbook/ of
// scripts/install.sh's ~/.local/lib/pocketbook); the
// build folder the program was built in, for a copy of the built program in
// a book folder.
std::vector<std::string> WindowModuleCandidates();

struct WindowModule {
    // Null when the module could not be loaded; `problem` then says why in
    // one English line (without "pocketbook: ").
    PocketbookWindowMainFunction Main = nullptr;
    std::string Problem;
};

// Loads the first candidate that exists (it stays loaded for the program's
// life). A candidate that exists but does not load, or lacks the entry
// point, is the problem; none there names the places looked in.
WindowModule LoadWindowModule();
