// The kernel registry's per-kernel answers, read from the kernel records
// (RV_kerneltable.h) that each family keeps beside its drivers. A name
// without a record gets each question's default.
#include "engine/core/RV_kernelregistry.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_settings.h"

// Answers questions about a kernel by finding its record by name and testing the record's flags,
// slots and rules against the slider values. The force-CPU flags defined here are the file's only
// mutable state; records reach them through a pointer. The pixel budget at the end builds on two
// other answers, the kernel size and the slow-device pack count.
#define RV_DEFINE_FORCECPU_FLAG(kernel) uint32_t forceCPU_##kernel = 0;
// Expands the header's list, the same one that makes the extern declarations, so a kernel added
// there gets both.
RV_FORCECPU_FLAGS(RV_DEFINE_FORCECPU_FLAG)
#undef RV_DEFINE_FORCECPU_FLAG
uint32_t forceCPU_RV_loaded = 0;

namespace
{
bool has(const char* kernel, uint32_t flag)
{
    const RV_KernelRecord* r = RV_FindKernelRecord(kernel);
    return r && r->has(flag);
}

// Neither index is checked, so callers must stay within the record's slots and elements.
float slot(const RV_Params* params, int k, int element = 0)
{
    return params ? params->p[k][element] : 0.0f;
}

bool near(float v, float target)
{
    return std::fabs(v - target) <= 0.001f;
}

bool neutral(float v)
{
    return v >= 0.499f && v <= 0.501f;
}

// Both ends are included. With a null record every slot reads 0, which is not neutral, so the
// answer is false.
bool slotsNeutral(const RV_Params* params, int first, int last)
{
    for (int k = first; k <= last; ++k)
    {
        if (!neutral(slot(params, k)))
            return false;
    }
    return true;
}
}  // namespace

float RV_UI_getSpecificKernelMultiplier(const char* kernel)
{
    return has(kernel, RV_KERNEL_COARSER_STEP) ? 0.9f : 1.0f;
}

int RV_UI_getKernelGeometryIndex(const char* kernel)
{
    const RV_KernelRecord* r = RV_FindKernelRecord(kernel);
    return r ? r->geometrySlot : -1;
}

int RV_UI_getKernelSplineIndex(const char* kernel)
{
    const RV_KernelRecord* r = RV_FindKernelRecord(kernel);
    return r ? r->splineSlot : -1;
}

int RV_UI_getKernelSize(const char* kernel, const RV_Params* params)
{
    // Products in single precision, in the order written, truncated.
    const float v = slot(params, 0);
    const float s = params ? params->previewscalingfactor : 0.0f;
    const RV_KernelRecord* r = RV_FindKernelRecord(kernel);
    if (!r)
        return 500;
    const float k = r->sizeFactor;
    switch (r->sizeRule)
    {
    // For example, factor 10, slot value 0.5 and scaling 0.5 give 2.5, truncated to 2.
    case RV_KSIZE_SLOT0_SCALED: return RV_truncToInt(k * v * s);
    case RV_KSIZE_SLOT0_THIRD_SCALED: return RV_truncToInt(k * v / 3.0f * s);
    case RV_KSIZE_SCALED: return RV_truncToInt(k * s);
    // Neither the record's factor nor the preview scaling plays a part here.
    case RV_KSIZE_SLOT0: return RV_truncToInt(v);
    case RV_KSIZE_FIXED: return RV_truncToInt(k);
    case RV_KSIZE_POINT: break;
    }
    // The point operators; a name the dispatcher does not know gets 500.
    return r->has(RV_KERNEL_NOT_DISPATCHED) ? 500 : 0;
}

int RV_UI_checkKernelAllowsScaling(const char* kernel)
{
    return has(kernel, RV_KERNEL_NO_SCALING) ? 0 : 1;
}

int RV_UI_checkKernelIsDetailRemove(const char* kernel)
{
    return has(kernel, RV_KERNEL_DETAIL_REMOVE) ? 1 : 0;
}

int RV_UI_checkKernelIsFocusStacking(const char* kernel)
{
    return has(kernel, RV_KERNEL_FOCUS_STACKING) ? 1 : 0;
}

int RV_UI_checkKernelIsOriginalBlend(const char* kernel)
{
    return has(kernel, RV_KERNEL_ORIGINAL_BLEND) ? 1 : 0;
}

int RV_UI_checkKernelIsTonemapping(const char* kernel)
{
    return has(kernel, RV_KERNEL_TONEMAPPING) ? 1 : 0;
}

int RV_UI_checkKernelNeedFullSize(const char* kernel)
{
    return has(kernel, RV_KERNEL_FULL_SIZE) ? 1 : 0;
}

int RV_UI_checkKernelForcesCPU(const char* kernel)
{
    const RV_KernelRecord* r = RV_FindKernelRecord(kernel);
    if (!r)
        return 0;
    if (r->has(RV_KERNEL_CPU_ALWAYS))
        return 1;
    if (RV_UI_GetAdaptiveLumPerPixelMode() > 0 && r->has(RV_KERNEL_CPU_ADAPTIVE))
        return 1;
    // The flag is read through its pointer on every call, so a change takes effect at the next
    // question.
    return r->forceCPUFlag && *r->forceCPUFlag ? 1 : 0;
}

int RV_UI_isKernelExecutionNeeded(const char* kernel, const RV_Params* params)
{
    // "near" is within 0.001 inclusive, "neutral" 0.499..0.501 inclusive; a
    // value that is not a number passes no test, so the kernel stays needed.
    const RV_KernelRecord* r = RV_FindKernelRecord(kernel);
    // A kernel without a record is reported as needed, so it is never skipped on a guess.
    if (!r)
        return 1;
    const float s0 = slot(params, 0);
    const float s1 = slot(params, 1);
    bool unchanged = false;
    switch (r->idleRule)
    {
    case RV_KIDLE_NEVER: break;
    case RV_KIDLE_SLOT0_OFF: unchanged = s0 <= 0.001f; break;
    // Stricter than the rule above: 0.0005 counts as off there but still needs a run here.
    case RV_KIDLE_SLOT0_AT_MOST_ZERO: unchanged = s0 <= 0.0f; break;
    case RV_KIDLE_SLOT1_OFF: unchanged = s1 <= 0.001f; break;
    case RV_KIDLE_SLOT1_ZERO: unchanged = near(s1, 0.0f); break;
    case RV_KIDLE_SLOT1_HALF: unchanged = near(s1, 0.5f); break;
    case RV_KIDLE_SLOT1_QUARTER: unchanged = near(s1, 0.25f); break;
    case RV_KIDLE_DEFAULT_TEMPERATURE: unchanged = near(s0, 0.35385185f); break;
    case RV_KIDLE_FULL_RANGE: unchanged = s0 <= 0.001f && s1 >= 0.999f; break;
    case RV_KIDLE_LIGHT_SHADOW:
        unchanged = s0 >= 0.999f && s1 <= 0.001f && slotsNeutral(params, 2, 3);
        break;
    case RV_KIDLE_RADIAL_BLUR: unchanged = s0 <= 0.001f && neutral(s1); break;
    case RV_KIDLE_SLOT0_NEUTRAL: unchanged = neutral(s0); break;
    case RV_KIDLE_SLOTS01_NEUTRAL: unchanged = slotsNeutral(params, 0, 1); break;
    case RV_KIDLE_SLOTS02_NEUTRAL: unchanged = slotsNeutral(params, 0, 2); break;
    case RV_KIDLE_SLOTS05_NEUTRAL: unchanged = slotsNeutral(params, 0, 5); break;
    case RV_KIDLE_SLOTS07_NEUTRAL: unchanged = slotsNeutral(params, 0, 7); break;
    case RV_KIDLE_GREY_COLOUR:
    {
        const float red = slot(params, 0, 2), green = slot(params, 0, 3), blue = slot(params, 0, 4);
        // All three pairs are tested because closeness does not carry over: with red 0.5, green
        // 0.4992 and blue 0.5008, red is near both, yet green and blue differ by 0.0016.
        unchanged = near(red, green) && near(red, blue) && near(green, blue);
        break;
    }
    case RV_KIDLE_DIAGONAL_CURVE:
        // Elements are taken as x, y pairs, and all six points must lie on the diagonal. A null
        // record reads as all zeros and therefore passes.
        unchanged = true;
        for (int i = 0; i < 12; i += 2)
            unchanged = unchanged && near(slot(params, 0, i), slot(params, 0, i + 1));
        break;
    }
    return unchanged ? 0 : 1;
}

unsigned int RV_UI_checkKernelForcesSlowGPUExecution(const char* kernel, const RV_Params* params)
{
    const RV_KernelRecord* r = RV_FindKernelRecord(kernel);
    // The quality rule is tested first, so it wins if a record carries both slow flags.
    if (r && r->has(RV_KERNEL_SLOW_QUALITY))
    {
        // The added 0.1 keeps a product just under a whole number from dropping a level. Slot 1 at
        // 0.5 gives 4.6, so level 4 and 16 packs; at 1.0 it gives level 9 and 4 packs.
        const int level = RV_truncToInt(9.0f * slot(params, 1) + 0.1f);
        if (level <= 1) return 64;
        if (level <= 3) return 32;
        if (level <= 5) return 16;
        if (level <= 7) return 8;
        return 4;
    }
    if (r && r->has(RV_KERNEL_SLOW_ULTRA))
        return 2;
    return 0;
}

unsigned int RV_UI_getMaxPixelPerKernel(const char* kernel, const RV_Params* params)
{
    const float unit = params ? params->unit_kernel_multiplier : 0.0f;
    const float exponent = params ? params->kernel_exponent : 0.0f;
    // A null record makes the multiplier 0, so the radius is 0 and the pack stays at 128 unless a
    // slow count replaces it.
    const int r = RV_truncToInt((float)RV_UI_getKernelSize(kernel, params) * unit);
    int pack = 128;
    if (r > 2)
    {
        // The larger the radius, the smaller the base, since each pixel then has more neighbours
        // to read.
        int base;
        if (r <= 10) base = 112;
        else if (r <= 20) base = 96;
        else if (r <= 30) base = 88;
        else if (r <= 50) base = 80;
        else if (r <= 70) base = 72;
        else if (r <= 110) base = 64;
        else if (r <= 150) base = 56;
        else if (r <= 250) base = 48;
        else if (r <= 350) base = 40;
        else if (r <= 450) base = 36;
        else base = 32;
        // An exponent of 1 keeps the base and 0 halves it: radius 25 has base 88, which becomes 88
        // or 44.
        pack = RV_truncToInt((float)base * (1.0f + exponent) * 0.5f);
    }
    const unsigned int slow = RV_UI_checkKernelForcesSlowGPUExecution(kernel, params);
    // A slow count replaces the radius-based pack altogether instead of scaling it.
    if (slow >= 1)
        pack = (int)slow;
    // The limits 2 to 256 apply before the engine-wide pack setting is multiplied in, so the
    // returned value can exceed 256.
    if (pack < 2) pack = 2;
    if (pack > 256) pack = 256;
    return (unsigned int)pack * (unsigned int)RV_UI_GetPixelPerKernelPack();
}
