/*
 * Passes caught termination signals on to Qt by watching the read end of a pipe.
 */
#include "ui/main_window/termination_watch.h"

#include <QSocketNotifier>

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent)
{
}

TerminationWatch::~TerminationWatch()
{
    // Off the event loop before the pipe closes.
    delete m_notifier;
}

bool TerminationWatch::Start()
{
    // The notifier exists only after a successful install, so calling Start again changes nothing.
    if (m_notifier)
        return true;
    if (!m_signals.Install())
        return false;
    m_notifier = new QSocketNotifier(m_signals.ReadFd(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatch::takeSignals);
    return true;
}

void TerminationWatch::takeSignals()
{
    // A wake-up that yields no signal is dropped.
    if (m_signals.Take() != 0)
        emit endRequested();
}
