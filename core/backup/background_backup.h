#pragma once
// The start's backup on a thread of its own, so that the window answers
// while the copy is made. It is the program's write gate
// (platform/write_gate.h): a write of the book waits until the copy is
// whole, so that the copy holds the book as the start found it.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/backup/backup.h"
#include "platform/write_gate.h"

class BackgroundBackup : public WriteGate {
public:
    using Job = std::function<BackupOutcome()>;
    // `job` makes the copy (BackUpBook over the files the start found);
    // `finished` is called on the copy's thread once its outcome can be taken.
    explicit BackgroundBackup(Job job, std::function<void()> finished = {});
    // Waits for a copy under way; starts none.
    ~BackgroundBackup() override;
    BackgroundBackup(const BackgroundBackup&) = delete;
    BackgroundBackup& operator=(const BackgroundBackup&) = delete;

    // Starts the copy on its thread; once only, later calls do nothing.
    void Start();
    // Returns once the copy is done; a copy not yet started is started first,
    // so that nothing is written before it. Called on the copy's own thread
    // (a write by the job itself) it returns at once.
    void WaitUntilDone();
    // The copy's outcome, once it is done, for whoever tells it; later calls
    // (and calls before it is done) give nothing.
    std::optional<BackupOutcome> TakeOutcome();

    // A write of the book: waits for the copy (WaitUntilDone).
    void BeforeWrite() override;

    // Called on the waiting thread each time a wait for an unfinished copy
    // begins. For tests, to let a held copy go only once a write waits.
    void SetWaitObserver(std::function<void()> observer);

private:
    void Run();

    Job m_job;
    std::function<void()> m_finished;
    std::function<void()> m_waitObserver;
    std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    bool m_started = false;
    bool m_done = false;
    bool m_taken = false;
    BackupOutcome m_outcome;
    std::thread::id m_worker; // the copy's thread, once it runs
    std::thread m_thread;
};
