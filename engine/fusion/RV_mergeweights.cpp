// The merge weight table: RV_mwtemp_table[32768 + g] is the signed ghost term
// that the merge adds (twice) to an exposure's weight for the ghost-map value
// g. The series merge fills it at the start of every merge from the
// de-ghosting strength f (0..1), with s = 2f and v = g / 32768:
//   s < 1:  s x sign(v) x |v|^(0.9 s + 0.1) x 32767  (a power curve)
//   s >= 1: clamp(s x v, -1, 1) x 32767              (a line that saturates)
// both truncated, so strength 0 makes the ghost maps ineffective.
//
// The weight views show the weights as the last merge saw them, on the GUI
// thread and without the run lock, while the next merge may be filling the
// table. So they read a copy of their own (RV_MergeWeightViewTable), built on
// their thread from the strength the last merge used.
#include "engine/fusion/RV_fusion.h"

#include "engine/core/RV_runlock.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_tables.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>

namespace
{
struct TableValues
{
    float s;
};

// Entry i (ghost-map value i - 32768) for s = 2 x strength.
inline int16_t mergeWeightEntry(float s, int i)
{
    const float v = (float)(i - 32768) * (1.0f / 32768.0f);
    float e;
    if (s < 1.0f)
    {
        const float sign = v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
        e = s * sign * std::pow(std::fabs(v), 0.9f * s + 0.1f) * 32767.0f;
    }
    else
    {
        e = std::clamp(s * v, -1.0f, 1.0f) * 32767.0f;
    }
    return (int16_t)(int)e;
}

void RV_TaskPre_calcPixelMWtable(TaskFuncParams t)
{
    const float s = static_cast<const TableValues*>(t.values)->s;
    for (int i = t.ystart; i < t.yend; ++i)
        RV_mwtemp_table[i] = mergeWeightEntry(s, i);
}

// s of the last merge's table (0 before the first: the table starts at zero).
std::atomic<float> s_lastS{0.0f};

// The calling thread's copy and the s it was built for.
struct ViewTable
{
    std::unique_ptr<int16_t[]> entries;
    float s = 0.0f;
};
thread_local ViewTable t_viewTable;
}  // namespace

void RV_Pre_calcPixelMWtable(float strength)
{
    RV_ASSERT_RUN_HELD();  // the table belongs to the running merge
    TableValues v{std::isnan(strength) ? 0.0f : 2.0f * strength};
    TaskFuncParams record{};
    record.values = &v;
    RV_RunBasic(RV_TaskPre_calcPixelMWtable, record, 65536);
    s_lastS.store(v.s);
}

const int16_t* RV_MergeWeightViewTable()
{
    const float s = s_lastS.load();
    ViewTable& table = t_viewTable;
    if (table.entries && table.s == s)
        return table.entries.get();
    if (!table.entries)
        table.entries.reset(new (std::nothrow) int16_t[65536]);
    if (!table.entries)
        return nullptr;
    for (int i = 0; i < 65536; ++i)
        table.entries[i] = mergeWeightEntry(s, i);
    table.s = s;
    return table.entries.get();
}
