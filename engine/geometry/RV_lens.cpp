// Lens correction and chromatic shift: radial resampling after a view ray to
// a point at a height above the picture plane. The strength grows with the
// distance from the chosen position (in units of the shorter side), but the
// picture is scaled about its own centre. One row pass each (progress every
// 8th batch) into a work image in the scratch buffer, copied over the
// destination; so both run in place. The row tasks sample inline with 14-bit
// bilinear weights (neighbours beyond the last column or row replaced by the
// edge pixel) and write the integer result unchanged. Result 0, -1 without
// the work image (destination untouched). Combo and geometry slots are not
// read.
//
// "Linsenkorrektur" (RV_calcPixelLensCorrection, type "geometry", pano 0):
//   slot 0 "Stärke" (-1000..1000 ‰, "Tonne" .. "Kissen", 0.5): with t = v - 0.5,
//          L = sign(t) sqrt(2|t|) / 2 + 1/2, V = (2 |L - 1/2|)^0.25 9.5 (0..9.5)
//   slot 1 "Position" (0.5, 0.5)
// Ray height zc = 10 - V; automatic zoom k = 1 / ((2|t|)^4 0.4 + 1), inverted
// on the pincushion side, so 1/1.4 .. 1 .. 1.4. Per pixel with d the length
// of (nx, ny, zc): a = zc / d (pincushion) or d / zc (barrel), 1 at strength
// 0; source point centre + (p - centre) a k. Strength 0 copies the picture.
//
// "Chromatische Verschiebung" (RV_calcPixelChromaticMove, type "geometry", pano 0):
//   slot 0 "Beugung" (0..100 %, 0.3): V = (v + 0.001)^0.125 8
//   slots 1..3 "Rot" (1.0), "Grün" (0), "Blau" (0) (0..100 %): c = 2 v / V
//   slot 4 "Position" (0.5, 0.5)
// Each channel with its own ray height z = c + 10 - V is magnified about the
// centre by sqrt(z^2 + q) / z, q the squared offset from the position: a
// larger slider magnifies its channel less. Equal sliders give no fringes.
#include "engine/geometry/RV_geometry.h"
#include "engine/geometry/RV_geometrytasks.h"

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"

namespace
{
const RV_OpSlot s_lensSlots[] = {
    RV_OpSlider("Stärke", -1000.0f, 1000.0f, "‰", 0.5f).captions("Tonne", "Kissen"),
    RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_chromaticSlots[] = {
    RV_OpSlider("Beugung", 0.0f, 100.0f, "%", 0.3f).captions("gering", "stark"),
    RV_OpSlider("Rot", 0.0f, 100.0f, "%", 1.0f).captions("weniger", "mehr"),
    RV_OpSlider("Grün", 0.0f, 100.0f, "%", 0.0f).captions("weniger", "mehr"),
    RV_OpSlider("Blau", 0.0f, 100.0f, "%", 0.0f).captions("weniger", "mehr"),
    RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct LensValues : RV_OpValues
{
    float V = 0;
    float strength = 0.5f;      // the raw slider value v (lens correction)
    float channel[3] = {};      // cR, cG, cB (chromatic shift)
    float px = 0.5f, py = 0.5f; // the position, relative
};

// The offset of pixel (x, y) from the position in units of the shorter side.
struct Offset
{
    float sx, sy;  // width / m, height / m
    float iw, ih;  // 1 / width, 1 / height

    explicit Offset(const LensValues& v)
    {
        const float m = RV_min((float)v.width, (float)v.height);
        sx = (float)v.width / m;
        sy = (float)v.height / m;
        iw = 1.0f / (float)v.width;
        ih = 1.0f / (float)v.height;
    }
    float nx(const LensValues& v, float x) const { return (x * iw - v.px) * sx; }
    float ny(const LensValues& v, float y) const { return (y * ih - v.py) * sy; }
};

// The inline bilinear sample of (sx, sy), 0 <= sx < width, 0 <= sy < height:
// channels [first, last) written to out.
inline void sample(const LensValues& v, float sx, float sy, uint16_t* out, int first, int last)
{
    const int ix = (int)sx, iy = (int)sy;
    const int ix1 = ix + 1 < v.width ? ix + 1 : v.width - 1;
    const int iy1 = iy + 1 < v.height ? iy + 1 : v.height - 1;
    const int fy = (int)((sy - (float)iy) * 16384.0f), fx = (int)((sx - (float)ix) * 16384.0f);
    const size_t stride = (size_t)v.width * 3;
    const uint16_t* r0 = v.source + (size_t)iy * stride;
    const uint16_t* r1 = v.source + (size_t)iy1 * stride;
    for (int c = first; c < last; ++c)
    {
        const int left = (r1[ix * 3 + c] * fy + r0[ix * 3 + c] * (16384 - fy)) >> 14;
        const int right = (r1[ix1 * 3 + c] * fy + r0[ix1 * 3 + c] * (16384 - fy)) >> 14;
        out[c] = (uint16_t)((right * fx + left * (16384 - fx)) >> 14);
    }
}
}  // namespace

const RV_OpDescriptor RV_LensCorrectionDescriptor = {"RV_calcPixelLensCorrection", "Linsenkorrektur", s_lensSlots,
                                                     4};
const RV_OpDescriptor RV_ChromaticMoveDescriptor = {"RV_calcPixelChromaticMove", "Chromatische Verschiebung",
                                                    s_chromaticSlots, 7};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelLensCorrection", RV_calcPixelLensCorrection, &RV_LensCorrectionDescriptor)
        .geometry(3).with(RV_KERNEL_FULL_SIZE).cpuFlag(&forceCPU_RV_calcPixelLensCorrection),
    RV_Kernel("RV_calcPixelChromaticMove", RV_calcPixelChromaticMove, &RV_ChromaticMoveDescriptor)
        .geometry(6).with(RV_KERNEL_FULL_SIZE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_lens, s_kernelRecords);

// ------------------------------------------------------------------ lens correction

void RV_Task_calcPixelLensCorrectionReduced(TaskFuncParams tp)
{
    const LensValues& v = RV_OpValuesOf<LensValues>(tp);
    const Offset o(v);
    const float w = (float)v.width, h = (float)v.height;
    const float t = v.strength - 0.5f;
    const float g = RV_sign(t);
    const float a = 2.0f * fabsf(t);
    float k = 1.0f / (powf(a, 4.0f) * 0.4f + 1.0f);
    if (v.strength > 0.5f)
        k = 1.0f / k;
    const float zc = 10.0f - v.V;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        const float ny = o.ny(v, (float)y);
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            float alpha = 1.0f;
            if (g != 0.0f)
            {
                const float nx = o.nx(v, (float)x);
                const float d = sqrtf(nx * nx + ny * ny + zc * zc);
                alpha = g > 0.0f ? zc / d : d / zc;
            }
            const float sx = ((float)x - w * 0.5f) * alpha * k + w * 0.5f;
            const float sy = alpha * k * ((float)y - h * 0.5f) + h * 0.5f;
            if (RV_GeoInside(sx, sy, w, h))
                sample(v, sx, sy, out, 0, 3);
            else
                RV_GeoBlack(out);
        }
    }
}

int RV_calcPixelLensCorrection(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                               RV_Params* params)
{
    LensValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    const float strength = params->p[0][0];
    const float t = strength - 0.5f;
    const float L = RV_sign(t) * powf(2.0f * fabsf(t), 0.5f) * 0.5f + 0.5f;
    v.V = powf(2.0f * fabsf(L - 0.5f), 0.25f) * 9.5f;
    v.strength = strength;
    v.px = params->p[1][0];
    v.py = params->p[1][1];
    run.rowPass(RV_Task_calcPixelLensCorrectionReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ chromatic shift

void RV_Task_calcPixelChromaticMoveReduced(TaskFuncParams tp)
{
    const LensValues& v = RV_OpValuesOf<LensValues>(tp);
    const Offset o(v);
    const float w = (float)v.width, h = (float)v.height;
    float z[3], z2[3];
    for (int c = 0; c < 3; ++c)
    {
        z[c] = v.channel[c] + 10.0f - v.V;
        z2[c] = z[c] * z[c];
    }
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        const float ny = o.ny(v, (float)y);
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            const float nx = o.nx(v, (float)x);
            const float q = nx * nx + ny * ny;
            for (int c = 0; c < 3; ++c)
            {
                const float alpha = z[c] / sqrtf(z2[c] + q);
                const float sx = ((float)x - w * 0.5f) * alpha + w * 0.5f;
                const float sy = ((float)y - h * 0.5f) * alpha + h * 0.5f;
                if (RV_GeoInside(sx, sy, w, h))
                    sample(v, sx, sy, out, c, c + 1);
                else
                    out[c] = 0;
            }
        }
    }
}

int RV_calcPixelChromaticMove(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    LensValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.V = powf(params->p[0][0] + 0.001f, 0.125f) * 8.0f;
    for (int c = 0; c < 3; ++c)
        v.channel[c] = (params->p[1 + c][0] * 0.25f) / (v.V * 0.125f);
    v.px = params->p[4][0];
    v.py = params->p[4][1];
    run.rowPass(RV_Task_calcPixelChromaticMoveReduced, 8);
    return run.finish();
}
