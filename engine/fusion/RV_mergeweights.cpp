// The merge weight table: RV_mwtemp_table[32768 + g] is the signed ghost term
// that the merge adds (twice) to an exposure's weight for the ghost-map value
// g. The series merge fills it at the start of every merge from the
// de-ghosting strength f (0..1), with s = 2f and v = g / 32768:
//   s < 1:  s x sign(v) x |v|^(0.9 s + 0.1) x 32767  (a power curve)
//   s >= 1: clamp(s x v, -1, 1) x 32767              (a line that saturates)
// both truncated, so strength 0 makes the ghost maps ineffective.
#include "engine/fusion/RV_fusion.h"

#include "engine/core/RV_stripes.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_tables.h"

#include <algorithm>
#include <cmath>

namespace
{
struct TableValues
{
    float s;
};

void RV_TaskPre_calcPixelMWtable(TaskFuncParams t)
{
    const float s = static_cast<const TableValues*>(t.values)->s;
    const float exponent = 0.9f * s + 0.1f;
    for (int i = t.ystart; i < t.yend; ++i)
    {
        const float v = (float)(i - 32768) * (1.0f / 32768.0f);
        float e;
        if (s < 1.0f)
        {
            const float sign = v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
            e = s * sign * std::pow(std::fabs(v), exponent) * 32767.0f;
        }
        else
        {
            e = std::clamp(s * v, -1.0f, 1.0f) * 32767.0f;
        }
        RV_mwtemp_table[i] = (int16_t)(int)e;
    }
}
}  // namespace

void RV_Pre_calcPixelMWtable(float strength)
{
    TableValues v{std::isnan(strength) ? 0.0f : 2.0f * strength};
    TaskFuncParams record{};
    record.values = &v;
    RV_RunBasic(RV_TaskPre_calcPixelMWtable, record, 65536);
}
