// Rotation and horizon straightening: the picture turned about a chosen
// centre. Both fill the sine table, map each destination pixel back to its
// source point in a row pass (progress every 8th batch) into a work image in
// the scratch buffer, and copy it over the destination; so they run in
// place. Outside the picture the result is black. Result 0, -1 without the
// work image (destination untouched). Combo and geometry slots are not read.
//
// "Drehung" (RV_calcPixelRotate, type "geometry", pano 0):
//   slot 0 "Winkel" (-180..180 °, 0.5): angle = ((1 - v) - 0.75) 2 pi
//   slot 1 "Twist" (-180..180 °, 0.5): twist = ((1 - v) - 0.5) 0.01 / previewscalingfactor
//   slot 2 "Zoom" (100..200 %, 0): zoom = v + 1
//   slot 3 "Zentrum" (0.5, 0.5): cx = x width, cy = y height
// Per pixel: len = |(x, y) - c| 0.9995 / zoom, t = twist len + atan2f(dy, dx)
// + angle, source point (cx - sin t len, cy + cos t len), sampled bilinearly
// and written through the float scale (257 comes back as 256). So the
// default is not an exact copy: every source point lies 0.05 % closer to the
// centre, and the angle is quantised to 2 pi / 65536. A positive angle turns
// the picture clockwise on the screen; the twist adds its turn per pixel of
// distance, divided by the preview scale so a preview matches the full size.
//
// "Horizont ausrichten" (RV_calcPixelHorizon, type "geometry", pano 0):
//   slot 0 "Bogenminuten" (-600..600 ', 0.5): angle = ((v - 0.5) / -18 + 0.75) 2 pi,
//          that is 1.5 pi less the display value (600' = 10 degrees)
//   slot 1 "Zoom", slot 2 "Zentrum" as above
// Per pixel as the rotation without twist; the integer bilinear sample is
// written unchanged.
#include "engine/geometry/RV_geometry.h"
#include "engine/geometry/RV_geometrytasks.h"

#include "engine/core/RV_kerneltable.h"

namespace
{
const RV_OpSlot s_rotateSlots[] = {
    RV_OpSlider("Winkel", -180.0f, 180.0f, "°", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Twist", -180.0f, 180.0f, "°", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Zoom", 100.0f, 200.0f, "%", 0.0f).captions("1:1", "2-fach"),
    RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_horizonSlots[] = {
    RV_OpSlider("Bogenminuten", -600.0f, 600.0f, "'", 0.5f).captions("links", "rechts"),
    RV_OpSlider("Zoom", 100.0f, 200.0f, "%", 0.0f).captions("1:1", "2-fach"),
    RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct TurnValues : RV_OpValues
{
    float angle = 0, twist = 0, zoom = 1, cx = 0, cy = 0;
};

// The source point of destination pixel (x, y).
inline void sourcePoint(const TurnValues& v, float f, float x, float y, float* sx, float* sy)
{
    const float dx = x - v.cx, dy = y - v.cy;
    const float len = sqrtf(dx * dx + dy * dy) * f;
    float s, c;
    RV_GeoSineCosine(RV_temp_table, v.twist * len + atan2f(dy, dx) + v.angle, &s, &c);
    *sx = v.cx - s * len;
    *sy = c * len + v.cy;
}

int runTurn(TurnValues& v, RV_OpRun& run, RV_TaskFunc task, const float* zoomSlot, const float* centreSlot)
{
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.tablePass(RV_TaskPre1_calcPixelRotate);
    v.zoom = zoomSlot[0] + 1.0f;
    v.cx = centreSlot[0] * (float)v.width;
    v.cy = centreSlot[1] * (float)v.height;
    run.rowPass(task, 8);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_RotateDescriptor = {"RV_calcPixelRotate", "Drehung", s_rotateSlots, 6};
const RV_OpDescriptor RV_HorizonDescriptor = {"RV_calcPixelHorizon", "Horizont ausrichten", s_horizonSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelRotate", RV_calcPixelRotate, &RV_RotateDescriptor)
        .geometry(5).with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelHorizon", RV_calcPixelHorizon, &RV_HorizonDescriptor)
        .geometry(4).with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_rotation, s_kernelRecords);

void RV_TaskPre1_calcPixelRotate(TaskFuncParams tp)
{
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp_table[i] = sinf(2.0f * 3.1415927f * ((float)i * 1.5259022e-5f));
}

void RV_Task_calcPixelRotateReduced(TaskFuncParams tp)
{
    const TurnValues& v = RV_OpValuesOf<TurnValues>(tp);
    const float f = (1.0f / v.zoom) * 0.9995f;
    const float w = (float)v.width, h = (float)v.height;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            float sx, sy;
            sourcePoint(v, f, (float)x, (float)y, &sx, &sy);
            if (RV_GeoInside(sx, sy, w, h))
                RV_GeoStoreFloat(out, v.width, v.height, v.source, sx, sy);
            else
                RV_GeoBlack(out);
        }
    }
}

void RV_Task_calcPixelHorizonReduced(TaskFuncParams tp)
{
    const TurnValues& v = RV_OpValuesOf<TurnValues>(tp);
    const float f = (1.0f / v.zoom) * 0.9995f;
    const float w = (float)v.width, h = (float)v.height;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            float sx, sy;
            sourcePoint(v, f, (float)x, (float)y, &sx, &sy);
            if (RV_GeoInside(sx, sy, w, h))
                RV_tex2D16intBilinearToUShort(v.width, v.height, v.source, out, out + 1, out + 2, sx, sy);
            else
                RV_GeoBlack(out);
        }
    }
}

int RV_calcPixelRotate(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    TurnValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.angle = ((1.0f - params->p[0][0]) - 0.75f) * 2.0f * 3.1415927f;
    v.twist = ((1.0f - params->p[1][0]) - 0.5f) * 0.01f / params->previewscalingfactor;
    return runTurn(v, run, RV_Task_calcPixelRotateReduced, params->p[2], params->p[3]);
}

int RV_calcPixelHorizon(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                        RV_Params* params)
{
    TurnValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.angle = ((params->p[0][0] - 0.5f) / -18.0f + 1.0f + 0.5f - 0.75f) * 2.0f * 3.1415927f;
    v.twist = 0.0f;
    return runTurn(v, run, RV_Task_calcPixelHorizonReduced, params->p[1], params->p[2]);
}
