// The position picker's box and the gradation curve layer.
#include "engine/render/RV_positionbox.h"

#include "engine/core/RV_memory.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_startup.h"
#include "engine/core/RV_tables.h"
#include "engine/render/RV_lines.h"
#include "engine/core/RV_zoom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kLineGrey = 52000;
constexpr int kWhite = 65535;

struct SPoint
{
    int x, y;
};

inline SPoint pixelOf(int width, int height, float x, float y)
{
    return SPoint{RV_truncToInt((float)width * x), RV_truncToInt((float)height * y)};
}

inline float spline(int clamp, float x, const float* p)
{
    return RV_cubicSpline(clamp, x, p[0], p[2], p[4], p[6], p[8], p[10], p[1], p[3], p[5], p[7], p[9], p[11]);
}

void resampleOver(const uint16_t* picture, int pictureWidth, int pictureHeight, uint16_t* box, int width,
                  int height)
{
    RV_UI_zoomPreviewPicture(picture, box, (float)width, (float)height, (float)width, (float)pictureWidth,
                             (float)pictureHeight, 0.f, 0.f, (float)pictureWidth, (float)pictureHeight);
}

// The white cross of +-8 and the marker of half size 4 at p.
void crossAndMarker(uint16_t* box, int width, int height, SPoint p)
{
    RV_lineToBuffer(box, width, height, kWhite, kWhite, kWhite, (float)p.x, (float)(p.y - 8), (float)p.x,
                    (float)(p.y + 8));
    RV_lineToBuffer(box, width, height, kWhite, kWhite, kWhite, (float)(p.x - 8), (float)p.y, (float)(p.x + 8),
                    (float)p.y);
    RV_paintPoint(p.x, p.y, width, height, width, 4, box);
}

void pointLayer(uint16_t* box, int width, int height, const float* positions, int style)
{
    RV_UI_paintGrid(box, width, height, width, 4);
    const SPoint p = pixelOf(width, height, positions[0], positions[1]);
    switch (style)
    {
    case 0:
        crossAndMarker(box, width, height, p);
        break;
    case 1:
        for (int k = 0; k < 64; ++k)
        {
            const float a = (float)k * 0.03125f * 3.14159265f;
            RV_lineToBuffer(box, width, height, 0, 0, 0, (float)(p.x + (int)(9.0f * std::sin(a))),
                            (float)(p.y + (int)(9.0f * std::cos(a))), (float)p.x, (float)p.y);
        }
        for (int k = 0; k < 16; ++k)
        {
            const float a = (float)k * 0.125f * 3.14159265f;
            RV_lineToBuffer(box, width, height, kWhite, kWhite, 0, (float)(p.x + (int)(9.0f * std::sin(a))),
                            (float)(p.y + (int)(9.0f * std::cos(a))), (float)p.x, (float)p.y);
        }
        break;
    case 2:
        resampleOver(RV_pic_mandelbrot, RV_PIC_MANDELBROT_SIZE, RV_PIC_MANDELBROT_SIZE, box, width, height);
        crossAndMarker(box, width, height, p);
        break;
    case 3:
        RV_lineToBuffer3x3(box, width, height, kLineGrey, kLineGrey, kLineGrey, 0.0f, (float)p.y, (float)width,
                           (float)p.y);
        crossAndMarker(box, width, height, p);
        break;
    default:
        break;
    }
}

void lineLayer(uint16_t* box, int width, int height, const float* positions)
{
    RV_UI_paintGrid(box, width, height, width, 4);
    const SPoint p0 = pixelOf(width, height, positions[0], positions[1]);
    const SPoint p1 = pixelOf(width, height, positions[2], positions[3]);
    const float dx = (float)(p1.x - p0.x), dy = (float)(p1.y - p0.y);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f)
    {
        const float ux = dx / length * 1000.0f, uy = dy / length * 1000.0f;
        RV_lineToBuffer3x3(box, width, height, kLineGrey, kLineGrey, kLineGrey, (float)p0.x - ux, (float)p0.y - uy,
                           (float)p1.x + ux, (float)p1.y + uy);
    }
    RV_paintPoint(p0.x, p0.y, width, height, width, 4, box);
    RV_paintPoint(p1.x, p1.y, width, height, width, 4, box);
}

void triangleLayer(uint16_t* box, int width, int height, const float* positions)
{
    SPoint p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = pixelOf(width, height, positions[2 * i], positions[2 * i + 1]);
    for (int i = 0; i < 3; ++i)
    {
        const SPoint a = p[i], b = p[(i + 1) % 3];
        RV_lineToBuffer(box, width, height, kLineGrey, kLineGrey, kLineGrey, (float)a.x, (float)a.y, (float)b.x,
                        (float)b.y);
    }
    for (const SPoint& q : p)
        RV_paintPoint(q.x, q.y, width, height, width, 4, box);
}

void gradationLayer(uint16_t* box, int width, int height, const float* positions, int tint, int diagonal)
{
    float curve[256];
    for (int i = 0; i < 256; ++i)
        curve[i] = spline(1, (float)i / 255.0f, positions);
    float wr, wg, wb;
    RV_UI_GetLuminanzConvRGB(&wr, &wg, &wb);
    const int64_t ir = (int64_t)(wr * 16384.0f), ig = (int64_t)(wg * 16384.0f), ib = (int64_t)(wb * 16384.0f);
    const size_t pixels = (size_t)width * height;
    for (size_t i = 0; i < pixels; ++i)
    {
        uint16_t* p = box + i * 3;
        const int L = (int)std::clamp<int64_t>((p[0] * ir + p[1] * ig + p[2] * ib) >> 14, 0, 65535);
        const int g = (int)(((float)L / 65535.0f * 0.1f + curve[L >> 8] * 0.9f) * 32767.0f);
        p[0] = p[1] = p[2] = (uint16_t)std::clamp(g, 0, 65535);
    }

    int mr = 255, mg = 255, mb = 255;
    if (tint == 1)
        mr = 255, mg = 96, mb = 64;
    else if (tint == 2)
        mr = 96, mg = 255, mb = 96;
    else if (tint == 3)
        mr = 96, mg = 96, mb = 255;
    // The ramp bar in the bottom 12 rows; its first row (when inside the
    // box) and ten columns are separators that contrast with the ramp.
    const int firstBarRow = height - 12;
    for (int x = 0; x < width; ++x)
    {
        const int g = (int)((float)x / (float)width * 65535.0f);
        bool separatorColumn = false;
        for (int k = 1; k <= 10 && !separatorColumn; ++k)
            separatorColumn = x == (int)((float)k * ((float)width / 11.0f));
        for (int y = std::max(0, firstBarRow); y < height; ++y)
        {
            uint16_t* p = box + ((size_t)y * width + x) * 3;
            if (separatorColumn || y == firstBarRow)
                p[0] = p[1] = p[2] = (uint16_t)((77823 - g) >> 1);
            else
            {
                p[0] = (uint16_t)((mr * g) >> 8);
                p[1] = (uint16_t)((mg * g) >> 8);
                p[2] = (uint16_t)((mb * g) >> 8);
            }
        }
    }
    if (diagonal)
        RV_lineToBufferOpacity(box, width, height, kWhite, kWhite, kWhite, 0.0f, (float)height, (float)width, 0.0f,
                               0.4f);
    RV_UI_paintGradationsSpline(box, width, height, width, positions, tint);
}

void colourLayer(uint16_t* box, int width, int height, const float* positions)
{
    resampleOver(RV_pic_colorcicle, RV_PIC_COLORCICLE_SIZE, RV_PIC_COLORCICLE_SIZE, box, width, height);
    const int r = RV_truncToInt(positions[2] * 65535.0f), g = RV_truncToInt(positions[3] * 65535.0f),
              b = RV_truncToInt(positions[4] * 65535.0f);
    const SPoint corners[4] = {{0, 0}, {width, 0}, {0, height}, {width, height}};
    for (const SPoint& c : corners)
        for (int k = -30; k <= 30; ++k)
            for (int j = -30 + std::abs(k); j <= 30 - std::abs(k); ++j)
                RV_paintPixel(c.x + j, c.y + k, width, height, width, box, r, g, b);
    crossAndMarker(box, width, height, pixelOf(width, height, positions[0], positions[1]));
}
}  // namespace

int RV_UI_paintGradationsSpline(uint16_t* buffer, int width, int height, int pitch, const float* positions,
                                int tint)
{
    if (!buffer || !positions || width < 1 || height < 1)
        return RV_ERR_NOBUFFER;
    RV_UI_paintGrid(buffer, width, height, pitch, 5);
    for (int x = 0; x < width; ++x)
    {
        const float s = spline(0, (float)x / (float)width, positions);
        int r = 52000, g = 52000, b = 52000;
        if (s < 0.0f)
            r = 16000, g = 16000, b = 52000;
        else if (s > 1.0f)
            r = 52000, g = 22000, b = 16000;
        if (tint == 1)
            g >>= 1, b >>= 1;
        else if (tint == 2)
            r >>= 1, b >>= 1;
        else if (tint == 3)
            r >>= 1, g >>= 1;
        const int row = std::clamp(height - RV_truncToInt(s * (float)height), 0, height - 1);
        for (int y = row - 1; y <= row + 1; ++y)
        {
            uint16_t* p = buffer + ((size_t)std::clamp(y, 0, height - 1) * pitch + x) * 3;
            p[0] = (uint16_t)r;
            p[1] = (uint16_t)g;
            p[2] = (uint16_t)b;
        }
    }
    for (int i = 0; i < 6; ++i)
        RV_paintPointOpacity(RV_truncToInt((float)width * positions[2 * i]),
                             height - RV_truncToInt((float)height * positions[2 * i + 1]), width, height, pitch, 4,
                             buffer, 0.5f);
    return RV_OK;
}

int RV_UI_positionBox(int backgroundWidth, int backgroundHeight, const uint16_t* background, int boxWidth,
                      int boxHeight, uint32_t* output, const float* positions, int fillRed, int fillGreen,
                      int fillBlue, int fillFlag, int backgroundFlag, int pointMode, int lineMode, int triangleMode,
                      int gradationMode, int colourMode, int pointStyle, int tint, int diagonal)
{
    if (!output || !positions || boxWidth < 2 || boxHeight < 2)
        return RV_ERR_NOBUFFER;
    const size_t pixels = (size_t)boxWidth * boxHeight;
    // A box of its own: the picker draws on the GUI thread while a calculation
    // may hold the engine's scratch buffer and tables.
    uint16_t* box = RV_AllocArray<uint16_t>(RV_SafeSize(pixels, 3));
    if (!box)
        return RV_ERR_NOMEM;
    std::memset(box, 0, pixels * 3 * sizeof(uint16_t));
    const int w = boxWidth, h = boxHeight;

    if (fillFlag)
        for (size_t i = 0; i < pixels; ++i)
        {
            box[i * 3] = (uint16_t)std::clamp(fillRed, 0, 65535);
            box[i * 3 + 1] = (uint16_t)std::clamp(fillGreen, 0, 65535);
            box[i * 3 + 2] = (uint16_t)std::clamp(fillBlue, 0, 65535);
        }
    if (backgroundFlag && background && backgroundWidth > 0 && backgroundHeight > 0)
        resampleOver(background, backgroundWidth, backgroundHeight, box, w, h);
    if (pointMode)
        pointLayer(box, w, h, positions, pointStyle);
    if (lineMode)
        lineLayer(box, w, h, positions);
    if (triangleMode)
        triangleLayer(box, w, h, positions);
    if (gradationMode)
        gradationLayer(box, w, h, positions, tint, diagonal);
    if (colourMode)
        colourLayer(box, w, h, positions);

    for (size_t i = 0; i < pixels; ++i)
    {
        const uint16_t* p = box + i * 3;
        output[i] = 0xFF000000u | (uint32_t)(p[0] & 0xFF00) << 8 | (uint32_t)(p[1] & 0xFF00) | (uint32_t)(p[2] >> 8);
    }
    RV_Free(box);
    return RV_OK;
}
