// Display colour conversion with display gamma, clipping marks and the grey
// view of maps.
#include "engine/render/RV_display.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"

#include <cstring>
#include <memory>
#include <new>

namespace
{
// Turns 16-bit pictures and maps into ARGB words by two routes. The sampled views check their
// arguments, choose one colour rule for the whole call and run sampleView on the calling thread.
// The whole-buffer and map conversions pack their arguments into a ConvertValues and hand the rows
// to a stripe body through RV_RunBasic; the body reads that block through record.values, so the
// driver's local has to stay alive until the stripes are done. What is kept between calls is the
// per-thread gamma table, rebuilt when the HDR gamma value changes.
inline uint32_t argb(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Clipping marks: bright pixels (L >= 57344) from yellow to red, dark ones
// (L < 8192) from blue to magenta, the rest grey; s = R + 2G + B, L = s >> 2.
inline uint32_t limitMark(uint32_t r, uint32_t g, uint32_t b)
{
    const uint32_t s = r + 2 * g + b;
    const uint32_t l = s >> 2;
    // Here s runs from 229376 to 262140 and s >> 7 from 1792 to 2047; the mask leaves 0 to 255, so
    // green falls from 255 to 0.
    if (l >= 57344)
        return argb(255, 255 - ((s >> 7) & 255), 0);
    if (l >= 8192)
    {
        // s >> 10 equals L >> 8, so these greys run from 32 to 223.
        const uint32_t grey = s >> 10;
        return argb(grey, grey, grey);
    }
    // s is below 32768 here, so s >> 7 fits a byte without a mask.
    return argb(s >> 7, 0, 255);
}

enum class Colour
{
    Plain,
    Gamma,
    Marks
};

// Nearest-neighbour sampling in 14-bit fixed point, the colour rule chosen once.
template <Colour C>
void sampleView(const uint16_t* source, uint32_t* destination, float width, float height, float stride,
                float sourceWidth, float left, float top, float right, float bottom,
                const int32_t* gamma = nullptr)
{
    // Source pixels per view pixel: a rectangle 100 wide shown in 50 columns gives 2, so view
    // columns 0, 1, 2 read source columns 0, 2, 4.
    const float xs = (right - left) / width;
    const float ys = (bottom - top) / height;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    const size_t rowStride = static_cast<size_t>(static_cast<int>(stride));
    const size_t sourceRow = static_cast<size_t>(static_cast<int>(sourceWidth)) * 3;
    const int64_t start = static_cast<int64_t>(left * 16384.f);
    // The step is truncated, so positions lag slightly rather than run ahead. With 100 source
    // pixels over 300 columns it is 5461, and the last column reads (299 * 5461) >> 14 = 99. The
    // 64-bit accumulator leaves room for positions beyond 131071, where 32 bits would overflow.
    const int64_t step = static_cast<int64_t>(16384.f * xs);
    for (int y = 0; y < h; ++y)
    {
        // Each row's position is computed afresh from y, so no error builds up down the picture as
        // it does along a row.
        const uint16_t* row = source + sourceRow * static_cast<size_t>(static_cast<int>(top + y * ys));
        uint32_t* out = destination + rowStride * y;
        int64_t accumulator = start;
        for (int x = 0; x < w; ++x, accumulator += step)
        {
            const uint16_t* p = row + static_cast<size_t>(accumulator >> 14) * 3;
            // The rule is settled at compile time, so the inner loop has no mode test, and the
            // gamma pointer may stay null except in the Gamma instance.
            if constexpr (C == Colour::Marks)
                out[x] = limitMark(p[0], p[1], p[2]);
            else if constexpr (C == Colour::Gamma)
                out[x] = argb(static_cast<uint32_t>(gamma[p[0]]) >> 8, static_cast<uint32_t>(gamma[p[1]]) >> 8,
                              static_cast<uint32_t>(gamma[p[2]]) >> 8);
            else
                out[x] = argb(p[0] >> 8, p[1] >> 8, p[2] >> 8);
        }
    }
}

// A size that is not a number fails these comparisons too. A size between 0 and 1 passes but
// truncates to no rows or columns, so nothing is drawn. The rectangle and the strides are not
// looked at: the caller has to keep the rectangle inside the source.
bool viewUsable(const uint16_t* source, const uint32_t* destination, float width, float height)
{
    return source != nullptr && destination != nullptr && width > 0.f && height > 0.f;
}

struct ConvertValues
{
    int width;           // source row length
    int left, top;       // rectangle origin
    int columns;         // columns written per row
    int stride;          // destination row stride
    const uint16_t* source;
    uint32_t* destination;
    const int32_t* table;
};

// The calling thread's display gamma table and the gamma it was built for.
struct DisplayGammaTable
{
    std::unique_ptr<int32_t[]> entries;
    uint32_t gammaBits = 0;
};
thread_local DisplayGammaTable t_displayGamma;
}  // namespace

const int32_t* RV_DisplayGammaTable()
{
    const float g = RV_UI_GetHDRGammaValue();
    uint32_t bits = 0;
    // Comparing bit patterns instead of floats lets a gamma that is not a number match itself, so
    // it does not force a rebuild on each call.
    std::memcpy(&bits, &g, sizeof bits);
    DisplayGammaTable& table = t_displayGamma;
    // Both tests are needed: gammaBits starts at 0, which is also the pattern of gamma 0.0, so the
    // bits alone could match before a table exists.
    if (table.entries && table.gammaBits == bits)
        return table.entries.get();
    // The memory is kept when gamma changes and its entries are overwritten, so a pointer from an
    // earlier call then shows the new curve. If the allocation fails, the next call tries again.
    if (!table.entries)
        table.entries.reset(new (std::nothrow) int32_t[RV_TABLE_ENTRIES]);
    if (!table.entries)
        return nullptr;
    for (int i = 0; i < RV_TABLE_ENTRIES; ++i)
        table.entries[i] = static_cast<int32_t>(65535.f * RV_pow(static_cast<float>(i) / 65535.f, g));
    table.gammaBits = bits;
    return table.entries.get();
}

void RV_UI_previewColor(const uint16_t* source, uint32_t* destination, int gammaFlag, float width, float height,
                        float stride, float sourceWidth, float /*sourceHeight*/, float left, float top, float right,
                        float bottom)
{
    if (!viewUsable(source, destination, width, height))
        return;
    // Tested before the gamma flag, so no gamma table is built while marks are shown.
    if (RV_UI_GetLimitPixelMode() != 0)
    {
        sampleView<Colour::Marks>(source, destination, width, height, stride, sourceWidth, left, top, right,
                                  bottom);
        return;
    }
    const int32_t* gamma = gammaFlag != 0 ? RV_DisplayGammaTable() : nullptr;
    if (gamma)
    {
        sampleView<Colour::Gamma>(source, destination, width, height, stride, sourceWidth, left, top, right,
                                  bottom, gamma);
        return;
    }
    sampleView<Colour::Plain>(source, destination, width, height, stride, sourceWidth, left, top, right, bottom);
}

void RV_UI_previewColorSimple(const uint16_t* source, uint32_t* destination, float width, float height,
                              float stride, float sourceWidth, float /*sourceHeight*/, float left, float top,
                              float right, float bottom)
{
    if (!viewUsable(source, destination, width, height))
        return;
    sampleView<Colour::Plain>(source, destination, width, height, stride, sourceWidth, left, top, right, bottom);
}

void RV_task_ConvertRGB48toARGB8888(TaskFuncParams record)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(record.values);
    for (int y = record.ystart; y < record.yend; ++y)
    {
        const uint16_t* p = v.source + static_cast<size_t>(y) * v.width * 3;
        uint32_t* out = v.destination + static_cast<size_t>(y) * v.width;
        for (int x = 0; x < v.width; ++x, p += 3)
            out[x] = argb(p[0] >> 8, p[1] >> 8, p[2] >> 8);
    }
}

void RV_UI_ConvertRGB48toARGB8888(int width, int height, const uint16_t* source, uint32_t* destination)
{
    if (source == nullptr || destination == nullptr || width <= 0 || height <= 0)
        return;
    ConvertValues values{width, 0, 0, width, width, source, destination, nullptr};
    TaskFuncParams record{};
    record.xend = width;
    record.values = &values;
    RV_RunBasic(RV_task_ConvertRGB48toARGB8888, record, height);
}

// Rows are counted from the rectangle's top.
void RV_task_ConvertRGB16toARGB8888(TaskFuncParams record)
{
    const ConvertValues& v = *static_cast<const ConvertValues*>(record.values);
    for (int y = record.ystart; y < record.yend; ++y)
    {
        // The rectangle's origin shifts the source position alone; destination rows and columns
        // start at 0. The map has one value per pixel, hence no factor 3.
        const uint16_t* p = v.source + static_cast<size_t>(v.top + y) * v.width + v.left;
        uint32_t* out = v.destination + static_cast<size_t>(y) * v.stride;
        for (int x = 0; x < v.columns; ++x)
            out[x] = static_cast<uint32_t>(v.table[p[x] >> 8]);
    }
}

void RV_MT_ConvertRGB16toARGB8888(int width, int height, int left, int top, int right, int bottom, int stride,
                                  int destinationHeight, const uint16_t* source, uint32_t* destination,
                                  int alphaFlag, float gamma)
{
    if (source == nullptr || destination == nullptr || width <= 0 || height <= 0 || stride <= 0 ||
        destinationHeight <= 0)
        return;

    // The level table, the call's own (the engine's scratch tables belong to
    // the calculation that holds the run lock).
    int32_t levels[256];
    // A positive exponent keeps black at level 0 and white at level 255, whatever gamma the caller
    // passes.
    const float g = RV_clamp(gamma, 0.001f, 1000000000.f);
    for (int i = 0; i < 256; ++i)
    {
        const uint32_t level = static_cast<uint32_t>(255.f * RV_pow(static_cast<float>(i) / 255.f, g));
        // The multiplication copies the level into each byte; levels up to 255 cannot carry into
        // the next. Level 128 becomes 0x80808080 with the flag and 0xFF808080 without it.
        const uint32_t word = alphaFlag != 0 ? level * 0x01010101u : 0xFF000000u + level * 0x010101u;
        levels[i] = static_cast<int32_t>(word);
    }

    // Clipping moves the origin: with left = -10, map column 0 lands in destination column 0, not
    // 10.
    left = RV_imin(RV_imax(left, 0), width);
    right = RV_imin(RV_imax(right, 0), width);
    top = RV_imin(RV_imax(top, 0), height);
    bottom = RV_imin(RV_imax(bottom, 0), height);
    // Never write beyond the destination's rows or row length.
    right = RV_imin(right, left + stride);
    // Has to follow the clipping to the map, because the room is measured from the final top: top
    // 5 with 20 destination rows ends at row 25 at the latest.
    bottom = RV_imin(bottom, top + destinationHeight);
    if (right <= left || bottom <= top)
        return;

    ConvertValues values{width, left, top, right - left, stride, source, destination, levels};
    TaskFuncParams record{};
    record.xstart = left;
    record.xend = right;
    record.values = &values;
    RV_RunBasic(RV_task_ConvertRGB16toARGB8888, record, bottom - top);
}
