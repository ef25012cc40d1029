#pragma once
// Reading a file whole, as every reader of this program does.

#include <string>

// The file's bytes; false when it cannot be opened (a missing file, mostly),
// and then `bytes` is left empty.
bool ReadFileBytes(const std::string& path, std::string& bytes);
