/*
 * Runs a chain of operator drivers over one private work buffer and copies the result to the
 * destination at the end. The constructor validates its arguments and prepares the buffer and a
 * parameter block copy; the slot writers then change that copy between steps, and runFrom hands it
 * to each driver or to the installed hook. A counter decides whether a step reads the source or
 * the work buffer, and the first failing result is kept until finish returns it. The progress
 * range lives in the global RV_progress, so it is shared with the drivers.
 */
#include "engine/photostyle/RV_composite.h"

#include <cstring>

#include "engine/core/RV_errors.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_spline.h"
#include "engine/core/RV_stripes.h"

namespace
{
RV_CompositeStepHook s_hook = nullptr;
}

void RV_SetCompositeStepHook(RV_CompositeStepHook hook)
{
    s_hook = hook;
}

RV_Composite::RV_Composite(int width, int height, const uint16_t* source, uint16_t* dest,
                           int sourceBytesPerPixel, int destBytesPerPixel, const RV_Params* params,
                           int steps)
    : m_caller(params), m_block(), m_source(source), m_dest(dest), m_width(width), m_height(height),
      m_sourceBytes(sourceBytesPerPixel), m_destBytes(destBytesPerPixel), m_steps(steps)
{
    if (!source || !dest || !params)
    {
        m_result = RV_ERR_NOBUFFER;
        return;
    }
    // An empty image leaves m_result at 0 and m_work null, so ready() is false and the caller
    // returns success without running a step.
    if (width <= 0 || height <= 0)
        return;
    // The work image is RGB16 whatever the pixel sizes say: every step writes
    // three 16-bit channels per pixel.
    m_bytes = RV_SafeSize((size_t)width, (size_t)height, 3 * sizeof(uint16_t));
    m_work = static_cast<uint16_t*>(RV_Alloc(m_bytes));
    if (!m_work)
    {
        m_result = RV_ERR_NOMEM;
        return;
    }
    std::memcpy(&m_block, params, sizeof(RV_Params));
    if (m_steps > 0)
        RV_progress._progressdelta /= (float)m_steps;
}

RV_Composite::~RV_Composite()
{
    RV_Free(m_work);
}

void RV_Composite::curve(int slot, const RV_CompositeCurve& curve)
{
    // Each point takes two neighbouring floats, x then y, so a curve fills entries 0 to 11 of its
    // slot.
    static const float kX[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int k = 0; k < 6; ++k)
    {
        m_block.p[slot][2 * k] = kX[k];
        m_block.p[slot][2 * k + 1] = curve.y[k];
    }
}

void RV_Composite::colour(int slot, float red, float green, float blue)
{
    m_block.p[slot][2] = red;
    m_block.p[slot][3] = green;
    m_block.p[slot][4] = blue;
}

void RV_Composite::position(int slot, float x, float y)
{
    m_block.p[slot][0] = x;
    m_block.p[slot][1] = y;
}

void RV_Composite::kernelRadius(float v)
{
    m_block.p[0][0] = v;
    const float k = 500.0f * v;
    // With v = 0.05 and a preview factor of 0.5 (multiplier 1), 25 becomes 12.5 and the table is
    // built for radius 12.
    const float r = k * m_block.previewscalingfactor * m_block.unit_kernel_multiplier;
    // A radius that is not a number or beyond the outline table leaves it as it is.
    if (r >= 0.0f && r <= 500.0f)
        RV_setKernelSuperquadricTable((int)r, &m_block);
}

void RV_Composite::run(const RV_CompositeStep& step, bool advanceAfter)
{
    runFrom(m_ran == 0 ? m_source : m_work, step, advanceAfter);
}

void RV_Composite::runWithSourceArgument(const RV_CompositeStep& step, bool advanceAfter)
{
    runFrom(m_source, step, advanceAfter);
}

void RV_Composite::runFrom(const uint16_t* input, const RV_CompositeStep& step, bool advanceAfter)
{
    // Counted even when the step is passed over. The progress also still advances after a failure,
    // so the start ends at the same place either way.
    ++m_ran;
    // After a failed step the rest of the chain has nothing sound to work on.
    if (m_stepResult == RV_OK)
        m_stepResult = s_hook ? s_hook(step, m_width, m_height, input, m_work, m_sourceBytes, m_destBytes, &m_block)
                              : step.driver(m_width, m_height, input, m_work, m_sourceBytes, m_destBytes, &m_block);
    if (advanceAfter)
        advance();
}

const uint16_t* RV_Composite::ownPassInput()
{
    // The post-increment tests the old count and marks the pass as done, so the next run() reads
    // what this pass wrote to the work buffer.
    return m_ran++ == 0 ? m_source : m_work;
}

void RV_Composite::advance()
{
    if (m_steps > 0)
        RV_progress._progressstart += RV_progress._progressdelta;
}

int RV_Composite::finish()
{
    // Checked before the copy, because the work buffer may hold a half-finished chain.
    if (m_stepResult != RV_OK)
        return m_stepResult;
    // Row stripes, four per worker: a slower core takes fewer of them.
    RV_CopyRowsStriped(m_work, m_dest, (size_t)m_width * 3, m_height, RV_BalancedStripeCount(4));
    return RV_OK;
}
