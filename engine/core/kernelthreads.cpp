#include "engine/core/kernelthreads.h"

#include "engine/core/RV_settings.h"
#include "engine/core/RV_threadsanitizer.h"

#include <QFuture>
#include <QThreadPool>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentRun>

#if defined(HDR_THREAD_SANITIZER)
#include <condition_variable>
#include <mutex>
#include <vector>
#endif

namespace
{
#if !defined(HDR_THREAD_SANITIZER)
// One list per thread: the rule is that one thread at a time runs
// multi-threaded engine operations, but a list per thread keeps a stray
// second caller from waiting on someone else's tasks.
thread_local QVarLengthArray<QFuture<void>, 256> s_FutureList;
#else
// ThreadSanitizer builds: Qt is not instrumented, so the ordering that its
// thread pool and futures give (a task after its submission, the end of the
// wait after the task) is invisible to TSan, and QtConcurrent's inline
// wrappers copy and read a task's arguments outside any ordering TSan sees.
// These builds hand each task over through a mutex of the C++ library
// instead, which TSan follows: the submitter fills the task and then passes
// the mutex, the pool thread takes the mutex before it reads the task, and
// the waiter counts the finished tasks under the same mutex. Other builds
// keep QtConcurrent's futures.
std::mutex s_handOver;

class COrderedTask;
struct SWaitList
{
    int pending = 0;                    // submitted, not yet finished (under s_handOver)
    std::vector<COrderedTask*> tasks;  // submitted since the last wait (submitting thread only)
    std::condition_variable finished;
};
thread_local SWaitList s_WaitList;

class COrderedTask : public QRunnable
{
public:
    COrderedTask(RV_TaskFunc function, TaskFuncParams record, SWaitList* list)
        : m_function(function), m_record(record), m_list(list)
    {
        setAutoDelete(false);  // the waiter deletes it, after the task has counted itself finished
    }

    void run() override
    {
        {
            const std::lock_guard<std::mutex> lock(s_handOver);
        }
        m_function(m_record);
        const std::lock_guard<std::mutex> lock(s_handOver);
        if (--m_list->pending == 0)
            m_list->finished.notify_all();
    }

private:
    RV_TaskFunc m_function;
    TaskFuncParams m_record;
    SWaitList* m_list;
};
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

#if !defined(HDR_THREAD_SANITIZER)
void CKernelThreads::AddTask(RV_TaskFunc function, TaskFuncParams record)
{
    if (s_FutureList.size() == s_FutureList.capacity())
        s_FutureList.reserve(s_FutureList.capacity() * 2);
    s_FutureList.append(QtConcurrent::run(function, record));
}

void CKernelThreads::WaitTasks()
{
    for (qsizetype i = 0; i < s_FutureList.size(); ++i)
        s_FutureList[i].waitForFinished();
    s_FutureList.clear();
}

int CKernelThreads::PendingTasks()
{
    return static_cast<int>(s_FutureList.size());
}
#else
void CKernelThreads::AddTask(RV_TaskFunc function, TaskFuncParams record)
{
    SWaitList& list = s_WaitList;
    auto* task = new COrderedTask(function, record, &list);
    list.tasks.push_back(task);
    {
        const std::lock_guard<std::mutex> lock(s_handOver);
        ++list.pending;
    }
    QThreadPool::globalInstance()->start(task);
}

void CKernelThreads::WaitTasks()
{
    SWaitList& list = s_WaitList;
    // Like a future's wait, a task no pool thread has started yet runs here,
    // so a pool thread that waits for tasks of its own cannot starve.
    QThreadPool* pool = QThreadPool::globalInstance();
    for (COrderedTask* task : list.tasks)
        if (pool->tryTake(task))
            task->run();
    {
        std::unique_lock<std::mutex> lock(s_handOver);
        list.finished.wait(lock, [&list] { return list.pending == 0; });
    }
    for (COrderedTask* task : list.tasks)
        delete task;
    list.tasks.clear();
}

int CKernelThreads::PendingTasks()
{
    return static_cast<int>(s_WaitList.tasks.size());
}
#endif

int CKernelThreads::PoolThreads()
{
    return QThreadPool::globalInstance()->maxThreadCount();
}
