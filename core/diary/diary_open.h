#pragma once
// Handing a diary file to the desktop's "open" action (the user's editor).

#include <string>

// Asks the desktop to open `path` and does not wait for the program it
// starts. True when a handler was started; otherwise the warning about the
// diary folder is shown and the result is false.
bool OpenInShell(const std::string& path);

// The warning box of a diary that cannot be opened: the folder is missing
// or misnamed, or no program takes the file.
void WarnDiaryNotOpened();
