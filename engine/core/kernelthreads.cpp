#include "engine/core/kernelthreads.h"

#include "engine/core/RV_settings.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <QThread>

// The engine's own pool of worker threads.
//
// An operator hands the pool a few dozen stripes at a time and waits for
// them, often a hundred times over one picture (progress and cancel come
// between the batches). A general-purpose pool pays a wake-up through the
// kernel for most tasks and another for the waiter: some ten microseconds a
// task here, which at 2 000 tasks a picture is most of a fast operator's
// time on eight threads. So the workers, once work has come, look for more
// for a short while before they go to sleep, and a waiter looks for the end
// of its tasks the same way: between two batches nobody sleeps.
//
// Every thread that adds tasks has its own list; the wait returns when the
// tasks of that list have finished. While it waits, the waiting thread runs
// those of its tasks that no worker has started yet, so a task that adds and
// waits for tasks of its own cannot starve the pool. The order in which the
// tasks run is free; tasks of one pass never depend on each other.
namespace
{
// How long a worker or a waiter looks for work or for the end before it
// sleeps: long enough to bridge the gap between two batches of one pass.
// HDR_POOL_SPIN_US (read once) sets another time, 0 to sleep at once: where
// several processes share few cores and the pictures are small (the tests),
// the looking costs more processor time than the wake-ups it saves.
std::chrono::microseconds spinTime()
{
    static const std::chrono::microseconds time = [] {
        bool ok = false;
        const int us = qEnvironmentVariableIntValue("HDR_POOL_SPIN_US", &ok);
        return std::chrono::microseconds(ok && us >= 0 ? std::min(us, 100000) : 100);
    }();
    return time;
}

inline void pauseBriefly()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Spins on `done` for at most spinTime(); whether it came true.
template <class Done>
bool spinUntil(Done done)
{
    if (spinTime().count() == 0)
        return done();
    const auto until = std::chrono::steady_clock::now() + spinTime();
    for (;;)
    {
        for (int i = 0; i < 64; ++i)
        {
            if (done())
                return true;
            pauseBriefly();
        }
        if (std::chrono::steady_clock::now() >= until)
            return done();
        // A spinning thread must not keep a core from a thread with work:
        // the caller's own thread beside the workers makes one more thread
        // than cores.
        std::this_thread::yield();
    }
}

struct WaitList;

struct Task
{
    RV_TaskFunc function = nullptr;
    TaskFuncParams record{};
    WaitList* list = nullptr;
};

// The tasks that one thread has added since its last wait. The pool's queue
// points into `tasks`, which keeps its Task objects from one wait to the
// next so that adding a task allocates nothing.
struct WaitList
{
    std::vector<std::unique_ptr<Task>> tasks;
    int used = 0;  // tasks[0, used) are this round's
    // Tasks of this round not yet finished, and kSleeping while the owner
    // sleeps on the pool's `finished` variable.
    std::atomic<unsigned> unfinished{0};

    // Runs the tasks no worker has taken yet and returns when all are done.
    void waitAll();
};
constexpr unsigned kSleeping = 0x80000000u;

// A thread's lists, one per depth of waiting: a task that the waiting thread
// runs itself may add and wait for tasks of its own, which then form a
// round of their own instead of joining the round that is being waited for.
struct ThreadLists
{
    std::vector<std::unique_ptr<WaitList>> lists;
    int depth = 0;

    WaitList& current()
    {
        while ((int)lists.size() <= depth)
            lists.push_back(std::make_unique<WaitList>());
        return *lists[depth];
    }

    void wait()
    {
        WaitList& list = current();
        if (list.used == 0)
            return;
        ++depth;
        list.waitAll();
        --depth;
    }

    // A thread that ends with tasks still out waits for them first: the
    // queue points into its lists.
    ~ThreadLists() { wait(); }
};

thread_local ThreadLists s_lists;

// A lock for a few instructions under it: the queue's. Waiting threads
// pause instead of going to the kernel.
class SpinLock
{
public:
    void lock()
    {
        for (;;)
        {
            if (!m_held.exchange(true, std::memory_order_acquire))
                return;
            while (m_held.load(std::memory_order_relaxed))
                pauseBriefly();
        }
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held{false};
};

// One worker per processor; HDR_POOL_THREADS (read once, when the pool
// starts) sets another count. With 0 there are no workers: the thread that
// waits runs each of its tasks itself, one after the other in a fixed order,
// so that a run takes the same path every time (the fuzz targets).
int workerCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("HDR_POOL_THREADS", &ok);
    if (ok && count >= 0)
        return std::min(count, 256);
    return std::max(1, QThread::idealThreadCount());
}

class Pool
{
public:
    explicit Pool(int workers) : m_workers(workers)
    {
        for (int i = 0; i < workers; ++i)
            std::thread([this] { work(); }).detach();
    }

    // The threads that run tasks: the workers, or the waiting thread alone.
    int workers() const { return std::max(1, m_workers); }
    bool callerRunsTasks() const { return m_workers == 0; }

    void push(Task* task)
    {
        {
            const std::lock_guard<SpinLock> lock(m_queueLock);
            m_queue.push_back(task);
        }
        m_tickets.fetch_add(1, std::memory_order_seq_cst);
        wakeSleeper();
    }

    // One of `list`'s tasks that no worker has taken yet, out of the queue;
    // null when there is none.
    Task* takeOwn(const WaitList* list)
    {
        if (!claimTicket())
            return nullptr;
        {
            const std::lock_guard<SpinLock> lock(m_queueLock);
            for (auto it = m_queue.rbegin(); it != m_queue.rend(); ++it)
                if ((*it)->list == list)
                {
                    Task* task = *it;
                    m_queue.erase(std::next(it).base());
                    return task;
                }
        }
        // Only other threads' tasks are left: the ticket goes back.
        m_tickets.fetch_add(1, std::memory_order_seq_cst);
        wakeSleeper();
        return nullptr;
    }

    static void run(Task* task)
    {
        WaitList* list = task->list;
        task->function(task->record);
        // The task object and the list belong to the waiting thread, which
        // may return as soon as the count reaches zero: nothing of them is
        // touched after it.
        if (list->unfinished.fetch_sub(1, std::memory_order_acq_rel) == (kSleeping | 1u))
            instance().wakeWaiters();
    }

    void waitFor(WaitList* list)
    {
        auto done = [list] { return (list->unfinished.load(std::memory_order_acquire) & ~kSleeping) == 0; };
        if (spinUntil(done))
            return;
        std::unique_lock<std::mutex> lock(m_finishedMutex);
        list->unfinished.fetch_or(kSleeping, std::memory_order_acq_rel);
        m_finished.wait(lock, done);
        list->unfinished.fetch_and(~kSleeping, std::memory_order_relaxed);
    }

    static Pool& instance();

private:
    void wakeWaiters()
    {
        const std::lock_guard<std::mutex> lock(m_finishedMutex);
        m_finished.notify_all();
    }

    // Wakes a sleeping worker when the workers that look for work already
    // are fewer than the tasks.
    void wakeSleeper()
    {
        if (m_sleepers.load(std::memory_order_seq_cst) > 0 &&
            m_tickets.load(std::memory_order_seq_cst) > m_looking.load(std::memory_order_seq_cst))
        {
            const std::lock_guard<std::mutex> lock(m_sleepMutex);
            m_arrived.notify_one();
        }
    }

    // A ticket is the right to take one task from the queue: only as many
    // threads as there are tasks go for the queue's lock.
    bool claimTicket()
    {
        int tickets = m_tickets.load(std::memory_order_relaxed);
        while (tickets > 0)
            if (m_tickets.compare_exchange_weak(tickets, tickets - 1, std::memory_order_acquire))
                return true;
        return false;
    }

    Task* pop()
    {
        if (!claimTicket())
            return nullptr;
        const std::lock_guard<SpinLock> lock(m_queueLock);
        Task* task = m_queue.front();
        m_queue.pop_front();
        return task;
    }

    void work()
    {
        for (;;)
        {
            if (Task* task = pop())
            {
                run(task);
                continue;
            }
            m_looking.fetch_add(1, std::memory_order_seq_cst);
            const bool found = spinUntil([this] { return m_tickets.load(std::memory_order_relaxed) > 0; });
            m_looking.fetch_sub(1, std::memory_order_seq_cst);
            if (found)
                continue;
            // A worker that stops looking checks for tickets once more, under
            // the lock that a waking push takes: no ticket is left behind.
            std::unique_lock<std::mutex> lock(m_sleepMutex);
            m_sleepers.fetch_add(1, std::memory_order_seq_cst);
            m_arrived.wait(lock, [this] { return m_tickets.load(std::memory_order_seq_cst) > 0; });
            m_sleepers.fetch_sub(1, std::memory_order_relaxed);
        }
    }

    const int m_workers;
    SpinLock m_queueLock;
    std::deque<Task*> m_queue;      // under m_queueLock
    std::atomic<int> m_tickets{0};  // tasks in the queue that nobody has claimed
    std::atomic<int> m_sleepers{0};
    std::atomic<int> m_looking{0};  // workers spinning for a ticket
    std::mutex m_sleepMutex;
    std::condition_variable m_arrived;   // a ticket for sleeping workers
    std::mutex m_finishedMutex;
    std::condition_variable m_finished;  // a sleeping waiter's tasks are done
};

Pool& Pool::instance()
{
    // Never destroyed: the workers sleep on its variables until the process
    // ends.
    static Pool* pool = new Pool(workerCount());
    return *pool;
}

void WaitList::waitAll()
{
    Pool& pool = Pool::instance();
    while (Task* task = pool.takeOwn(this))
        Pool::run(task);
    pool.waitFor(this);
    used = 0;
}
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
    WaitList& list = s_lists.current();
    if (list.used == (int)list.tasks.size())
        list.tasks.push_back(std::make_unique<Task>());
    Task* task = list.tasks[list.used++].get();
    task->function = function;
    task->record = record;
    task->list = &list;
    list.unfinished.fetch_add(1, std::memory_order_relaxed);
    Pool::instance().push(task);
}

void CKernelThreads::WaitTasks()
{
    s_lists.wait();
}

int CKernelThreads::PendingTasks()
{
    return s_lists.current().used;
}

int CKernelThreads::PoolThreads()
{
    return Pool::instance().workers();
}

bool CKernelThreads::CallerRunsTasks()
{
    return Pool::instance().callerRunsTasks();
}
