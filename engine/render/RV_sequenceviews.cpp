// The texture view, the sequence player's frame and its film-strip timeline.
#include "engine/render/RV_sequenceviews.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_samplers.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_textures.h"
#include "engine/render/RV_compareview.h"
#include "engine/render/RV_display.h"
#include "engine/core/RV_zoom.h"

#include <algorithm>

namespace
{
// Draws into caller-owned ARGB word buffers: a texture fitted over the background, a weighted
// blend of two pictures, and a row of thumbnails made to look like film. The first two check their
// arguments, pack them into a record on their own stack and hand it to RV_RunBasic, whose stripe
// tasks read that shared record and write only their own rows. The record dies with its caller, so
// the stripes have to be finished before the caller returns. The film strip is instead composed in
// 16-bit work buffers and converted to display words in one final step, so an early error leaves
// the destination untouched.
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint16_t kFilmGrey = 11776;  // 46 on screen

// Multiplying by 0x010101 copies one byte into all three channels: 79 (0x4F) becomes 0xFF4F4F4F. v
// has to fit in a byte, as a larger value would run into the neighbouring channels.
inline uint32_t grey(uint32_t v)
{
    return kOpaque | v * 0x010101u;
}

inline uint32_t argb(uint32_t r, uint32_t g, uint32_t b)
{
    return kOpaque | (r << 16) | (g << 8) | b;
}

// left and top are inclusive, right and bottom exclusive. eightBit decides the type through which
// pixels is read, so the two have to agree.
struct STextureValues
{
    uint32_t* view;
    int viewWidth;
    int left, top, right, bottom;
    const void* pixels;
    int width, height, type;
    bool eightBit;  // item size 3: 8-bit RGB, else 16-bit RGB
};

// One row of the texture view; T is the texture's sample type.
template <class T>
void textureRow(const STextureValues& v, int r)
{
    const T* texture = static_cast<const T*>(v.pixels);
    uint32_t* out = v.view + (size_t)r * v.viewWidth;
    // Dividing by the size plus one keeps samples inside the texture: 300 texels over 99 pixels
    // give a step of 3, and the last pixel samples at 294.
    const float xs = (float)v.width / (float)(v.right - v.left + 1);
    const float y = (float)(r - v.top) * (float)v.height / (float)(v.bottom - v.top + 1);
    for (int x = v.left; x < v.right; ++x)
    {
        const float tx = (float)(x - v.left) * xs;
        int red, green, blue;
        switch (v.type)
        {
        case 0:
            // Chosen at compile time so that the pointer type matches the sampler. Both results
            // are treated as 16-bit values, hence the common shift by 8 below.
            if constexpr (sizeof(T) == 1)
                green = RV_tex2D8intBilinearGreenToInt(v.width, v.height, texture, tx, y);
            else
                green = RV_tex2D16intBilinearGreenToInt(v.width, v.height, texture, tx, y);
            out[x] = grey((uint32_t)green >> 8);
            break;
        case 1:
        case 2:
        case 3:
            if constexpr (sizeof(T) == 1)
                RV_tex2D8intToInt(v.width, v.height, texture, &red, &green, &blue, tx, y);
            else
                RV_tex2D16intToInt(v.width, v.height, texture, &red, &green, &blue, tx, y);
            // Type 2 compresses the range around mid-grey, so 0 becomes 63 and 65535 becomes 191.
            // Type 3 adds two channels and shifts by 9, which averages them and reduces to a byte
            // at once.
            if (v.type == 1)
            {
                // The squares follow view coordinates, not texture coordinates, so they keep their
                // size at any scaling. Pixel (8, 0) gets 79, pixel (8, 8) gets 47.
                if (red > 65279 && green == 0 && blue >= 65280)
                    out[x] = ((x & 15) > 7) != ((r & 15) > 7) ? grey(79) : grey(47);
                else
                    out[x] = argb((uint32_t)red >> 8, (uint32_t)green >> 8, (uint32_t)blue >> 8);
            }
            else if (v.type == 2)
                out[x] = argb((uint32_t)(red + 32767) >> 9, (uint32_t)(green + 32767) >> 9,
                              (uint32_t)(blue + 32767) >> 9);
            else
                out[x] = grey((uint32_t)(red + green) >> 9);
            break;
        default:
            return;
        }
    }
}

// Index 0 is picture A and index 1 picture B in all three arrays. Pictures hold three interleaved
// samples per pixel, weights and manual entries one.
struct SSequenceValues
{
    int sourceWidth, sourceHeight;
    const uint16_t* pictures[2];
    const uint16_t* weights[2];
    const int16_t* manual[2];
    int viewWidth, viewHeight;
    uint32_t* view;
    int mode;
    int a, b;                  // blend weight 0..256, weight level 0..255
    uint32_t checker[2][3];    // 16-bit checker values: [same squares, other squares][channel]
};

// The manual entry is signed, so adding 32768 turns -32768..32767 into table index 0..65535. A
// negative correction can outweigh the stored weight, hence the floor at 0.
inline int weightAt(const SSequenceValues& v, int k, size_t i)
{
    return std::max(0, v.weights[k][i] + 2 * RV_mwtemp_table[32768 + v.manual[k][i]]);
}
}  // namespace

void RV_task_previewTextureView(TaskFuncParams t)
{
    const STextureValues& v = *static_cast<const STextureValues*>(t.values);
    // Stripe rows count from the top of the fitted rectangle, because the caller passes only the
    // rectangle's height as the row count.
    for (int r = v.top + t.ystart; r < v.top + t.yend; ++r)
    {
        if (v.eightBit)
            textureRow<uint8_t>(v, r);
        else
            textureRow<uint16_t>(v, r);
    }
}

int RV_UI_previewTextureView(int viewWidth, int viewHeight, uint32_t* view, int slot)
{
    const void* pixels = RV_UI_GetTexturePointer(slot);
    const int width = RV_UI_GetTextureSizeX(slot), height = RV_UI_GetTextureSizeY(slot);
    const int itemSize = RV_UI_GetTextureItemsize(slot);
    // Tested before the view size, so an empty slot gives 0 even when the view is also too small.
    if (!view || !pixels || width < 1 || height < 1 || (itemSize != 3 && itemSize < 6))
        return 0;
    if (viewWidth < 2 || viewHeight < 2)
        return RV_ERR_NOBUFFER;
    STextureValues values{};
    values.view = view;
    values.viewWidth = viewWidth;
    values.pixels = pixels;
    values.width = width;
    values.height = height;
    values.type = RV_UI_GetTextureTyp(slot);
    values.eightBit = itemSize == 3;
    RV_FitViewRectangle(viewWidth, viewHeight, width, height, &values.left, &values.top, &values.right,
                        &values.bottom);
    const uint32_t background = kOpaque | (RV_UI_GetBackgroundColor() & 0xFFFFFFu);
    // Only the area around the rectangle is filled. The inside is left to the stripe tasks, so a
    // type code they don't draw shows whatever the buffer held before.
    for (int y = 0; y < viewHeight; ++y)
    {
        uint32_t* row = view + (size_t)y * viewWidth;
        if (y < values.top || y >= values.bottom)
            std::fill(row, row + viewWidth, background);
        else
        {
            std::fill(row, row + values.left, background);
            std::fill(row + values.right, row + viewWidth, background);
        }
    }
    const int fh = values.bottom - values.top;
    // A rectangle without area leaves plain background, which still counts as drawn.
    if (values.right > values.left && fh > 0)
    {
        TaskFuncParams record{};
        record.values = &values;
        RV_RunBasic(RV_task_previewTextureView, record, fh);
    }
    return 1;
}

void RV_task_UI_previewSequenceBlend(TaskFuncParams t)
{
    const SSequenceValues& v = *static_cast<const SSequenceValues*>(t.values);
    // Each pair sums to 256, so a shift by 8 normalises the mix. b ends at 255, so even at full
    // level 1/256 of the unweighted picture remains.
    const int a = v.a, na = 256 - a, b = v.b, nb = 256 - b;
    // Columns left of half show transparency, the others brightness: the full width for mode 0,
    // none for mode 1, half of it for mode 2.
    const int half = v.mode == 2 ? v.viewWidth >> 1 : (v.mode == 0 ? v.viewWidth : 0);
    for (int r = t.ystart; r < t.yend; ++r)
    {
        // The limit guards against float rounding reaching one row past the source.
        const int sy = std::min(v.sourceHeight - 1, (int)((float)r / (float)v.viewHeight * (float)v.sourceHeight));
        const size_t row = (size_t)sy * v.sourceWidth;
        uint32_t* out = v.view + (size_t)r * v.viewWidth;
        const bool rowSquare = (r & 15) >= 8;
        for (int x = 0; x < v.viewWidth; ++x)
        {
            const size_t i = row + (size_t)std::min<int64_t>(v.sourceWidth - 1, (int64_t)x * v.sourceWidth / v.viewWidth);
            const uint16_t* pa = v.pictures[0] + i * 3;
            const uint16_t* pb = v.pictures[1] + i * 3;
            // About 0..256; limited so that the checker's share never turns negative.
            const int w = std::min(256, (weightAt(v, 1, i) * a + weightAt(v, 0, i) * na) >> 16);
            uint32_t word = kOpaque;
            if (x < half)
            {
                const uint32_t* checker = v.checker[((x & 15) >= 8) == rowSquare ? 0 : 1];
                for (int c = 0; c < 3; ++c)
                {
                    const int p = (pb[c] * a + pa[c] * na) >> 8;
                    // The checker gets the share that the weight leaves over. The shift by 16 in
                    // the next step covers both the 256 of the level mix and the reduction from 16
                    // bits to a byte.
                    const int composite = ((int)checker[c] * (256 - w) + w * p) >> 8;
                    const int byte = (int)(((int64_t)composite * b + (int64_t)p * nb) >> 16);
                    word |= (uint32_t)std::min(byte, 255) << (16 - 8 * c);
                }
            }
            else
            {
                // Brightness runs up to 1.5 times: w = 171 gives 256 and leaves the picture
                // unchanged, w = 256 gives 384. There p = 60000 becomes 90000, about 351 as a byte
                // at full level, so the limit to 255 is needed.
                const int w3 = (w * 3) >> 1;
                for (int c = 0; c < 3; ++c)
                {
                    const int p = (pb[c] * a + pa[c] * na) >> 8;
                    const int byte = (int)(((int64_t)((w3 * p) >> 8) * b + (int64_t)p * nb) >> 16);
                    word |= (uint32_t)std::min(byte, 255) << (16 - 8 * c);
                }
            }
            out[x] = word;
        }
    }
}

int RV_UI_previewSequenceBlend(int sourceWidth, int sourceHeight, const uint16_t* pictureA,
                               const uint16_t* weightsA, const int16_t* manualA, const uint16_t* pictureB,
                               const uint16_t* weightsB, const int16_t* manualB, int viewWidth, int viewHeight,
                               uint32_t* view, int mode, int smooth, float fraction, float level)
{
    if (!pictureA || !weightsA || !manualA || !pictureB || !weightsB || !manualB || !view || sourceWidth < 1 ||
        sourceHeight < 1 || viewWidth < 2 || viewHeight < 2)
        return RV_ERR_NOBUFFER;
    // An unknown mode is accepted without drawing, but only after the buffer checks, so a missing
    // buffer is still reported.
    if (mode < 0 || mode > 2)
        return RV_OK;
    SSequenceValues values{};
    values.sourceWidth = sourceWidth;
    values.sourceHeight = sourceHeight;
    values.pictures[0] = pictureA;
    values.pictures[1] = pictureB;
    values.weights[0] = weightsA;
    values.weights[1] = weightsB;
    values.manual[0] = manualA;
    values.manual[1] = manualB;
    values.viewWidth = viewWidth;
    values.viewHeight = viewHeight;
    values.view = view;
    values.mode = mode;
    fraction = RV_clamp(fraction, 0.0f, 1.0f);
    // Smooth 0.25 gives 64, a quarter of B. Without smoothing the weight is 0 or 256, so exactly
    // one picture contributes.
    values.a = smooth ? RV_truncToInt(fraction * 256.0f) : (fraction >= 0.5f ? 256 : 0);
    values.b = RV_truncToInt(RV_clamp(level, 0.0f, 1.0f) * 255.0f);
    const uint32_t background = RV_UI_GetBackgroundColor();
    for (int c = 0; c < 3; ++c)
    {
        // Clearing the lowest bit makes the byte even, so the darker square at byte * 128 is
        // exactly half as a whole display byte: 128 gives 64.
        const uint32_t byte = (background >> (16 - 8 * c)) & 0xFEu;
        values.checker[0][c] = byte * 256;
        values.checker[1][c] = byte * 128;
    }
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(RV_task_UI_previewSequenceBlend, record, viewHeight);
    return RV_OK;
}

int RV_UI_previewSequenceTimeline(int sourceWidth, int sourceHeight, int stripWidth, int stripHeight,
                                  int frameCount, const uint16_t* const* frames, uint32_t* strip, int smooth)
{
    if (!frames || !strip || frameCount < 1 || sourceWidth < 1 || sourceHeight < 1 || stripWidth < 2 ||
        stripHeight < 2)
        return RV_ERR_NOBUFFER;
    for (int i = 0; i < frameCount; ++i)
        if (!frames[i])
            return RV_ERR_NOBUFFER;
    // The thumbnail width keeps the aspect ratio: 6000 x 4000 at strip height 100 gives 150. A
    // very tall source can truncate to 0, which is rejected below.
    const int tw = (int)((int64_t)sourceWidth * stripHeight / sourceHeight);
    if (tw < 1)
        return RV_ERR_NOBUFFER;

    const size_t stripSamples = RV_SafeSize((size_t)stripWidth, (size_t)stripHeight, 3);
    const size_t thumbSamples = RV_SafeSize((size_t)tw, (size_t)stripHeight, 3);
    RV_ScopedArray<uint16_t> film(stripSamples);
    RV_ScopedArray<uint16_t> first(thumbSamples);
    RV_ScopedArray<uint16_t> second(thumbSamples);
    if (!film || !first || !second)
        return RV_ERR_NOMEM;
    std::fill(film.get(), film.get() + stripSamples, kFilmGrey);

    auto resample = [&](int frame, uint16_t* thumb) {
        RV_MT_zoomPreviewPicture(frames[frame], thumb, (float)tw, (float)stripHeight, (float)tw, (float)sourceWidth,
                                 (float)sourceHeight, 0.f, 0.f, (float)sourceWidth, (float)sourceHeight);
    };
    // At least one thumbnail is placed, even when it is wider than the strip; it then starts at 0
    // and columns crops its right side.
    const int m = std::max(1, stripWidth / tw);
    for (int i = 0; i < m; ++i)
    {
        // The leftover width becomes even gaps: a strip of 1000 with tw = 150 holds 6 thumbnails
        // at 0, 170, 340, 510, 680 and 850, with 20 grey columns between them.
        const int xi = (int)((float)i / (float)std::max(1, m - 1) * (float)(stripWidth - tw));
        const int columns = std::min(tw, stripWidth - xi);
        int t = 0;
        if (!smooth)
            resample(std::min((int)((int64_t)xi * frameCount / stripWidth), frameCount - 1), first.get());
        else
        {
            // The thumbnail's left edge picks the time. With 10 frames, xi = 850 in a strip of
            // 1000 gives f = 7.65: frames 7 and 8 with t = 166. A single frame is blended with
            // itself and stays unchanged.
            const float f = (float)xi * (float)std::max(1, frameCount - 1) / (float)stripWidth;
            const int j = std::min((int)f, frameCount - 1), k = std::min((int)f + 1, frameCount - 1);
            resample(j, first.get());
            resample(k, second.get());
            t = (int)((f - (float)j) * 256.0f);
        }
        for (int y = 0; y < stripHeight; ++y)
        {
            uint16_t* out = film.get() + ((size_t)y * stripWidth + xi) * 3;
            const uint16_t* p = first.get() + (size_t)y * tw * 3;
            // second is filled only when smooth, so q may be read only in that case. Thumbnail
            // rows are tw pixels apart, film rows stripWidth.
            const uint16_t* q = second.get() + (size_t)y * tw * 3;
            for (int s = 0; s < columns * 3; ++s)
                out[s] = smooth ? (uint16_t)((p[s] * (256 - t) + q[s] * t) >> 8) : p[s];
        }
    }

    // The film border, seven rows at the top and (mirrored) at the bottom,
    // with perforations (the picture showing through) in rows 3..5.
    for (int k = 0; k < 7; ++k)
        for (int y : {k, stripHeight - 1 - k})
        {
            // A strip of fewer than 7 rows has no row for the larger k.
            if (y < 0 || y >= stripHeight)
                continue;
            uint16_t* row = film.get() + (size_t)y * stripWidth * 3;
            for (int x = 0; x < stripWidth; ++x)
            {
                // Leaves columns 2..5 of every 8 as they are, which makes holes four pixels wide.
                // Where a hole meets a gap between thumbnails, it shows the same grey.
                if (k >= 3 && k <= 5 && (x & 7) >= 2 && (x & 7) <= 5)
                    continue;
                row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = kFilmGrey;
            }
        }
    RV_UI_ConvertRGB48toARGB8888(stripWidth, stripHeight, film.get(), strip);
    return RV_OK;
}
