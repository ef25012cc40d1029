/*
 * Keeps the installed gate in one atomic pointer, loaded once per pass.
 */
#include "platform/write_gate.h"

#include <atomic>

namespace {
std::atomic<WriteGate*> g_gate{nullptr};
} // namespace

void SetWriteGate(WriteGate* gate)
{
    g_gate.store(gate);
}

void PassWriteGate()
{
    if (WriteGate* gate = g_gate.load())
        gate->BeforeWrite();
}
