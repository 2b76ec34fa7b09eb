// Compression-friendly transforms of RGB16 buffers (row delta, byte planes,
// 8 x 8 block DCT with plain or zigzag coefficient order) and their inverses.
#include "engine/core/RV_compress.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"

#include <cmath>
#include <cstring>

// The byte-plane steps view the samples as raw bytes, and kPlaneByte takes the even offsets as low
// bytes. With the other byte order the low and high planes would change places in the stored data.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the stored layout puts the low byte of each sample first");

// Row and column of coefficient k on the zigzag path through an 8 x 8 block: k = 1 is row 0,
// column 1 and k = 2 is row 1, column 0. Each of the 64 positions occurs once, which is what lets
// zigzagPlane undo itself. Changing an entry makes stored data unreadable.
const uint8_t RV_ZigzagRow[64] = {0, 0, 1, 2, 1, 0, 0, 1, 2, 3, 4, 3, 2, 1, 0, 0,
                                  1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 0, 1, 2, 3,
                                  4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6,
                                  7, 7, 6, 5, 4, 3, 4, 5, 6, 7, 7, 6, 5, 6, 7, 7};
const uint8_t RV_ZigzagColumn[64] = {0, 1, 0, 0, 1, 2, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5,
                                     4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4,
                                     3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3,
                                     2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 5, 6, 7, 7, 6, 7};

namespace
{
// Independent bits that can be combined; 3, for example, is the row delta followed by the byte
// planes.
constexpr unsigned kByteStep = 1, kRowDelta = 2, kBlock = 4, kZigzag = 8;
constexpr float kPi = 3.1415927f;
constexpr float kC0 = 0.70710677f;

// Cosine tables for both directions. The horizontal pass works in integers scaled by 2048, and the
// vertical tables take that factor out again. They also carry the transform's factor 1/4 and the
// scale of 64 that brings coefficients into 16 bits: down divides by it and up multiplies.
struct DctTables
{
    int w[8][8];      // [u][x]: trunc(2048 cos((2x + 1) u pi / 16))
    float down[8][8];  // forward vertical: [v][y] cos((2y + 1) v pi / 16) / (4 * 64 * 2048)
    float up[8][8];    // inverse vertical: [y][v] cos((2y + 1) v pi / 16) * 64 / (4 * 2048), v = 0 times C(0)

    DctTables()
    {
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
            {
                const float c = std::cos((float)((2 * j + 1) * i) * kPi / 16.0f);
                w[i][j] = (int)(2048.0f * c);
                down[i][j] = c / (4.0f * 64.0f * 2048.0f);
                up[j][i] = c * (64.0f / (4.0f * 2048.0f)) * (i == 0 ? kC0 : 1.0f);
            }
    }
};

// Stores a signed coefficient with an offset of 32767, so zero becomes 32767. The extra half
// rounds to nearest, as the sum is never negative here. The limits give 0 and 65534, and IDct
// subtracts the same offset.
inline uint16_t codeCoefficient(float f64)
{
    if (f64 < -32767.0f)
        return 0;
    if (f64 > 32767.0f)
        return 65534;
    return (uint16_t)(int)(f64 + 32767.5f);
}

inline uint16_t sampleOf(float value)
{
    // Written as a negated comparison so that a NaN also ends up as 0. Rounded coefficients can
    // push the result outside the sample range, and converting such a float directly would be
    // undefined.
    if (!(value > 0.0f))
        return 0;
    return value >= 65535.0f ? 65535 : (uint16_t)(int)value;
}

// Writes the zigzag layout of a plane (coefficients in natural block
// positions in `natural`) into `packed`, or reads it back with `unpack`.
// Coefficient k of block b stands at packed[k * blocks + b]; the walk goes
// block by block so that both sides are read and written in long runs.
template <bool unpack>
void zigzagPlane(uint16_t* natural, uint16_t* packed, int width, int height)
{
    // Only whole 8 x 8 blocks are reordered. For a plane of 20 x 10 samples w8 is 16 and h8 is 8,
    // which makes 2 blocks.
    const int w8 = width & ~7, h8 = height & ~7;
    const size_t blocks = (size_t)(w8 / 8) * (h8 / 8);
    size_t b = 0;
    for (int by = 0; by < h8; by += 8)
        for (int bx = 0; bx < w8; bx += 8, ++b)
        {
            uint16_t* block = natural + (size_t)by * width + bx;
            for (int k = 0; k < 64; ++k)
            {
                uint16_t& value = block[(size_t)RV_ZigzagRow[k] * width + RV_ZigzagColumn[k]];
                // Equal coefficients of all blocks become neighbours: with 2 blocks, packed[0] and
                // packed[1] hold the two k = 0 values and packed[2] starts k = 1.
                uint16_t& stored = packed[(size_t)k * blocks + b];
                if (unpack)
                    value = stored;
                else
                    stored = value;
            }
        }
    // The samples outside the blocks follow the coefficients, first the right edge and then the
    // bottom rows. In the 20 x 10 plane they start at 128 and number 32 + 40, which fills the
    // plane's 200 places exactly. Both directions share this walk, so their order cannot drift
    // apart.
    size_t n = blocks * 64;
    const auto move = [&](size_t at) {
        if (unpack)
            natural[at] = packed[n++];
        else
            packed[n++] = natural[at];
    };
    for (int y = 0; y < h8; ++y)
        for (int x = w8; x < width; ++x)
            move((size_t)y * width + x);
    for (int y = h8; y < height; ++y)
        for (int x = 0; x < width; ++x)
            move((size_t)y * width + x);
}

// Replaces each sample after the first of a row by the halved difference to its left neighbour,
// per channel. Halving both values first keeps the result within 1..65535, at the cost of the
// lowest bit. Example: 101, 104, 7 is stored as 101, 32770, 32719.
void rowDelta(uint16_t* buffer, int width, int height)
{
    for (int y = 0; y < height; ++y)
    {
        uint16_t* row = buffer + (size_t)y * width * 3;
        for (int c = 0; c < 3; ++c)
        {
            unsigned previous = row[c];
            for (int x = 1; x < width; ++x)
            {
                const unsigned current = row[x * 3 + c];
                row[x * 3 + c] = (uint16_t)((current >> 1) - (previous >> 1) + 32768u);
                // The row is overwritten in place, so the original sample has to be carried along;
                // row[x * 3 + c] already holds the difference.
                previous = current;
            }
        }
    }
}

// Adds the doubled differences up again. The stored 101, 32770, 32719 comes back as 101, 105, 7:
// samples take over the lowest bit of the row's first one, so they are off by at most 1 and the
// error does not grow along the row.
void undoRowDelta(uint16_t* buffer, int width, int height)
{
    for (int y = 0; y < height; ++y)
    {
        uint16_t* row = buffer + (size_t)y * width * 3;
        for (int c = 0; c < 3; ++c)
        {
            unsigned running = row[c];
            for (int x = 1; x < width; ++x)
            {
                // Unsigned arithmetic with a 16-bit mask keeps the running value in sample range
                // even for input that rowDelta did not produce.
                running = (running + 2u * row[x * 3 + c] - 65536u) & 0xFFFFu;
                row[x * 3 + c] = (uint16_t)running;
            }
        }
    }
}

// The byte positions within a pixel of the six planes: low red, low green,
// low blue, high red, high green, high blue.
constexpr int kPlaneByte[6] = {0, 2, 4, 1, 3, 5};

// Moves each of a pixel's six bytes to a plane of its own: a red of 0x1234 puts 0x34 into plane 0
// and 0x12 into plane 3. The temporary must hold pixels * 6 bytes, because the planes cannot be
// built over the samples still to be read. No information is lost.
void toBytePlanes(uint16_t* buffer, uint8_t* temporary, size_t pixels)
{
    const uint8_t* in = reinterpret_cast<const uint8_t*>(buffer);
    uint8_t* plane[6];
    for (int j = 0; j < 6; ++j)
        plane[j] = temporary + j * pixels;
    for (size_t i = 0; i < pixels; ++i, in += 6)
        for (int j = 0; j < 6; ++j)
            plane[j][i] = in[kPlaneByte[j]];
    std::memcpy(buffer, temporary, pixels * 6);
}

void fromBytePlanes(uint16_t* buffer, uint8_t* temporary, size_t pixels)
{
    const uint8_t* plane[6];
    for (int j = 0; j < 6; ++j)
        plane[j] = reinterpret_cast<const uint8_t*>(buffer) + j * pixels;
    uint8_t* out = temporary;
    for (size_t i = 0; i < pixels; ++i, out += 6)
        for (int j = 0; j < 6; ++j)
            out[kPlaneByte[j]] = plane[j][i];
    std::memcpy(buffer, temporary, pixels * 6);
}

// Splits the interleaved buffer into three planes in `temporary`, copies them
// over the buffer and codes each plane's block area into the buffer.
void toBlockPlanes(uint16_t* buffer, uint16_t* temporary, int width, int height)
{
    const size_t pixels = (size_t)width * height;
    for (int c = 0; c < 3; ++c)
        for (size_t i = 0; i < pixels; ++i)
            temporary[c * pixels + i] = buffer[i * 3 + c];
    // Dct writes whole blocks only, and nothing at all below 8 samples in width or height. This
    // copy puts the right and bottom edge samples in place, where they stay untransformed.
    std::memcpy(buffer, temporary, pixels * 6);
    for (int c = 0; c < 3; ++c)
        Dct(temporary + c * pixels, buffer + c * pixels, width, height);
}

void interleave(uint16_t* buffer, const uint16_t* planes, size_t pixels)
{
    for (int c = 0; c < 3; ++c)
        for (size_t i = 0; i < pixels; ++i)
            buffer[i * 3 + c] = planes[c * pixels + i];
}

// The size of the temporary, 0 when width x height x 6 does not fit.
size_t bufferBytes(int width, int height)
{
    return RV_SafeSize((size_t)width, (size_t)height, 6);
}

// What both directions check and take before any step runs: an empty image
// or no step is nothing to do; the one temporary is taken up front so that a
// failed allocation changes nothing.
struct Preparation
{
    int result = RV_OK;
    bool nothingToDo = false;
    size_t pixels = 0;
    RV_ScopedArray<uint16_t> temporary;

    // The order of the tests decides the result: an empty size or flags without a known step
    // succeed even with a null buffer, and a size that overflows is reported before the null
    // buffer. The row delta works in place, so on its own it cannot fail for lack of memory.
    Preparation(const uint16_t* buffer, int width, int height, unsigned flags)
        : temporary(temporaryCount(buffer, width, height, flags))
    {
        if (width <= 0 || height <= 0 || !(flags & (kByteStep | kRowDelta | kBlock | kZigzag)))
            nothingToDo = true;
        else if (bufferBytes(width, height) == 0)
            result = RV_ERR_WRONG_SIZE;
        else if (!buffer)
            result = RV_ERR_NOBUFFER;
        else if ((flags & (kByteStep | kBlock | kZigzag)) && !temporary)
            result = RV_ERR_NOMEM;
        pixels = result == RV_OK && !nothingToDo ? (size_t)width * height : 0;
    }

    // Samples of the temporary: 0 (none taken) unless a step needs one.
    static size_t temporaryCount(const uint16_t* buffer, int width, int height, unsigned flags)
    {
        // These tests repeat those of the constructor because the temporary is allocated before
        // the constructor body runs, and no allocation may be tried with an overflowed size.
        if (!buffer || width <= 0 || height <= 0 || bufferBytes(width, height) == 0 ||
            !(flags & (kByteStep | kBlock | kZigzag)))
            return 0;
        return (size_t)width * height * 3;
    }
};
}  // namespace

// The passes run across a whole block row or column at a time so that the
// compiler can vectorise them; each output keeps its own summation order.
void Dct(const uint16_t* source, uint16_t* destination, int width, int height)
{
    const int w8 = width & ~7, h8 = height & ~7;
    if (w8 <= 0 || h8 <= 0)
        return;
    const DctTables t;
    // The cosine table with its indices swapped, so that the innermost loop runs over adjacent
    // entries.
    int wT[8][8];  // [x][u]
    for (int u = 0; u < 8; ++u)
        for (int x = 0; x < 8; ++x)
            wT[x][u] = t.w[u][x];
    for (int by = 0; by < h8; by += 8)
        for (int bx = 0; bx < w8; bx += 8)
        {
            float h[8][8];  // [y][u]
            for (int y = 0; y < 8; ++y)
            {
                const uint16_t* s = source + (size_t)(by + y) * width + bx;
                int sum[8] = {0, 0, 0, 0, 0, 0, 0, 0};
                for (int x = 0; x < 8; ++x)
                    for (int u = 0; u < 8; ++u)
                        sum[u] += s[x] * wT[x][u];
                for (int u = 0; u < 8; ++u)
                    h[y][u] = (float)sum[u];
            }
            for (int v = 0; v < 8; ++v)
            {
                float f[8] = {0, 0, 0, 0, 0, 0, 0, 0};
                for (int y = 0; y < 8; ++y)
                    for (int u = 0; u < 8; ++u)
                        f[u] += h[y][u] * t.down[v][y];
                const float cv = v == 0 ? kC0 : 1.0f;
                uint16_t* d = destination + (size_t)(by + v) * width + bx;
                // Applies the factor C(0) for the first row and column. For a flat block of 6400
                // the first coefficient is 8 * 6400 / 64 = 800, stored as 33567, and the others
                // are about zero.
                for (int u = 0; u < 8; ++u)
                    d[u] = codeCoefficient(f[u] * cv * (u == 0 ? kC0 : 1.0f));
            }
        }
}

void IDct(const uint16_t* source, uint16_t* destination, int width, int height)
{
    const int w8 = width & ~7, h8 = height & ~7;
    if (w8 <= 0 || h8 <= 0)
        return;
    const DctTables t;
    for (int by = 0; by < h8; by += 8)
        for (int bx = 0; bx < w8; bx += 8)
        {
            float h[8][8];  // [v][x]
            for (int v = 0; v < 8; ++v)
            {
                const uint16_t* s = source + (size_t)(by + v) * width + bx;
                int sum[8] = {0, 0, 0, 0, 0, 0, 0, 0};
                // Column 0 is left out of the integer sum because it needs the factor C(0); it is
                // added as the float dc below.
                for (int u = 1; u < 8; ++u)
                {
                    const int c = (int)s[u] - 32767;
                    for (int x = 0; x < 8; ++x)
                        sum[x] += c * t.w[u][x];
                }
                const float dc = kC0 * (float)(((int)s[0] - 32767) * 2048);
                for (int x = 0; x < 8; ++x)
                    h[v][x] = dc + (float)sum[x];
            }
            for (int y = 0; y < 8; ++y)
            {
                float value[8] = {0, 0, 0, 0, 0, 0, 0, 0};
                // The first row's C(0) is already part of the up table, unlike in Dct, where it is
                // applied afterwards. A stored 33567 alone in its block leads back to samples of
                // about 6400.
                for (int v = 0; v < 8; ++v)
                    for (int x = 0; x < 8; ++x)
                        value[x] += h[v][x] * t.up[y][v];
                uint16_t* d = destination + (size_t)(by + y) * width + bx;
                for (int x = 0; x < 8; ++x)
                    d[x] = sampleOf(value[x]);
            }
        }
}

// Runs the chosen steps in a fixed order: row delta, byte planes, blocks, zigzag. Each works on
// the previous one's output in the buffer, and RV_UI_ConvertFromCompress has to undo them in the
// opposite order with the same flags.
int RV_UI_ConvertToCompress(uint16_t* buffer, int width, int height, unsigned int flags)
{
    const Preparation prep(buffer, width, height, flags);
    if (prep.result != RV_OK || prep.nothingToDo)
        return prep.result;
    const size_t pixels = prep.pixels, bytes = pixels * 6;
    uint16_t* const t = prep.temporary.get();

    if (flags & kRowDelta)
        rowDelta(buffer, width, height);
    if (flags & kByteStep)
        toBytePlanes(buffer, reinterpret_cast<uint8_t*>(t), pixels);
    if (flags & kBlock)
        toBlockPlanes(buffer, t, width, height);
    if (flags & kZigzag)
    {
        // The zigzag step does its own block transform, so its flag works without kBlock.
        toBlockPlanes(buffer, t, width, height);
        // zigzagPlane scatters its writes over the plane and needs separate input and output, so
        // the coefficients move to the temporary first.
        std::memcpy(t, buffer, bytes);
        for (int c = 0; c < 3; ++c)
            zigzagPlane<false>(t + c * pixels, buffer + c * pixels, width, height);
    }
    return RV_OK;
}

int RV_UI_ConvertFromCompress(uint16_t* buffer, int width, int height, unsigned int flags)
{
    const Preparation prep(buffer, width, height, flags);
    if (prep.result != RV_OK || prep.nothingToDo)
        return prep.result;
    const size_t pixels = prep.pixels, bytes = pixels * 6;
    uint16_t* const t = prep.temporary.get();

    if (flags & kZigzag)
    {
        for (int c = 0; c < 3; ++c)
            zigzagPlane<true>(t + c * pixels, buffer + c * pixels, width, height);
        // IDct reads the unpacked coefficients from the buffer and writes blocks into t. The edge
        // samples that zigzagPlane put into t are not touched by IDct and go straight into the
        // interleaving.
        std::memcpy(buffer, t, bytes);
        for (int c = 0; c < 3; ++c)
            IDct(buffer + c * pixels, t + c * pixels, width, height);
        interleave(buffer, t, pixels);
    }
    if (flags & kBlock)
    {
        // This copy gives t the edge samples that IDct leaves alone; without it they would be
        // interleaved from stale contents.
        std::memcpy(t, buffer, bytes);
        for (int c = 0; c < 3; ++c)
            IDct(buffer + c * pixels, t + c * pixels, width, height);
        interleave(buffer, t, pixels);
    }
    if (flags & kByteStep)
        fromBytePlanes(buffer, reinterpret_cast<uint8_t*>(t), pixels);
    if (flags & kRowDelta)
        undoRowDelta(buffer, width, height);
    return RV_OK;
}

namespace
{
bool sizeMatches(size_t bytes, int width, int height)
{
    // An empty image matches a byte count of 0 only.
    if (width <= 0 || height <= 0)
        return bytes == 0;
    const size_t expected = bufferBytes(width, height);
    // bufferBytes gives 0 when the size overflows, so the first test keeps a byte count of 0 from
    // matching such an image.
    return expected != 0 && bytes == expected;
}
}  // namespace

int RV_UI_ConvertToCompress(uint16_t* buffer, size_t bytes, int width, int height,
                            unsigned int flags)
{
    // The byte count is checked before anything else, so a mismatch is reported even when the
    // flags ask for no step, and the buffer stays unchanged.
    if (!sizeMatches(bytes, width, height))
        return RV_ERR_WRONG_SIZE;
    return RV_UI_ConvertToCompress(buffer, width, height, flags);
}

int RV_UI_ConvertFromCompress(uint16_t* buffer, size_t bytes, int width, int height,
                              unsigned int flags)
{
    if (!sizeMatches(bytes, width, height))
        return RV_ERR_WRONG_SIZE;
    return RV_UI_ConvertFromCompress(buffer, width, height, flags);
}
