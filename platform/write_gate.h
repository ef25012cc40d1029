#pragma once
// The one rule that keeps a backup in flight true to the book: every write
// of a book's file passes the current write gate first. Every file of the
// book is replaced through atomic_file.h, which passes the gate before it
// writes anything; a restore passes it before it starts. The program
// installs the start's backup as the gate, so that any write waits until
// that copy is whole; with no gate installed writes go straight on.

class WriteGate {
public:
    virtual ~WriteGate() = default;
    // Returns once the file may be written. Called on the writing thread.
    virtual void BeforeWrite() = 0;
};

// Installs `gate` (nullptr: none). The installer keeps it alive until it
// installs another or none.
void SetWriteGate(WriteGate* gate);

// Waits at the current gate, if one is installed.
void PassWriteGate();

// Installs a gate for as long as it lives, then none.
class ScopedWriteGate {
public:
    explicit ScopedWriteGate(WriteGate* gate) { SetWriteGate(gate); }
    ~ScopedWriteGate() { SetWriteGate(nullptr); }
    ScopedWriteGate(const ScopedWriteGate&) = delete;
    ScopedWriteGate& operator=(const ScopedWriteGate&) = delete;
};
