#pragma once
// SIGTERM and SIGHUP delivered to the event loop: once Start has succeeded,
// each arrival is told by endRequested, emitted from the event loop (never
// inside the signal handler), where saving the year is safe.

#include <QObject>

#include "platform/termination_signals.h"

class QSocketNotifier;

class TerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);
    // Gives the signals back their earlier actions.
    ~TerminationWatch() override;

    // Catches SIGTERM and SIGHUP from now on. False when they cannot be
    // caught (no pipe, or another watch holds them); they then end the
    // program at once, as without a watch.
    bool Start();

signals:
    // A SIGTERM or SIGHUP arrived (several in a row are told once).
    void endRequested();

private slots:
    void takeSignals();

private:
    TerminationSignals m_signals;
    QSocketNotifier* m_notifier = nullptr;
};
