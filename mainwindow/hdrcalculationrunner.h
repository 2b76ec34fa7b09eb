// HDRCalculationRunner: runs the main window's merges and post-processing
// runs off the GUI thread. Run() starts the work on a worker thread and keeps
// the GUI thread handling events (paint, progress window, input) until the
// work has ended, so the caller continues synchronously afterwards while the
// window stays responsive.
//
// A request that arrives while a run is going on (a handler called from the
// nested event loop) is not started beside it: the handler hands itself to
// Defer() and returns. Deferred requests run in order once the run has
// ended; a request with the key of one already waiting replaces it (the
// newest wins). A run started as supersedable (a preview-size
// post-processing run or a tile render) is asked to stop through the
// engine's cancel request as soon as a newer request arrives; its Run()
// then returns false and its result must not be shown.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

class HDRCalculationRunner : public QObject
{
    Q_OBJECT

public:
    explicit HDRCalculationRunner(QObject* parent = nullptr);
    ~HDRCalculationRunner() override;

    // Runs `work` on a worker thread and returns when it has ended; false when
    // a newer request superseded it (only a supersedable run can be). Called
    // while a run is going on (from a deferred path), the work runs directly.
    bool Run(const std::function<void()>& work, bool supersedable);
    bool IsBusy() const { return m_bBusy; }

    // True while a run goes on: the request is kept (replacing a waiting one
    // with the same non-empty key) and runs after it. False: run it now.
    bool Defer(const QString& key, std::function<void()> request);
    int PendingCount() const { return m_vPending.size(); }
    // Runs the waiting requests (queued after each run; tests may call it).
    void RunPending();

Q_SIGNALS:
    void runFinished();

private:
    struct SPending
    {
        QString sKey;
        std::function<void()> fnRequest;
    };
    bool m_bBusy = false;
    std::atomic<bool>* m_pRunning = nullptr;  // the running work's end flag
    bool m_bSupersedable = false;
    bool m_bSuperseded = false;
    bool m_bDrainQueued = false;
    QVector<SPending> m_vPending;
};
