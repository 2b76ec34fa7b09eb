/*
 * Connects the tonal operators to the spline, size-check and stripe helpers; the row pass keeps
 * its group counter on the stack and hands it to the progress callback.
 */
#include "engine/tonemap/RV_tonal.h"

#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_stripes.h"

namespace
{
struct RowPassProgress
{
    int height;
    int period;
    int group;
};

bool reportEveryPeriod(void* context, int yend)
{
    RowPassProgress& p = *static_cast<RowPassProgress*>(context);
    // Testing the period first avoids a modulo by zero; period 3 reports after groups 0, 3 and 6.
    if (p.period > 0 && p.group % p.period == 0)
        RV_ReportProgress((float)yend / (float)p.height);
    ++p.group;
    return true;
}
}  // namespace

void RV_TonalMaskTable(float* table, int start, int end, const float* s)
{
    // The slot interleaves x and y; the spline takes six x, then six y.
    RV_cubicSplineTable(start, end, table, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5],
                        s[7], s[9], s[11]);
}

size_t RV_TonalWrapEntries(int width, int reach)
{
    if (width <= 0 || reach < 0)
        return 0;
    return RV_SafeSize((size_t)width + 2 * (size_t)reach, 1);
}

void RV_TonalFillWrapTable(int* table, int width, int reach)
{
    const size_t entries = RV_TonalWrapEntries(width, reach);
    for (size_t j = 0; j < entries; ++j)
    {
        const long long column = (long long)j - reach;
        // C++ remainders keep the sign, hence the second modulo: width 5, column -1 gives -1, then
        // 4.
        table[j] = (int)(((column % width) + width) % width);
    }
}

void RV_TonalRowPass(RV_TaskFunc task, TaskFuncParams record, int height, int period)
{
    RowPassProgress progress{height, period, 0};
    RV_RunGroupedBalanced(task, record, height, 4, reportEveryPeriod, &progress);
}
