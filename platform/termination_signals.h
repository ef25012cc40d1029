#pragma once
// The signals that ask the program to end (SIGTERM from a logout, a shutdown
// or `kill`; SIGHUP when the session or terminal goes away) turned into a
// readable pipe, so that the event loop can save the year and end in order
// instead of the process dying wherever it was.
//
// The handler only writes one byte to the pipe (async-signal-safe); all the
// work happens later, in whoever watches ReadFd(). A process forked from
// this one (the desktop shell's helpers) is not relayed: there the signals
// act as if no handler were installed.

#include <csignal>

class TerminationSignals {
public:
    TerminationSignals() = default;
    // Gives SIGTERM and SIGHUP back the actions they had before Install and
    // closes the pipe.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // From now on SIGTERM and SIGHUP make ReadFd() readable instead of
    // ending the process. False, with nothing changed, when the pipe cannot
    // be made, a handler cannot be installed, or another TerminationSignals
    // is installed already (only one can be: the signals are the process's);
    // the signals then keep ending the program at once.
    bool Install();
    bool Installed() const { return m_installed; }

    // Readable once a signal has arrived; -1 before Install. Not blocking.
    int ReadFd() const { return m_readFd; }

    // Empties the pipe: the number of the last signal that arrived, 0 when
    // none has since the last call.
    int Take();

private:
    int m_readFd = -1;
    int m_writeFd = -1;
    bool m_installed = false;
    struct sigaction m_previousTerm {};
    struct sigaction m_previousHup {};
};
