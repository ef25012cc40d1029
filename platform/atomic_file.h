#pragma once
// Replacing a file whole without ever leaving it half written.

#include <string>
#include <string_view>

// Writes `bytes` to a temporary file in the same folder, flushes it to disk
// and renames it over `path`. On any failure `path` is left as it was and the
// result is false. A file that exists but may not be written is not replaced.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
