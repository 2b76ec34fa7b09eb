// QThread joins that ThreadSanitizer can see.
//
// A QThread's end and the return of its wait() meet inside Qt, whose library
// is not instrumented: TSan does not see that everything the thread did
// happens before the code after the join, and reports the owner's reads of
// the thread's results and the deletion of the thread object as races. In
// TSan builds (HDR_THREAD_SANITIZER) the end of run() is marked as a release
// and the join as an acquire on the thread object; elsewhere both are empty.
//
//   void CMyThread::run()
//   {
//       const HDRThreadJoin::CRunEnd end(this);  // first line: released last
//       ...
//   }
//   thread->wait();
//   HDRThreadJoin::Joined(thread);  // also after isRunning() found it ended
//   delete thread;
#pragma once

#include "engine/core/RV_threadsanitizer.h"

class QThread;

#if defined(HDR_THREAD_SANITIZER)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace HDRThreadJoin
{
// The thread's work is done: everything before happens before a join.
inline void Released(const QThread* thread)
{
#if defined(HDR_THREAD_SANITIZER)
    __tsan_release(const_cast<QThread*>(thread));
#else
    (void)thread;
#endif
}

// The thread was joined (wait() returned true, or it was seen finished).
inline void Joined(const QThread* thread)
{
#if defined(HDR_THREAD_SANITIZER)
    __tsan_acquire(const_cast<QThread*>(thread));
#else
    (void)thread;
#endif
}

// Marks the end of run() when it goes out of scope (the first object of run()).
class CRunEnd
{
public:
    explicit CRunEnd(const QThread* thread) : m_pThread(thread) {}
    ~CRunEnd() { Released(m_pThread); }
    CRunEnd(const CRunEnd&) = delete;
    CRunEnd& operator=(const CRunEnd&) = delete;

private:
    const QThread* m_pThread;
};
}  // namespace HDRThreadJoin
