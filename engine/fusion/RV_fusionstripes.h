// Row stripes for the fusion engine's whole-frame passes (threshold bitmaps,
// their smoothing, band marks, warps), run on the task pool from a calling
// thread that is not itself a stripe task: the alignment jobs and the series
// code. Internal to the fusion engine.
//
// Every pass computes each row from the input alone (or from integer sums
// that are the same whatever the stripe), so the output does not depend on
// the number of stripes. The tasks are never dropped by a cancel request: a
// pass either runs whole or not at all.
#pragma once

#include "engine/core/RV_stripes.h"
#include "engine/core/kernelthreads.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace rv_fusion
{
// Below this many pixels a pass runs on the calling thread alone.
constexpr size_t kStripedPixels = size_t(1) << 16;

template <class Body>
void stripeTask(TaskFuncParams t)
{
    (*static_cast<Body*>(t.values))(t.ystart, t.yend, t.stripe);
}

// The number of stripes a pass over `height` rows of `width` pixels uses
// (1 for small frames), at most maxStripes and leaving every stripe at least
// minRows rows.
inline int stripeCount(int width, int height, int minRows = 8, int maxStripes = 64)
{
    if (width < 1 || height < 1 || (size_t)width * (size_t)height < kStripedPixels)
        return 1;
    int n = std::min(RV_StripeCount(), maxStripes);
    n = std::min(n, std::max(1, height / std::max(1, minRows)));
    return std::max(1, n);
}

// Runs body(y0, y1, stripe) over [0, height) in `stripes` stripes (stripe 0
// on the calling thread) and waits for all of them.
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
}  // namespace rv_fusion
