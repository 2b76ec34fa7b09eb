// Line, point, pixel and grid primitives for RGB16 and ARGB buffers.
#include "engine/render/RV_lines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// The samples of one line. Only samples whose position can land within
// `margin` pixels of the buffer are visited: a line with far-away end points
// costs no more than the part of it that crosses the buffer. The window is
// conservative (it allows for float rounding of the sample positions), and
// every visited sample is still clipped by itself.
struct LineSamples
{
    float x0, y0, ux, uy;
    int first, end;  // samples first .. end-1

    float x(int i) const { return x0 + ((float)i + 0.5f) * ux; }
    float y(int i) const { return y0 + ((float)i + 0.5f) * uy; }
};

// Narrows [first, end) to the samples whose coordinate p0 + (i + 0.5) u may lie in (lo, hi).
void narrow(double p0, double u, double lo, double hi, double count, double& first, double& end)
{
    const double slack = 2.0 + 8.0 * FLT_EPSILON * (std::fabs(p0) + std::fabs(u) * count + std::fabs(hi));
    if (u == 0.0)
    {
        if (!(p0 > lo - slack && p0 < hi + slack))
            end = first;
        return;
    }
    double a = (lo - slack - p0) / u - 0.5;
    double b = (hi + slack - p0) / u - 0.5;
    if (u < 0.0)
        std::swap(a, b);
    first = std::max(first, std::floor(a) - 1.0);
    end = std::min(end, std::ceil(b) + 1.0);
}

// Sample count and step of the line; `cap` limits the count, `margin` is how
// far outside the buffer a sample may still paint (1 for the 3 x 3 block).
LineSamples lineSamples(float x0, float y0, float x1, float y1, int width, int height, int margin,
                        long long cap)
{
    LineSamples s{x0, y0, 0.0f, 0.0f, 0, 0};
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    long long n = 0;
    if (length > 0.0f)
    {
        // trunc(length); lines shorter than one pixel draw nothing.
        n = length >= 4.0e18f ? (long long)4e18 : (long long)length;
        s.ux = dx / length;
        s.uy = dy / length;
    }
    else if (length == 0.0f)
    {
        n = 1;
    }
    n = std::min(n, cap);
    // A non-finite coordinate puts every sample outside: nothing to visit.
    if (n < 1 || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(s.ux) ||
        !std::isfinite(s.uy))
        return s;
    double first = 0.0, end = (double)n;
    narrow(x0, s.ux, -1.0 - margin, (double)width + margin, (double)n, first, end);
    narrow(y0, s.uy, -1.0 - margin, (double)height + margin, (double)n, first, end);
    if (end <= first)
        return s;
    // The window is clamped to the int range: no buffer is that large.
    s.first = (int)std::max(0.0, first);
    s.end = (int)std::min({end, (double)n, 2147483647.0});
    return s;
}

// Pixel index of a sample position, truncated toward zero; false when outside.
inline bool pixelOf(float fx, float fy, int width, int height, int& x, int& y)
{
    if (!(fx > -1.0f && fx < (float)width && fy > -1.0f && fy < (float)height))
        return false;
    x = (int)fx;
    y = (int)fy;
    return true;
}

inline void setRGB(uint16_t* p, int red, int green, int blue)
{
    p[0] = (uint16_t)red;
    p[1] = (uint16_t)green;
    p[2] = (uint16_t)blue;
}
}  // namespace

int RV_lineToBuffer(uint16_t* buffer, int width, int height, int red, int green, int blue,
                    float x0, float y0, float x1, float y1)
{
    if (!buffer)
        return -2;
    const LineSamples s = lineSamples(x0, y0, x1, y1, width, height, 0, 1LL << 40);
    for (int i = s.first; i < s.end; ++i)
    {
        int x, y;
        if (pixelOf(s.x(i), s.y(i), width, height, x, y))
            setRGB(buffer + ((size_t)y * width + x) * 3, red, green, blue);
    }
    return 0;
}

int RV_lineToBuffer3x3(uint16_t* buffer, int width, int height, int red, int green, int blue,
                       float x0, float y0, float x1, float y1)
{
    if (!buffer)
        return -2;
    const LineSamples s = lineSamples(x0, y0, x1, y1, width, height, 1, 1LL << 40);
    for (int i = s.first; i < s.end; ++i)
    {
        const float fx = s.x(i), fy = s.y(i);
        // A sample up to one pixel outside still paints part of its block.
        if (!(fx > -2.0f && fx < (float)width + 1.0f && fy > -2.0f && fy < (float)height + 1.0f))
            continue;
        const int cx = (int)fx, cy = (int)fy;
        for (int y = cy - 1; y <= cy + 1; ++y)
        {
            if (y < 0 || y >= height)
                continue;
            for (int x = cx - 1; x <= cx + 1; ++x)
                if (x >= 0 && x < width)
                    setRGB(buffer + ((size_t)y * width + x) * 3, red, green, blue);
        }
    }
    return 0;
}

int RV_lineToBufferOpacity(uint16_t* buffer, int width, int height, int red, int green,
                           int blue, float x0, float y0, float x1, float y1, float opacity)
{
    if (!buffer)
        return -2;
    const float keep = 1.0f - opacity;
    const float colour[3] = {(float)(red & 0xFFFF) * opacity, (float)(green & 0xFFFF) * opacity,
                             (float)(blue & 0xFFFF) * opacity};
    const LineSamples s = lineSamples(x0, y0, x1, y1, width, height, 0, 1LL << 40);
    for (int i = s.first; i < s.end; ++i)
    {
        int x, y;
        if (!pixelOf(s.x(i), s.y(i), width, height, x, y))
            continue;
        uint16_t* p = buffer + ((size_t)y * width + x) * 3;
        for (int c = 0; c < 3; ++c)
            p[c] = (uint16_t)(int)((float)p[c] * keep + colour[c]);
    }
    return 0;
}

int RV_lineToArgbPitchBuffer(uint32_t* buffer, int pitch, int width, int height,
                             unsigned int red, unsigned int green, unsigned int blue,
                             float x0, float y0, float x1, float y1)
{
    if (!buffer)
        return -2;
    const uint32_t word = 0xFF000000u + (red << 16) + (green << 8) + blue;
    const LineSamples s = lineSamples(x0, y0, x1, y1, width, height, 0, std::max(0, height));
    for (int i = s.first; i < s.end; ++i)
    {
        int x, y;
        if (pixelOf(s.x(i), s.y(i), width, height, x, y))
            buffer[(size_t)y * pitch + x] = word;
    }
    return 0;
}

void RV_paintPixel(int x, int y, int width, int height, int pitch, uint16_t* buffer, int red,
                   int green, int blue)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    setRGB(buffer + ((size_t)y * pitch + x) * 3, red, green, blue);
}

namespace
{
// Walks the marker square; `paint(pixel, value)` gets 16383 on the ring and
// 65535 inside.
template <class Paint>
void forMarker(int x, int y, int width, int height, int pitch, int r, uint16_t* buffer, Paint paint)
{
    x = std::min(std::max(x, 1), width - 2);
    y = std::min(std::max(y, 1), height - 2);
    for (int py = std::max(0, y - r); py <= y + r && py < height; ++py)
        for (int px = std::max(0, x - r); px <= x + r && px < width; ++px)
        {
            const bool ring = px == x - r || px == x + r || py == y - r || py == y + r;
            paint(buffer + ((size_t)py * pitch + px) * 3, ring ? 16383 : 65535);
        }
}
}  // namespace

void RV_paintPoint(int x, int y, int width, int height, int pitch, int halfSize, uint16_t* buffer)
{
    forMarker(x, y, width, height, pitch, halfSize, buffer, [](uint16_t* p, int v) {
        setRGB(p, v, v, v);
    });
}

void RV_paintPointOpacity(int x, int y, int width, int height, int pitch, int halfSize,
                          uint16_t* buffer, float opacity)
{
    // a in 0..256; an opacity outside 0..1 would make the blend leave 16 bits.
    const int a = std::min(256, std::max(0, (int)(opacity * 256.0f)));
    forMarker(x, y, width, height, pitch, halfSize, buffer, [a](uint16_t* p, int v) {
        for (int c = 0; c < 3; ++c)
            p[c] = (uint16_t)((v * a + p[c] * (256 - a)) >> 8);
    });
}

void RV_UI_paintGrid(uint16_t* buffer, int width, int height, int pitch, int divisions)
{
    if (!buffer || divisions < 1 || width < 1 || height < 1)
        return;
    const auto mark = [](uint16_t* p, bool outer) {
        for (int c = 0; c < 3; ++c)
            p[c] = outer ? (uint16_t)49151 : (uint16_t)(int)((float)p[c] * 0.5f + 24575.625f);
    };
    for (int i = 0; i <= divisions; ++i)
    {
        const int y = (int)((float)(height - 1) - (float)i * (float)(height - 1) / (float)divisions);
        const bool outer = y == 0 || y == height - 1;
        for (int x = 0; x < width; x += 2)
            mark(buffer + ((size_t)y * pitch + x) * 3, outer);
    }
    for (int i = 0; i <= divisions; ++i)
    {
        const int x = (int)((float)i * (float)(width - 1) / (float)divisions);
        const bool outer = x == 0 || x == width - 1;
        for (int y = 0; y < height; y += 2)
            mark(buffer + ((size_t)y * pitch + x) * 3, outer);
    }
}
