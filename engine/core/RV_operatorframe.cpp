/*
 * Runs an image operator as a series of passes, each cut into bands, row batches or tiles that go
 * to the task queue. An RV_OpRun checks the buffers, picks where the result is written (scratch
 * buffer, heap block or the destination itself), and hands every task a record that points to the
 * shared RV_OpValues. Planes, tables and target have to be in place before the pass that uses
 * them, and finish() comes last, while the run still owns its blocks. The free functions turn
 * settings into radii, lookup tables and split points.
 */
#include "engine/core/RV_operatorframe.h"

#include <cmath>
#include <cstring>

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_stripes.h"
#include "engine/core/RV_tables.h"

// ------------------------------------------------------------------ radii

int RV_OpRadius(float K, float slot, const RV_Params* params)
{
    const float v = K * slot * params->previewscalingfactor * params->unit_kernel_multiplier;
    // Written as a negated comparison so that a product that is not a number also gives 0; the cap
    // below keeps the conversion to int in range.
    if (!(v > 0.0f))
        return 0;
    if (v >= (float)RV_LX_CENTER)
        return RV_LX_CENTER;
    return (int)v;
}

int RV_OpSampling(int* radius, int minimum, const RV_Params* params)
{
    // The step comes from the radius before rounding. With loopstep 1, radius 10 and multiplier 5
    // it is 1 + 10 / 5 = 3, and the radius then drops to 9, so that loops from -radius in this
    // step also meet the centre.
    const int step = RV_imax(1, RV_calcLoopstep(params->loopstep, *radius, params));
    *radius -= *radius % step;
    // The minimum wins over the rounding: a radius raised here need not be a multiple of the step.
    if (*radius < minimum)
        *radius = minimum;
    return step;
}

float RV_OpGaussScale(int radius)
{
    const float r = (float)RV_imax(1, radius);
    // Scales a squared distance to a 16-bit table index: radius 10 gives 327.675, so a squared
    // distance of 100 lands at 32767.5 and one of 200 at 65535.
    return 65535.0f / (2.0f * r * r);
}

int RV_OpOutlineReach(const RV_Params* params, int radius)
{
    int reach = 0;
    const int r = RV_imin(RV_imax(0, radius), RV_LX_CENTER);
    // The widest outline row within the radius decides; the clamp of r keeps the index inside the
    // rows around RV_LX_CENTER.
    for (int ky = -r; ky <= r; ++ky)
        reach = RV_imax(reach, (int)params->lx[RV_LX_CENTER + ky]);
    return RV_imin(reach, RV_LX_CENTER);
}

// ------------------------------------------------------------------ tables

void RV_OpFillTable(const RV_OpTable& t, int start, int end)
{
    // Fills only [start, end), so bands of one table can be filled in parallel without touching
    // each other's entries. Entry i stands for the sample i / 65535.
    float* table = t.table;
    switch (t.kind)
    {
    case RV_OPTABLE_POWER:
        for (int i = start; i < end; ++i)
            table[i] = powf((float)i * RV_INV65535, t.value);
        break;
    case RV_OPTABLE_RECIPROCAL:
        for (int i = start; i < end; ++i)
            table[i] = 1.0f / ((float)i * RV_INV65535 + t.value);
        break;
    case RV_OPTABLE_SQRT:
        for (int i = start; i < end; ++i)
            table[i] = sqrtf((float)i * RV_INV65535);
        break;
    case RV_OPTABLE_SCALED_POWER:
        for (int i = start; i < end; ++i)
            table[i] = powf((float)i * RV_INV65535, t.value) * (1.0f + 0.5f * t.value);
        break;
    case RV_OPTABLE_CURVE:
    {
        // The curve holds six points as interleaved pairs, while the spline call takes the six
        // even entries first and then the six odd ones.
        const float* s = t.curve;
        RV_cubicSplineTable(start, end, table, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5],
                            s[7], s[9], s[11]);
        break;
    }
    }
}

void RV_OpApplyDefaults(const RV_OpDescriptor& d, RV_Params* params)
{
    // Both limits are needed: the descriptor may name fewer slots than the record has, and never
    // more than RV_PARAM_SLOTS are written. Slots of other kinds keep their values.
    for (int k = 0; k < d.slotCount && k < RV_PARAM_SLOTS; ++k)
    {
        const RV_OpSlot& slot = d.slotTable[k];
        switch (slot.kind)
        {
        case RV_OPSLOT_SLIDER:
        case RV_OPSLOT_VALUE:
            params->p[k][0] = slot.defaultValue;
            break;
        case RV_OPSLOT_SPLINE:
            for (int i = 0; i < 6; ++i)
            {
                // Six points spaced evenly from 0 to 1. A negative default stands for the straight
                // line y = x, any other for a flat curve at that height.
                params->p[k][2 * i] = 0.2f * (float)i;
                params->p[k][2 * i + 1] = slot.defaultValue < 0.0f ? 0.2f * (float)i : slot.defaultValue;
            }
            break;
        case RV_OPSLOT_COLOR:
            for (int i = 0; i < 3; ++i)
                params->p[k][2 + i] = slot.defaultColor[i];
            break;
        case RV_OPSLOT_POSITION:
            params->p[k][0] = slot.defaultColor[0];
            params->p[k][1] = slot.defaultColor[1];
            break;
        default:
            break;
        }
    }
}

// ------------------------------------------------------------------ splits

int RV_OpBandEnd(int band, int count, int bands)
{
    // The last band returns count itself, so float rounding cannot drop the final rows. For count
    // 10 and 3 bands the ends are 3, 6 and 10.
    if (band >= bands)
        return count;
    return RV_imin(count, (int)((float)band * (float)count / (float)bands));
}

int RV_OpKernelBandEnd(int band, int radius, int bands)
{
    if (band >= bands)
        return radius;
    // Splits the 2 * radius + 1 kernel rows and shifts them to start at -radius. Radius 4 in 3
    // bands gives the inclusive ends -1, 2 and 4.
    const int end = (int)((float)band * (float)(2 * radius + 1) / (float)bands) - radius;
    return RV_imin(radius, end);
}

int RV_OpBatchCount(int height, int rowsPerStripe, int stripes)
{
    // Multiplied in 64 bits so that large arguments do not overflow. A height of 1000 with 16 rows
    // and 8 stripes gives 1000 / 128 = 7 batches; a small image still gets one.
    const long long rows = (long long)RV_imax(1, rowsPerStripe) * RV_imax(1, stripes);
    return RV_imax(1, (int)(height / rows));
}

namespace
{
// Stands in for RV_OpValues in the records of a table pass; it only points to the caller's list,
// which must outlive the tasks.
struct TablePassValues
{
    const RV_OpTable* tables;
    size_t count;
};

void fillTables(TaskFuncParams tp)
{
    const TablePassValues& v = *static_cast<const TablePassValues*>(tp.values);
    for (size_t k = 0; k < v.count; ++k)
        RV_OpFillTable(v.tables[k], tp.ystart, tp.yend);
}

void luminancePlane(TaskFuncParams tp)
{
    const RV_OpValues& v = *static_cast<const RV_OpValues*>(tp.values);
    const RV_OpLumWeights w(tp.params);
    const size_t width = (size_t)v.width;
    for (int y = tp.ystart; y < tp.yend; ++y)
    {
        const uint16_t* src = v.source + (size_t)y * width * 3;
        uint16_t* plane = v.lumplane + (size_t)y * width;
        for (size_t x = 0; x < width; ++x)
            plane[x] = (uint16_t)w.luminance(src + x * 3);
    }
}

// Kernel rows [ystart, yend] inclusive; spare1 = 1: the first row belongs to
// the band before.
void kernelWeights(TaskFuncParams tp)
{
    const RV_OpValues& v = *static_cast<const RV_OpValues*>(tp.values);
    // The outline can reach further sideways than the radius, so the columns are filled up to the
    // larger of the two.
    const int reach = RV_imin(RV_LX_CENTER, RV_imax(v.radius, v.reach));
    const float f = v.kernelscale;
    for (int ky = tp.ystart + (tp.spare1 ? 1 : 0); ky <= tp.yend; ++ky)
    {
        // Points at the centre column, which makes the negative kx valid indices.
        float* row = localexp[RV_LX_CENTER + ky] + RV_LX_CENTER;
        for (int kx = -reach; kx <= reach; ++kx)
        {
            const float d = (float)(kx * kx + ky * ky) * f;
            row[kx] = RV_exp_table[RV_OpIndex16(d)];
        }
    }
}

struct RowProgress
{
    int rows;
    int period;
    int batch;
};

bool reportBatch(void* context, int yend)
{
    RowProgress& p = *static_cast<RowProgress*>(context);
    // Period 0 turns reports off; period 3 reports after batches 0, 3 and 6.
    if (p.period > 0 && p.batch % p.period == 0)
        RV_ReportProgress((float)yend / (float)p.rows);
    ++p.batch;
    return true;
}
}  // namespace

// ------------------------------------------------------------------ the run

RV_OpRun::RV_OpRun(RV_OpValues& values, int width, int height, const uint16_t* source,
                   uint16_t* dest, RV_Params* params, RV_OpSplitRules rules)
    : m_values(values), m_params(params), m_dest(dest), m_rules(rules)
{
    RV_ASSERT_RUN_HELD();  // the run fills the shared tables and the scratch buffer
    // A null pointer sets an error, whereas an empty image returns with m_result untouched; in
    // both cases m_ready is not set.
    if (!source || !dest || !params)
    {
        m_result = RV_ERR_NOBUFFER;
        return;
    }
    if (width <= 0 || height <= 0)
        return;
    // Becomes 0 when the product overflows, which later makes the scratch and heap requests fail
    // instead of coming out too small.
    m_pixels = RV_SafeSize((size_t)width, (size_t)height);
    values.width = width;
    values.height = height;
    values.source = source;
    values.target = dest;
    values.panorama = RV_UI_GetPanoramaMode() != 0;
    m_ready = true;
}

RV_OpRun::~RV_OpRun()
{
    // Frees what allocateBytes handed out; the scratch buffer is not in this list.
    for (int i = 0; i < m_blockCount; ++i)
        RV_Free(m_blocks[i]);
}

void* RV_OpRun::allocateBytes(size_t count, size_t size)
{
    // Refused before allocating, since a block without a free entry in m_blocks would never be
    // released.
    if (m_blockCount >= kMaxBlocks)
        return nullptr;
    void* p = RV_AllocZero(RV_SafeSize(count, size));
    if (p)
        m_blocks[m_blockCount++] = p;
    return p;
}

bool RV_OpRun::takeScratch(size_t bytesPerPixel, size_t imageBytesPerPixel)
{
    const size_t bytes = RV_SafeSize(m_pixels, bytesPerPixel);
    // Zero bytes count as success only if none were asked for; otherwise the size overflowed.
    if (bytes == 0)
        return bytesPerPixel == 0;
    uint8_t* scratch = static_cast<uint8_t*>(RV_UpdateBuffer(bytes));
    if (!scratch)
        return false;
    if (imageBytesPerPixel)
    {
        m_workImage = reinterpret_cast<uint16_t*>(scratch);
        m_values.target = m_workImage;
    }
    // The planes follow the image in the same buffer. With 6 image bytes and 4 plane bytes per
    // pixel, 1000 pixels put the planes at byte 6000.
    if (bytesPerPixel > imageBytesPerPixel)
        m_planes = scratch + m_pixels * imageBytesPerPixel;
    return true;
}

bool RV_OpRun::useScratchTarget(size_t planeBytesPerPixel)
{
    // Six bytes hold the three 16-bit channels of a pixel.
    return takeScratch(6 + planeBytesPerPixel, 6);
}

bool RV_OpRun::useDestinationTarget(size_t planeBytesPerPixel)
{
    // The target stays the destination set by the constructor and m_workImage is not set here, so
    // finish() has nothing to copy on this account.
    return takeScratch(planeBytesPerPixel, 0);
}

bool RV_OpRun::useHeapTarget()
{
    uint16_t* image = allocate<uint16_t>(RV_SafeSize(m_pixels, 3));
    if (!image)
        return false;
    m_workImage = image;
    m_values.target = image;
    return true;
}

bool RV_OpRun::useWrapTable()
{
    const int width = m_values.width;
    int* table = allocate<int>(RV_SafeSize((size_t)width, 3));
    if (!table)
        return false;
    // Covers one image width to either side, stored from index 0, so readers add width to the
    // column. For width 4, column -1 sits at index 3 and gives 3, column 4 at index 8 and gives 0.
    // The added width corrects the negative remainder of a negative column.
    for (int j = -width; j < 2 * width; ++j)
        table[width + j] = ((j % width) + width) % width;
    m_values.wrap = table;
    return true;
}

TaskFuncParams RV_OpRun::record() const
{
    TaskFuncParams record{};
    record.params = m_params;
    record.values = &m_values;
    return record;
}

namespace
{
void runBands(RV_TaskFunc task, TaskFuncParams record, int count, bool queueEmpty, int bands)
{
    record.ystart = 0;
    for (int j = 1; j <= bands; ++j)
    {
        record.yend = RV_OpBandEnd(j, count, bands);
        // With fewer rows than bands some bands are empty: count 2 in 4 bands ends at 0, 1, 1 and
        // 2, so two tasks are queued, or four when empty bands are wanted.
        if (record.yend > record.ystart || queueEmpty)
        {
            C_AddTask(task, record);
            if (record.yend > record.ystart)
                record.ystart = record.yend;
        }
    }
    // Tasks read values on the caller's stack, so the pass must not return before they are done.
    C_WaitTasks();
}
}  // namespace

void RV_OpRun::bandPass(RV_TaskFunc task, int count)
{
    runBands(task, record(), count, m_rules.queueEmptyBands, RV_StripeCount());
}

void RV_OpRun::tablePass(std::initializer_list<RV_OpTable> tables)
{
    TablePassValues values{tables.begin(), tables.size()};
    TaskFuncParams r = record();
    // Replaces the operator values, because fillTables casts this pointer to TablePassValues.
    r.values = &values;
    runBands(fillTables, r, RV_TABLE_ENTRIES, m_rules.queueEmptyBands, RV_StripeCount());
}

void RV_OpRun::lumPass()
{
    // The luminance plane has to be assigned before this pass, which writes every pixel of it.
    runBands(luminancePlane, record(), m_values.height, m_rules.queueEmptyBands,
             RV_BalancedStripeCount(RV_OP_ROW_SHARE));
}

void RV_OpRun::kernelWeightPass()
{
    const int r = RV_imin(RV_LX_CENTER, RV_imax(0, m_values.radius));
    const int bands = RV_StripeCount();
    TaskFuncParams rec = record();
    int start = -r;
    bool first = true;
    for (int j = 1; j <= bands; ++j)
    {
        const int end = RV_OpKernelBandEnd(j, r, bands);
        if (m_rules.sharedKernelRows)
        {
            // Bands [previous end, end]; the shared row is the earlier band's.
            if (end > start || (first && j == bands))
            {
                // Radius 4 in 3 bands queues [-4, -1], [-1, 2] and [2, 4], the later two skipping
                // their first row through spare1. With radius 0 no band is longer than its start,
                // so the last one is queued to fill the single row.
                rec.ystart = start;
                rec.yend = end;
                rec.spare1 = first ? 0 : 1;
                C_AddTask(kernelWeights, rec);
                first = false;
                start = end;
            }
        }
        else if (end >= start)
        {
            // Bands [start, end], the next one row after.
            rec.ystart = start;
            rec.yend = end;
            rec.spare1 = 0;
            C_AddTask(kernelWeights, rec);
            start = end + 1;
        }
    }
    C_WaitTasks();
}

namespace
{
// Rows 0..rows-1 in batches of `stripes` stripes of about rowsPerStripe rows.
void runRowBatches(RV_TaskFunc task, TaskFuncParams record, int rows, int stripes, int progressPeriod,
                   int rowsPerStripe)
{
    RowProgress progress{rows, progressPeriod, 0};
    // Stripe and batch counts come from the same stripes value, which keeps a stripe near
    // rowsPerStripe rows.
    RV_RunPassesStripes(task, record, rows, stripes, RV_OpBatchCount(rows, rowsPerStripe, stripes), reportBatch,
                        &progress);
}
}  // namespace

void RV_OpRun::rowPass(RV_TaskFunc task, int progressPeriod, int rowsPerStripe)
{
    rowPassOver(task, m_values.height, progressPeriod, rowsPerStripe);
}

void RV_OpRun::rowPassOver(RV_TaskFunc task, int rows, int progressPeriod, int rowsPerStripe)
{
    runRowBatches(task, record(), rows, RV_BalancedStripeCount(RV_OP_ROW_SHARE), progressPeriod, rowsPerStripe);
}

void RV_OpRun::rowPassBalanced(RV_TaskFunc task, int share, int progressPeriod, int rowsPerStripe)
{
    runRowBatches(task, record(), m_values.height, RV_BalancedStripeCount(share), progressPeriod, rowsPerStripe);
}

void RV_OpRun::tilePass(RV_TaskFunc task, int progressPeriod, int rowsPerStripe)
{
    const int height = m_values.height, width = m_values.width;
    const int tiles = RV_BalancedStripeCount(RV_OP_ROW_SHARE);
    const int batches = RV_OpBatchCount(height, rowsPerStripe, RV_StripeCount());
    TaskFuncParams rec = record();
    rec.ystart = 0;
    for (int c = 1; c <= batches; ++c)
    {
        // The last batch ends at height exactly, whatever the float quotient rounds to.
        rec.yend = c == batches ? height
                                : RV_imin(height, (int)((float)c / (float)batches * (float)height));
        if (rec.yend > rec.ystart)
        {
            rec.xstart = 0;
            for (int i = 1; i <= tiles; ++i)
            {
                rec.xend = RV_OpBandEnd(i, width, tiles);
                if (rec.xend > rec.xstart)
                {
                    // The number is the tile's position in the split, so skipped empty tiles leave
                    // gaps in it.
                    rec.stripe = i - 1;
                    rec.stripes = tiles;
                    C_AddTask(task, rec);
                    rec.xstart = rec.xend;
                }
            }
            // All tiles of a batch finish before the next rows start, so the progress reported
            // below covers completed rows only.
            C_WaitTasks();
            rec.ystart = rec.yend;
        }
        if (progressPeriod > 0 && (c - 1) % progressPeriod == 0)
            RV_ReportProgress((float)rec.yend / (float)height);
    }
}

void RV_OpRun::copyImage(const uint16_t* from, uint16_t* to) const
{
    RV_CopyRowsStriped(from, to, (size_t)m_values.width * 3, m_values.height, RV_BalancedStripeCount(RV_OP_ROW_SHARE));
}

int RV_OpRun::finish()
{
    // Copies only when the passes wrote to a work image; a heap image is freed with the run, so
    // this has to happen before.
    if (m_workImage && m_workImage != m_dest)
        copyImage(m_workImage, m_dest);
    return RV_OK;
}
