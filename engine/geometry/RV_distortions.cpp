// Magnet, twirl and airbag: local distortions about a chosen centre. Each
// maps every destination pixel back to a source point in a row pass
// (progress every 8th batch) into a work image in the scratch buffer, samples
// it bilinearly through the float scale (black outside the picture) and
// copies the image over the destination; so all three run in place. Result
// 0, -1 without the work image (destination untouched). Combo and geometry
// slots are not read.
//
// "Magnet" (RV_calcPixelMagnet, type "geometry", pano 0):
//   slot 0 "Stärke" (-100..100 %, "anziehen" .. "abstoßen", 0.25): strength = (2v - 1) 0.05
//   slot 1 "Größe" (0..100 %, 0.5): size = v; radius s = min(width, height) size
//   slot 2 "Zoom" (100..200 %, 0): zoom = v + 1
//   slot 3 "Zentrum" (0.5, 0.5)
// Inside the circle a pixel at distance l from the centre is moved towards
// it by (1 - u^8) s strength, u = |2 l / s - 1|: nothing at the centre and on
// the circle, most halfway out. Then the zoom about the centre. The pixel on
// the centre itself has no direction and stays where it is.
//
// "Verwirbeln" (RV_calcPixelTwirl, type "geometry", pano 0):
//   slot 0 "Größe" (0..100 %, 0.5): size = v + 0.001; radius R = min(width, height) size / 2
//   slot 1 "Twist" (-100..100 %, "links" .. "rechts", 0.55):
//          twist = ((1 - v) - 0.5) 0.01 / previewscalingfactor
//   slot 2 "Zoom", slot 3 "Zentrum" as above
// Sine table pass, then per pixel at distance len < R the direction turns by
// twist len (1 - len / R)^2; the source point lies at len 0.9995 / zoom.
//
// "Airbag" (RV_calcPixelAirbag, type "geometry", pano 0):
//   slot 0 "Verzerrung" (0..100 %, "keine" .. "hoch", 0.25): strength = 0.5 v + 1
//   slot 1 "Zoom" (100..200 %, 0)
//   slot 2 "Position" (0.5, 0.5)
// Table pass RV_temp_table[i] = (2 i / 65535)^strength, then per pixel with
// r the distance in picture widths and heights: the offset scaled by
// table[trunc(32767 r)] / zoom / (r + 0.0001), about r^(strength - 1): the
// middle bulges (an ellipse on a non-square picture).
#include "engine/geometry/RV_geometry.h"
#include "engine/geometry/RV_geometrytasks.h"

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"

namespace
{
const RV_OpSlot s_magnetSlots[] = {
    RV_OpSlider("Stärke", -100.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.5f).captions("klein", "groß"),
    RV_OpSlider("Zoom", 100.0f, 200.0f, "%", 0.0f).captions("1:1", "2-fach"),
    RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_twirlSlots[] = {
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.5f).captions("klein", "groß"),
    RV_OpSlider("Twist", -100.0f, 100.0f, "%", 0.55f).captions("links", "rechts"),
    RV_OpSlider("Zoom", 100.0f, 200.0f, "%", 0.0f).captions("1:1", "2-fach"),
    RV_OpPosition("Zentrum", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_airbagSlots[] = {
    RV_OpSlider("Verzerrung", 0.0f, 100.0f, "%", 0.25f).captions("keine", "hoch"),
    RV_OpSlider("Zoom", 100.0f, 200.0f, "%", 0.0f).captions("1:1", "2-fach"),
    RV_OpPosition("Position", 0.5f, 0.5f),
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct DistortValues : RV_OpValues
{
    float strength = 0, size = 0, twist = 0, zoom = 1;
    float cx = 0, cy = 0;  // pixels (magnet, twirl) or relative 0..1 (airbag)
};

// Writes the sample at (sx, sy), black outside the picture.
inline void store(const DistortValues& v, uint16_t* out, float sx, float sy)
{
    if (RV_GeoInside(sx, sy, (float)v.width, (float)v.height))
        RV_GeoStoreFloat(out, v.width, v.height, v.source, sx, sy);
    else
        RV_GeoBlack(out);
}

int runDistortion(RV_OpRun& run, RV_TaskFunc task)
{
    run.rowPass(task, 8);
    return run.finish();
}
}  // namespace

const RV_OpDescriptor RV_MagnetDescriptor = {"RV_calcPixelMagnet", "Magnet", s_magnetSlots, 6};
const RV_OpDescriptor RV_TwirlDescriptor = {"RV_calcPixelTwirl", "Verwirbeln", s_twirlSlots, 6};
const RV_OpDescriptor RV_AirbagDescriptor = {"RV_calcPixelAirbag", "Airbag", s_airbagSlots, 5};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelAirbag", RV_calcPixelAirbag, &RV_AirbagDescriptor)
        .geometry(4).with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE)
        .cpuFlag(&forceCPU_RV_calcPixelAirbag),
    RV_Kernel("RV_calcPixelTwirl", RV_calcPixelTwirl, &RV_TwirlDescriptor)
        .geometry(5).with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
    RV_Kernel("RV_calcPixelMagnet", RV_calcPixelMagnet, &RV_MagnetDescriptor)
        .geometry(5).with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_distortions, s_kernelRecords);

// ------------------------------------------------------------------ magnet

void RV_Task_calcPixelMagnetReduced(TaskFuncParams tp)
{
    const DistortValues& v = RV_OpValuesOf<DistortValues>(tp);
    const float s = RV_min((float)v.width, (float)v.height) * v.size;
    const float s2 = s * s, inverseS = 1.0f / s, inverseZoom = 1.0f / v.zoom;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        const float fy = (float)y;
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            const float fx = (float)x;
            float dx = v.cx - fx, dy = v.cy - fy;
            const float q = dx * dx + dy * dy;
            float xx = fx, yy = fy;
            if (q <= s2 && q > 0.0f)
            {
                const float l = sqrtf(q);
                dx /= l;
                dy /= l;
                const float u = fabsf((l * inverseS - 0.5f) * 2.0f);
                const float u2 = u * u, u4 = u2 * u2;
                const float k = (1.0f - u4 * u4) * s * v.strength;
                xx = fx + dx * k;
                yy = fy + dy * k;
            }
            store(v, out, (xx - v.cx) * inverseZoom + v.cx, (yy - v.cy) * inverseZoom + v.cy);
        }
    }
}

int RV_calcPixelMagnet(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    DistortValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.strength = (2.0f * params->p[0][0] - 1.0f) * 0.05f;
    v.size = params->p[1][0];
    v.zoom = params->p[2][0] + 1.0f;
    v.cx = params->p[3][0] * (float)width;
    v.cy = params->p[3][1] * (float)height;
    return runDistortion(run, RV_Task_calcPixelMagnetReduced);
}

// ------------------------------------------------------------------ twirl

void RV_Task_calcPixelTwirlReduced(TaskFuncParams tp)
{
    const DistortValues& v = RV_OpValuesOf<DistortValues>(tp);
    const float zf = (1.0f / v.zoom) * 0.9995f;
    const float R = RV_min((float)v.width, (float)v.height) * v.size * 0.5f;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        const float dy = (float)y - v.cy;
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            const float dx = (float)x - v.cx;
            const float len = sqrtf(dx * dx + dy * dy);
            float a = atan2f(dy, dx) - 1.5707964f;
            if (len < R)
            {
                const float w = 1.0f - len / R;
                a = a + v.twist * len * w * w;
            }
            float s, c;
            RV_GeoSineCosine(RV_temp_table, a, &s, &c);
            store(v, out, -s * len * zf + v.cx, c * len * zf + v.cy);
        }
    }
}

int RV_calcPixelTwirl(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    DistortValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    run.tablePass(RV_TaskPre1_calcPixelRotate);
    v.size = params->p[0][0] + 0.001f;
    v.twist = ((1.0f - params->p[1][0]) - 0.5f) * 0.01f / params->previewscalingfactor;
    v.zoom = params->p[2][0] + 1.0f;
    v.cx = params->p[3][0] * (float)width;
    v.cy = params->p[3][1] * (float)height;
    return runDistortion(run, RV_Task_calcPixelTwirlReduced);
}

// ------------------------------------------------------------------ airbag

void RV_TaskPre1_calcPixelAirbag(TaskFuncParams tp)
{
    const DistortValues& v = RV_OpValuesOf<DistortValues>(tp);
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp_table[i] = powf((float)(i + i) * 1.5259022e-5f, v.strength);
}

void RV_Task_calcPixelAirbagReduced(TaskFuncParams tp)
{
    const DistortValues& v = RV_OpValuesOf<DistortValues>(tp);
    const float w = (float)v.width, h = (float)v.height;
    const float cx = v.cx * w, cy = v.cy * h;
    const float inverseZoom = 1.0f / v.zoom;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        uint16_t* out = v.target + (size_t)y * v.width * 3;
        const float ny = ((float)y - cy) * (1.0f / h);
        for (int x = 0; x < v.width; ++x, out += 3)
        {
            const float nx = ((float)x - cx) * (1.0f / w);
            const float r = sqrtf(nx * nx + ny * ny);
            const float f = (inverseZoom * RV_temp_table[RV_GeoWrap16(r * 32767.0f)]) / (r + 0.0001f);
            store(v, out, nx * f * w + cx, ny * f * h + cy);
        }
    }
}

int RV_calcPixelAirbag(int width, int height, const uint16_t* source, uint16_t* dest, int, int, RV_Params* params)
{
    DistortValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    if (!run.useScratchTarget())
        return RV_ERR_NOMEM;
    v.strength = params->p[0][0] * 0.5f + 1.0f;
    run.tablePass(RV_TaskPre1_calcPixelAirbag);
    v.zoom = params->p[1][0] + 1.0f;
    v.cx = params->p[2][0];
    v.cy = params->p[2][1];
    return runDistortion(run, RV_Task_calcPixelAirbagReduced);
}
