// Which exposures record a pixel: the factor that the 32-bit merge and the
// 16-bit fusion apply to each exposure's weight after the weight maps were
// normalised and smoothed. Internal to the fusion engine.
//
// The weight maps are smoothed over a large radius, so a weight that a weight
// operator gives a near-black or a clipped pixel spreads over its whole
// neighbourhood, and any factor inside the weight tables is smoothed away.
// In the shadows of a long series the darkest frames then hold most of the
// weight although their pixels there are black-level offset and noise, which
// tints the shadows; a channel clipped at the top of its range (a lamp, a
// padding band) enters as if it were a colour. So the merges judge the pixel
// itself, per exposure, after the smoothing:
//
// - m = the largest channel of the exposure's pixel.
// - Clipped: m at the top of the range (8-bit 255, or 16-bit 65535, as
//   loaded: the high byte is 255). A clipped pixel counts as not recorded,
//   unless it is clipped in every exposure; then none counts as clipped and
//   every exposure keeps its weight.
// - Recording quality q of an unclipped pixel: 0 in the noise floor (m up
//   to 4/255 of the range), rising linearly to 1 at 12/255 and above. The
//   floor is what dark 8-bit frames show of black-level offset and noise
//   (2 to 12 levels); the ramp keeps the weights continuous where a frame
//   leaves it. A higher ramp would clean the colour of the deepest shadows
//   a little more, but lifts them: the merge is a weighted mean of the
//   exposures' values, and every frame taken out of a dark pixel raises it
//   towards the brighter frames, which flattens the shadows.
// - The brightest unclipped exposure of the pixel (largest signal
//   r + 2 g + b, the first on a tie) keeps factor 1: where no exposure
//   records the pixel well it alone decides, and the weight sum never
//   becomes 0. The signal, not m: in the deepest shadows m is a contest of
//   noise, which a dark frame's one-channel pedestal (see below) wins as
//   often as the frame that collects the most light, and the winner's
//   colour went into the pixel as blue speckles.
// - Near the top q falls again, from 1 at 232/255 to 0 at the clipped 255,
//   so that a frame whose pixels hover about its clipping point does not
//   switch on and off from one pixel to the next.
// - Factor of every other exposure: q (0 when clipped).
// Where every exposure records the pixel well (m above the ramp, nothing
// clipped) every factor is 1 and the merge is the weighted mean it always was.
// That is the rule of the 32-bit merge.
//
// The 16-bit fusion reads its rule from a pixel's neighbourhood and adds a
// noise share, so that flat surfaces come out no noisier than the frames
// that record them best, and it keeps clipped pixels in the brightness:
// - Levels, read from the pixel's (2 R + 1) x (2 R + 1) neighbourhood
//   (R = 4, the picture's borders repeated) through running sums down the
//   columns: the sums of the signal r + 2 g + b and of m, following edges
//   (see RV_RecordedSums). q rises with the
//   mean signal from 4 to 12 of 255. A dark frame's pixels scatter by one to
//   three levels about their mean, right across the ramp: factors that
//   followed every pixel switched the frame in and out from one pixel to the
//   next, and the mean of values as far apart as 5 and 170 of 255 jumped
//   with them (a flat wall four to six times noisier than the best-exposed
//   frame). A 5 x 5 neighbourhood still left a third of a flat wall's noise
//   in the merge from the factors' own scatter.
// - A clipped pixel stays in the brightness mean, with its full weight. Its
//   value is the least the scene has there, and the merge is a weighted
//   mean of the frames' values: a frame dropped where it clips leaves a
//   pixel darker than a dimmer neighbour that the same frame still records,
//   so bright surfaces and lights fell below skies and walls a stop or two
//   darker (on the night series the lit facades above the sky; memorial's
//   windows and vault against a radiance merge). Its colour does not count
//   (see below). How far the top exposure is at its clipping point (c,
//   0..1) rises with the mean m of the neighbourhood from 232 to 255 of 255;
//   it only moves the level the noise shares are taken against (see
//   RV_RecordedReferenceLevel).
//   The exposures at their clipping point once shared one exposure's weight
//   (factor (1 - c) + c / max(1, C), C the sum of c), so that a long series
//   whose brightest areas clip in many frames kept those areas' detail. It
//   made the fused value fall as the scene grew brighter: each frame that
//   reached its clipping point handed weight to the darker frames, whose
//   values lie lower (on a ramp shot as eight frames 1.4 stops apart from 216
//   of 255 back to 196). Where a strip darker than a bright wall lies between
//   the wall and a dark object, the frames that clip on the wall record the
//   strip unclipped, and the strip came out up to 15 codes lighter than the
//   wall (desktop's monitors; on the sunset example the last sky pixel before
//   the hill by up to 12). Without the sharing the light lines along desktop's
//   edges are 3 to 5 codes, about what the camera's sharpening draws in every
//   frame, and the sunset's at most 7; smooth walls are calmer (desktop's
//   blotches of 2 to 8 px at 1.2 times the best-exposed frame's after the same
//   tone curve, 2.2 with the sharing), and memorial's skylight keeps its lead
//   lines; the areas clipped in many frames come out a little lighter.
// - The top exposure of the pixel is the one with the highest signal sum,
//   clipped or not (the signal, not m: a dark frame's one-channel pedestal
//   does not win it, as in the 32-bit merge). It keeps its factor q.
// - Noise share: a frame that shows the pixel at a lower level than the top
//   one shows it with less signal and, through the tone curve's toe of an
//   8-bit frame, with as much or more noise in levels; its factor is q
//   times (its level / the top level)^2, the level being the sum of m. The
//   least-noise weighting of values with equal noise would be the plain
//   ratio; the noise that rises towards black and the 8-bit steps of the
//   dark frames ask for more. With the power 1.5 (and clipped frames left
//   out) the dark frames of taipei's night series kept enough weight in
//   its sky to pull it below the city under it (rank correlation of block
//   luminance with a pfstools merge 0.89; 0.92 with the power 2); the power
//   2.5 keeps more of the sky but shifts desktop's shadows towards red (r/g
//   1.198, the frame that shows them best 1.091). The power 4 takes the dark
//   frames' noise off desktop's walls (blotches of 2 to 8 px at 1.1 to 1.4
//   times the best frame's, against up to 2.2) and lifts taipei's
//   correlation to 0.97, but the weight it moves to the brighter frames
//   lightens and flattens every picture (12 to 20 of 255 on average after
//   tone mapping), lends a sunset sky the pale colour of the frame at its
//   clipping point and widens the rims about dark objects before bright
//   surfaces (up to 23 of 255 on the sunset example, 54 on desktop). The
//   extra power only below half the top level leaves the walls as blotchy
//   as the power 2; only for frames whose own level is dark (below 96 to
//   192 of 255) it calms them half as much and draws rims along the
//   sunset's tree line (up to 8 of 255); a factor from each frame's
//   measured spread over the neighbourhood scatters with that spread and
//   made the walls five to fifteen times blotchier. The dark frames' noise
//   has to leave the merge without moving its brightness. The level is m
//   alone: a level that held the signal r + 2 g + b as well (plus four
//   times m) put the weak channels of a coloured shadow into the ratio,
//   which then lifted coloured shadows further than grey ones (desktop's
//   shadows r/g 1.197 with the power 2, 1.188 with m alone). Where a
//   brighter frame records the pixel the merge moves towards it, so
//   mid-tones and shadows come out lighter than the plain weighted mean.
//   Where the top exposure is clipped the ratios are taken against the
//   level it would show unclipped, estimated from the frames below it (see
//   RV_RecordedReferenceLevel): the merged value then keeps rising with
//   the scene above a frame's clipping point instead of falling back.
// - Where every factor is 0 (every frame in its noise floor) the brightest
//   unclipped exposure keeps its weight; where every exposure is clipped
//   all keep theirs.
//
// The colour of a pixel needs more than its recording. Above the noise floor
// a dark frame's shadows still carry a pedestal of 5 to 12 levels in one
// channel (on a night series blue, with little green: the noise of the
// channel with the largest white-balance gain, cut at black), and its 8-bit
// steps are coarse; frames two to five stops down from the best one stack
// their pedestals and turn the shadows blue-violet, or, in a daytime scene's
// toe, over-saturated. Taking those frames out of the mean would cure the
// colour but lift the shadows (see above). So the 16-bit fusion takes the
// pixel's brightness from the weighted mean as it is, and its colour from a
// second mean whose weights are the same times a colour quality c:
// - s = the exposure's signal (r + 2 g + b) / 4, green counted twice so that
//   one channel's pedestal does not pass for a signal; c = 0 up to 16/255 of
//   the range, rising linearly to 1 at 64/255 and above.
// - The brightest unclipped exposure (the highest signal sum among the
//   exposures whose pixel is not clipped) keeps c = 1; a clipped pixel of
//   any other exposure has c = 0, so that a lamp or a padding band clipped
//   in one channel lends the pixel its brightness but not its colour; where
//   every exposure is clipped all keep c = 1.
// The colour mean is then scaled to the luminance (0.299, 0.587, 0.114) of
// the plain mean. Where every c is 1 both means are the same and the pixel
// is the weighted mean exactly as before.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Factors in 1/4096: 4096 is 1. Steps this fine keep the mean continuous
// where a factor moves slowly across a smooth surface: in 1/256 steps the
// weights of frames whose values lie stops apart changed in visible jumps
// along the frames' iso-lines (contour lines a few pixels apart in a sky).
constexpr int RV_RECORDED_SHIFT = 12;
constexpr int RV_RECORDED_ONE = 1 << RV_RECORDED_SHIFT;
// The power of the level ratio in the 16-bit fusion's noise share, taken as
// the square of the ratio.
constexpr double RV_RECORDED_SHARE_POWER = 2.0;
static_assert(RV_RECORDED_SHARE_POWER == 2.0, "the noise share squares the level ratio");

// Recording quality of the 32-bit merge by the high byte of the largest
// channel.
struct RV_RecordedTable
{
    uint16_t quality[256];

    RV_RecordedTable()
    {
        constexpr int floorByte = 4, goodByte = 12;
        for (int i = 0; i < 256; ++i)
        {
            int q = 0;
            if (i >= goodByte)
                q = RV_RECORDED_ONE;
            else if (i > floorByte)
                q = (i - floorByte) * RV_RECORDED_ONE / (goodByte - floorByte);
            quality[i] = (uint16_t)q;
        }
        // Towards the top the quality falls to 0 at the clipped 255, so that
        // a frame whose pixels hover about its clipping point does not switch
        // on and off from one pixel to the next.
        constexpr int fadeByte = 232;
        for (int i = fadeByte + 1; i < 256; ++i)
            quality[i] = (uint16_t)(quality[i] * (255 - i) / (255 - fadeByte));
    }
};

inline const RV_RecordedTable& RV_RecordedQuality()
{
    static const RV_RecordedTable table;
    return table;
}

// One row of the n exposures: the high byte of each pixel's largest channel
// (hi, n rows of width bytes) and per column the brightest unclipped
// exposure (largest signal r + 2 g + b, the first on a tie), -1 where every
// exposure is clipped. bestSignal is width words of scratch.
inline void RV_RecordedRow(const uint16_t* const* rows, int n, int width, uint8_t* hi, int8_t* best,
                           uint32_t* bestSignal)
{
    for (int x = 0; x < width; ++x)
    {
        best[x] = -1;
        bestSignal[x] = 0;
    }
    for (int k = 0; k < n; ++k)
    {
        const uint16_t* p = rows[k];
        uint8_t* h = hi + (size_t)k * width;
        for (int x = 0; x < width; ++x)
        {
            int v = p[3 * x] > p[3 * x + 1] ? p[3 * x] : p[3 * x + 1];
            v = v > p[3 * x + 2] ? v : p[3 * x + 2];
            h[x] = (uint8_t)(v >> 8);
        }
        for (int x = 0; x < width; ++x)
        {
            const uint32_t s = (uint32_t)p[3 * x] + 2u * (uint32_t)p[3 * x + 1] + (uint32_t)p[3 * x + 2];
            const bool better = h[x] != 255 && (best[x] < 0 || s > bestSignal[x]);
            best[x] = better ? (int8_t)k : best[x];
            bestSignal[x] = better ? s : bestSignal[x];
        }
    }
}

// The factor (0..4096) of exposure k at column x after RV_RecordedRow.
inline int RV_RecordedFactor(const RV_RecordedTable& table, const uint8_t* hiRow, const int8_t* best, int k, int x)
{
    const int b = best[x];
    return (b < 0 || b == k) ? RV_RECORDED_ONE : table.quality[hiRow[x]];
}

// The neighbourhood radius R of the 16-bit fusion's levels.
constexpr int RV_RECORDED_RADIUS = 4;
// The most columns the fusion hands to the level functions at once.
constexpr int RV_RECORDED_CHUNK = 256;
constexpr int RV_RECORDED_AREA = (2 * RV_RECORDED_RADIUS + 1) * (2 * RV_RECORDED_RADIUS + 1);
// The largest channel in 1/4096 of the range, for the spread of a
// neighbourhood: its squares summed over the neighbourhood stay inside 32
// unsigned bits.
constexpr int RV_RECORDED_COARSE_SHIFT = 4;
// The spread (in the coarse steps, squared) at which a neighbourhood counts
// half as an edge: 6 of 255 levels. A frame's noise stays well below it
// (one to three levels), the step between a dark object and a bright
// surface lies far above it.
constexpr float RV_RECORDED_EDGE_SPREAD = (6.0f * 16.0f) * (6.0f * 16.0f);

// One exposure's running column sums over 2 R + 1 rows, each for the
// columns x0 - R .. x0 + count + R - 1 of a chunk: the signal r + 2 g + b,
// the largest channel m, m in coarse steps and its square.
struct RV_RecordedColumns
{
    uint32_t* signal;
    uint32_t* largest;
    uint32_t* coarse;
    uint32_t* square;
};

// The running column sums of one exposure over a chunk of count columns
// starting at x0 (the picture's border columns repeated). `add` is a whole
// row of the RGB16 picture (width pixels) that enters the sums, `sub` one
// that leaves them (or null).
inline void RV_RecordedColumnStep(const uint16_t* add, const uint16_t* sub, int width, int x0, int count,
                                  const RV_RecordedColumns& sums)
{
    constexpr int R = RV_RECORDED_RADIUS;
    const int span = count + 2 * R;
    // Columns before `lo` repeat the picture's first column, those from `hi`
    // on its last one.
    const int lo = std::max(0, R - x0), hi = std::min(span, width - x0 + R);
    const uint16_t* a = add + (size_t)(x0 - R + lo) * 3;
    uint32_t* s = sums.signal + lo;
    uint32_t* m = sums.largest + lo;
    uint32_t* mc = sums.coarse + lo;
    uint32_t* mq = sums.square + lo;
    const int n = hi - lo;
    auto top = [](const uint16_t* p) -> uint32_t {
        const uint16_t v = p[0] > p[1] ? p[0] : p[1];
        return v > p[2] ? v : p[2];
    };
    if (sub)
    {
        const uint16_t* b = sub + (size_t)(x0 - R + lo) * 3;
        for (int i = 0; i < n; ++i)
        {
            const uint32_t in = (uint32_t)a[3 * i] + 2u * a[3 * i + 1] + a[3 * i + 2];
            const uint32_t out = (uint32_t)b[3 * i] + 2u * b[3 * i + 1] + b[3 * i + 2];
            s[i] += in - out;
            const uint32_t ta = top(a + 3 * i), tb = top(b + 3 * i);
            m[i] += ta - tb;
            const uint32_t ca = ta >> RV_RECORDED_COARSE_SHIFT, cb = tb >> RV_RECORDED_COARSE_SHIFT;
            mc[i] += ca - cb;
            mq[i] += ca * ca - cb * cb;
        }
    }
    else
        for (int i = 0; i < n; ++i)
        {
            s[i] += (uint32_t)a[3 * i] + 2u * a[3 * i + 1] + a[3 * i + 2];
            const uint32_t ta = top(a + 3 * i), ca = ta >> RV_RECORDED_COARSE_SHIFT;
            m[i] += ta;
            mc[i] += ca;
            mq[i] += ca * ca;
        }
    for (int i = 0; i < lo; ++i)
    {
        sums.signal[i] = sums.signal[lo];
        sums.largest[i] = sums.largest[lo];
        sums.coarse[i] = sums.coarse[lo];
        sums.square[i] = sums.square[lo];
    }
    for (int i = hi; i < span; ++i)
    {
        sums.signal[i] = sums.signal[hi - 1];
        sums.largest[i] = sums.largest[hi - 1];
        sums.coarse[i] = sums.coarse[hi - 1];
        sums.square[i] = sums.square[hi - 1];
    }
}

// The steps of RV_RecordedLevels: its levels are sums over the
// neighbourhood, in 8-bit levels of the mean.
struct RV_RecordedSteps
{
    static constexpr int largestUnit = RV_RECORDED_AREA * 257;
    static constexpr int fadeLevel = 232 * largestUnit, fullLevel = 255 * largestUnit;
    static constexpr float clipStep = (float)RV_RECORDED_ONE / (float)(fullLevel - fadeLevel);
    // The signal counts four channels.
    static constexpr int signalUnit = RV_RECORDED_AREA * 4 * 257;
    static constexpr int floorLevel = 4 * signalUnit, goodLevel = 12 * signalUnit;
    // The ramp's slope in factor steps per unit of level.
    static constexpr float riseStep = (float)RV_RECORDED_ONE / (float)(goodLevel - floorLevel);
    // The colour quality's ramp over the pixel's own signal / 4 (0..65535):
    // from 16 to 64 of 255.
    static constexpr int colourFloor = 16 * 256, colourGood = 64 * 256;
    static constexpr float colourStep = (float)RV_RECORDED_ONE / (float)(colourGood - colourFloor);
};

// A ramp from 0 at `start` to RV_RECORDED_ONE at start + span: the part of
// the span that value has passed, times step (RV_RECORDED_ONE / span, in
// float), cut to a whole number; the full span gives RV_RECORDED_ONE exactly.
inline int RV_RecordedRamp(int value, int start, int span, float step)
{
    const int part = std::clamp(value - start, 0, span);
    return part == span ? RV_RECORDED_ONE : (int)((float)part * step);
}

// The levels of one exposure about each of count columns (ls: the sum of
// the signal, lm: of the largest channel, both over the neighbourhood), from
// its column sums and its pixels `row` (the chunk's first pixel on).
//
// The neighbourhood keeps a frame's noise out of its factors, but a plain
// mean across an edge hands a pixel the levels of the other side: a wall
// pixel beside a dark object took a bright frame's weight as if that frame
// were not at its clipping point there, and the merge drew a light rim as
// wide as the neighbourhood around every dark object before a bright
// surface. So the levels follow edges, as a guided mean does: from the
// spread v of the coarse largest channel over the neighbourhood, a = v /
// (v + RV_RECORDED_EDGE_SPREAD) of the pixel's own values and 1 - a of the
// neighbourhood's mean. A flat surface keeps the mean (its noise is far
// below the spread that counts), a pixel by an edge its own values, and
// each frame decides by its own pixels.
inline void RV_RecordedSums(const RV_RecordedColumns& sums, const uint16_t* row, int count, uint32_t* ls,
                            uint32_t* lm)
{
    static_assert(RV_RECORDED_RADIUS == 4, "the column sums are taken in threes");
    constexpr int kSpan = RV_RECORDED_CHUNK + 2 * RV_RECORDED_RADIUS;
    uint32_t ts[kSpan], tm[kSpan], tc[kSpan], tq[kSpan];
    for (int x = 0; x < count + 6; ++x)
    {
        ts[x] = sums.signal[x] + sums.signal[x + 1] + sums.signal[x + 2];
        tm[x] = sums.largest[x] + sums.largest[x + 1] + sums.largest[x + 2];
        tc[x] = sums.coarse[x] + sums.coarse[x + 1] + sums.coarse[x + 2];
        tq[x] = sums.square[x] + sums.square[x + 1] + sums.square[x + 2];
    }
    constexpr float inv = 1.0f / (float)RV_RECORDED_AREA;
    for (int x = 0; x < count; ++x)
    {
        const uint32_t s = ts[x] + ts[x + 3] + ts[x + 6];
        const uint32_t m = tm[x] + tm[x + 3] + tm[x + 6];
        const float mean = (float)(tc[x] + tc[x + 3] + tc[x + 6]) * inv;
        const float spread = std::max((float)(tq[x] + tq[x + 3] + tq[x + 6]) * inv - mean * mean, 0.0f);
        const float a = spread / (spread + RV_RECORDED_EDGE_SPREAD);
        const uint16_t* p = row + 3 * x;
        const uint16_t v = p[0] > p[1] ? p[0] : p[1];
        const float ownLargest = (float)(v > p[2] ? v : p[2]) * (float)RV_RECORDED_AREA;
        const float ownSignal =
            (float)((uint32_t)p[0] + 2u * (uint32_t)p[1] + (uint32_t)p[2]) * (float)RV_RECORDED_AREA;
        // Both stay below 2^31: signed conversions, which the vector units have.
        ls[x] = (uint32_t)(int32_t)((float)s + a * (ownSignal - (float)s) + 0.5f);
        lm[x] = (uint32_t)(int32_t)((float)m + a * (ownLargest - (float)m) + 0.5f);
    }
}

// One exposure's rows of a chunk that RV_RecordedLevels fills, and the rows
// of the brightest and the top exposure so far that it updates.
struct RV_RecordedLevelRows
{
    uint32_t* level;
    int16_t* quality;
    uint16_t* colour;
    int8_t* best;
    uint32_t* bestSignal;
    int8_t* top;
    uint32_t* topSignal;
    uint32_t* topLevel;
};

// RV_RecordedLevels on the columns x0 .. x1 - 1, from the sums ls and lm.
inline void RV_RecordedLevelsAt(const uint32_t* ls, const uint32_t* lm, const uint16_t* row, int k, int x0, int x1,
                                const RV_RecordedLevelRows& out)
{
    using S = RV_RecordedSteps;
    for (int x = x0; x < x1; ++x)
    {
        const uint16_t* p = row + 3 * x;
        const uint16_t v = p[0] > p[1] ? p[0] : p[1];
        const bool clipped = (v > p[2] ? v : p[2]) >= 0xff00;
        const int own = (int)(((unsigned int)p[0] + 2u * (unsigned int)p[1] + (unsigned int)p[2]) >> 2);
        out.colour[x] =
            clipped ? 0 : (uint16_t)RV_RecordedRamp(own, S::colourFloor, S::colourGood - S::colourFloor, S::colourStep);
        out.quality[x] = (int16_t)RV_RecordedRamp((int)ls[x], S::floorLevel, S::goodLevel - S::floorLevel, S::riseStep);
        out.level[x] = lm[x];
        const bool better = !clipped && (out.best[x] < 0 || ls[x] > out.bestSignal[x]);
        out.best[x] = better ? (int8_t)k : out.best[x];
        out.bestSignal[x] = better ? ls[x] : out.bestSignal[x];
        const bool brighter = out.top[x] < 0 || ls[x] > out.topSignal[x];
        out.top[x] = brighter ? (int8_t)k : out.top[x];
        out.topSignal[x] = brighter ? ls[x] : out.topSignal[x];
        out.topLevel[x] = brighter ? lm[x] : out.topLevel[x];
    }
}

// The levels of one exposure on one row of a chunk from its column sums: per
// column the level of the noise share, the recording quality q (0..4096)
// and the colour quality of the pixel itself (colour: 0 when clipped, else by its signal
// (r + 2 g + b) / 4; see RV_RecordedColourOf). The brightest exposure so far
// whose pixel `row` is not clipped (best, -1 for none; its signal sum in
// bestSignal) and the top exposure so far, clipped or not (top, -1 for none;
// its signal sum and level in topSignal and topLevel), are updated with it
// as exposure k, the highest signal sum winning, the first on a tie. count
// is at most RV_RECORDED_CHUNK.
inline void RV_RecordedLevels(const RV_RecordedColumns& sums, const uint16_t* row, int count, int k,
                              const RV_RecordedLevelRows& out)
{
    uint32_t ls[RV_RECORDED_CHUNK], lm[RV_RECORDED_CHUNK];
    RV_RecordedSums(sums, row, count, ls, lm);
    RV_RecordedLevelsAt(ls, lm, row, k, 0, count, out);
}

// The noise share (0..4096) of a frame whose level is `fine` / 65536 of the
// top one: the square of the ratio, the ratio in 1/4096.
inline int RV_RecordedShare(int fine)
{
    const int ratio = std::min((fine + 8) >> 4, RV_RECORDED_ONE);
    return (ratio * ratio) >> RV_RECORDED_SHIFT;
}

// The level the noise shares of the 16-bit fusion are taken against at
// column x (levels: n rows of `stride` entries, one per exposure, as
// RV_RecordedLevels fills them; top and topLevel as it leaves them). How far
// the top exposure is at its clipping point (c, 0..4096) follows its level.
// Below its clipping point it is the top exposure's level. At its clipping
// point that level stays put while the scene grows brighter, and shares
// taken against it grew with the recording frames' levels: weight moved
// from the clipped frame's high value to the lower ones of the frames below
// faster than those rose, and the merged value fell with rising brightness
// (by 15 of 255 over the two stops above the clipping point of frames four
// stops apart). So, as far as the top frame is at its clipping point, the
// reference becomes the level the frame above the second highest one would
// show unclipped: the second level times its ratio to the third, L2^2 / L3.
// At the clipping point this is the top level itself (the frames' levels
// stand in the same ratio), above it the shares of the frames below keep
// the values they had there and the mean rises with their values. All of
// it follows the levels, which vary smoothly, not the pixels' own clipping.
// Where two frames are clipped the clipped second one's ratio to the third
// stands in; where three or more are, the reference is the top level again.
inline float RV_RecordedReferenceLevel(const uint32_t* level, int n, int stride, const int8_t* top,
                                       const uint32_t* topLevel, int x)
{
    using S = RV_RecordedSteps;
    const float own = (float)topLevel[x];
    if (top[x] < 0)
        return own;
    const int c = RV_RecordedRamp((int)topLevel[x], S::fadeLevel, S::fullLevel - S::fadeLevel, S::clipStep);
    if (c == 0)
        return own;
    // The second and third highest levels, the top exposure left out.
    uint32_t second = 0, third = 0;
    for (int k = 0; k < n; ++k)
    {
        if (k == top[x])
            continue;
        const uint32_t l = level[(size_t)k * stride + x];
        if (l > second)
        {
            third = second;
            second = l;
        }
        else if (l > third)
            third = l;
    }
    constexpr uint32_t floorLevel = 12u * (uint32_t)RV_RECORDED_AREA * 257u;
    if (third <= floorLevel)
        return own;
    const float unclipped = (float)second * ((float)second / (float)third);
    const float reference = own + (float)c * (1.0f / (float)RV_RECORDED_ONE) * std::max(unclipped - own, 0.0f);
    // A ratio beyond 64 is noise, not exposure.
    return std::min(reference, 64.0f * own);
}

// The 16-bit fusion's factor (0..4096) of exposure k at column x after
// RV_RecordedLevels for every exposure, given its level and quality rows and
// the scale 65536 / the top level (0 where the top level is 0): q times the
// noise share, for the top exposure too (its share is 1). 4096 where every
// exposure is clipped. Where every factor is 0 the caller gives the
// brightest unclipped exposure its weight.
inline int RV_RecordedLevelFactor(const uint32_t* levelRow, const int16_t* qualityRow, const int8_t* best,
                                  const int8_t* top, const float* scale, int k, int x)
{
    if (best[x] < 0)
        return RV_RECORDED_ONE;
    if (top[x] == k)
        return qualityRow[x];
    // The ratio in 1/65536; a level above the top one (a coloured pixel,
    // whose largest channel outweighs a lower signal) counts as the top one.
    const int fine = (int)std::min((float)levelRow[x] * scale[x], 65536.0f);
    return (qualityRow[x] * RV_RecordedShare(fine)) >> RV_RECORDED_SHIFT;
}

// The 16-bit fusion's colour quality (0..4096) of exposure k at column x
// from its colour row (see RV_RecordedLevels): the brightest unclipped
// exposure keeps 4096, and so does every exposure where all are clipped (as
// they keep their weights).
inline int RV_RecordedColourOf(const uint16_t* colourRow, const int8_t* best, int k, int x)
{
    return (best[x] < 0 || best[x] == k) ? RV_RECORDED_ONE : colourRow[x];
}
