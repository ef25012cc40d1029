#pragma once
// Writing a command's output where the user points it, without ever turning
// what is there into something else: "-" is standard output; an existing
// output that is no regular file (a character device, a FIFO, a terminal,
// /dev/stdout on a pipe) is written into as a stream and never replaced; a
// regular file (or a new name) is replaced whole (WriteFileAtomically), and
// through a link the file it names is replaced, never the link itself.

#include <string>
#include <string_view>

constexpr char kStandardOutputName[] = "-";

struct OutputWritten {
    bool Ok = true;
    int Error = 0; // errno of the failure (0 when the system gave none)
};

// Writes `bytes` to `path` as above. A stream is opened for writing only,
// without creating or truncating anything, and written whole (a FIFO without
// a reader waits for one, as a shell's redirection does).
OutputWritten WriteOutput(const std::string& path, std::string_view bytes);
