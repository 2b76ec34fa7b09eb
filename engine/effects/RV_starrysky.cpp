// "Sternenhimmel" (RV_calcPixelStars, type "artwork", not for panoramas):
// turns the sky above a horizon into a night sky with stars.
//   0 "Dichte" 0..100 % (0.15): p^2 x 10000 stars (at most 10000)
//   1 "Größe" 0..100 % (0.35): star size s = p x previewscalingfactor;
//     a star's radius is up to 40 s pixels
//   2 "Himmelschärfe" 0..100 % (0.50): sky-match exponent e = 46 p + 1
//   3 "Horizont" position (0.5, 0.5), picker type 3: horizon row y x height
//     (x is not read)
//   4 "Himmelfarbe" colour (0.2, 0.3, 0.5)
// The catalogue lists the colour before the position; the position still
// takes the lower slot.
//
// The driver paints round stars, white, bluish or orange, on a black layer
// (the scratch buffer) with the engine generator seeded 0x12345678; a star
// that crosses an edge continues at the opposite edge, in every panorama
// mode. The row task then blends every pixel above the horizon towards the
// layer: m = (yh - y) / yh x match^e x (1 - L^2), where match is 1 minus the
// mean absolute difference of the pixel's and the sky colour's directions
// and L the pixel's luminance. Sky-coloured, high and dark pixels take the
// stars; the ground and white pixels stay (up to the float round trip).
// The row task writes the destination directly and reads only its own
// pixel of the source, so one buffer may be both. Result 0, or -1 when the
// scratch buffer cannot be had (destination untouched). Progress after
// batches 0, 8, 16, ..
#include "engine/effects/RV_effects.h"
#include "engine/effects/RV_structure.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"

void RV_Task_calcPixelStarsReduced(TaskFuncParams tp);

namespace
{
const RV_OpSlot s_starSlots[] = {
    RV_OpSlider("Dichte", 0.0f, 100.0f, "%", 0.15f).captions("gering", "hoch"),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.35f).captions("klein", "groß"),
    RV_OpSlider("Himmelschärfe", 0.0f, 100.0f, "%", 0.50f).captions("weich", "scharf"),
    RV_OpPosition("Horizont", 0.5f, 0.5f).picker(3),
    RV_OpColor("Himmelfarbe", 0.2f, 0.3f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct StarValues : RV_OpValues
{
    float horizon = 0;     // yh
    RV_float3 sky{};       // sky direction
    const uint16_t* layer = nullptr;
};

// x taken modulo n (n > 0).
inline int wrapped(int x, int n)
{
    const int r = x % n;
    return r < 0 ? r + n : r;
}

// One star into the layer: the running maximum of colour x falloff over its
// disc, coordinates wrapped around both edges.
void paintStar(uint16_t* layer, int width, int height, float s)
{
    const int r1 = RV_rand(), r2 = RV_rand();
    const int px = (int)((float)(r1 & 0x7fff) / 32767.0f * (float)width);
    const int py = (int)((float)(r2 & 0x7fff) / 32767.0f * (float)height);
    const float fx = (float)(RV_rand() & 0x7fff) / 32767.0f;
    const float fy = (float)(RV_rand() & 0x7fff) / 32767.0f;
    (void)RV_rand();
    const float rho = (float)(RV_rand() & 0x3fff) / 16384.0f * s * 40.0f + 0.001f;
    const float tint = (float)(RV_rand() & 0x3fff) / 16383.0f * 2.0f;

    float colour[3];
    if (tint < 1.0f)
    {
        const float c = tint;
        colour[0] = ((1.0f - c) * 0.2f + c) * 131070.0f;
        colour[1] = ((1.0f - c) * 0.3f + c) * 131070.0f;
        colour[2] = ((1.0f - c) * 0.5f + c) * 131070.0f;
    }
    else
    {
        const float c = 2.0f - tint;
        colour[0] = ((1.0f - c) * 0.5f + c) * 131070.0f;
        colour[1] = ((1.0f - c) * 0.3f + c) * 131070.0f;
        colour[2] = ((1.0f - c) * 0.2f + c) * 131070.0f;
    }
    for (float& c : colour)
        c = c > 65535.0f ? 65535.0f : c;

    const int R = (int)(rho + 1.0f);
    const float rho2 = rho * rho;
    for (int dy = -R; dy < R; ++dy)
    {
        const float ey = (float)dy + fy;
        uint16_t* row = layer + (size_t)wrapped(py + dy, height) * width * 3;
        for (int dx = -R; dx < R; ++dx)
        {
            const float ex = (float)dx + fx;
            const float d2 = ex * ex + ey * ey;
            if (!(rho2 > d2))
                continue;
            const float g = 1.0f - std::sqrt(d2) / rho;
            const float f = g * g * g;
            uint16_t* p = row + (size_t)wrapped(px + dx, width) * 3;
            for (int ch = 0; ch < 3; ++ch)
            {
                const uint16_t value = (uint16_t)(int)(colour[ch] * f);
                if (value > p[ch])
                    p[ch] = value;
            }
        }
    }
}
}  // namespace

const RV_OpDescriptor RV_StarsDescriptor = {"RV_calcPixelStars", "Sternenhimmel", s_starSlots, 7};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelStars", RV_calcPixelStars, &RV_StarsDescriptor)
        .geometry(6).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_starrysky, s_kernelRecords);

RV_EFFECT_DRIVER(RV_calcPixelStars)
{
    (void)sourceBytesPerPixel;
    (void)destBytesPerPixel;
    StarValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_FXSPLIT);
    if (!run.ready())
        return run.result();

    const float density = RV_FxSlot(params->p[0][0]);
    // The preview scale is 1 at full size and smaller on a preview.
    const float size = RV_FxSlot(params->p[1][0]) * RV_FxSlot(params->previewscalingfactor);
    const float exponent = 46.0f * RV_FxSlot(params->p[2][0]) + 1.0f;
    const float horizon = RV_FxSlot(params->p[3][1]) * (float)height;
    const RV_float3 sky{RV_FxSlot(params->p[4][2]), RV_FxSlot(params->p[4][3]), RV_FxSlot(params->p[4][4])};

    if (!run.useDestinationTarget(6))
        return RV_ERR_NOMEM;
    uint16_t* layer = run.planes<uint16_t>();

    run.tablePass({RV_OpPowerTable(RV_temp2_table, exponent)});

    RV_ClearRowsStriped(layer, (size_t)width * 3, height, RV_StripeCount());
    RV_UI_SetRandomSeed(0x12345678u);
    const float stars = density * density * 10000.0f;
    for (int painted = 0; (float)painted < stars; ++painted)
        paintStar(layer, width, height, size);

    v.horizon = horizon;
    v.sky = RV_normalize(RV_float3{sky.x + 0.001f, sky.y + 0.001f, sky.z + 0.001f});
    v.layer = layer;
    run.rowPass(RV_Task_calcPixelStarsReduced, 8);
    return RV_OK;
}

void RV_Task_calcPixelStarsReduced(TaskFuncParams tp)
{
    const StarValues& v = RV_OpValuesOf<StarValues>(tp);
    const RV_Params* params = tp.params;
    const float lr = params->lumr, lg = params->lumg, lb = params->lumb;
    const RV_float3 sky = v.sky;
    const size_t stride = (size_t)v.width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const bool above = v.horizon > (float)y;
        const float share = above ? (v.horizon - (float)y) / v.horizon : 0.0f;
        const uint16_t* src = v.source + (size_t)y * stride;
        const uint16_t* star = v.layer + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        for (int x = 0; x < v.width; ++x, src += 3, star += 3, out += 3)
        {
            const float r = (float)src[0] * RV_INV65535, g = (float)src[1] * RV_INV65535,
                        b = (float)src[2] * RV_INV65535;
            float m = 0.0f;
            if (above)
            {
                const RV_float3 d = RV_normalize(RV_float3{r + 0.001f, g + 0.001f, b + 0.001f});
                const float delta =
                    (std::fabs(sky.x - d.x) + std::fabs(sky.y - d.y) + std::fabs(sky.z - d.z)) * 0.33333f;
                m = share * RV_temp2_table[RV_OpIndex(1.0f - delta)];
            }
            const float L = lr * r + lg * g + lb * b;
            m = (1.0f - L * L) * m;
            out[0] = RV_OpToChannel(r * (1.0f - m) + (float)star[0] * RV_INV65535 * m);
            out[1] = RV_OpToChannel(g * (1.0f - m) + (float)star[1] * RV_INV65535 * m);
            out[2] = RV_OpToChannel(b * (1.0f - m) + (float)star[2] * RV_INV65535 * m);
        }
    }
}
