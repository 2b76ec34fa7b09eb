// The operator frame: what every post-processing operator of the denoise,
// paint, colour and effects folders shares.
//
// An operator is one driver `RV_calcPixel<Name>` with the dispatcher's
// signature plus its stripe tasks. The driver
//   1. declares its value block, a struct derived from RV_OpValues that adds
//      the operator's own fields (strength, exponents, planes),
//   2. opens an RV_OpRun on it (checks the inputs, reads the panorama mode),
//   3. takes its working memory (scratch buffer, heap planes) before any pass,
//      returning RV_ERR_NOMEM when it cannot be had: nothing is written then,
//   4. computes its values once and runs its passes in order: table passes
//      (tablePass, bandPass), the luminance plane (lumPass), the kernel weights
//      (kernelWeightPass), then its row task (rowPass, with progress),
//   5. returns finish(): the work image is copied into the destination when
//      the row task wrote into the scratch buffer or a heap image.
//
//   struct RV_SharpenValues : RV_OpValues { float strength = 0; };
//
//   int RV_calcPixelSharpen(int width, int height, const uint16_t* source, uint16_t* dest,
//                           int, int, RV_Params* params)
//   {
//       RV_SharpenValues v;
//       RV_OpRun run(v, width, height, source, dest, params);
//       if (!run.ready())
//           return run.result();
//       if (!run.useDestinationTarget(sizeof(uint16_t)))  // the plane in the scratch buffer
//           return RV_ERR_NOMEM;
//       v.lumplane = run.planes<uint16_t>();
//       v.strength = params->p[0][0];
//       run.lumPass();
//       run.tablePass({RV_OpCurveTable(RV_temp2_table, params->p[1])});
//       run.rowPass(RV_Task_calcPixelSharpenReduced, 8);
//       return run.finish();
//   }
//
//   void RV_Task_calcPixelSharpenReduced(TaskFuncParams tp)
//   {
//       const RV_SharpenValues& v = RV_OpValuesOf<RV_SharpenValues>(tp);
//       for (int y = tp.ystart; y < tp.yend; ++y) ... rows [ystart, yend), columns 0..width-1
//   }
//
// Contract of every driver: width, height, the RGB16 source and destination
// (the same buffer in nearly every call: an operator that reads other pixels
// than the one it writes must write a work image), the two bytes-per-pixel
// counts (6 and 6; the frame always works in RGB16 and does not trust them
// for sizes) and the parameter block, which is unchanged on return. Result 0,
// RV_ERR_NOMEM (-1) when working memory or a texture is missing (destination
// untouched), RV_ERR_NOBUFFER (-2) without source, destination or block.
// Drivers do not validate slot values, but every pass and task must stay
// within its buffers and tables for any float (NaN and infinities included):
// use the index and channel helpers below.
//
// Splits: T = the engine's ideal thread count (at least 1). A band pass splits
// its range in T bands, band j ending at min(count, trunc(j * count / T)) in
// single precision; the kernel weight pass splits the kernel rows -r..r the
// same way; the row pass runs C = max(1, height / (Q * S)) batches of S
// stripes of about Q rows (Q = 64 in most operators), waits after each batch
// and reports progress after the batches whose index is a multiple of the
// period. S = RV_BalancedStripeCount(RV_OP_ROW_SHARE): four stripes per
// worker when T takes the whole pool (the pool hands them out as workers come
// free, so a slower core takes fewer of them and a batch does not wait for
// it), T otherwise. Every row is computed exactly once, and the output is
// bit-identical for any thread count as long as tasks compute each row on its
// own and keep nothing per stripe (a task that does sizes it by
// record.stripes, which is S in every batch).
//
// Two rule sets, one per operator family (RV_OpSplitRules):
// - RV_OPSPLIT_DENOISE (denoise and sharpen, the first painting share):
//   empty bands are not queued; kernel weight bands do not share rows.
// - RV_OPSPLIT_STRIPE (colour, geometry, style and the second painting
//   share): every band is queued, empty or not; neighbouring kernel weight
//   bands meet on one row that belongs to both records. The earlier band
//   writes that row and the later one leaves it, so no two tasks write the
//   same memory.
// The row pass reports after every 8th batch unless the operator says
// otherwise (every batch: period 1; every 4th: period 4; none: period 0).
//
// One operator runs at a time (the engine's run rule): the scratch tables,
// `localexp` and the scratch buffer are shared by all of them and filled by the
// running operator's passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/core/RV_errors.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_records.h"
#include "engine/core/kernelthreads.h"

// ------------------------------------------------------------------ number scales

// A result x in 0..1 as a 16-bit channel: (int)(x * 65535), 0 below 0 and for
// a value that is not a number, 65535 above 1.
inline uint16_t RV_OpToChannel(float x)
{
    if (x > 1.0f)
        return 65535;
    if (x > 0.0f)
        return (uint16_t)(int)(x * 65535.0f);
    return 0;
}

// A value on the 0..65535 scale as a 16-bit channel, truncated; 0 below 0
// and for a value that is not a number, 65535 above.
inline uint16_t RV_OpToChannel16(float v)
{
    if (v > 65535.0f)
        return 65535;
    if (v > 0.0f)
        return (uint16_t)(int)v;
    return 0;
}

// A table index 0..65535 from a value on the 0..65535 scale (truncated);
// 0 for a value that is not a number.
inline int RV_OpIndex16(float v)
{
    if (v >= 65535.0f)
        return 65535;
    if (v > 0.0f)
        return (int)v;
    return 0;
}

// The table index (int)(x * 65535) of x in 0..1, clamped to 0..65535.
inline int RV_OpIndex(float x)
{
    return RV_OpIndex16(x * 65535.0f);
}

// A float scaled to an int by truncation, saturating; 0 for a value that is
// not a number (fixed-point factors from slots: k14 = RV_OpFixed(k, 16384)).
inline int RV_OpFixed(float value, float scale)
{
    const float v = value * scale;
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return 2147483647;
    if (v <= -2147483648.0f)
        return -2147483647 - 1;
    return (int)v;
}

// Fixed-point luminance weights: each of lumr, lumg, lumb times `scale`
// (16384, or 16383 where an operator says so), truncated. luminance() is
// (R wr + G wg + B wb) >> 14 of one RGB16 pixel, in 64 bits so that sums of
// several pixels cannot overflow; stored as 16 bits it keeps the low bits.
struct RV_OpLumWeights
{
    int64_t wr, wg, wb;

    explicit RV_OpLumWeights(const RV_Params* params, float scale = 16384.0f)
        : wr(RV_OpFixed(params->lumr, scale)), wg(RV_OpFixed(params->lumg, scale)),
          wb(RV_OpFixed(params->lumb, scale))
    {
    }
    int64_t sum(int64_t r, int64_t g, int64_t b) const { return r * wr + g * wg + b * wb; }
    int64_t luminance(const uint16_t* px) const { return sum(px[0], px[1], px[2]) >> 14; }
};

// The masking curve's mix of source and effect, source (1 - m) + effect m,
// taken as source + (effect - source) m so that an effect equal to its source
// passes it bit for bit.
inline float RV_OpMask(float source, float effect, float m)
{
    return source + (effect - source) * m;
}

// The neighbours of column x in a 3 x 3 window: clamped to the image, or
// wrapped around the width in panorama mode (rows never wrap).
inline void RV_OpSideColumns(int x, int width, bool panorama, int* left, int* right)
{
    if (panorama)
    {
        *left = x == 0 ? width - 1 : x - 1;
        *right = x == width - 1 ? 0 : x + 1;
    }
    else
    {
        *left = x > 0 ? x - 1 : 0;
        *right = x + 1 < width ? x + 1 : width - 1;
    }
}

// The rows above and below y, clamped to the image.
inline void RV_OpSideRows(int y, int height, int* above, int* below)
{
    *above = y > 0 ? y - 1 : 0;
    *below = y + 1 < height ? y + 1 : height - 1;
}

// The 3 x 3 window of the "sub" operators, which weigh only the pixels they
// really have: outside panorama mode the rows are always three (edge rows
// repeated) and the columns only those inside the image; in panorama mode the
// columns are always three (wrapped) and the rows only those inside the image.
// Each writes the row or column numbers in order and returns their count.
inline int RV_OpSubWindowRows(int y, int height, bool panorama, int rows[3])
{
    int n = 0;
    if (!panorama)
    {
        RV_OpSideRows(y, height, &rows[0], &rows[2]);
        rows[1] = y;
        return 3;
    }
    if (y > 0)
        rows[n++] = y - 1;
    rows[n++] = y;
    if (y + 1 < height)
        rows[n++] = y + 1;
    return n;
}

inline int RV_OpSubWindowColumns(int x, int width, bool panorama, int columns[3])
{
    int n = 0;
    if (panorama)
    {
        RV_OpSideColumns(x, width, true, &columns[0], &columns[2]);
        columns[1] = x;
        return 3;
    }
    if (x > 0)
        columns[n++] = x - 1;
    columns[n++] = x;
    if (x + 1 < width)
        columns[n++] = x + 1;
    return n;
}

// ------------------------------------------------------------------ radii

// A neighbourhood radius from its slot: trunc(K * slot * previewscalingfactor
// * unit_kernel_multiplier), the products in single precision in this order;
// 0 for a value that is not a number or not above 0, at most 500 (the reach
// of `localexp` and of the kernel outline).
int RV_OpRadius(float K, float slot, const RV_Params* params);

// The sampling step of a radius, RV_calcLoopstep(loopstep, radius), at least
// 1; `*radius` is then reduced to a multiple of it and raised to `minimum`
// when it falls below. Returns the step.
int RV_OpSampling(int* radius, int minimum, const RV_Params* params);

// The Gaussian kernel weight factor 65535 / (2 r^2) in single precision
// (32767.5 for r = 1); r is at least 1.
float RV_OpGaussScale(int radius);

// ------------------------------------------------------------------ value block

// The common head of every operator's value block. A driver fills what its
// passes read; the frame's passes read the fields named at each pass.
struct RV_OpValues
{
    int width = 0;
    int height = 0;
    int radius = 0;                  // kernel radius r
    int loopstep = 1;                // sampling step s of the neighbourhood
    int reach = 0;                   // kernel weight columns -reach..reach (>= radius)
    float kernelscale = 0;           // kernel weight factor f
    bool panorama = false;           // the engine's panorama mode, read once per run
    const uint16_t* source = nullptr;
    uint16_t* target = nullptr;      // where the row task writes (the destination or a work image)
    uint16_t* lumplane = nullptr;    // 16-bit luminance plane, width x height
    const int* wrap = nullptr;       // panorama columns: wrap[width + x + dx] for |dx| <= width
};

// The operator's own value block of a task: V derives from RV_OpValues.
template <class V>
inline const V& RV_OpValuesOf(const TaskFuncParams& tp)
{
    return *static_cast<const V*>(static_cast<const RV_OpValues*>(tp.values));
}

// ------------------------------------------------------------------ sampled neighbourhoods

// The widest half-width of the kernel outline `lx` over the kernel rows
// -radius..radius (0..500): the columns the kernel weight pass must fill
// (values.reach) so that every sample of RV_OpVisitNeighbourhood has a weight.
int RV_OpOutlineReach(const RV_Params* params, int radius);

// The row offsets [first, last] of the window around row y with step s:
// cut at the picture's bottom; at its top cut (panorama) or moved on to the
// first offset of the step grid inside the picture.
struct RV_OpWindowRows
{
    int first, last;
};
inline RV_OpWindowRows RV_OpWindowRowsAt(const RV_OpValues& v, int y, int s)
{
    const int r = v.radius;
    RV_OpWindowRows rows{-r, RV_imin(r, v.height - 1 - y)};
    if (v.panorama)
        rows.first = RV_imax(-r, -y);
    else if (y + rows.first < 0)
        rows.first += (-(y + rows.first) + s - 1) / s * s;
    return rows;
}

// The sampled neighbourhood of pixel (x, y) with radius r = values.radius,
// loop step s = values.loopstep (at least 1) and the kernel outline lx
// (params->lx; half-widths taken as 0..500): rows ky and in each row the
// columns kx within +-lx[500 + ky], both on the grid of step s.
// - Outside panorama mode rows and columns are clipped to the image keeping
//   the grid: ky starts at the first of -r, -r + s, .. with y + ky >= 0 and
//   runs to min(r, height - 1 - y); kx alike within the image width.
// - In panorama mode ky starts at max(-r, -y) (off the grid) and the columns
//   are not clipped but wrap (values.wrap from RV_OpRun::useWrapTable(); the
//   half-width is at most the width so the table is never left).
// visit(kx, ky, column) is called for every sample in increasing ky, then
// increasing kx; column is the sample's image column. Returns the number of
// samples (0 happens when the step exceeds the clipped window).
template <class Visit>
inline int RV_OpVisitNeighbourhood(const RV_OpValues& v, const RV_Params* params, int x, int y, Visit&& visit)
{
    const int s = v.loopstep, w = v.width;
    const RV_OpWindowRows rows = RV_OpWindowRowsAt(v, y, s);
    const int y1 = rows.first, y2 = rows.last;
    int samples = 0;
    for (int ky = y1; ky <= y2; ky += s)
    {
        int hw = RV_imin(RV_imax(0, (int)params->lx[RV_LX_CENTER + ky]), RV_LX_CENTER);
        if (v.panorama)
        {
            hw = RV_imin(hw, w);
            const int* wrap = v.wrap + w + x;
            for (int kx = -hw; kx <= hw; kx += s, ++samples)
                visit(kx, ky, wrap[kx]);
        }
        else
        {
            int x1 = -hw;
            if (x + x1 < 0)
                x1 += (-(x + x1) + s - 1) / s * s;
            const int x2 = RV_imin(hw, w - 1 - x);
            for (int kx = x1; kx <= x2; kx += s, ++samples)
                visit(kx, ky, x + kx);
        }
    }
    return samples;
}

// ------------------------------------------------------------------ table passes

// One table of a table pass: entries 0..65535 of `table` (a scratch table
// such as RV_temp_table), each from x = i * RV_INV65535.
enum RV_OpTableKind
{
    RV_OPTABLE_POWER,         // powf(x, e)
    RV_OPTABLE_RECIPROCAL,    // 1 / (x + c)
    RV_OPTABLE_SQRT,          // sqrtf(x)
    RV_OPTABLE_SCALED_POWER,  // powf(x, e) * (1 + 0.5 e)
    RV_OPTABLE_CURVE          // the six-point curve of a slot, clamped to 0..1
};

struct RV_OpTable
{
    RV_OpTableKind kind;
    float* table;
    float value;          // e or c
    const float* curve;   // RV_OPTABLE_CURVE: x at even, y at odd elements 0..11
};

inline RV_OpTable RV_OpPowerTable(float* table, float exponent)
{
    return RV_OpTable{RV_OPTABLE_POWER, table, exponent, nullptr};
}
inline RV_OpTable RV_OpReciprocalTable(float* table, float constant)
{
    return RV_OpTable{RV_OPTABLE_RECIPROCAL, table, constant, nullptr};
}
inline RV_OpTable RV_OpSqrtTable(float* table)
{
    return RV_OpTable{RV_OPTABLE_SQRT, table, 0.0f, nullptr};
}
inline RV_OpTable RV_OpScaledPowerTable(float* table, float exponent)
{
    return RV_OpTable{RV_OPTABLE_SCALED_POWER, table, exponent, nullptr};
}
// The curve "Maskierung" and the other curves of a slot (params->p[k]).
inline RV_OpTable RV_OpCurveTable(float* table, const float* slot)
{
    return RV_OpTable{RV_OPTABLE_CURVE, table, 0.0f, slot};
}

// Fills entries [start, end) of one table (what a band of a table pass does).
void RV_OpFillTable(const RV_OpTable& table, int start, int end);

// ------------------------------------------------------------------ descriptor

// What the catalogue shows of an operator and how its slots are filled: one
// constexpr descriptor beside each driver; tests build their blocks from it.
enum RV_OpSlotKind
{
    RV_OPSLOT_SLIDER,    // element 0: position 0..1
    RV_OPSLOT_SPLINE,    // elements 0..11: six points, x at even, y at odd
    RV_OPSLOT_COLOR,     // elements 2, 3, 4: red, green, blue
    RV_OPSLOT_POSITION,  // elements 0, 1: x, y
    RV_OPSLOT_LINE,      // elements 0..3: x1, y1, x2, y2
    RV_OPSLOT_COMBO,     // layer type, opacity: not read by the CPU operators
    RV_OPSLOT_GEOMETRY,  // sets of eight floats: not read by the CPU operators
    RV_OPSLOT_VALUE      // a value written by a caller (no catalogue element)
};

// How the catalogue shows a slot's control.
enum RV_OpShowFlag : uint8_t
{
    RV_OPSHOW_HIDDEN = 1,   // the control is not shown (visible "0")
    RV_OPSHOW_RADIUS = 2,   // a slider whose value is a radius (isradius "1")
    RV_OPSHOW_TEXTURE = 4   // a slider that picks a texture (hastexture "1")
};

struct RV_OpSlot
{
    RV_OpSlotKind kind;
    const char* name;       // catalogue text ("Stärke"), or the meaning of a value
    float shownMin, shownMax;
    const char* unit;
    float defaultValue;     // slider: position 0..1; spline: the flat height (below 0: the
                            // rising line y = x); value: a typical value
    float defaultColor[3];  // colour: red, green, blue 0..1; position: x, y

    // What the catalogue shows beside the values.
    const char* low = "";            // slider: the captions at both ends ("" none)
    const char* high = "";
    uint8_t show = 0;                // RV_OpShowFlag
    int8_t pickerType = 0;           // spline: the curve category; position: the picker type
    float defaultLine[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // line: x1, y1, x2, y2

    constexpr RV_OpSlot captions(const char* lowText, const char* highText) const
    {
        RV_OpSlot s = *this;
        s.low = lowText;
        s.high = highText;
        return s;
    }
    constexpr RV_OpSlot hidden() const { return withShow(RV_OPSHOW_HIDDEN); }
    constexpr RV_OpSlot radius() const { return withShow(RV_OPSHOW_RADIUS); }
    constexpr RV_OpSlot texture() const { return withShow(RV_OPSHOW_TEXTURE); }
    constexpr RV_OpSlot picker(int type) const
    {
        RV_OpSlot s = *this;
        s.pickerType = (int8_t)type;
        return s;
    }
    // The catalogue's line (RV_OpApplyDefaults leaves line slots as they are).
    constexpr RV_OpSlot line(float x1, float y1, float x2, float y2) const
    {
        RV_OpSlot s = *this;
        s.defaultLine[0] = x1;
        s.defaultLine[1] = y1;
        s.defaultLine[2] = x2;
        s.defaultLine[3] = y2;
        return s;
    }
    constexpr RV_OpSlot withShow(uint8_t flag) const
    {
        RV_OpSlot s = *this;
        s.show = (uint8_t)(s.show | flag);
        return s;
    }
};

// Slot builders for the descriptors' tables.
constexpr RV_OpSlot RV_OpSlider(const char* name, float shownMin, float shownMax, const char* unit, float position)
{
    return RV_OpSlot{RV_OPSLOT_SLIDER, name, shownMin, shownMax, unit, position, {0.0f, 0.0f, 0.0f}};
}
constexpr RV_OpSlot RV_OpSpline(const char* name, float height)
{
    return RV_OpSlot{RV_OPSLOT_SPLINE, name, 0.0f, 1.0f, "", height, {0.0f, 0.0f, 0.0f}};
}
// The gradation curves whose catalogue default is the straight line y = x.
constexpr RV_OpSlot RV_OpRisingSpline(const char* name)
{
    return RV_OpSlot{RV_OPSLOT_SPLINE, name, 0.0f, 1.0f, "", -1.0f, {0.0f, 0.0f, 0.0f}};
}
constexpr RV_OpSlot RV_OpColor(const char* name, float red, float green, float blue)
{
    return RV_OpSlot{RV_OPSLOT_COLOR, name, 0.0f, 1.0f, "", 0.0f, {red, green, blue}};
}
constexpr RV_OpSlot RV_OpPosition(const char* name, float x, float y)
{
    return RV_OpSlot{RV_OPSLOT_POSITION, name, 0.0f, 1.0f, "", 0.0f, {x, y, 0.0f}};
}
constexpr RV_OpSlot RV_OpLine(const char* name, float x1, float y1, float x2, float y2)
{
    return RV_OpSlot{RV_OPSLOT_LINE, name, 0.0f, 1.0f, "", 0.0f, {0.0f, 0.0f, 0.0f}}.line(x1, y1, x2, y2);
}
constexpr RV_OpSlot RV_OpValue(const char* meaning, float typical)
{
    return RV_OpSlot{RV_OPSLOT_VALUE, meaning, 0.0f, 1.0f, "", typical, {0.0f, 0.0f, 0.0f}};
}
constexpr RV_OpSlot RV_OpCombo()
{
    return RV_OpSlot{RV_OPSLOT_COMBO, "", 0.0f, 0.0f, "", 0.0f, {0.0f, 0.0f, 0.0f}};
}
constexpr RV_OpSlot RV_OpGeometry()
{
    return RV_OpSlot{RV_OPSLOT_GEOMETRY, "", 0.0f, 0.0f, "", 0.0f, {0.0f, 0.0f, 0.0f}};
}

struct RV_OpDescriptor
{
    const char* kernel;
    const char* displayName;  // catalogue name, null without a catalogue entry
    const RV_OpSlot* slotTable;
    int slotCount;
};

// A parameter block filled with the descriptor's defaults (curves at
// x = 0, 0.2, .., 1, flat or rising); the other fields of `params` are left as
// they are.
void RV_OpApplyDefaults(const RV_OpDescriptor& descriptor, RV_Params* params);

// ------------------------------------------------------------------ the run

struct RV_OpSplitRules
{
    bool queueEmptyBands;      // band passes hand every band to the pool, empty or not
    bool sharedKernelRows;     // kernel weight bands meet on a shared row
};

constexpr RV_OpSplitRules RV_OPSPLIT_DENOISE{false, false};
constexpr RV_OpSplitRules RV_OPSPLIT_STRIPE{true, true};

// Stripes per worker in a batch of the row and tile passes (see
// RV_BalancedStripeCount).
constexpr int RV_OP_ROW_SHARE = 4;

// The end of band j (1..T) of a band pass over [0, count).
int RV_OpBandEnd(int band, int count, int bands);
// The last kernel row of band j (1..T) of the kernel weight pass over -r..r.
int RV_OpKernelBandEnd(int band, int radius, int bands);
// The row-pass batch count C = max(1, height / (Q * T)).
int RV_OpBatchCount(int height, int rowsPerStripe, int stripes);

class RV_OpRun
{
public:
    // Stores width, height, source, target = destination and the panorama
    // mode in `values`. Nothing is allocated yet.
    RV_OpRun(RV_OpValues& values, int width, int height, const uint16_t* source, uint16_t* dest,
             RV_Params* params, RV_OpSplitRules rules = RV_OPSPLIT_DENOISE);
    ~RV_OpRun();
    RV_OpRun(const RV_OpRun&) = delete;
    RV_OpRun& operator=(const RV_OpRun&) = delete;

    // False when there is nothing to run; result() says why: RV_ERR_NOBUFFER
    // without source, destination or block, RV_OK for an empty image.
    bool ready() const { return m_ready; }
    int result() const { return m_result; }

    // ---- working memory, taken before any pass; false: return RV_ERR_NOMEM

    // The row task writes a work image in the scratch buffer, followed by
    // `planeBytesPerPixel` bytes per pixel for planes (planes()); finish()
    // copies the work image into the destination.
    bool useScratchTarget(size_t planeBytesPerPixel = 0);
    // The row task writes the destination directly (it reads the source only
    // at the pixel it writes); the scratch buffer holds the planes.
    bool useDestinationTarget(size_t planeBytesPerPixel = 0);
    // The row task writes a work image on the heap (freed with the run) and
    // finish() copies it; for operators whose planes need the scratch buffer.
    bool useHeapTarget();
    // A zeroed heap block of count T owned by the run; null on failure.
    template <class T>
    T* allocate(size_t count)
    {
        return static_cast<T*>(allocateBytes(count, sizeof(T)));
    }
    // The panorama column table: values.wrap[width + x + dx] is x + dx taken
    // modulo the width for -width <= x + dx < 2 width. Built in any mode.
    bool useWrapTable();

    // The planes behind the work image in the scratch buffer (null without).
    template <class T>
    T* planes() const
    {
        return reinterpret_cast<T*>(m_planes);
    }
    size_t pixels() const { return m_pixels; }

    // ---- passes, each waiting for its tasks

    // `task` over [0, count) in T bands (record: rows = band, values = the block).
    void bandPass(RV_TaskFunc task, int count);
    // `task` over the table entries 0..65535 in T bands.
    void tablePass(RV_TaskFunc task) { bandPass(task, 65536); }
    // One combined table pass: every band fills its entries of every table.
    void tablePass(std::initializer_list<RV_OpTable> tables);
    // The luminance plane: lumplane = (R wr + G wg + B wb) >> 14 of source,
    // weights x 16384, rows in S bands (as the row pass's stripes).
    void lumPass();
    // Kernel weights: localexp[ky + 500][kx + 500] = RV_exp_table[min(65535,
    // (int)((kx^2 + ky^2) * kernelscale))] for ky in -radius..radius and kx
    // in -reach..reach (reach = max(radius, values.reach), at most 500).
    void kernelWeightPass();
    // The row task over rows 0..height-1 in batches of S stripes of about Q
    // rows each (S = RV_BalancedStripeCount(RV_OP_ROW_SHARE), record.stripes);
    // progress after the batches c with c % period == 0 (period 0: none), as
    // _progressstart + rows done / height * range.
    void rowPass(RV_TaskFunc task, int progressPeriod = 8, int rowsPerStripe = 64);
    // As rowPass with RV_BalancedStripeCount(share) stripes in each batch
    // (record.stripes; a task that keeps scratch per stripe sizes it by the
    // same count).
    void rowPassBalanced(RV_TaskFunc task, int share, int progressPeriod = 8, int rowsPerStripe = 64);
    // The row task in batches of about Q T rows (C = max(1, height / (Q T))),
    // each batch cut into S column tiles (record xstart..xend, stripe and
    // stripes the tile), so that all workers process the same rows at once;
    // tiles never overlap.
    void tilePass(RV_TaskFunc task, int progressPeriod = 1, int rowsPerStripe = 64);
    // As rowPass over `rows` rows of an intermediate buffer.
    void rowPassOver(RV_TaskFunc task, int rows, int progressPeriod = 8, int rowsPerStripe = 64);

    // Copies the work image into the destination when the row task wrote one
    // (copyImage); returns RV_OK.
    int finish();
    // Copies a width x height RGB16 image in S row stripes on the task pool
    // (the page faults of a fresh destination shared by the workers).
    void copyImage(const uint16_t* from, uint16_t* to) const;

    // The stripe record of this run's passes: params and values, rows unset.
    TaskFuncParams record() const;

private:
    void* allocateBytes(size_t count, size_t size);
    bool takeScratch(size_t bytesPerPixel, size_t imageBytesPerPixel);

    RV_OpValues& m_values;
    RV_Params* m_params;
    uint16_t* m_dest;
    RV_OpSplitRules m_rules;
    bool m_ready = false;
    int m_result = RV_OK;
    size_t m_pixels = 0;
    uint16_t* m_workImage = nullptr;  // copied into the destination by finish()
    uint8_t* m_planes = nullptr;
    enum { kMaxBlocks = 8 };
    void* m_blocks[kMaxBlocks] = {};
    int m_blockCount = 0;
};
