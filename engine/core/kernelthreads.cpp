#include "engine/core/kernelthreads.h"

#include "engine/core/RV_settings.h"

#include <QFuture>
#include <QThreadPool>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace
{
// One list per thread: the rule is that one thread at a time runs
// multi-threaded engine operations, but a list per thread keeps a stray
// second caller from waiting on someone else's tasks.
thread_local QVarLengthArray<QFuture<void>, 256> s_FutureList;

#if defined(__SANITIZE_THREAD__)
// Qt's thread pool orders a task after its submission and before the end of
// the wait, but inside Qt, which ThreadSanitizer builds do not instrument.
// These two counters repeat that ordering in our own code for it (release
// on submission and at a task's end, acquire at a task's start and after the
// wait); other builds run the tasks directly.
std::atomic<unsigned> s_submitted{0};
std::atomic<unsigned> s_finished{0};

void runOrderedTask(RV_TaskFunc function, TaskFuncParams record)
{
    (void)s_submitted.load(std::memory_order_acquire);
    function(record);
    s_finished.fetch_add(1, std::memory_order_release);
}
#endif
}  // namespace

void C_AddTask(RV_TaskFunc function, TaskFuncParams record)
{
    if (RV_UI_GetIsCalculatingCancelRequest())
        return;
    CKernelThreads::AddTask(function, record);
}

void C_WaitTasks()
{
    CKernelThreads::WaitTasks();
}

void CKernelThreads::AddTask(RV_TaskFunc function, TaskFuncParams record)
{
    if (s_FutureList.size() == s_FutureList.capacity())
        s_FutureList.reserve(s_FutureList.capacity() * 2);
#if defined(__SANITIZE_THREAD__)
    s_submitted.fetch_add(1, std::memory_order_release);
    s_FutureList.append(QtConcurrent::run(runOrderedTask, function, record));
#else
    s_FutureList.append(QtConcurrent::run(function, record));
#endif
}

void CKernelThreads::WaitTasks()
{
    for (qsizetype i = 0; i < s_FutureList.size(); ++i)
        s_FutureList[i].waitForFinished();
#if defined(__SANITIZE_THREAD__)
    (void)s_finished.load(std::memory_order_acquire);
#endif
    s_FutureList.clear();
}

int CKernelThreads::PendingTasks()
{
    return static_cast<int>(s_FutureList.size());
}

int CKernelThreads::PoolThreads()
{
    return QThreadPool::globalInstance()->maxThreadCount();
}
