// HDRPublishingThread: a worker thread whose results other threads read once
// it has finished (after QThread::wait or its finished() signal).
//
// Qt orders those reads after the thread's writes inside its own library,
// which ThreadSanitizer builds cannot see. This thread therefore ends its
// run() by publishing through an atomic of our own, and a reader calls
// Published() before it reads the results: the same ordering, visible to TSan.
#pragma once

#include <QThread>

#include <atomic>

class HDRPublishingThread : public QThread
{
public:
    // Does the work on the calling thread, for a thread that is never
    // started; its results are then read without Published().
    void RunHere() { run(); }

protected:
    // The thread's work; what it writes is published when it returns.
    virtual void Work() = 0;
    // Call before reading what Work() wrote (after the thread has finished).
    void Published() const { (void)m_bFinished.load(std::memory_order_acquire); }

private:
    void run() final
    {
        Work();
        m_bFinished.store(true, std::memory_order_release);
    }

    std::atomic<bool> m_bFinished{false};
};
