// Perspective correction and frame shrink: the picture resampled about a
// chosen centre without turning it. One row pass each (progress every 8th
// batch) into a work image in the scratch buffer, copied over the
// destination; so both run in place. Outside the picture the result is
// black. Result 0, -1 without the work image (destination untouched). Combo
// and geometry slots are not read.
//
// "Perspektive korrigieren" (RV_calcPixelPerspective, type "geometry", pano 0):
//   slot 0 "Vertikal" (-100..100 %, 0.5): sv = -(v - 0.5)
//   slot 1 "Horizontal" (-100..100 %, 0.5): sh = -(v - 0.5)
//   slot 2 "Zoom" (100..200 %, 0): zr = 1 / (v + 1)
//   slot 3 "Zentrum" (0.5, 0.5): cx = x width, cy = y height
// Per row: y1 = (y - cy) zr + cy, d = y1 - cy, m1 = logf(sv d / height + 1),
// Y = y1 - d m1. Per pixel: x1 = (x - cx) zr + cx, X = x1 - (x1 - cx) m1,
// e = X - cx, m2 = logf(sh e / width + 1); source point (X - e m2,
// Y - m2 (Y - cy)), sampled bilinearly through the float scale. So each row
// is scaled about the centre by 1 - m1 and each corrected column by 1 - m2;
// neutral sliders give every pixel its own source point.
//
// "Motiv verkleinern" (RV_calcPixelAddFrame, type "geometry", pano 0):
//   slot 0 "Zoom" (50..100 %, 0.9): z = 0.5 v + 0.5
//   slot 1 "Zentrum" (0.5, 0.5)
// Source point (c + (p - c) 0.9995 / z); the integer bilinear sample is
// written unchanged. The picture appears reduced to z about the centre in a
// black frame.
#include "engine/geometry/RV_geometry.h"
#include "engine/geometry/RV_geometrytasks.h"

#include <cstring>

#include "engine/core/RV_kerneltable.h"

namespace
{
const RV_OpSlot s_perspectiveSlots[] = {
    RV_OpSlider("Vertikal", -100.0f, 100.0f, "%", 0.5f).captions("oben", "unten"),
    RV_OpSlider("Horizontal", -100.0f, 100.0f, "%", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Zoom", 100.0f, 200.0f, "%", 0.0f).captions("1:1", "2-fach"),
    RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_addFrameSlots[] = {
    RV_OpSlider("Zoom", 50.0f, 100.0f, "%", 0.9f).captions("klein", "1:1"),
    RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct PerspectiveValues : RV_OpValues
{
    float sv = 0, sh = 0, zr = 1, cx = 0, cy = 0;
};

struct FrameValues : RV_OpValues
{
    float z = 1, cx = 0, cy = 0;
};
}  // namespace

const RV_OpDescriptor RV_PerspectiveDescriptor = {"RV_calcPixelPerspective", "Perspektive korrigieren",
                                                  s_perspectiveSlots, 6};
const RV_OpDescriptor RV_AddFrameDescriptor = {"RV_calcPixelAddFrame", "Motiv verkleinern", s_addFrameSlots, 4};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelAddFrame", RV_calcPixelAddFrame, &RV_AddFrameDescriptor)
        .geometry(3).with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelPerspective", RV_calcPixelPerspective, &RV_PerspectiveDescriptor)
        .geometry(5).with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_perspective, s_kernelRecords);

void RV_Task_calcPixelPerspectiveReduced(TaskFuncParams tp)
{
    const PerspectiveValues& v = RV_OpValuesOf<PerspectiveValues>(tp);
    const float w = (float)v.width, h = (float)v.height;
    const float kv = v.sv * (1.0f / h), kh = v.sh * (1.0f / w);
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        const float y1 = ((float)y - v.cy) * v.zr + v.cy;
        const float d = y1 - v.cy;
        const float m1 = logf(kv * d + 1.0f);
        const float Y = y1 - d * m1;
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            const float x1 = ((float)x - v.cx) * v.zr + v.cx;
            const float X = x1 - (x1 - v.cx) * m1;
            const float e = X - v.cx;
            const float m2 = logf(kh * e + 1.0f);
            const float sx = X - e * m2;
            const float sy = Y - m2 * (Y - v.cy);
            if (RV_GeoInside(sx, sy, w, h))
                RV_GeoStoreFloat(out, v.width, v.height, v.source, sx, sy);
            else
                RV_GeoBlack(out);
        }
    }
}

void RV_Task_calcPixelAddFrameReduced(TaskFuncParams tp)
{
    const FrameValues& v = RV_OpValuesOf<FrameValues>(tp);
    const float w = (float)v.width, h = (float)v.height;
    const float f = (1.0f / v.z) * 0.9995f;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        const float sy = ((float)y - v.cy) * f + v.cy;
        if (!(sy >= 0.0f && sy < h))
        {
            std::memset(out, 0, (size_t)v.width * 6);
            continue;
        }
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            const float sx = ((float)x - v.cx) * f + v.cx;
            if (sx >= 0.0f && sx < w)
            {
                int r, g, b;
                RV_tex2D16intBilinearToInt(v.width, v.height, v.source, &r, &g, &b, sx, sy);
                out[0] = (uint16_t)r;
                out[1] = (uint16_t)g;
                out[2] = (uint16_t)b;
            }
            else
            {
                RV_GeoBlack(out);
            }
        }
    }
}

int RV_calcPixelPerspective(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                            RV_Params* params)
{
    PerspectiveValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.sv = -(params->p[0][0] - 0.5f);
    v.sh = -(params->p[1][0] - 0.5f);
    v.zr = 1.0f / (params->p[2][0] + 1.0f);
    v.cx = params->p[3][0] * (float)width;
    v.cy = params->p[3][1] * (float)height;
    run.rowPass(RV_Task_calcPixelPerspectiveReduced, 8);
    return run.finish();
}

int RV_calcPixelAddFrame(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    FrameValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.z = params->p[0][0] * 0.5f + 0.5f;
    v.cx = params->p[1][0] * (float)width;
    v.cy = params->p[1][1] * (float)height;
    run.rowPass(RV_Task_calcPixelAddFrameReduced, 8);
    return run.finish();
}
