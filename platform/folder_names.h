#pragma once
// The names in a folder, as the start-up clean-up and the backups list them.

#include <string>
#include <vector>

// Every entry's name but "." and ".."; empty when the folder cannot be read.
std::vector<std::string> NamesInFolder(const std::string& folder);
