/*
 * Runs one job on its own thread and holds writers back until it ends. Run stores the outcome
 * under the mutex, then wakes the waiters. A write that comes before Start launches the job
 * itself.
 */
#include "core/backup/background_backup.h"

#include <utility>

BackgroundBackup::BackgroundBackup(Job job, std::function<void()> finished)
    : m_job(std::move(job)), m_finished(std::move(finished))
{
}

BackgroundBackup::~BackgroundBackup()
{
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundBackup::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_started)
        return;
    m_started = true;
    m_thread = std::thread(&BackgroundBackup::Run, this);
}

void BackgroundBackup::Run()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_worker = std::this_thread::get_id();
    }
    BackupOutcome outcome = m_job ? m_job() : BackupOutcome{};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_outcome = std::move(outcome);
        m_done = true;
    }
    m_doneChanged.notify_all();
    // Called without the lock, so it may call TakeOutcome; a waiter can return before it ends.
    if (m_finished)
        m_finished();
}

void BackgroundBackup::WaitUntilDone()
{
    Start();
    std::function<void()> observer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The job's own thread would wait forever here, as only it sets m_done.
        if (m_done || m_worker == std::this_thread::get_id())
            return;
        observer = m_waitObserver;
    }
    if (observer)
        observer();
    std::unique_lock<std::mutex> lock(m_mutex);
    // The job may end while the observer runs; m_done is tested before sleeping, so that
    // notification is not missed.
    m_doneChanged.wait(lock, [this] { return m_done; });
}

std::optional<BackupOutcome> BackgroundBackup::TakeOutcome()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_done || m_taken)
        return std::nullopt;
    m_taken = true;
    return m_outcome;
}

void BackgroundBackup::BeforeWrite()
{
    WaitUntilDone();
}

void BackgroundBackup::SetWaitObserver(std::function<void()> observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waitObserver = std::move(observer);
}
