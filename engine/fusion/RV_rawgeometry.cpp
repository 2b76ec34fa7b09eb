// Geometry correction of a developed RAW picture: lens distortion, vertical
// and horizontal perspective, rotation (+-10 degrees over the slider), zoom,
// aspect and scroll about a movable centre. Every destination pixel is mapped
// to a source position and sampled bilinearly; positions outside the source
// give black. With the automatic zoom (slot 8) a search over border pixels
// finds the smallest zoom that leaves no black border.
//
// Slots (element 0 unless named): 0 lens, 1 vertical and 2 horizontal
// perspective, 3 rotation, 4 zoom, 5 aspect, 6 and 6/1 horizontal and vertical
// scroll, 7 and 7/1 centre, 8 automatic zoom; 0.5 is neutral for all but the
// zoom (0) and the centre.
#include "engine/core/RV_core.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_stripes.h"
#include "engine/fusion/RV_exposureprep.h"
#include "engine/fusion/RV_fusion.h"

#include <cmath>
#include <cstring>

namespace
{
enum
{
    MaxStripes = 64,   // stripes per pass (one border counter each)
    ZoomTests = 20
};

struct Geometry
{
    float W, H;
    float minWH;
    bool lens;
    bool lensOutward;  // p > 0.5
    float depth;       // D
    float lensZoom;    // z_L, inverted for p > 0.5
    float vertical, horizontal;
    float theta0;
    float aspect;
    float scrollX, scrollY;
    float cx, cy;
    float zoom;        // Z
};

Geometry geometryFrom(int width, int height, const RV_Params* params)
{
    Geometry g;
    g.W = (float)width;
    g.H = (float)height;
    g.minWH = g.W < g.H ? g.W : g.H;
    const float p = params->p[0][0];
    const float dp = RV_fabs(p - 0.5f);
    const float L = RV_sign(p - 0.5f) * RV_pow(2.0f * dp, 0.25f) * 0.5f + 0.5f;
    g.depth = 10.0f - RV_pow(2.0f * RV_fabs(L - 0.5f), 0.25f) * 9.5f;
    const float e = 2.0f * dp;
    float zl = 1.0f / (1.0f + e * e * e * e * 0.4f);
    g.lensOutward = p > 0.5f;
    if (g.lensOutward)
        zl = 1.0f / zl;
    g.lensZoom = zl;
    g.lens = p != 0.5f;
    g.vertical = params->p[1][0] - 0.5f;
    g.horizontal = params->p[2][0] - 0.5f;
    g.theta0 = ((1.0f + (params->p[3][0] - 0.5f) / -18.0f) + 0.5f - 0.75f) * 2.0f * 3.14159274f;
    g.aspect = (params->p[5][0] - 0.5f) * 2.0f * 0.2f;
    g.scrollX = (params->p[6][0] - 0.5f) * 2.0f * 0.2f;
    g.scrollY = (params->p[6][1] - 0.5f) * 2.0f * 0.2f;
    g.cx = params->p[7][0] * g.W;
    g.cy = params->p[7][1] * g.H;
    g.zoom = params->p[4][0] + 1.0f;
    return g;
}

// Destination pixel (x, y) -> source position (sx, sy); true when inside.
inline bool transform(const Geometry& g, float x, float y, float& sx, float& sy)
{
    if (g.lens)
    {
        const float dx = (x - g.cx) / g.minWH;
        const float dy = (y - g.cy) / g.minWH;
        const float d = RV_sqrt(dx * dx + dy * dy + g.depth * g.depth);
        const float alpha = (g.lensOutward ? g.depth / d : d / g.depth) * g.lensZoom;
        x = (x - g.W / 2.0f) * alpha + g.W / 2.0f;
        y = (y - g.H / 2.0f) * alpha + g.H / 2.0f;
    }
    float k = RV_log(g.vertical * (y - g.cy) / g.H + 1.0f);
    x = x - (x - g.cx) * k;
    y = y - (y - g.cy) * k;
    k = RV_log(g.horizontal * (x - g.cx) / g.W + 1.0f);
    x = x - (x - g.cx) * k;
    y = y - (y - g.cy) * k;

    const float X = x - g.cx;
    const float Y = y - g.cy;
    const float rho = RV_sqrt(X * X + Y * Y) * 0.9995f / g.zoom;
    const float phi = std::atan2(Y, X) + g.theta0;

    sx = ((g.cx - RV_sin(phi) * rho) - g.cx) / (1.0f + g.aspect) + g.cx - g.scrollX * g.W;
    sy = ((RV_cos(phi) * rho + g.cy) - g.cy) * (1.0f + g.aspect) + g.cy - g.scrollY * g.H;
    // Comparisons with a position that is not a number fail: outside.
    return sx >= 0.0f && sy >= 0.0f && sx < g.W - 1.0f && sy < g.H - 1.0f;
}

struct GeometryValues
{
    Geometry geometry;
    const uint16_t* source;
    uint16_t* destination;  // the scratch buffer
    int width, height;
    int outside[MaxStripes];  // border test: one counter per stripe index
};

void RV_Coord_calcPixelRAWGeometry(TaskFuncParams t)
{
    GeometryValues& v = *static_cast<GeometryValues*>(t.values);
    int& counter = v.outside[t.stripe];
    counter = 0;
    float sx, sy;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        if (y == 0 || y == v.height - 1)
        {
            for (int x = 0; x < v.width; ++x)
                counter += transform(v.geometry, (float)x, (float)y, sx, sy) ? 0 : 1;
        }
        else
        {
            counter += transform(v.geometry, 0.0f, (float)y, sx, sy) ? 0 : 1;
            counter += transform(v.geometry, (float)(v.width - 1), (float)y, sx, sy) ? 0 : 1;
        }
        if (counter != 0)
            break;
    }
}

void RV_Task_calcPixelRAWGeometry(TaskFuncParams t)
{
    const GeometryValues& v = *static_cast<const GeometryValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        uint16_t* d = v.destination + (size_t)y * v.width * 3;
        for (int x = 0; x < v.width; ++x, d += 3)
        {
            float sx, sy;
            if (transform(v.geometry, (float)x, (float)y, sx, sy))
            {
                const RV_float3 c = RV_tex2D16intBilinear(v.width, v.height, v.source, sx, sy);
                d[0] = (uint16_t)(int)(65535.0f * c.x);
                d[1] = (uint16_t)(int)(65535.0f * c.y);
                d[2] = (uint16_t)(int)(65535.0f * c.z);
            }
            else
            {
                d[0] = d[1] = d[2] = 0;
            }
        }
    }
}

// Stops the border test after the first pass that found a pixel outside.
bool borderClear(void* context, int)
{
    const GeometryValues& v = *static_cast<const GeometryValues*>(context);
    for (int s = 0; s < MaxStripes; ++s)
    {
        if (v.outside[s] != 0)
            return false;
    }
    return true;
}

bool reportPass(void* context, int yend)
{
    const int height = *static_cast<const int*>(context);
    C_AddMessage(RV_progress._category,
                 RV_progress._progressstart + RV_progress._progressdelta * (float)yend / (float)height);
    return true;
}

// Runs the border test with zoom z: true when no border pixel falls outside.
bool borderFits(GeometryValues& v, RV_Params* params, float z)
{
    v.geometry.zoom = z;
    std::memset(v.outside, 0, sizeof v.outside);
    RV_RunGroupedCapped(RV_Coord_calcPixelRAWGeometry, RV_PrepTaskRecord(params, &v), v.height,
                        MaxStripes, borderClear, &v);
    return borderClear(&v, 0);
}

float autoZoom(GeometryValues& v, RV_Params* params, float* tries)
{
    float z = 5.01f;
    float delta = 5.0f;
    float best = 5.01f;
    for (int i = 0; i < ZoomTests; ++i)
    {
        if (tries)
            tries[i] = z;
        if (borderFits(v, params, z))
        {
            best = z;
            z -= std::fabs(delta);
        }
        else
        {
            z += std::fabs(delta);
        }
        delta = std::fabs(delta) / 2.0f;
    }
    return best;
}
}  // namespace

float RV_calcRAWGeometryAutoZoom(int width, int height, const RV_Params* params, float* tries)
{
    GeometryValues v;
    std::memset(&v, 0, sizeof v);
    v.geometry = geometryFrom(width, height, params);
    v.width = width;
    v.height = height;
    return autoZoom(v, const_cast<RV_Params*>(params), tries);
}

int RV_calcPixelRAWGeometry(int width, int height, const uint16_t* source, uint16_t* destination,
                            int, int, RV_Params* params)
{
    // The stripes write RGB16 pixels: six bytes per pixel in the scratch buffer.
    if (width <= 0 || height <= 0)
        return RV_OK;
    size_t bytes = 0;
    uint16_t* scratch = RV_PrepScratch(width, height, bytes);
    if (!scratch)
        return RV_ERR_NOMEM;

    GeometryValues v;
    std::memset(&v, 0, sizeof v);
    v.geometry = geometryFrom(width, height, params);
    v.source = source;
    v.destination = scratch;
    v.width = width;
    v.height = height;
    if (RV_truncToInt(params->p[8][0]) != 0)
    {
        const float zoom = autoZoom(v, params, nullptr);
        v.geometry.zoom = params->p[4][0] + zoom;
    }

    RV_RunGroupedCapped(RV_Task_calcPixelRAWGeometry, RV_PrepTaskRecord(params, &v), height,
                        MaxStripes, reportPass, &height);
    std::memcpy(destination, scratch, bytes);
    return RV_OK;
}

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelRAWGeometry", RV_calcPixelRAWGeometry)
        .with(RV_KERNEL_NO_SCALING | RV_KERNEL_FULL_SIZE | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_rawgeometry, s_kernelRecords);
