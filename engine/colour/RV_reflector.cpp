// "Foto-Reflektor" (RV_calcPixelAddReflector, type "color", pano 1): light of
// a chosen colour cast from a chosen position, as a photographer's reflector.
//
// Slot 0 position "Position" (0.25, 0.25): light vector
// L = ((x - 0.5) 0.5, (y - 0.5) 0.5, 0.15). Slot 1 colour "Farbe"
// (0.9, 0.9, 0.6), normalised to its largest channel (+ 0.001). Slots 2, 3
// (combo, geometry) are not read.
//
// Kernel radius K = trunc(psf 50 ukm), 1..50. A pre pass writes the float
// luminance map (fixed-point weights) behind nothing in the scratch buffer.
// The luminance slope (gx, gy) of a pixel comes from the luminance differences
// d = l0 - M to its neighbours (kernel rows -K..K clipped to the image,
// columns +-lx of each row, clipped or wrapped in panorama mode) weighted by
// the antisymmetric w(i) = sign(i) exp(-i^2 / K^2) / (K^2 pi) and normalised by
// the sums of |w|. With c = |g . L| / (|g| |L|) of g = (gx, gy, 0.125) and
// e = 8.001 the pixel gains l0 0.95 c^e (e / 2 + 1) |L| of the colour:
// every pixel of a flat area 0.7126 l0 with the light at the centre; black
// stays black. Writes the destination directly (it reads the source only at
// the pixel it writes), so it runs in place. Progress after every batch.
// Result 0, -1 when the scratch buffer cannot be had (nothing written), -2
// without a buffer.
#include "engine/colour/RV_colourcast.h"

#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

#include <cmath>

namespace
{
const RV_OpSlot s_reflectorSlots[] = {
    RV_OpPosition("Position", 0.25f, 0.25f).picker(1),
    RV_OpColor("Farbe", 0.9f, 0.9f, 0.6f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

constexpr int kMaxReach = 50;  // the weight rows hold offsets -50..50

struct ReflectorValues : RV_OpValues
{
    float colour[3] = {};  // the reflector colour times its scale 1 / (max + 0.001)
    float light[3] = {};
    float lightLength = 1;
    float exponent = 8.001f;
    const float* lummap = nullptr;
};
}  // namespace

const RV_OpDescriptor RV_AddReflectorDescriptor = {"RV_calcPixelAddReflector", "Foto-Reflektor", s_reflectorSlots,
                                                   4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelAddReflector", RV_calcPixelAddReflector, &RV_AddReflectorDescriptor)
        .geometry(3).size(RV_KSIZE_SCALED, 50),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_reflector, s_kernelRecords);

void RV_TaskPre2_calcPixelAddReflector(TaskFuncParams tp)
{
    const ReflectorValues& v = RV_OpValuesOf<ReflectorValues>(tp);
    const RV_OpLumWeights w(tp.params);
    float* map = const_cast<float*>(v.lummap);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * v.width * 3;
        float* row = map + (size_t)y * v.width;
        for (int x = 0; x < v.width; ++x)
            row[x] = (float)w.luminance(src + (size_t)x * 3) * RV_INV65535;
    }
}

void RV_Task_calcPixelAddReflectorReduced(TaskFuncParams tp)
{
    const ReflectorValues& v = RV_OpValuesOf<ReflectorValues>(tp);
    const RV_Params* p = tp.params;
    const float* w = localexp[0] + kMaxReach;     // w(i) at w[i]
    const float* aw = localexp[1] + kMaxReach;    // |w(i)|
    const int K = v.radius, width = v.width, height = v.height;
    const float Lx = v.light[0], Ly = v.light[1], Lz = v.light[2];
    const float e = v.exponent, gain = 0.95f * (e * 0.5f + 1.0f) * v.lightLength;
    const size_t stride = (size_t)width * 3;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * stride;
        uint16_t* out = v.target + (size_t)y * stride;
        const int ky1 = RV_imax(-K, -y), ky2 = RV_imin(K, height - 1 - y);
        for (int x = 0; x < width; ++x)
        {
            const uint16_t* px = src + (size_t)x * 3;
            const float r = px[0] * RV_INV65535, g = px[1] * RV_INV65535, b = px[2] * RV_INV65535;
            const float l0 = p->lumr * r + p->lumg * g + p->lumb * b;
            float Sx = 0, Sy = 0, Nx = 0, Ny = 0;
            for (int ky = ky1; ky <= ky2; ++ky)
            {
                const float* row = v.lummap + (size_t)(y + ky) * width;
                const int hw = RV_imin(kMaxReach, RV_imax(0, (int)p->lx[RV_LX_CENTER + ky]));
                float rowSum = 0;
                int samples = 0;
                if (v.panorama)
                {
                    const int h = RV_imin(hw, width);
                    const int* wrap = v.wrap + width + x;
                    for (int kx = -h; kx <= h; ++kx)
                    {
                        const float d = l0 - row[wrap[kx]];
                        Sx += d * w[kx];
                        Nx += aw[kx];
                        rowSum += d;
                    }
                    samples = 2 * h + 1;
                }
                else
                {
                    const int kx1 = RV_imax(-hw, -x), kx2 = RV_imin(hw, width - 1 - x);
                    for (int kx = kx1; kx <= kx2; ++kx)
                    {
                        const float d = l0 - row[x + kx];
                        Sx += d * w[kx];
                        Nx += aw[kx];
                        rowSum += d;
                    }
                    samples = kx2 - kx1 + 1;
                }
                Sy += rowSum * w[ky];
                Ny += (float)samples * aw[ky];
            }
            const float gx = Nx > 0.0f ? Sx / Nx : Sx;
            const float gy = Ny > 0.0f ? Sy / Ny : Sy;
            const float c = fabsf(gx * Lx + gy * Ly + 0.125f * Lz) /
                            (sqrtf(gx * gx + gy * gy + 0.015625f) * v.lightLength);
            const float a = l0 * powf(c, e) * gain;
            uint16_t* o = out + (size_t)x * 3;
            o[0] = RV_ChannelFromUnit(r + v.colour[0] * a);
            o[1] = RV_ChannelFromUnit(g + v.colour[1] * a);
            o[2] = RV_ChannelFromUnit(b + v.colour[2] * a);
        }
    }
}

int RV_calcPixelAddReflector(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                             RV_Params* params)
{
    ReflectorValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const int K = RV_imin(kMaxReach, RV_imax(1, RV_OpRadius(50.0f, 1.0f, params)));
    if ((v.panorama && !run.useWrapTable()) || !run.useDestinationTarget(sizeof(float)))
        return RV_ERR_NOMEM;
    v.lummap = run.planes<float>();
    v.radius = K;
    run.bandPass(RV_TaskPre2_calcPixelAddReflector, height);
    // The weight rows, for every offset the outline can reach.
    const float K2 = (float)(K * K);
    for (int i = -kMaxReach; i <= kMaxReach; ++i)
    {
        const float wi = RV_sign((float)i) / (K2 * 3.1415927f) * expf(-(float)(i * i) / K2);
        localexp[0][kMaxReach + i] = wi;
        localexp[1][kMaxReach + i] = fabsf(wi);
    }
    const float* pos = params->p[0];
    v.light[0] = (pos[0] - 0.5f) * 0.5f;
    v.light[1] = (pos[1] - 0.5f) * 0.5f;
    v.light[2] = 0.15f;
    v.lightLength = sqrtf(v.light[0] * v.light[0] + v.light[1] * v.light[1] + v.light[2] * v.light[2]);
    const float* colour = params->p[1] + 2;
    const float scale = 1.0f / (RV_max(colour[0], RV_max(colour[1], colour[2])) + 0.001f);
    for (int c = 0; c < 3; ++c)
        v.colour[c] = colour[c] * scale;
    v.exponent = 8.001f;
    run.rowPass(RV_Task_calcPixelAddReflectorReduced, 1);
    return run.finish();
}
