#include "platform/process_end.h"

#include <cstdio>
#include <unistd.h>

namespace {
void (*installed)(int) = nullptr;
} // namespace

void EndProcess(int status)
{
    if (installed) {
        installed(status);
        return;
    }
    std::fflush(nullptr);
    // _exit: no destructors of windows half built, no save on the way out.
    ::_exit(status);
}

void SetProcessEnd(void (*end)(int))
{
    installed = end;
}
