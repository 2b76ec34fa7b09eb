// Multiscale retinex with colour restoration: each pixel's logarithm is
// compared with the logarithm of its blurred surround at several Gaussian
// scales, the difference weighted by a colour-restoration gain, stretched to
// 16 bits and blended with the source through a mask curve.
//
// "Tonemapping Retinex" (RV_calcPixelRetinex): each channel's surround comes
// from that channel. "Tonemapping Retinex Luminance" (RV_calcPixelLumRetinex):
// one surround from the luminance serves all three channels; in the adaptive
// luminance mode the weights come from the colour map.
//
// Slots: 0 "Qualität" (scale count S = (int)(4 v + 1)), 1 "Intensität" (mask
// factor a), 2 "Lichtkompression" (spread c = 2 v + 0.5), 3 and 4 hidden and
// not read, 5 the curve "Maskierung" over the pixel's mean level.
//
// The scales run in cascade: scale k blurs the result of scale k - 1. The
// sigmas grow as ((k + 1) / S)^2 * lmax / 2 + 2 with lmax = max(w, h) / 20
// clamped to 20..250, so a thumbnail keeps sigmas between about 2 and 12 and
// the largest never exceeds 127. The blur is the recursive Gaussian, whose
// cost does not depend on sigma.
//
// The source is read until the blend and the destination is written only by
// it, so both may be one buffer. When any buffer is missing the operator
// returns -1 and the destination is untouched.
#include "engine/tonemap/RV_tonemap.h"

#include <cmath>
#include <cstdio>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_system.h"
#include "engine/core/RV_tables.h"
#include "engine/tonemap/RV_retinex.h"
#include "engine/tonemap/RV_tonal.h"
#include "engine/core/RV_diagnostics.h"

// multiscale rewrites the first S entries at the start of a run and reads them back between blurs;
// entries past S keep whatever an earlier run left there.
float RetinexScales[RV_RX_MAX_SCALES];

namespace
{
// Casts without a check, so a record handed to one of these tasks must carry an RV_RetinexValues,
// and that object must outlive the pass.
inline const RV_RetinexValues& valuesOf(const TaskFuncParams& tp)
{
    return *static_cast<const RV_RetinexValues*>(tp.values);
}

// Two work lines per stripe lie next to each other, so stripes never share one. With lineLength
// 1003, stripe 2 and which 1 the offset is 5 * 1003 = 5015 floats.
inline float* lineBuffer(const RV_RetinexValues& v, int stripe, int which)
{
    return v.lines + ((size_t)stripe * 2 + (size_t)which) * (size_t)v.lineLength;
}

// Pixel range of the rows [ystart, yend).
inline size_t firstPixel(const TaskFuncParams& tp)
{
    // The row is widened before the multiplication, so the index of a large image does not
    // overflow int.
    return (size_t)tp.ystart * (size_t)valuesOf(tp).sizex;
}
// Exclusive bound: an empty row range gives end equal to first and the loops do nothing.
inline size_t endPixel(const TaskFuncParams& tp)
{
    return (size_t)tp.yend * (size_t)valuesOf(tp).sizex;
}

void printTime(const char* step, double since)
{
    RV_Diag(RV_DIAG_TIMING, "%s: %f ms \r\n", step, RV_UI_CalcTimeDifference(since));
}

// The working planes of one multiscale run.
struct Planes
{
    // Three interleaved floats per pixel: first the sum of log surrounds, then, after
    // RV_RX_task_saturate, the unscaled retinex value.
    float* acc = nullptr;  // scratch buffer, not freed here
    // One float per pixel: the prepared channel or luminance, then the surround after each scale.
    float* f1 = nullptr;
    // Holds the row-blurred plane only until the column pass has read it.
    float* f2 = nullptr;
    float* lines = nullptr;
    // Runs on every return from multiscale, also when obtain got only some of the planes.
    ~Planes()
    {
        RV_Free(f1);
        RV_Free(f2);
        RV_Free(lines);
    }
    // Tries all four requests before judging them; on false the destructor gives back what was
    // obtained.
    bool obtain(size_t pixels, size_t stripes, size_t lineLength)
    {
        // This size is in bytes, hence sizeof(float), while the RV_AllocArray calls below take
        // element counts.
        acc = static_cast<float*>(RV_UpdateBuffer(RV_SafeSize(pixels, 3, sizeof(float))));
        f1 = RV_AllocArray<float>(pixels);
        f2 = RV_AllocArray<float>(pixels);
        lines = RV_AllocArray<float>(RV_SafeSize(stripes, 2, lineLength));
        return acc && f1 && f2 && lines;
    }
};

// The common part of both multiscale steps. `lumPrepare` selects the
// luminance form (one scale loop over the luminance plane).
int multiscale(const uint16_t* source, uint16_t* retinex, int width, int height, int scales, int category,
               float spread, float progressStart, float progressRange, RV_Params* params,
               const uint16_t* colmap, bool luminance)
{
    // P sizes the work lines, and tp.stripe indexes them, so the passes below must be started with
    // this same P and not a larger count.
    const int P = RV_iclamp(RV_UI_GetIdealThreadCount(), 1, RV_RX_MAX_STRIPES);
    // The lower bound keeps the divisions by S defined, the upper one keeps the scale table within
    // RetinexScales.
    const int S = RV_iclamp(scales, 1, RV_RX_MAX_SCALES);
    const int lmax = RV_iclamp(RV_imax(width, height) / 20, 20, 250);
    const size_t pixels = (size_t)width * (size_t)height;
    // The filter needs three entries beyond the samples. The longer side counts because the same
    // lines serve rows and columns.
    const int lineLength = RV_imax(width + 3, height + 3);

    double clock = RV_UI_GetActualTime();
    Planes planes;
    if (!planes.obtain(pixels, (size_t)P, (size_t)lineLength))
    {
        printTime("FreeMem", clock);
        return RV_ERR_NOMEM;
    }
    printTime("memset", clock);
    clock = RV_UI_GetActualTime();
    const double start = clock;
    RV_RX_retinex_scales_distribution(RetinexScales, S, lmax);

    RV_RetinexValues values;
    values.sizex = width;
    values.sizey = height;
    values.lineLength = lineLength;
    // Turns the sum over S scales into their mean; it is applied once, in RV_RX_task_saturate.
    values.weight = 1.0f / (float)S;
    values.f1 = planes.f1;
    values.acc = planes.acc;
    values.lines = planes.lines;
    values.source = source;
    values.retinexOut = retinex;
    values.colmap = colmap;
    // Requires a non-null map, so RV_RXlum_task_preparebuffer may read colmap without testing it
    // again.
    values.adaptive = luminance && colmap && RV_UI_GetAdaptiveLumPerPixelMode() > 0;
    // Made once for the whole run: later changes to values reach the tasks through the pointer, so
    // fields may change only between passes, not during one.
    TaskFuncParams record = RV_TonalRecord(params, &values);

    const int loops = luminance ? 1 : 3;
    int finished = 0;
    for (int ch = 0; ch < loops; ++ch)
    {
        // Offset of the channel within a pixel of source and acc. In the luminance form it stays 0
        // and the sum tasks fill all three positions themselves.
        values.channel = ch;
        // Needed for each channel, because the cascade has overwritten f1 with the previous
        // channel's last surround.
        RV_RunBasicStripes(luminance ? RV_RXlum_task_preparebuffer : RV_RX_task_preparebuffer, record, height,
                           P);
        // f1 is not refilled between scales, so the variances of the blurs add up. Sigmas of 13.1,
        // 46.4 and 102 give surrounds of about 13.1, 48.3 and 113.
        for (int k = 0; k < S; ++k)
        {
            RV_RX_compute_coefs3(&values.coefs, RetinexScales[k]);
            values.in = planes.f1;
            values.out = planes.f2;
            RV_RunBasicStripes(RV_RX_task_gausssmooth, record, height, P);
            // The planes swap roles so that the result lands in f1 again, where the sum task and
            // the next scale expect it. This pass is divided over the width, not the height.
            values.in = planes.f2;
            values.out = planes.f1;
            RV_RunBasicStripes(RV_RX_task_gausssmooth_columns, record, width, P);
            // The first scale assigns instead of adding, because acc is a reused scratch buffer
            // that nobody clears here.
            RV_TaskFunc sum = luminance ? (k == 0 ? RV_RXlum_task_sumfirst : RV_RXlum_task_sum)
                                        : (k == 0 ? RV_RX_task_sumfirst : RV_RX_task_sum);
            RV_RunBasicStripes(sum, record, height, P);
            ++finished;
            // The blurs take 70 % of the range. With three channels and three scales, the fourth
            // finished blur reports 4 * 0.7 / 9, about 0.31 of it.
            C_AddMessage(category, progressStart + (float)finished * 0.7f * progressRange / (float)(loops * S));
        }
    }
    C_AddMessage(category, progressStart + 0.7f * progressRange);
    printTime("Smooth&Sum", start);

    clock = RV_UI_GetActualTime();
    // Works in place on acc, so it must run exactly once and after the last sum.
    RV_RunBasicStripes(RV_RX_task_saturate, record, height, P);
    C_AddMessage(category, progressStart + 0.8f * progressRange);
    printTime("Saturate", clock);

    clock = RV_UI_GetActualTime();
    // The output window is 20 +/- 3 * spread, fixed and not measured from the image. Spread 1.5
    // gives lo = 15.5, a range of 9 and a stretch of about 7282, so the value 20 lands at
    // mid-scale. A larger spread widens the window and flattens the contrast.
    values.lo = 20.0f - 3.0f * spread;
    float range = (20.0f + 3.0f * spread) - values.lo;
    // Reached with spread 0, which spreadOf does not produce for slot values from 0 up but a
    // direct caller of the multiscale functions can pass.
    if (range == 0.0f)
        range = 1.0f;
    values.stretch = 65535.0f / range;
    printTime("Variance", clock);

    clock = RV_UI_GetActualTime();
    RV_RunBasicStripes(RV_RX_task_finalize, record, height, P);
    C_AddMessage(category, progressStart + 0.9f * progressRange);
    printTime("Finalize", clock);
    return RV_OK;
}

// The blend of the retinex image into the destination through the mask
// table; shared by both drivers. `prepared` is the multiscale step's result.
int blendRetinex(int width, int height, const uint16_t* source, uint16_t* dest, RV_Params* params,
                 const uint16_t* retinex)
{
    // Sets just the fields the blend task reads. The intensity is not among them: fillMaskTable
    // must already have worked it into RV_temp2_table.
    RV_RetinexValues values;
    values.sizex = width;
    values.sizey = height;
    values.source = source;
    values.retinex = retinex;
    values.dest = dest;
    RV_RunGrouped(RV_Task_calcPixelRetinex_Reduced, RV_TonalRecord(params, &values), height, false);
    return RV_OK;
}

// The mask table: the curve of slot 5 times the intensity a.
void fillMaskTable(RV_Params* params)
{
    // The result stays in the shared RV_temp2_table until the blend, so nothing that runs in
    // between may reuse that table.
    RV_RetinexValues values;
    values.maskFactor = params->p[1][0];
    RV_RunBasic(RV_TaskPre1_calcPixelRetinex, RV_TonalRecord(params, &values), RV_TONAL_TABLE_ENTRIES);
}

// Each scale costs one blur in the luminance form but three in the per-channel form: slot value
// 0.5 asks for 3 scales, hence 3 or 9 blurs.
inline int scaleCount(const RV_Params* params)
{
    return RV_TonalRadius(4.0f * params->p[0][0] + 1.0f, RV_RX_MAX_SCALES);
}
// Slot values 0 and 1 give spreads of 0.5 and 2.5, that is, output windows 3 and 15 units wide in
// multiscale.
inline float spreadOf(const RV_Params* params)
{
    return 2.0f * params->p[2][0] + 0.5f;
}
}  // namespace

// ------------------------------------------------------------------ scales and filter

void RV_RX_retinex_scales_distribution(float* scales, int count, int largest)
{
    const float half = (float)largest * 0.5f;
    for (int k = 0; k < count; ++k)
    {
        // The square packs the scales towards the small end. With largest = 200 and count = 3 the
        // sigmas are about 13.1, 46.4 and 102; the last one is always largest / 2 + 2.
        const float f = (float)(k + 1) / (float)count;
        scales[k] = f * f * half + 2.0f;
    }
}

// Maps sigma to the filter parameter q and q to the feedback weights. The middle formula is used
// only below 2.5, where its square root argument stays positive (about 0.33 at the limit). Any
// sigma under 0.5, zero included, gets one fixed slight blur; the scales from
// RV_RX_retinex_scales_distribution lie above 2 and do not reach that branch.
void RV_RX_compute_coefs3(RV_RXCoefs* c, float sigma)
{
    float q;
    if (sigma >= 2.5f)
        q = 0.98711f * sigma - 0.9633f;
    else if (sigma >= 0.5f)
        q = 3.97156f - 4.14554f * (float)std::sqrt(1.0 - 0.26891 * (double)sigma);
    else
    {
        // The values at q = 0.1147705.
        c->b0 = 1.8782136f;
        c->b1 = 0.3200514f;
        c->b2 = -0.020726161f;
        c->b3 = 0.0006382844f;
        c->B = 1.0f - (c->b1 + c->b2 + c->b3) / c->b0;
        return;
    }
    const float q2 = q * q, q3 = q2 * q;
    c->b0 = 1.57825f + 2.44413f * q + 1.4281f * q2 + 0.422205f * q3;
    c->b1 = 2.44413f * q + 2.85619f * q2 + 1.26661f * q3;
    c->b2 = -(1.4281f * q2 + 1.26661f * q3);
    c->b3 = 0.422205f * q3;
    // Makes B + (b1 + b2 + b3) / b0 equal 1, so a uniform area passes through with its level
    // unchanged. Changing a weight without recomputing B would shift the brightness at each scale.
    c->B = 1.0f - (c->b1 + c->b2 + c->b3) / c->b0;
}

// A forward recursion into u is followed by a backward one into v, which cancels the phase shift
// of the first. u and v need n + 3 entries each. out is written only after x has been read
// completely, so both may be the same line.
void RV_RX_gausssmooth(const float* x, float* out, float* u, float* v, int n, int stride,
                       const RV_RXCoefs* c)
{
    if (n <= 0)
        return;
    const float B = c->B, b1 = c->b1, b2 = c->b2, b3 = c->b3;
    const float inv = 1.0f / c->b0;
    // Treats the line as if its first sample continued before the edge; starting from zero would
    // darken the border. u is shifted by three: u[i + 3] belongs to sample i.
    u[0] = u[1] = u[2] = x[0];
    for (int i = 0; i < n; ++i)
        u[i + 3] = B * x[(size_t)i * stride] + (b1 * u[i + 2] + b2 * u[i + 1] + b3 * u[i]) * inv;
    // u[n + 2] is the forward result of the last sample, repeated past the end so that the
    // backward recursion starts without a step.
    v[n] = v[n + 1] = v[n + 2] = u[n + 2];
    for (int i = n - 1; i >= 0; --i)
    {
        v[i] = B * u[i + 3] + (b1 * v[i + 1] + b2 * v[i + 2] + b3 * v[i + 3]) * inv;
        out[(size_t)i * stride] = v[i];
    }
}

void RV_RX_gausssmooth_hor(const float* x, float* out, float* u, float* v, int n, const RV_RXCoefs* c)
{
    RV_RX_gausssmooth(x, out, u, v, n, 1, c);
}

// ------------------------------------------------------------------ tasks

void RV_TaskPre1_calcPixelRetinex(TaskFuncParams tp)
{
    // Here ystart and yend count table entries, not image rows. The curve is written first and
    // then scaled, so a curve value of 1 with a = 0.5 gives a mask of 0.5.
    const float a = valuesOf(tp).maskFactor;
    RV_TonalMaskTable(RV_temp2_table, tp.ystart, tp.yend, tp.params->p[5]);
    for (int i = tp.ystart; i < tp.yend; ++i)
        RV_temp2_table[i] *= a;
}

void RV_RX_task_preparebuffer(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    const uint16_t* src = v.source + v.channel;
    // Maps 0..65535 to 1..about 257. The added 1 keeps the logarithm of a black area at 0 instead
    // of minus infinity.
    for (size_t j = firstPixel(tp), end = endPixel(tp); j < end; ++j)
        v.f1[j] = (float)src[j * 3] * (1.0f / 256.0f) + 1.0f;
}

void RV_RXlum_task_preparebuffer(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    const float lumr = tp.params->lumr, lumg = tp.params->lumg, lumb = tp.params->lumb;
    for (size_t j = firstPixel(tp), end = endPixel(tp); j < end; ++j)
    {
        const uint16_t* px = v.source + j * 3;
        float wr = lumr, wg = lumg, wb = lumb;
        // The pixel's own three weights replace the global ones. They are not normalised here, so
        // the level of the luminance depends on the map.
        if (v.adaptive)
        {
            const uint16_t* m = v.colmap + j * 3;
            wr = (float)m[0] * RV_INV32767;
            wg = (float)m[1] * RV_INV32767;
            wb = (float)m[2] * RV_INV32767;
        }
        // Same scaling as in RV_RX_task_preparebuffer, because RV_RX_task_saturate treats both
        // kinds of surround alike.
        v.f1[j] = ((float)px[0] * wr + (float)px[1] * wg + (float)px[2] * wb) * (1.0f / 256.0f) + 1.0f;
    }
}

void RV_RX_task_gausssmooth(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    float* u = lineBuffer(v, tp.stripe, 0);
    float* w = lineBuffer(v, tp.stripe, 1);
    const size_t width = (size_t)v.sizex;
    for (int y = tp.ystart; y < tp.yend; ++y)
        RV_RX_gausssmooth_hor(v.in + (size_t)y * width, v.out + (size_t)y * width, u, w, v.sizex, &v.coefs);
}

// ystart and yend are columns here. Samples of a column lie sizex floats apart, which is the
// stride, and the line length is sizey.
void RV_RX_task_gausssmooth_columns(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    float* u = lineBuffer(v, tp.stripe, 0);
    float* w = lineBuffer(v, tp.stripe, 1);
    for (int x = tp.ystart; x < tp.yend; ++x)
        RV_RX_gausssmooth(v.in + x, v.out + x, u, w, v.sizey, v.sizex, &v.coefs);
}

void RV_RX_task_sumfirst(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    // Plane index j becomes an interleaved index; the other two channels of the pixel are left
    // alone, being filled in their own turn of the channel loop.
    for (size_t j = firstPixel(tp), end = endPixel(tp); j < end; ++j)
        v.acc[j * 3 + v.channel] = RV_log(v.f1[j]);
}

void RV_RX_task_sum(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    for (size_t j = firstPixel(tp), end = endPixel(tp); j < end; ++j)
        v.acc[j * 3 + v.channel] += RV_log(v.f1[j]);
}

// Copies the one surround to three positions, so the saturate and finalize tasks need not know
// which form is running.
void RV_RXlum_task_sumfirst(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    for (size_t j = firstPixel(tp), end = endPixel(tp); j < end; ++j)
    {
        const float l = RV_log(v.f1[j]);
        v.acc[j * 3] = v.acc[j * 3 + 1] = v.acc[j * 3 + 2] = l;
    }
}

void RV_RXlum_task_sum(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    for (size_t j = firstPixel(tp), end = endPixel(tp); j < end; ++j)
    {
        const float l = RV_log(v.f1[j]);
        v.acc[j * 3] += l;
        v.acc[j * 3 + 1] += l;
        v.acc[j * 3 + 2] += l;
    }
}

void RV_RX_task_saturate(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    for (size_t j = firstPixel(tp), end = endPixel(tp); j < end; ++j)
    {
        const uint16_t* px = v.source + j * 3;
        const float R = (float)px[0], G = (float)px[1], B = (float)px[2];
        // The 3 matches the 1 added to each of the three channels and keeps the logarithm finite
        // for black.
        const float l = RV_log(R + G + B + 3.0f);
        for (int c = 0; c < 3; ++c)
        {
            const float V = (float)px[c];
            float& acc = v.acc[j * 3 + c];
            // Gain times difference. The surround was divided by 256 but V was not, so a flat area
            // still gives a difference near log 256. With natural logarithms, a flat grey of 25600
            // gives 3.753 * 5.535, about 20.8, close to the window centre of 20; with spread 1.5
            // that becomes roughly 38400.
            acc = (RV_log(128.0f * (V + 1.0f)) - l) * (RV_log(V + 1.0f) - acc * v.weight);
        }
    }
}

void RV_RX_task_finalize(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    // Counts samples instead of pixels, since the same window applies to the three channels.
    for (size_t i = firstPixel(tp) * 3, end = endPixel(tp) * 3; i < end; ++i)
        v.retinexOut[i] = RV_TonalToChannel16((v.acc[i] - v.lo) * v.stretch);
}

void RV_Task_calcPixelRetinex_Reduced(TaskFuncParams tp)
{
    const RV_RetinexValues& v = valuesOf(tp);
    for (size_t j = firstPixel(tp), end = endPixel(tp); j < end; ++j)
    {
        const uint16_t* src = v.source + j * 3;
        const uint16_t* rx = v.retinex + j * 3;
        uint16_t* dst = v.dest + j * 3;
        const float R = (float)src[0], G = (float)src[1], B = (float)src[2];
        // White gives 196605 * 0.33333, truncated to 65534, so the top table entry is not used.
        // The bit mask confines the index to 16 bits.
        const int index = (int)((R + G + B) * 0.33333f) & 0xFFFF;
        const float m = RV_temp2_table[index];
        // Mask 0 keeps the source, mask 1 takes the retinex value. R, G and B were copied before
        // the first write, which is what permits dst and src to be the same pixel.
        const float u = 1.0f - m;
        dst[0] = RV_TonalToChannel16(R * u + (float)rx[0] * m);
        dst[1] = RV_TonalToChannel16(G * u + (float)rx[1] * m);
        dst[2] = RV_TonalToChannel16(B * u + (float)rx[2] * m);
    }
}

// ------------------------------------------------------------------ multiscale steps

int RV_MultiscaleRetinex(const uint16_t* source, uint16_t* retinex, int width, int height, int channels,
                         int scales, int category, float spread, float progressStart, float progressRange)
{
    (void)channels;
    // Null params are possible because none of the tasks of the per-channel form reads tp.params.
    // The layout is fixed at three channels, whatever the caller passes.
    return multiscale(source, retinex, width, height, scales, category, spread, progressStart, progressRange,
                      nullptr, nullptr, false);
}

int RV_MultiscaleLumRetinex(const uint16_t* source, uint16_t* retinex, int width, int height, int channels,
                            int scales, int category, float spread, float progressStart, float progressRange,
                            RV_Params* params, const uint16_t* colmap)
{
    (void)channels;
    // Here params is required: the luminance weights are read from it even when the adaptive map
    // replaces them.
    return multiscale(source, retinex, width, height, scales, category, spread, progressStart, progressRange,
                      params, colmap, true);
}

// ------------------------------------------------------------------ drivers

int RV_calcPixelRetinex(int width, int height, const uint16_t* source, uint16_t* dest,
                        int /*sourceBytesPerPixel*/, int /*destBytesPerPixel*/, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    // The retinex image is RGB16 whatever pixel size the caller names.
    RV_ScopedArray<uint16_t> retinex(RV_SafeSize((size_t)width, (size_t)height, 3));
    if (!retinex)
    {
        RV_ReportProgress(1.0f);
        return RV_ERR_NOMEM;
    }
    fillMaskTable(params);
    const int result = RV_MultiscaleRetinex(source, retinex.get(), width, height, 3, scaleCount(params),
                                            RV_progress._category, spreadOf(params), RV_progress._progressstart,
                                            RV_progress._progressdelta);
    // On failure the blend is skipped, dest keeps its content and the error code is returned after
    // progress has been closed.
    if (result == RV_OK)
        blendRetinex(width, height, source, dest, params, retinex.get());
    RV_ReportProgress(1.0f);
    return result;
}

int RV_calcPixelLumRetinex(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, RV_Params* params)
{
    const RV_TonalOpening opening(width, height, source, dest, params);
    if (!opening.run)
        return opening.result;
    // The colour map is needed only in the adaptive luminance mode.
    const bool adaptive = RV_UI_GetAdaptiveLumPerPixelMode() > 0;
    const size_t samples = RV_SafeSize((size_t)width, (size_t)height, 3);
    // Outside the adaptive mode no samples are requested, so the test below must not take a
    // missing map for an error.
    RV_ScopedArray<uint16_t> colmap(adaptive ? samples : 0);
    RV_ScopedArray<uint16_t> retinex(samples);
    if (!retinex || (adaptive && !colmap))
    {
        RV_ReportProgress(1.0f);
        return RV_ERR_NOMEM;
    }
    // Without work memory for its blur the map stays unblurred but usable.
    if (adaptive)
        RV_calcTMcalcColmap(source, colmap.get(), width, height, sourceBytesPerPixel, destBytesPerPixel, 0.25f);
    fillMaskTable(params);
    // The map has to be complete by now, since the first pass of the run already reads it.
    const int result = RV_MultiscaleLumRetinex(source, retinex.get(), width, height, 3, scaleCount(params),
                                               RV_progress._category, spreadOf(params),
                                               RV_progress._progressstart, RV_progress._progressdelta, params,
                                               colmap.get());
    if (result == RV_OK)
        blendRetinex(width, height, source, dest, params, retinex.get());
    RV_ReportProgress(1.0f);
    return result;
}

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixelRetinex.
constexpr RV_OpSlot s_retinexCatalogueSlots[] = {
    RV_OpSlider("Qualität", 1.0f, 5.0f, " ", 0.5f).captions("niedrig", "hoch").radius(),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Lichtkompression", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Makrodetail", 0.0f, 100.0f, "%", 0.0f).captions("gering", "hoch").hidden(),
    RV_OpSlider("Mikrodetail", 0.0f, 100.0f, "%", 0.0f).captions("gering", "hoch").hidden(),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The position of a slot in the table is its index in params->p, so inserting or moving one would
// redirect scaleCount, spreadOf and the mask code. The 8 must match the number of entries.
constexpr RV_OpDescriptor s_retinexDescriptor = {"RV_calcPixelRetinex", "Tonemapping Retinex", s_retinexCatalogueSlots, 8};

// The controls of RV_calcPixelLumRetinex.
constexpr RV_OpSlot s_lumRetinexCatalogueSlots[] = {
    RV_OpSlider("Qualität", 1.0f, 5.0f, " ", 0.5f).captions("niedrig", "hoch").radius(),
    RV_OpSlider("Intensität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Lichtkompression", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Makrodetail", 0.0f, 100.0f, "%", 0.0f).captions("gering", "hoch").hidden(),
    RV_OpSlider("Mikrodetail", 0.0f, 100.0f, "%", 0.0f).captions("gering", "hoch").hidden(),
    RV_OpSpline("Maskierung", 1.0f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// Both operators share the functions that read the slots, so slots 0, 1, 2 and 5 must mean the
// same in both tables.
constexpr RV_OpDescriptor s_lumRetinexDescriptor = {"RV_calcPixelLumRetinex", "Tonemapping Retinex Luminance", s_lumRetinexCatalogueSlots, 8};

// geometry(7) and spline(5) name the positions of the geometry and curve slots in the tables above
// and must follow if those move.
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelRetinex", RV_calcPixelRetinex, &s_retinexDescriptor)
        .geometry(7).spline(5).with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ALWAYS),
    RV_Kernel("RV_calcPixelLumRetinex", RV_calcPixelLumRetinex, &s_lumRetinexDescriptor)
        .geometry(7).spline(5).with(RV_KERNEL_TONEMAPPING | RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_retinex, s_kernelRecords);
