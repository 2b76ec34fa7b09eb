#include "engine/core/kernelthreads.h"

#include "engine/core/RV_settings.h"

#include <QFuture>
#include <QThreadPool>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentRun>

namespace
{
// One list per thread: the rule is that one thread at a time runs
// multi-threaded engine operations, but a list per thread keeps a stray
// second caller from waiting on someone else's tasks.
thread_local QVarLengthArray<QFuture<void>, 256> s_FutureList;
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

int CKernelThreads::PoolThreads()
{
    return QThreadPool::globalInstance()->maxThreadCount();
}
