// Hatching: many short, slanted, anti-aliased pen strokes over the picture,
// each in the colour found at its middle, laid out from a fixed random seed
// so that the same settings on the same size always give the same picture.
// The source is copied into the destination and the strokes are drawn there
// one after another in plan order (a stroke reads the colours earlier ones
// left), by one task per plan chunk of at most 65536 strokes; so it runs in
// place and its result does not depend on the thread count. Progress after
// each chunk. Allocates nothing; result 0.
//
// "Schraffur" (RV_calcPixelHatching, type "artwork", pano 0):
//   slot 0 "Dichte" (1..100 %, "gering" .. "hoch", 0.495):
//          n = (int)((height + width) 250 (0.99 v + 0.01)) strokes
//   slot 1 "Länge" (1..100 %, "kurz" .. "lang", 0.7): F = (0.99 v + 0.01) height^0.6
//   slot 2 "Richtung" (-65..65 °, "links" .. "rechts", 0.28): slope s = 4 (v - 0.5)
//          columns per row
//   slot 3 "Intensität" (0..100 %, 0.5): stroke intensity up to 0.4 v
//   slots 4, 5 combo and geometry: not read
// Stroke k: start column x0 = random x width, start row y0 = (1.4 k / n - 0.2)
// height (top to bottom), intensity I = random 0.4 v, half length h =
// (random / 2 + 1/2) F (at least 1). It runs one row down per step for 2h
// steps, s columns sideways, mixing its colour into two neighbouring pixels
// with weights a = (1 - frac x) I p and (1 - a) I p in 14-bit fixed point,
// p rising to 1 at four fifths of the stroke and falling to 0 at its end.
// Slot values beyond the catalogue's ends are held at them (density and
// intensity at most 100 %).
#include "engine/paint/RV_drawing.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_tables.h"

#include <cstring>

namespace
{
const RV_OpSlot s_hatchingSlots[] = {
    RV_OpSlider("Dichte", 1.0f, 100.0f, "%", 0.495f).captions("gering", "hoch"),
    RV_OpSlider("Länge", 1.0f, 100.0f, "%", 0.7f).captions("kurz", "lang"),
    RV_OpSlider("Richtung", -65.0f, 65.0f, "°", 0.28f).captions("links", "rechts"),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kChunk = 65536;
constexpr int kMark = 65535;

struct HatchingValues : RV_OpValues
{
    float s = 0;
    int first = 0, end = 0;  // the chunk's plan entries [0, end - first)
    int mark = kMark;
};

// A float as an int, saturating; 0 for a value that is not a number.
inline int toInt(float v)
{
    return RV_OpFixed(v, 1.0f);
}

// Mixes `colour` into pixel p with the 14-bit weight w.
inline void mix(uint16_t* p, const int colour[3], int w)
{
    for (int c = 0; c < 3; ++c)
        p[c] = (uint16_t)RV_iclamp((p[c] * (16383 - w) + colour[c] * w) >> 14, 0, 65535);
}
}  // namespace

const RV_OpDescriptor RV_HatchingDescriptor = {"RV_calcPixelHatching", "Schraffur", s_hatchingSlots, 6};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelHatching", RV_calcPixelHatching, &RV_HatchingDescriptor)
        .geometry(5).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_hatching, s_kernelRecords);

void RV_Task_calcPixelHatching(TaskFuncParams tp)
{
    const HatchingValues& v = RV_OpValuesOf<HatchingValues>(tp);
    const int width = v.width, height = v.height;
    const size_t stride = (size_t)width * 3;
    for (int j = 0; j < v.end - v.first; ++j)
    {
        if (RV_itemp_table[j] != v.mark)
            continue;
        const float x0 = RV_temp_table[j], y0 = RV_temp2_table[j], I = RV_temp3_table[j], h = RV_temp4_table[j];
        const float len = 2.0f * h, inv = 1.0f / len;
        const int m = toInt(len);
        int cx = RV_imax(toInt(v.s * len * 0.5f + x0), 0);
        if (cx >= width)
            cx = width - 1;
        int cy = RV_imax(toInt(len * 0.5f + y0), 0);
        if (cy >= height)
            cy = height - 1;
        const uint16_t* at = v.target + (size_t)cy * stride + (size_t)cx * 3;
        const int colour[3] = {at[0], at[1], at[2]};
        float x = x0;
        int yi = toInt(y0);
        for (int i = 0;; ++i)
        {
            // Columns from -1 (exclusive) truncate to 0 like the ones after it.
            if (x > -1.0f && x < (float)width && yi >= 0 && yi < height)
            {
                const int xi = (int)x;
                const float t = (float)i * inv;
                const float p = t < 0.8f ? t * 1.25f : (t - 0.8f) * -5.0f + 1.0f;
                const float a = (1.0f - (x - (float)xi)) * I * p;
                uint16_t* px = v.target + (size_t)yi * stride + (size_t)xi * 3;
                mix(px, colour, RV_iclamp(RV_OpFixed(a, 16383.0f), 0, 16383));
                if (xi + 1 < width)
                    mix(px + 3, colour, RV_iclamp(RV_OpFixed((1.0f - a) * I * p, 16383.0f), 0, 16383));
            }
            if (++yi >= height || i + 1 >= m)
                break;
            x += v.s;
        }
    }
}

int RV_calcPixelHatching(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    HatchingValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const float density = RV_clamp(params->p[0][0] * 0.99f + 0.01f, 0.0f, 1.0f);
    const float F = (params->p[1][0] * 0.99f + 0.01f) * powf((float)height, 0.6f);
    v.s = (params->p[2][0] - 0.5f) * 4.0f;
    const float intensity = RV_clamp(1.0f - (1.0f - params->p[3][0]), 0.0f, 1.0f);
    if (source != dest)
        std::memcpy(dest, source, run.pixels() * 3 * sizeof(uint16_t));
    RV_UI_SetRandomSeed(0x12345678u);
    const int n = toInt(((float)height + (float)width) * 250.0f * (density == density ? density : 0.0f));
    for (int k0 = 0; k0 < n; k0 += kChunk)
    {
        const int k1 = n <= k0 + kChunk ? n - 1 : k0 + kChunk;
        for (int k = k0; k < k1; ++k)
        {
            const int j = k - k0;
            RV_temp_table[j] = (float)(RV_rand() & 0x7fff) * 3.0517578e-5f * (float)width;
            RV_temp2_table[j] = ((float)k / (float)n * 1.4f - 0.2f) * (float)height;
            RV_temp3_table[j] = (float)(RV_rand() & 0x7fff) * 3.0517578e-5f * 0.4f * intensity;
            const float h = ((float)(RV_rand() & 0x7fff) * 3.0517578e-5f * 0.5f + 0.5f) * F;
            RV_temp4_table[j] = h >= 1.0f ? h : 1.0f;
            RV_itemp_table[j] = kMark;
        }
        v.first = k0;
        v.end = k1;
        TaskFuncParams rec = run.record();
        rec.ystart = 0;
        rec.yend = height;
        C_AddTask(RV_Task_calcPixelHatching, rec);
        C_WaitTasks();
        RV_ReportProgress((float)k0 / (float)n);
    }
    return RV_OK;
}
