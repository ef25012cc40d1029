#pragma once
// A command writes only the file it is asked for, and never one of the
// book's own: an output naming a year file, mqvdef.txt (or its .bak), the
// lock, temp.dat, the restore journal, anything in the diary folder or under
// backup/ (whatever path leads there: "..", links, another spelling of the
// folder) is refused before anything is written.

#include <string>

// True when writing `output` would write one of the files of the book in
// `bookFolder` (ends in '/'), as above. "-" (standard output) is none. A
// link at `output` is judged by the file it leads to.
bool IsBookOwnFile(const std::string& bookFolder, const std::string& output);
