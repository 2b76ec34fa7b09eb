// Weight-map brushes: the flat dab (reset to 0), the paint dab (add a soft
// signed amount), the smooth dab (blend toward a blurred copy) and the
// picture of the brush tip that the preview draws as its cursor.
//
// Dab geometry: centre (cx, cy) = (trunc(x), trunc(y)), radius R (float) and
// r = trunc(R); dx, dy are the offsets of a pixel from the centre. Each of
// the ten shapes is a set of rows of the bounding square |dx|, |dy| <= r with
// a symmetric column span [-h, h] per row, so a dab walks rows and clips each
// row's span to the map.
#include "engine/render/RV_render.h"
#include "engine/render/RV_brushes.h"

#include "engine/core/RV_memory.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_blur.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int RV_Brush_type = -1;
int RV_Brush_sx = 0;
int RV_Brush_sy = 0;
int RV_Brush_red = 0;
int RV_Brush_grn = 0;
int RV_Brush_blu = 0;
float RV_Brush_opacity = 0.0f;

namespace
{
constexpr int kBrushTypes = 10;
constexpr float kMaxCoordinate = 16777216.0f;  // positions and radii beyond this are refused
constexpr int kSmoothBorder = 35;               // blur radius of the smooth dab

struct Dab
{
    int cx, cy;  // integer centre
    int r;       // integer radius
    float R;     // radius as given
};

// The integer geometry of a dab, or false when it cannot touch any map.
bool dabGeometry(float x, float y, float radius, Dab& d)
{
    if (!(std::fabs(x) < kMaxCoordinate) || !(std::fabs(y) < kMaxCoordinate) ||
        !(std::fabs(radius) < kMaxCoordinate))
        return false;
    d.cx = (int)x;
    d.cy = (int)y;
    d.r = (int)radius;
    d.R = radius;
    return d.r >= 0;
}

// Half-width h of the shape's span in row dy (columns dx = -h..h), or false
// when the row is not part of the shape.
bool rowSpan(int type, int r, int dy, int& h)
{
    const int ady = std::abs(dy);
    if (ady > r)
        return false;
    const int half = r >> 1;
    switch (type)
    {
    case 0:  // circle
        h = (int)std::sqrt((double)((int64_t)r * r - (int64_t)dy * dy));
        return true;
    case 1:  // soft square
    case 2:  // hard square
        h = r;
        return true;
    case 3:  // diamond: |dx| + |dy| < r
        h = r - ady - 1;
        return h >= 0;
    case 4:  // horizontal block
        h = r;
        return ady <= r / 2;
    case 5:  // vertical block
        h = r / 2;
        return true;
    case 6:  // triangle, point up
        h = std::min(r, dy + half);
        return dy >= -half && dy < half && h >= 0;
    case 7:  // triangle, point down
        h = std::min(r, half - dy);
        return dy >= -half && dy < half && h >= 0;
    case 8:  // horizontal stick
        h = r;
        return ady <= r / 8;
    case 9:  // vertical stick
        h = r / 8;
        return true;
    default:
        return false;
    }
}

// d / R, taken as 0 where d is 0 (a radius of 0 has only its centre pixel).
inline float over(float d, float R)
{
    return d == 0.0f ? 0.0f : d / R;
}

// The linear falloff term of the shapes that have one: 1 - stretched distance / R.
float linearFalloff(int type, int adx, int ady, const Dab& d)
{
    switch (type)
    {
    case 1:
        return 1.0f - over((float)std::max(adx, ady), d.R);
    case 3:
        return 1.0f - over((float)(adx + ady), (float)d.r);
    case 4:
        return 1.0f - over((float)std::max(adx, 2 * ady), d.R);
    case 5:
        return 1.0f - over((float)std::max(2 * adx, ady), d.R);
    case 8:
        return 1.0f - over((float)std::max(adx, 8 * ady), d.R);
    case 9:
        return 1.0f - over((float)std::max(8 * adx, ady), d.R);
    default:
        return 1.0f;
    }
}

// Calls visit(pixel, dx, dy) for every pixel of the shape inside the map.
template <class Visit>
void forShape(int type, int width, int height, int16_t* map, const Dab& d, Visit visit)
{
    const int y0 = std::max(-d.r, -d.cy);
    const int y1 = std::min(d.r, height - 1 - d.cy);
    for (int dy = y0; dy <= y1; ++dy)
    {
        int h = 0;
        if (!rowSpan(type, d.r, dy, h))
            continue;
        const int x0 = std::max(-h, -d.cx);
        const int x1 = std::min(h, width - 1 - d.cx);
        int16_t* row = map + (size_t)(d.cy + dy) * width + d.cx;
        for (int dx = x0; dx <= x1; ++dx)
            visit(row[dx], dx, dy);
    }
}

inline int16_t clampedSum(int old, int delta)
{
    return (int16_t)std::clamp(old + delta, -32767, 32767);
}
}  // namespace

void RV_UI_BrushFlat(int width, int height, int16_t* map, float x, float y, float radius)
{
    const int type = RV_UI_GetBrushTypeMode();
    Dab d;
    if (!map || width <= 0 || height <= 0 || type < 0 || type >= kBrushTypes || !dabGeometry(x, y, radius, d))
        return;
    forShape(type, width, height, map, d, [](int16_t& v, int, int) { v = 0; });
}

void RV_BrushPaintType(int type, int width, int height, int16_t* map, float x, float y, float radius,
                       float strength)
{
    Dab d;
    if (!map || width <= 0 || height <= 0 || type < 0 || type >= kBrushTypes || !dabGeometry(x, y, radius, d))
        return;
    if ((int64_t)d.cx + d.r < 0 || (int64_t)d.cy + d.r < 0 || (int64_t)d.cx - d.r >= width ||
        (int64_t)d.cy - d.r >= height)
        return;
    const float s = std::isnan(strength) ? 0.0f : std::clamp(strength, -1.0f, 1.0f);

    switch (type)
    {
    case 0:
    {
        // Paraboloid from s x 32767 x r^2 / R^2 at the centre to 0 at the rim,
        // added through the saturation table.
        const float k = d.R <= 0.0f ? s : s / (d.R * d.R);
        const int64_t r2 = (int64_t)d.r * d.r;
        const int16_t* clampTable = RV_brtemp_table + 65536;
        forShape(type, width, height, map, d, [&](int16_t& v, int dx, int dy) {
            const int delta = (int)((float)(r2 - (int64_t)dx * dx - (int64_t)dy * dy) * k * 32767.0f);
            v = clampTable[v + std::clamp(delta, -32767, 32767)];
        });
        break;
    }
    case 2:
    case 6:
    case 7:
    {
        const int delta = (int)(s * 0.25f * 32767.0f);
        forShape(type, width, height, map, d, [&](int16_t& v, int, int) { v = clampedSum(v, delta); });
        break;
    }
    case 3:
        forShape(type, width, height, map, d, [&](int16_t& v, int dx, int dy) {
            const float f = linearFalloff(type, std::abs(dx), std::abs(dy), d);
            v = clampedSum(v, (int)(f * s * 0.5f * 32767.0f));
        });
        break;
    default:  // soft square, blocks and sticks
        forShape(type, width, height, map, d, [&](int16_t& v, int dx, int dy) {
            const float f = linearFalloff(type, std::abs(dx), std::abs(dy), d);
            v = clampedSum(v, (int)(f * s * 32767.0f));
        });
        break;
    }
}

void RV_UI_BrushPaint(int width, int height, int16_t* map, float x, float y, float radius, float strength)
{
    RV_BrushPaintType(RV_UI_GetBrushTypeMode(), width, height, map, x, y, radius, strength);
}

void RV_UI_BrushSmooth(int width, int height, int16_t* map, float x, float y, float radius)
{
    const int type = RV_UI_GetBrushTypeMode();
    Dab d;
    if (!map || width <= 0 || height <= 0 || type < 0 || type >= kBrushTypes || !dabGeometry(x, y, radius, d))
        return;
    if ((int64_t)d.cx + d.r < 0 || (int64_t)d.cy + d.r < 0 || (int64_t)d.cx - d.r >= width ||
        (int64_t)d.cy - d.r >= height)
        return;

    // A window 35 pixels wider than the dab on each side, blurred on its own.
    const int64_t n64 = 2 * (int64_t)d.r + 2 * kSmoothBorder;
    if (n64 > 65535)
        return;
    const int n = (int)n64;
    RV_ScopedArray<int16_t> window(RV_SafeSize((size_t)n, (size_t)n));
    if (!window)
        return;
    const int ox = d.cx - d.r - kSmoothBorder;
    const int oy = d.cy - d.r - kSmoothBorder;
    int16_t* win = window.get();
    if (ox >= 0 && oy >= 0 && ox + n < width && oy + n < height)
    {
        for (int j = 0; j < n; ++j)
            std::memcpy(win + (size_t)j * n, map + (size_t)(oy + j) * width + ox, sizeof(int16_t) * n);
    }
    else
    {
        const bool wrap = RV_UI_GetPainterPanoramaMode() == 1;
        for (int j = 0; j < n; ++j)
        {
            const int16_t* src = map + (size_t)std::clamp(oy + j, 0, height - 1) * width;
            for (int i = 0; i < n; ++i)
            {
                int xs = ox + i;
                if (wrap)
                {
                    xs %= width;
                    if (xs < 0)
                        xs += width;
                }
                else
                {
                    xs = std::clamp(xs, 0, width - 1);
                }
                win[(size_t)j * n + i] = src[xs];
            }
        }
    }
    RV_Params params;
    std::memset(&params, 0, sizeof(params));
    params.p[0][0] = (float)kSmoothBorder;
    params.p[1][0] = 1.0f;
    RV_BlurSignedShortBuffer(n, n, win, win, 2, 2, &params);

    const float R2 = d.R * d.R;
    const int64_t r2 = (int64_t)d.r * d.r;
    forShape(type, width, height, map, d, [&](int16_t& v, int dx, int dy) {
        float a;
        switch (type)
        {
        case 0:
        {
            const float num = (float)(r2 - (int64_t)dx * dx - (int64_t)dy * dy);
            a = R2 > 0.0f ? num / R2 : 0.0f;
            break;
        }
        case 2:
        case 6:
        case 7:
            a = 0.5f;
            break;
        default:
            a = linearFalloff(type, std::abs(dx), std::abs(dy), d) * 0.5f;
            break;
        }
        const int16_t blurred = win[(size_t)(dy + d.r + kSmoothBorder) * n + (dx + d.r + kSmoothBorder)];
        v = (int16_t)(int)((float)v * (1.0f - a) + (float)blurred * a);
    });
}

void RV_UI_BrushGenerateToBuffer(int width, int height, int red, int green, int blue, float opacity)
{
    const int type = RV_UI_GetBrushTypeMode();
    if (RV_Brush_buffer && type == RV_Brush_type && width == RV_Brush_sx && height == RV_Brush_sy &&
        red == RV_Brush_red && green == RV_Brush_grn && blue == RV_Brush_blu && opacity == RV_Brush_opacity)
        return;
    RV_BrushFreeCursor();
    if (width <= 0 || height <= 0)
        return;
    RV_Brush_buffer = static_cast<uint32_t*>(RV_AllocZero(RV_SafeSize((size_t)width, (size_t)height, 4)));
    if (!RV_Brush_buffer)
        return;
    RV_Brush_type = type;
    RV_Brush_sx = width;
    RV_Brush_sy = height;
    RV_Brush_red = red;
    RV_Brush_grn = green;
    RV_Brush_blu = blue;
    RV_Brush_opacity = opacity;

    const uint32_t colour = ((uint32_t)(red & 255) << 16) | ((uint32_t)(green & 255) << 8) | (uint32_t)(blue & 255);
    const int hx = width >> 1;
    const int hy = height >> 1;
    const float fhx = (float)hx;
    auto put = [&](int x, int y, int level) {
        const int alpha = std::clamp((int)((float)level * opacity), 0, 255);
        RV_Brush_buffer[(size_t)y * width + x] = ((uint32_t)alpha << 24) | colour;
    };
    // Linear levels of the footprint: (1 - stretched distance / hx) x 32.
    auto level = [&](int stretched) { return (int)((1.0f - over((float)stretched, fhx)) * 32.0f); };

    const float q = ((float)std::max(width, height) * 0.5f) * ((float)std::max(width, height) * 0.5f);
    for (int y = 0; y < height; ++y)
    {
        const int dy = y - hy;
        const int ady = std::abs(dy);
        for (int x = 0; x < width; ++x)
        {
            const int dx = x - hx;
            const int adx = std::abs(dx);
            switch (type)
            {
            case 0:
            {
                const float ex = (float)width / 2.0f - (float)x;
                const float ey = (float)height / 2.0f - (float)y;
                const float d2 = ex * ex + ey * ey;
                if (d2 < q)
                    put(x, y, std::max(1, (255 - (int)((1.0f - (q - d2) * (1.0f / q)) * 255.0f)) >> 3));
                break;
            }
            case 1:
                if (hx > 0)
                    put(x, y, level(std::max(adx, ady)));
                break;
            case 2:
                put(x, y, 16);
                break;
            case 3:
                if (adx + ady < hx)
                    put(x, y, level(adx + ady));
                break;
            case 4:
                if (hx > 0 && y >= (height >> 2) && y <= ((3 * height) >> 2))
                    put(x, y, level(std::max(adx, 2 * ady)));
                break;
            case 5:
                if (hx > 0 && x >= width / 4 && x <= 3 * width / 4)
                    put(x, y, level(std::max(2 * adx, ady)));
                break;
            case 6:
                if (y >= (height >> 2) && y < ((3 * height) >> 2) && adx <= y - (height >> 2))
                    put(x, y, 16);
                break;
            case 7:
                if (y >= (height >> 2) && y < ((3 * height) >> 2) && adx <= ((3 * height) >> 2) - y)
                    put(x, y, 16);
                break;
            case 8:
                if (hx > 0 && y >= ((7 * height) >> 4) && y <= ((9 * height) >> 4))
                    put(x, y, level(std::max(adx, 8 * ady)));
                break;
            case 9:
                if (hx > 0 && x >= 7 * width / 16 && x <= 9 * width / 16)
                    put(x, y, level(std::max(8 * adx, ady)));
                break;
            default:
                break;
            }
        }
    }
}
