// Queued calls from a worker thread to an object's thread.
//
// QMetaObject::invokeMethod with Qt::QueuedConnection orders the call after
// everything its caller did before, but it does so inside Qt, and the Debian
// Qt libraries are not built with ThreadSanitizer: a HDR_TSAN build sees the
// worker build the call (its captured values, Qt's slot object) and the
// object's thread read and delete it without any ordering between them.
// HDRQueueCall builds and posts the call while it holds a mutex of the C++
// library, and the call takes that mutex before it reads anything it
// captured, so the ordering Qt gives is one TSan follows too. The mutex is
// held only for the moment of posting and of the call's start.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <mutex>
#include <utility>

namespace HDRQueuedCall
{
inline std::mutex& HandOver()
{
    static std::mutex mutex;
    return mutex;
}
}  // namespace HDRQueuedCall

// Runs `fn` later on `context`'s thread (dropped with `context`).
template <typename Fn>
void HDRQueueCall(QObject* context, Fn fn)
{
    const std::lock_guard<std::mutex> lock(HDRQueuedCall::HandOver());
    QMetaObject::invokeMethod(
        context,
        [fn = std::move(fn)]() mutable {
            {
                const std::lock_guard<std::mutex> handOver(HDRQueuedCall::HandOver());
            }
            fn();
        },
        Qt::QueuedConnection);
}
