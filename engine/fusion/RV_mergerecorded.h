// Which exposures record a pixel: the factor that the 16-bit fusion and the
// 32-bit merge apply to each exposure's weight after the weight maps were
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
// - The brightest unclipped exposure keeps c = 1, as it keeps its weight;
//   where every exposure is clipped all keep c = 1.
// The colour mean is then scaled to the luminance (0.299, 0.587, 0.114) of
// the plain mean. Where every c is 1 both means are the same and the pixel
// is the weighted mean exactly as before.
#pragma once

#include <cstdint>

// Factors in 1/256: 256 is 1.
constexpr int RV_RECORDED_ONE = 256;

// Recording quality by the high byte of the largest channel.
struct RV_RecordedTable
{
    uint16_t quality[256];
    uint16_t colour[256];  // colour quality by the high byte of the signal

    RV_RecordedTable()
    {
        constexpr int colourFloorByte = 16, colourGoodByte = 64;
        for (int i = 0; i < 256; ++i)
        {
            int c = 0;
            if (i >= colourGoodByte)
                c = RV_RECORDED_ONE;
            else if (i > colourFloorByte)
                c = (i - colourFloorByte) * RV_RECORDED_ONE / (colourGoodByte - colourFloorByte);
            colour[i] = (uint16_t)c;
        }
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

// The factor (0..256) of exposure k at column x after RV_RecordedRow.
inline int RV_RecordedFactor(const RV_RecordedTable& table, const uint8_t* hiRow, const int8_t* best, int k, int x)
{
    const int b = best[x];
    return (b < 0 || b == k) ? RV_RECORDED_ONE : table.quality[hiRow[x]];
}

// The colour quality (0..256) of exposure k's pixel p at column x after
// RV_RecordedRow: by the high byte of its signal (r + 2 g + b) / 4; the
// brightest unclipped exposure keeps 256, and so does every exposure where
// all are clipped (as they keep their weights).
inline int RV_RecordedColourFactor(const RV_RecordedTable& table, const int8_t* best, const uint16_t* p, int k,
                                   int x)
{
    if (best[x] < 0 || best[x] == k)
        return RV_RECORDED_ONE;
    const unsigned int s = ((unsigned int)p[0] + 2u * (unsigned int)p[1] + (unsigned int)p[2]) >> 2;
    return table.colour[s >> 8];
}
