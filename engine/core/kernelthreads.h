// The engine's task pool: stripe tasks run on the engine's own worker threads
// (one per processor), which bridge the short gaps between batches.
// This is the only place where the engine touches threads.
#pragma once

#include "engine/core/RV_records.h"

using RV_TaskFunc = void (*)(TaskFuncParams);

// Drops the task while the cancel request is set; otherwise starts it.
void C_AddTask(RV_TaskFunc function, TaskFuncParams record);
// Returns when every task added since the last wait has finished.
void C_WaitTasks();

class CKernelThreads
{
public:
    static void AddTask(RV_TaskFunc function, TaskFuncParams record);
    static void WaitTasks();
    // Number of tasks added since the last wait (for tests).
    static int PendingTasks();
    // Number of workers of the pool (tasks beyond it wait for a free one).
    static int PoolThreads();
    // True when the pool has no workers (HDR_POOL_THREADS=0): every task runs
    // on the thread that waits for it. Callers that start threads of their
    // own then run that work in place too, so a run takes one path.
    static bool CallerRunsTasks();
};
