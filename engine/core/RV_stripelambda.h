// Row stripes for whole-frame passes written as a lambda, for callers that
// are not themselves stripe tasks (job threads, the series code, the file
// writers): body(y0, y1, stripe) runs over [0, height) in a given number of
// stripes on the task pool, stripe 0 on the calling thread, and the call
// waits for all of them. The tasks are never dropped by a cancel request: a
// pass either runs whole or not at all. A body that computes each row from
// its input alone gives the same output for any number of stripes.
#pragma once

#include "engine/core/RV_stripes.h"
#include "engine/core/kernelthreads.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace rv_stripes
{
template <class Body>
void stripeTask(TaskFuncParams t)
{
    (*static_cast<Body*>(t.values))(t.ystart, t.yend, t.stripe);
}

// Stripes for `rows` rows: RV_StripeCount, at most maxStripes, each stripe at
// least minRows rows, 1 when the work is below minWork units.
inline int stripeCount(size_t work, size_t minWork, int rows, int minRows = 8, int maxStripes = 64)
{
    if (rows < 1 || work < minWork)
        return 1;
    int n = std::min(RV_StripeCount(), maxStripes);
    n = std::min(n, std::max(1, rows / std::max(1, minRows)));
    return std::max(1, n);
}

// As stripeCount, with RV_BalancedStripeCount(share) stripes (four per worker
// when the thread count takes the whole pool: the pool hands them out as
// workers come free, so a slower core takes fewer of them) in place of
// RV_StripeCount, for bodies that keep nothing per stripe.
inline int balancedStripeCount(size_t work, size_t minWork, int rows, int share = 4, int minRows = 8)
{
    if (rows < 1 || work < minWork)
        return 1;
    const int n = std::min(RV_BalancedStripeCount(share), std::max(1, rows / std::max(1, minRows)));
    return std::max(1, n);
}

template <class Body>
void runStripes(int height, int stripes, Body&& body)
{
    using B = std::remove_reference_t<Body>;
    if (height < 1)
        return;
    if (stripes <= 1)
    {
        body(0, height, 0);
        return;
    }
    TaskFuncParams record{};
    record.values = const_cast<void*>(static_cast<const void*>(&body));
    record.stripes = stripes;
    for (int i = 1; i < stripes; ++i)
    {
        record.ystart = RV_BasicStripeEnd(i, height, stripes);
        record.yend = RV_BasicStripeEnd(i + 1, height, stripes);
        record.stripe = i;
        if (record.yend > record.ystart)
            CKernelThreads::AddTask(&stripeTask<B>, record);
    }
    const int firstEnd = RV_BasicStripeEnd(1, height, stripes);
    if (firstEnd > 0)
        body(0, firstEnd, 0);
    CKernelThreads::WaitTasks();
}
}  // namespace rv_stripes
