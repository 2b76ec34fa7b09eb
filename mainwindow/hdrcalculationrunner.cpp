#include "mainwindow/hdrcalculationrunner.h"

#include "engine/core/RV_settings.h"
#include "services/hdrqueuedcall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <atomic>
#include <thread>

HDRCalculationRunner::HDRCalculationRunner(QObject* parent) : QObject(parent) {}

HDRCalculationRunner::~HDRCalculationRunner() = default;

bool HDRCalculationRunner::Run(const std::function<void()>& work, bool supersedable)
{
    if (m_bBusy)
    {
        // Reached from inside the nested event loop by a path that did not
        // defer: wait until the running work has ended, then run this one here.
        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &wait, [this, &wait] {
            if (!m_pRunning || m_pRunning->load())
                wait.quit();
        });
        poll.start(5);
        if (m_pRunning && !m_pRunning->load())
            wait.exec();
        work();
        return true;
    }
    m_bBusy = true;
    m_bSupersedable = supersedable;
    m_bSuperseded = false;
    RV_UI_SetIsCalculatingCancelRequest(0);

    QEventLoop loop;
    std::atomic<bool> done{false};
    m_pRunning = &done;
    std::thread worker([&] {
        work();
        done = true;
        HDRQueueCall(&loop, [&loop] { loop.quit(); });
    });
    if (!done)
        loop.exec();
    // A quit posted after exec() returned for another reason is harmless: the
    // loop object outlives the join below only until the end of this scope,
    // and the worker has posted its quit before it ends.
    while (!done)
        loop.exec();
    worker.join();
    m_pRunning = nullptr;
    // Any quit still queued for the loop must not reach a dead object.
    QCoreApplication::removePostedEvents(&loop);

    const bool superseded = m_bSuperseded;
    RV_UI_SetIsCalculatingCancelRequest(0);
    m_bBusy = false;
    m_bSupersedable = false;
    m_bSuperseded = false;
    Q_EMIT runFinished();
    if (!m_vPending.isEmpty() && !m_bDrainQueued)
    {
        m_bDrainQueued = true;
        QMetaObject::invokeMethod(this, &HDRCalculationRunner::RunPending, Qt::QueuedConnection);
    }
    return !superseded;
}

bool HDRCalculationRunner::Defer(const QString& key, std::function<void()> request)
{
    if (!m_bBusy)
        return false;
    bool replaced = false;
    if (!key.isEmpty())
        for (SPending& p : m_vPending)
            if (p.sKey == key)
            {
                p.fnRequest = std::move(request);
                replaced = true;
                break;
            }
    if (!replaced)
        m_vPending.append({key, std::move(request)});
    if (m_bSupersedable && !m_bSuperseded)
    {
        m_bSuperseded = true;
        RV_UI_SetIsCalculatingCancelRequest(1);
    }
    return true;
}

void HDRCalculationRunner::RunPending()
{
    m_bDrainQueued = false;
    while (!m_vPending.isEmpty() && !m_bBusy)
    {
        const SPending next = m_vPending.takeFirst();
        next.fnRequest();
    }
}
