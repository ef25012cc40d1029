#pragma once
// The folder every data file lives in: the folder of the running program.

#include <string>

// Ends in '/'. Taken from /proc/self/exe the first time it is asked for.
const std::string& ApplicationFolder();
// Points the program at another folder (tests, and nothing else). A missing
// trailing '/' is added.
void SetApplicationFolder(const std::string& folder);
