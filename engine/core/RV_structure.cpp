// Structure detection: the structure buffer, the ten detectors, the smoothing
// of the class maps, and the blend and pictures that use them.
//
// Notation of the detectors (all quantities on the 0..1 scale): Y luminance,
// D detail, c the colour direction. T(x; t, w) = 1 - |x - t| / w is a tent
// (it may go negative). For a reference direction q, s = 1 - |c - q| / sqrt 2.
// A group score is the largest of its per-reference products and never below
// 0; a group whose gate fails scores 0. Factors are multiplied as computed:
// where two are negative their product is positive and takes part.
#include "engine/core/RV_structure.h"

#include "engine/core/RV_blur.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_numeric.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// The value block of one running detection, blend or picture.
struct StructureValues
{
    const uint16_t* source;
    const uint16_t* structure;
    uint16_t* structureOut;
    // During a detection any entry may be null and is tested before use; the blend and the picture
    // read all four without a test, so their entry functions refuse a null map.
    uint16_t* maps[4];
    int width, height;
    const RV_Params* blur;   // the smoothing record
    bool panorama;
    // Blend and picture.
    const uint16_t* imageA;
    uint16_t* output;
    int weights[4];          // blend: strength x 16384
    float factors[4];        // picture: strength / (32767 x 255)
    int colours[4];
};

inline int luminance(const uint16_t* p)
{
    return ((int)p[0] + 2 * (int)p[1] + (int)p[2]) >> 2;
}

// A reference direction (three integers over 255) with its luminance level.
struct Reference
{
    float q[3];
    // Used as the centre L of a luminance tent of width 1 - L, so it has to stay below 1. With L =
    // 0.7 the tent peaks at Y = 0.7 and reaches 0 at 0.4 and at 1.
    float level;
};

constexpr Reference ref(int r, int g, int b, float level = 0.5f)
{
    return Reference{{(float)r / 255.0f, (float)g / 255.0f, (float)b / 255.0f}, level};
}

const Reference kBlue[] = {ref(109, 144, 180), ref(10, 121, 222), ref(2, 58, 241)};
const Reference kGreen[] = {ref(144, 190, 55), ref(148, 174, 114), ref(154, 164, 122)};
const Reference kGrey[] = {ref(147, 147, 147), ref(139, 147, 156)};
const Reference kGrey147[] = {ref(147, 147, 147)};
// One colour stands here twice with different levels, which widens the luminance range it accepts:
// at Y = 0.5 the level 0.7 gives 0.33, the level 0.6 gives 0.75, and group keeps the better one.
const Reference kWarm[] = {ref(188, 134, 107, 0.7f), ref(188, 134, 107, 0.6f), ref(245, 67, 34, 0.5f)};
const Reference kSand[] = {ref(160, 149, 132, 0.7f), ref(190, 135, 105, 0.5f), ref(165, 160, 113, 0.8f)};
const Reference kBlossomsAndMore[] = {ref(254, 23, 14, 0.5f), ref(207, 150, 2, 0.6f), ref(151, 83, 188, 0.5f),
                                      ref(180, 160, 86, 0.5f)};
const Reference kFoliage[] = {ref(144, 190, 55, 0.5f), ref(144, 190, 55, 0.2f), ref(148, 174, 114, 0.5f),
                              ref(154, 164, 122, 0.5f), ref(180, 160, 86, 0.6f)};
const Reference kAutumn[] = {ref(254, 23, 14, 0.5f), ref(207, 150, 2, 0.6f), ref(215, 116, 75, 0.4f)};
const Reference kSkyAndClouds[] = {ref(109, 144, 180, 0.5f), ref(10, 121, 222, 0.5f), ref(2, 58, 241, 0.5f),
                                   ref(147, 147, 147, 0.9f)};

// One pixel of the structure buffer, on the 0..1 scale.
struct Pixel
{
    float Y, D;
    float c[3];
};

// With t = 0.15 and w = 0.85, x = 0 gives 0.82 and x = 1 gives 0. Where t + w is 1 and t is no
// larger than w, x in 0..1 cannot give a negative result.
inline float tent(float x, float t, float w)
{
    return 1.0f - std::fabs(x - t) / w;
}

// Equal directions give 1 and two perpendicular ones, sqrt 2 apart, give 0. As colour components
// are never negative, s stays roughly within 0..1.
inline float similarity(const float* c, const Reference& r)
{
    return 1.0f - 0.70710677f * RV_length(RV_make_float3(c[0] - r.q[0], c[1] - r.q[1], c[2] - r.q[2]));
}

// The largest score(s, level) over the references, at least 0.
template <size_t N, class Score>
inline float group(const Reference (&refs)[N], const float* c, Score score)
{
    float best = 0.0f;
    for (size_t i = 0; i < N; ++i)
        best = std::max(best, score(similarity(c, refs[i]), refs[i].level));
    return best;
}

// Compares all three pairs, as two channels can each be near the third and still lie far apart:
// 0.50, 0.59 and 0.68 pass two of the tests at e = 0.1 but fail the third. Black is stored with
// three equal components and so counts as neutral.
inline bool neutral(const float* c, float e)
{
    return std::fabs(c[0] - c[1]) < e && std::fabs(c[0] - c[2]) < e && std::fabs(c[1] - c[2]) < e;
}

// The factor 0.8 lets in yellowish greens whose red exceeds their green, such as the foliage
// reference 180, 160, 86, where 160 is above 0.8 x 180 = 144.
inline bool greenGate(const float* c)
{
    return c[1] > 0.8f * c[0] && c[1] > c[2];
}
inline bool blueGate(const float* c)
{
    return c[2] > c[0] && c[2] > c[1];
}
inline bool redGate(const float* c)
{
    return c[0] > c[1] && c[0] > c[2];
}

// The blue-sky group shared by several scenes.
inline float blueSky(const Pixel& p)
{
    if (!blueGate(p.c))
        return 0.0f;
    const float f = tent(p.Y, 0.5f, 0.5f) * tent(p.D, 0.05f, 0.95f);
    return group(kBlue, p.c, [f](float s, float) { return s * f; });
}

// The three group scores of each scene type.
struct Scores
{
    float s1, s2, s3;
};

Scores landscape(const Pixel& p)
{
    Scores r{0.0f, 0.0f, 0.0f};
    if (greenGate(p.c))
    {
        const float f = tent(p.Y, 0.5f, 0.5f) * tent(p.D, 0.15f, 0.85f);
        // Rescales similarity so that s = 0.5 scores 0 and s = 1 scores 1; s = 0.9 becomes 0.8. f
        // is not negative here, so less similar greens end at the floor of group.
        r.s1 = group(kGreen, p.c, [f](float s, float) { return 2.0f * (s - 0.5f) * f; });
    }
    r.s2 = blueSky(p);
    if (neutral(p.c, 0.1f))
    {
        // The larger of two tents keeps mid and bright greys both high: Y = 0.5 and Y = 0.8 each
        // give 1, and Y = 1 still gives 0.75, where the first tent alone would give 0.
        const float f = std::max(tent(p.Y, 0.5f, 0.5f), tent(p.Y, 0.8f, 0.8f)) * tent(p.D, 0.1f, 0.9f);
        r.s3 = group(kGrey, p.c, [f](float s, float) { return (s - 0.25f) / 0.75f * f; });
    }
    return r;
}

Scores altstadt(const Pixel& p)
{
    Scores r{0.0f, 0.0f, 0.0f};
    r.s1 = blueSky(p);
    if (redGate(p.c))
    {
        const float d = tent(p.D, 0.15f, 0.85f);
        const float Y = p.Y;
        r.s2 = group(kWarm, p.c, [d, Y](float s, float L) { return s * tent(Y, L, 1.0f - L) * d; });
    }
    if (neutral(p.c, 0.1f))
    {
        const float f = std::max(std::max(tent(p.Y, 0.7f, 0.7f), tent(p.Y, 0.5f, 0.5f)), tent(p.Y, 0.9f, 0.9f)) *
                        (1.0f - p.D);
        r.s3 = group(kGrey147, p.c, [f](float s, float) { return (s - 0.25f) / 0.75f * f; });
    }
    return r;
}

Scores beach(const Pixel& p)
{
    Scores r{0.0f, 0.0f, 0.0f};
    if (p.c[0] > 0.95f * p.c[1] && p.c[0] > p.c[2])
    {
        const float d = tent(p.D, 0.15f, 0.85f);
        const float Y = p.Y;
        // Only s above 0.75 makes the first factor positive. The luminance tent can be negative
        // too: for L = 0.8, Y = 0.3 gives -1.5 and s = 0.5 gives -1, so the product before d is
        // +1.5 and a dark, dissimilar colour can score.
        r.s1 = group(kSand, p.c, [d, Y](float s, float L) { return 4.0f * (s - 0.75f) * tent(Y, L, 1.0f - L) * d; });
    }
    r.s2 = blueSky(p);
    // Asks for a tint towards blue on top of near-neutrality, so exact grey and black, whose
    // components are equal, score 0 in this group.
    if (neutral(p.c, 0.15f) && p.c[2] > p.c[0])
    {
        const float f = std::max(tent(p.Y, 0.8f, 0.8f), tent(p.Y, 0.5f, 0.5f)) *
                        std::max(tent(p.D, 0.1f, 0.9f), tent(p.D, 0.3f, 0.7f));
        r.s3 = group(kGrey, p.c, [f](float s, float) { return (s - 0.25f) / 0.75f * f; });
    }
    return r;
}

Scores blumen(const Pixel& p)
{
    Scores r{0.0f, 0.0f, 0.0f};
    r.s1 = blueSky(p);
    // Neutral pixels are kept out because this group puts no offset on s: a grey reaches about 0.8
    // against the reference 180, 160, 86 and would otherwise score as a colour.
    if (!neutral(p.c, 0.1f))
    {
        const float d = tent(p.D, 0.1f, 0.9f);
        const float Y = p.Y;
        r.s2 = group(kBlossomsAndMore, p.c, [d, Y](float s, float L) { return s * tent(Y, L, 1.0f - L) * d; });
    }
    if (greenGate(p.c))
    {
        const float f = tent(p.Y, 0.5f, 0.5f) * (1.0f - p.D);
        r.s3 = group(kGreen, p.c, [f](float s, float) { return s * f; });
    }
    return r;
}

// The third group of the forest and desert scenes: sky and clouds, no gate.
inline float skyAndClouds(const Pixel& p)
{
    const float d = tent(p.D, 0.05f, 0.95f);
    const float Y = p.Y;
    // The bright grey reference has L = 0.9 and a tent only 0.1 wide, so it counts just between Y
    // = 0.8 and 1, while the blues peak at Y = 0.5.
    return group(kSkyAndClouds, p.c, [d, Y](float s, float L) { return s * tent(Y, L, 1.0f - L) * d; });
}

Scores wald(const Pixel& p)
{
    Scores r{0.0f, 0.0f, 0.0f};
    const float Y = p.Y;
    if (greenGate(p.c))
    {
        const float d = 1.0f - p.D;
        r.s1 = group(kFoliage, p.c, [d, Y](float s, float L) { return s * tent(Y, L, 1.0f - L) * d; });
    }
    if (!neutral(p.c, 0.1f))
    {
        const float d = tent(p.D, 0.1f, 0.9f);
        r.s2 = group(kAutumn, p.c, [d, Y](float s, float L) { return s * tent(Y, L, 1.0f - L) * d; });
    }
    r.s3 = skyAndClouds(p);
    return r;
}

Scores wuste(const Pixel& p)
{
    Scores r{0.0f, 0.0f, 0.0f};
    if (redGate(p.c))
    {
        const float d = tent(p.D, 0.15f, 0.85f);
        const float Y = p.Y;
        r.s1 = group(kWarm, p.c, [d, Y](float s, float L) { return s * tent(Y, L, 1.0f - L) * d; });
    }
    if (greenGate(p.c))
    {
        const float f = tent(p.Y, 0.5f, 0.5f) * tent(p.D, 0.15f, 0.85f);
        r.s2 = group(kGreen, p.c, [f](float s, float) { return 2.0f * (s - 0.5f) * f; });
    }
    r.s3 = skyAndClouds(p);
    return r;
}

Scores schneeberg(const Pixel& p)
{
    Scores r{0.0f, 0.0f, 0.0f};
    if (neutral(p.c, 0.15f))
    {
        const float f = std::max(std::max(tent(p.Y, 0.8f, 0.8f), tent(p.Y, 0.5f, 0.5f)), tent(p.Y, 0.3f, 0.7f)) *
                        tent(p.D, 0.1f, 0.9f);
        r.s1 = group(kGrey, p.c, [f](float s, float) { return std::max(0.0f, (s - 0.25f) / 0.75f) * f; });
    }
    // Stricter than blueGate, as blue must exceed both others by a fifth. The first blue
    // reference, 109, 144, 180, just passes, since 1.2 x 144 is 172.8.
    if (p.c[2] > 1.2f * p.c[0] && p.c[2] > 1.2f * p.c[1])
    {
        const float f = tent(p.Y, 0.5f, 0.5f) * (1.0f - p.D);
        r.s2 = group(kBlue, p.c, [f](float s, float) { return s * f; });
    }
    if (greenGate(p.c))
    {
        const float f = tent(p.Y, 0.5f, 0.5f) * (1.0f - p.D);
        r.s3 = group(kGreen, p.c, [f](float s, float) { return 4.0f * (s - 0.75f) * f; });
    }
    return r;
}

// The three scores of the generic types.
Scores sharpness(const Pixel& p)
{
    // k is common to all three scores, so it leaves their order alone and only acts on the 0.05
    // threshold, which dark pixels pass more easily. The 0.001 keeps the division finite at Y = 0,
    // where k is 1000.
    const float k = 1.0f / (p.Y + 0.001f);
    // The largest tent splits the detail range into bands: D above about 0.15 goes to the first
    // score, about 0.08 to 0.15 to the second, and less to the third.
    return Scores{tent(p.D, 0.2f, 0.8f) * k, tent(p.D, 0.1f, 0.9f) * k, tent(p.D, 0.05f, 0.95f) * k};
}

Scores luminanceBands(const Pixel& p)
{
    const float y = p.Y + 0.001f;
    // The tents cross near y = 0.56 and y = 0.30, so brighter pixels favour the first score, the
    // middle band the second and darker ones the third. At y = 0.5 they give 0.67, 0.83 and 0.59.
    return Scores{tent(y, 0.75f, 0.75f), tent(y, 0.4f, 0.6f), tent(y, 0.15f, 0.85f)};
}

Scores saturation(const Pixel& p)
{
    // This is 147 / 255, the grey component, so S measures the distance from grey: near 0 for
    // greys and black, about 0.65 for a pure primary. The largest tent changes at S of about 0.18
    // and 0.09.
    const float g = 0.5764706f;
    const float S = RV_length(RV_make_float3(p.c[0] - g, p.c[1] - g, p.c[2] - g)) / 1.4142135f;
    return Scores{tent(S, 0.24f, 0.76f), tent(S, 0.12f, 0.88f), tent(S, 0.06f, 0.94f)};
}

inline Pixel readPixel(const uint16_t* e)
{
    return Pixel{e[0] * RV_INV65535, e[1] * RV_INV65535, {e[2] * RV_INV65535, e[3] * RV_INV65535, e[4] * RV_INV65535}};
}

// Scene types: exactly one map per pixel, ties to the earlier map.
template <Scores (*Detect)(const Pixel&)>
void sceneStripe(TaskFuncParams t)
{
    const StructureValues& v = *static_cast<const StructureValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        const uint16_t* e = v.structure + row * RV_STRUCTURE_ENTRIES;
        for (int x = 0; x < v.width; ++x, e += RV_STRUCTURE_ENTRIES)
        {
            const Scores s = Detect(readPixel(e));
            int map;
            // Each test asks for a score that reaches 0.05 and is not beaten, so 0.3, 0.3, 0.1
            // goes to index 0 and 0.04, 0.03, 0.01 to index 3.
            if (s.s1 >= 0.05f && s.s1 >= s.s2 && s.s1 >= s.s3)
                map = 0;
            else if (s.s2 >= 0.05f && s.s2 >= s.s1 && s.s2 >= s.s3)
                map = 1;
            else if (s.s3 >= 0.05f && s.s3 >= s.s1 && s.s3 >= s.s2)
                map = 2;
            else
                map = 3;
            // A pixel whose class has no map is dropped rather than handed to the next class. Only
            // marks are written, so the maps must hold 0 beforehand.
            if (v.maps[map])
                v.maps[map][row + x] = RV_STRUCTURE_MARK;
        }
    }
}

// Generic types: each of the first three maps on its own; map 4 is never set.
template <Scores (*Detect)(const Pixel&)>
void genericStripe(TaskFuncParams t)
{
    const StructureValues& v = *static_cast<const StructureValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        const uint16_t* e = v.structure + row * RV_STRUCTURE_ENTRIES;
        for (int x = 0; x < v.width; ++x, e += RV_STRUCTURE_ENTRIES)
        {
            const Scores s = Detect(readPixel(e));
            // The tests are independent, so a tie marks several maps: 0.9, 0.9, 0.8 sets the first
            // two. A pixel with all scores below 0.05 stays unmarked.
            if (v.maps[0] && s.s1 >= 0.05f && s.s1 >= s.s2 && s.s1 >= s.s3)
                v.maps[0][row + x] = RV_STRUCTURE_MARK;
            if (v.maps[1] && s.s2 >= 0.05f && s.s2 >= s.s1 && s.s2 >= s.s3)
                v.maps[1][row + x] = RV_STRUCTURE_MARK;
            if (v.maps[2] && s.s3 >= 0.05f && s.s3 >= s.s1 && s.s3 >= s.s2)
                v.maps[2][row + x] = RV_STRUCTURE_MARK;
        }
    }
}
}  // namespace

// ---------------------------------------------------------------------------
// Structure buffer.

void RV_task_calcStructureBuffer(TaskFuncParams t)
{
    const StructureValues& v = *static_cast<const StructureValues*>(t.values);
    const int w = v.width, h = v.height;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        // With a single row or column the wrapped neighbour is the pixel itself, and its
        // difference is 0. The cast comes first so that the whole offset is computed as size_t.
        const uint16_t* up = v.source + (size_t)(y == 0 ? h - 1 : y - 1) * w * 3;
        const uint16_t* row = v.source + (size_t)y * w * 3;
        const uint16_t* down = v.source + (size_t)(y == h - 1 ? 0 : y + 1) * w * 3;
        uint16_t* e = v.structureOut + (size_t)y * w * RV_STRUCTURE_ENTRIES;
        for (int x = 0; x < w; ++x, e += RV_STRUCTURE_ENTRIES)
        {
            const size_t l = (size_t)(x == 0 ? w - 1 : x - 1) * 3, c = (size_t)x * 3,
                         r = (size_t)(x == w - 1 ? 0 : x + 1) * 3;
            const int Y = luminance(row + c);
            const int edges = std::abs(luminance(row + l) - Y) + std::abs(luminance(row + r) - Y) +
                              std::abs(luminance(up + c) - Y) + std::abs(luminance(down + c) - Y);
            const int corners = std::abs(luminance(up + l) - Y) + std::abs(luminance(up + r) - Y) +
                                std::abs(luminance(down + l) - Y) + std::abs(luminance(down + r) - Y);
            // Edge neighbours count twice and corners once, 12 in total, so sum is at most 12 x
            // 65535 = 786420, which fits an int and keeps the quotient below at most 1.
            const int sum = 2 * edges + corners;
            e[0] = (uint16_t)Y;
            // The square root spreads out small differences: a mean difference of 1 % of full
            // scale gives D = 0.1, stored as about 6553.
            e[1] = (uint16_t)(int)(std::sqrt((float)sum / (12.0f * 65535.0f)) * 65535.0f);
            const float R = row[c], G = row[c + 1], B = row[c + 2];
            // Dividing by the length removes brightness: 100, 200, 100 and 10000, 20000, 10000 get
            // the same direction. The channels are floats because the square of 65535 exceeds a
            // signed 32-bit int.
            const float length = std::sqrt(R * R + G * G + B * B);
            // Black has no direction and would divide by zero. The substitute is 65535 / sqrt 3,
            // so the detectors see black as an exact grey that passes neutral but none of the red,
            // green and blue gates.
            if (length > 0.0f)
            {
                e[2] = (uint16_t)(int)(R / length * 65535.0f);
                e[3] = (uint16_t)(int)(G / length * 65535.0f);
                e[4] = (uint16_t)(int)(B / length * 65535.0f);
            }
            else
                e[2] = e[3] = e[4] = 37836;  // the grey direction
        }
    }
}

void RV_calcStructureBuffer(const uint16_t* source, int width, int height, uint16_t* structure)
{
    if (!source || !structure || width < 1 || height < 1)
        return;
    StructureValues values{};
    values.source = source;
    values.structureOut = structure;
    values.width = width;
    values.height = height;
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(RV_task_calcStructureBuffer, record, height);
}

// ---------------------------------------------------------------------------
// Detectors.

void RV_task_calcStructureDetection_Landscape(TaskFuncParams record)
{
    sceneStripe<landscape>(record);
}
void RV_task_calcStructureDetection_Altstadt(TaskFuncParams record)
{
    sceneStripe<altstadt>(record);
}
void RV_task_calcStructureDetection_Beach(TaskFuncParams record)
{
    sceneStripe<beach>(record);
}
void RV_task_calcStructureDetection_Blumen(TaskFuncParams record)
{
    sceneStripe<blumen>(record);
}
void RV_task_calcStructureDetection_Wald(TaskFuncParams record)
{
    sceneStripe<wald>(record);
}
void RV_task_calcStructureDetection_Wuste(TaskFuncParams record)
{
    sceneStripe<wuste>(record);
}
void RV_task_calcStructureDetection_Schneeberg(TaskFuncParams record)
{
    sceneStripe<schneeberg>(record);
}
void RV_task_calcStructureDetection_Sharpness(TaskFuncParams record)
{
    genericStripe<sharpness>(record);
}
void RV_task_calcStructureDetection_Luminance(TaskFuncParams record)
{
    genericStripe<luminanceBands>(record);
}
void RV_task_calcStructureDetection_Saturation(TaskFuncParams record)
{
    genericStripe<saturation>(record);
}

// ystart carries the map number 1..4 here, not a row, so each task smooths one whole map in place.
void RV_task_blurStructureDetection(TaskFuncParams t)
{
    const StructureValues& v = *static_cast<const StructureValues*>(t.values);
    if (t.ystart < 1 || t.ystart > 4)
        return;
    int16_t* map = reinterpret_cast<int16_t*>(v.maps[t.ystart - 1]);
    if (!map)
        return;
    if (v.panorama)
        RV_BlurSignedShortBufferNoClip(v.width, v.height, map, map, 2, 2, v.blur);
    else
        RV_BlurSignedShortBuffer(v.width, v.height, map, map, 2, 2, v.blur);
}

void RV_calcStructureDetection(int type, const uint16_t* source, const uint16_t* /*unused*/, int width,
                               int height, uint16_t* map1, uint16_t* map2, uint16_t* map3, uint16_t* map4,
                               float smoothing)
{
    // The order must follow ERVStructureType, as type - 1 is the index: type 8 picks Sharpness.
    static void (*const kDetectors[RV_STRUCTURE_TYPES])(TaskFuncParams) = {
        RV_task_calcStructureDetection_Landscape, RV_task_calcStructureDetection_Altstadt,
        RV_task_calcStructureDetection_Beach,     RV_task_calcStructureDetection_Blumen,
        RV_task_calcStructureDetection_Wald,      RV_task_calcStructureDetection_Wuste,
        RV_task_calcStructureDetection_Schneeberg, RV_task_calcStructureDetection_Sharpness,
        RV_task_calcStructureDetection_Luminance, RV_task_calcStructureDetection_Saturation};
    if (!source || width < 1 || height < 1)
        return;
    const size_t pixels = (size_t)width * height;
    uint16_t* structure =
        static_cast<uint16_t*>(RV_UpdateBuffer(RV_SafeSize(pixels, RV_STRUCTURE_ENTRIES, sizeof(uint16_t))));
    if (!structure)
    {
        RV_ClearBuffer();
        return;
    }
    RV_calcStructureBuffer(source, width, height, structure);
    uint16_t* maps[4] = {map1, map2, map3, map4};
    // Clearing is needed because the detectors only write marks; a leftover value would be
    // smoothed in as if the pixel belonged to the class.
    for (uint16_t* map : maps)
        if (map)
            std::memset(map, 0, pixels * sizeof(uint16_t));

    // The smoothing record: the total radius and two passes.
    RV_Params blur{};
    // For a 4000 x 3000 image, smoothing 1 gives 4000 x 0.48 x 0.5 = 960, and smoothing 0.25 gives
    // 120, since 0.25^1.5 is 0.125.
    RV_Slot(blur, 0) = (float)std::max(width, height) * 0.48f * (RV_pow(smoothing, 1.5f) * 0.5f);
    RV_Slot(blur, 1) = 2.0f;

    StructureValues values{};
    values.structure = structure;
    std::copy(maps, maps + 4, values.maps);
    values.width = width;
    values.height = height;
    values.blur = &blur;
    values.panorama = RV_UI_GetPanoramaMode() != 0;
    TaskFuncParams record{};
    record.values = &values;
    if (type >= 1 && type <= RV_STRUCTURE_TYPES)
        RV_RunBasic(kDetectors[type - 1], record, height);

    for (int map = 1; map <= 4; ++map)
    {
        record.ystart = map;
        record.yend = map + 1;
        C_AddTask(RV_task_blurStructureDetection, record);
    }
    // The tasks read values and blur from this stack frame, so the wait has to come before the
    // return.
    C_WaitTasks();
    RV_ClearBuffer();
}

// ---------------------------------------------------------------------------
// Blend and pictures.

void RV_task_blendStructureDetection(TaskFuncParams t)
{
    const StructureValues& v = *static_cast<const StructureValues*>(t.values);
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        const uint16_t* a = v.imageA + row * 3;
        uint16_t* b = v.output + row * 3;
        for (int x = 0; x < v.width; ++x, a += 3, b += 3)
        {
            long long sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += (long long)v.maps[k][row + x] * v.weights[k];
            // A full map at strength 1 gives 32767 x 16384 >> 15 = 16383, almost all B. Strength 2
            // gives 32767, which makes the weight of A negative and pushes the result beyond B: A
            // = 10000 and B = 20000 give 29999.
            const long long m = std::min(32767LL, sum >> 15);
            for (int c = 0; c < 3; ++c)
            {
                // B is read before it is overwritten, so the mix works in place. Where all maps
                // are 0, m is 0 and A replaces B exactly.
                const long long mixed = ((long long)a[c] * (16384 - m) + (long long)b[c] * m) >> 14;
                b[c] = (uint16_t)std::min(65535LL, std::max(0LL, mixed));
            }
        }
    }
}

void RV_blendStructureDetection(float strength1, float strength2, float strength3, float strength4,
                                const uint16_t* imageA, uint16_t* imageB, int width, int height,
                                const uint16_t* map1, const uint16_t* map2, const uint16_t* map3,
                                const uint16_t* map4)
{
    // Unlike the detection, the blend needs all four maps, since its inner loop reads them
    // unconditionally; if one is null, imageB stays unchanged.
    if (!imageA || !imageB || !map1 || !map2 || !map3 || !map4 || width < 1 || height < 1)
        return;
    StructureValues values{};
    values.imageA = imageA;
    values.output = imageB;
    values.width = width;
    const uint16_t* maps[4] = {map1, map2, map3, map4};
    const float strengths[4] = {strength1, strength2, strength3, strength4};
    for (int k = 0; k < 4; ++k)
    {
        values.maps[k] = const_cast<uint16_t*>(maps[k]);
        values.weights[k] = RV_truncToInt(strengths[k] * 16384.0f);
    }
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(RV_task_blendStructureDetection, record, height);
}

void RV_task_showStructureDetection(TaskFuncParams t)
{
    const StructureValues& v = *static_cast<const StructureValues*>(t.values);
    float f[4];
    for (int k = 0; k < 4; ++k)
        f[k] = v.factors[k] * 65536.0f;
    for (int y = t.ystart; y < t.yend; ++y)
    {
        const size_t row = (size_t)y * v.width;
        uint16_t* o = v.output + row * 3;
        for (int x = 0; x < v.width; ++x, o += 3)
        {
            long long sum[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k)
            {
                // A full map at strength 1 gives 257, and a colour byte of 255 then yields 255 x
                // 257 = 65535, exactly full scale. A half map of 16383 gives 128 and 32640.
                const long long a = RV_truncToInt((float)v.maps[k][row + x] * f[k]);
                sum[0] += ((v.colours[k] >> 16) & 255) * a;
                sum[1] += ((v.colours[k] >> 8) & 255) * a;
                sum[2] += (v.colours[k] & 255) * a;
            }
            // Overlapping maps or strengths above 1 can exceed 65535, and negative strengths can
            // go below 0, so the sum is limited before narrowing.
            for (int c = 0; c < 3; ++c)
                o[c] = (uint16_t)std::min(65535LL, std::max(0LL, sum[c]));
        }
    }
}

void RV_showStructureDetection(float strength1, float strength2, float strength3, float strength4,
                               const uint16_t* /*unused*/, uint16_t* output, int width, int height,
                               const uint16_t* map1, const uint16_t* map2, const uint16_t* map3,
                               const uint16_t* map4, int colour1, int colour2, int colour3, int colour4)
{
    if (!output || !map1 || !map2 || !map3 || !map4 || width < 1 || height < 1)
        return;
    StructureValues values{};
    values.output = output;
    values.width = width;
    const uint16_t* maps[4] = {map1, map2, map3, map4};
    const float strengths[4] = {strength1, strength2, strength3, strength4};
    const int colours[4] = {colour1, colour2, colour3, colour4};
    for (int k = 0; k < 4; ++k)
    {
        values.maps[k] = const_cast<uint16_t*>(maps[k]);
        values.factors[k] = strengths[k] * 1.1968044e-7f;  // / (32767 x 255)
        values.colours[k] = colours[k];
    }
    TaskFuncParams record{};
    record.values = &values;
    RV_RunBasic(RV_task_showStructureDetection, record, height);
}

namespace
{
// Writes entries of the structure buffer into the output's channels.
void showEntries(uint16_t* output, int width, int height, const uint16_t* structure, int red, int green, int blue)
{
    if (!output || !structure || width < 1 || height < 1)
        return;
    const size_t pixels = (size_t)width * height;
    for (size_t i = 0; i < pixels; ++i, output += 3, structure += RV_STRUCTURE_ENTRIES)
    {
        output[0] = structure[red];
        output[1] = structure[green];
        output[2] = structure[blue];
    }
}
}  // namespace

void RV_showStructureLuminance(const uint16_t* /*unused*/, uint16_t* output, int width, int height,
                               const uint16_t* structure)
{
    showEntries(output, width, height, structure, 0, 0, 0);
}

void RV_showStructureDetail(const uint16_t* /*unused*/, uint16_t* output, int width, int height,
                            const uint16_t* structure)
{
    showEntries(output, width, height, structure, 1, 1, 1);
}

void RV_showStructureChrominance(const uint16_t* /*unused*/, uint16_t* output, int width, int height,
                                 const uint16_t* structure)
{
    showEntries(output, width, height, structure, 2, 3, 4);
}
