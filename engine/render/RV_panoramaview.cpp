// The panorama view. The driver turns the four view corners into viewing
// directions and computes the panorama position at every tile corner on the
// calling thread; each stripe then fills whole rows of tiles, so a tile's
// pixels never depend on where a stripe starts.
#include "engine/render/RV_panoramaview.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_stripes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;

struct SDirection
{
    float x, y, w;
};

struct SPanoramaValues
{
    int viewWidth, viewHeight, stride;
    int panoramaWidth, panoramaHeight;
    const uint16_t* panorama;
    uint32_t* view;
    int tile, tilesX;
    SDirection tl, tr, bl, br;  // rotated view corners
    const float* corners;       // (u, v) per tile corner, (tilesX + 1) per row
};

SDirection rotate(SDirection d, float yaw, float pitch)
{
    const float cp = std::cos(yaw), sp = std::sin(yaw), ct = std::cos(pitch), st = std::sin(pitch);
    return SDirection{cp * d.x + sp * st * d.y - sp * ct * d.w, -ct * d.y - st * d.w,
                      sp * d.x - cp * st * d.y + cp * ct * d.w};
}

// The panorama position seen at view pixel (x, y).
inline void positionAt(const SPanoramaValues& v, float x, float y, float* u, float* vv)
{
    const float fy = y / (float)v.viewHeight, fx = x / (float)v.viewWidth;
    const float lx = v.tl.x + (v.bl.x - v.tl.x) * fy, ly = v.tl.y + (v.bl.y - v.tl.y) * fy,
                lw = v.tl.w + (v.bl.w - v.tl.w) * fy;
    const float rx = v.tr.x + (v.br.x - v.tr.x) * fy, ry = v.tr.y + (v.br.y - v.tr.y) * fy,
                rw = v.tr.w + (v.br.w - v.tr.w) * fy;
    const float dx = lx + (rx - lx) * fx, dy = ly + (ry - ly) * fx, dw = lw + (rw - lw) * fx;
    const float length = std::sqrt(dx * dx + dy * dy + dw * dw);
    *u = (float)v.panoramaWidth * (0.5f - std::atan2(dw, dx) / (2.0f * kPi));
    *vv = (float)v.panoramaHeight * (0.5f - std::asin(RV_clamp(dy / length, -1.0f, 1.0f)) / kPi);
}

void tileRow(const SPanoramaValues& v, int tileRow)
{
    const int T = v.tile;
    const int y0 = tileRow * T, y1 = std::min(y0 + T, v.viewHeight);
    const float* top = v.corners + (size_t)tileRow * (v.tilesX + 1) * 2;
    const float* bottom = top + (size_t)(v.tilesX + 1) * 2;
    const float half = 0.5f * (float)v.panoramaWidth;
    const float lowPole = 0.05f * (float)v.panoramaHeight, highPole = 0.95f * (float)v.panoramaHeight;
    const int lastColumn = v.panoramaWidth - 1, lastRow = v.panoramaHeight - 1;
    for (int tx = 0; tx < v.tilesX; ++tx)
    {
        const int x0 = tx * T, x1 = std::min(x0 + T, v.viewWidth);
        const float uTL = top[tx * 2], vTL = top[tx * 2 + 1], uTR = top[tx * 2 + 2], vTR = top[tx * 2 + 3];
        const float uBL = bottom[tx * 2], vBL = bottom[tx * 2 + 1], uBR = bottom[tx * 2 + 2],
                    vBR = bottom[tx * 2 + 3];
        const float uMin = std::min({uTL, uTR, uBL, uBR}), uMax = std::max({uTL, uTR, uBL, uBR});
        const float vMin = std::min({vTL, vTR, vBL, vBR}), vMax = std::max({vTL, vTR, vBL, vBR});
        if (uMax - uMin >= half || vMin <= lowPole || vMax >= highPole)
        {
            for (int y = y0; y < y1; ++y)
            {
                uint32_t* out = v.view + (size_t)y * v.stride;
                for (int x = x0; x < x1; ++x)
                {
                    float u, vv;
                    positionAt(v, (float)x, (float)y, &u, &vv);
                    const RV_float3 c = RV_tex2D16intSeemless(v.panoramaWidth, v.panoramaHeight, v.panorama, u, vv);
                    out[x] = 0xFF000000u | ((uint32_t)(int)(c.x * 65535.f) >> 8) << 16 |
                             ((uint32_t)(int)(c.y * 65535.f) >> 8) << 8 | ((uint32_t)(int)(c.z * 65535.f) >> 8);
                }
            }
            continue;
        }
        const float duX = (uTR - uTL) / (float)T, dvX = (vTR - vTL) / (float)T;
        const float duY = (uBL - uTL) / (float)T, dvY = (vBL - vTL) / (float)T;
        for (int y = y0; y < y1; ++y)
        {
            uint32_t* out = v.view + (size_t)y * v.stride;
            const float uRow = uTL + (float)(y - y0) * duY, vRow = vTL + (float)(y - y0) * dvY;
            for (int x = x0; x < x1; ++x)
            {
                const float u = uRow + (float)(x - x0) * duX, vv = vRow + (float)(x - x0) * dvX;
                const int col = std::clamp((int)u, 0, lastColumn), row = std::clamp((int)vv, 0, lastRow);
                const uint16_t* p = v.panorama + ((size_t)row * v.panoramaWidth + col) * 3;
                out[x] = 0xFF000000u | (uint32_t)(p[0] >> 8) << 16 | (uint32_t)(p[1] >> 8) << 8 |
                         (uint32_t)(p[2] >> 8);
            }
        }
    }
}
}  // namespace

int RV_PanoramaTileSize(int viewWidth)
{
    return viewWidth < 1600 ? 16 : 32;
}

void RV_task_CalcPanoramaView(TaskFuncParams t)
{
    const SPanoramaValues& v = *static_cast<const SPanoramaValues*>(t.values);
    for (int row = t.ystart; row < t.yend; ++row)
        tileRow(v, row);
}

int RV_MT_CalcPanoramaView(int viewWidth, int viewHeight, int stride, int panoramaWidth, int panoramaHeight,
                           const uint16_t* panorama, float yaw, float pitch, float zoom, uint32_t* view)
{
    if (!panorama || !view || panoramaWidth < 1 || panoramaHeight < 1 || viewWidth < 2 || viewHeight < 2 ||
        stride < viewWidth)
        return RV_ERR_NOBUFFER;
    SPanoramaValues values{};
    values.viewWidth = viewWidth;
    values.viewHeight = viewHeight;
    values.stride = stride;
    values.panoramaWidth = panoramaWidth;
    values.panoramaHeight = panoramaHeight;
    values.panorama = panorama;
    values.view = view;
    values.tile = RV_PanoramaTileSize(viewWidth);
    values.tilesX = (viewWidth + values.tile - 1) / values.tile;
    const int tilesY = (viewHeight + values.tile - 1) / values.tile;
    RV_ScopedArray<float> corners(RV_SafeSize((size_t)(values.tilesX + 1) * (tilesY + 1), 2));
    if (!corners)
        return RV_ERR_NOMEM;

    // Angles that are not numbers count as 0, the zoom stays within 0.001..1000.
    if (!std::isfinite(yaw))
        yaw = 0.0f;
    if (!std::isfinite(pitch))
        pitch = 0.0f;
    const float z = zoom > 0.001f ? std::min(zoom, 1000.0f) : 0.001f;
    values.tl = rotate(SDirection{-1.0f / z, -0.5f / z, 0.7f}, yaw, pitch);
    values.tr = rotate(SDirection{1.0f / z, -0.5f / z, 0.7f}, yaw, pitch);
    values.bl = rotate(SDirection{-1.0f / z, 0.5f / z, 0.7f}, yaw, pitch);
    values.br = rotate(SDirection{1.0f / z, 0.5f / z, 0.7f}, yaw, pitch);
    float* c = corners.get();
    for (int ty = 0; ty <= tilesY; ++ty)
        for (int tx = 0; tx <= values.tilesX; ++tx, c += 2)
            positionAt(values, (float)(tx * values.tile), (float)(ty * values.tile), &c[0], &c[1]);
    values.corners = corners.get();

    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(RV_task_CalcPanoramaView, record, tilesY);
    return RV_OK;
}
