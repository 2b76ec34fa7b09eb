// The composite frame of the photo styles, the polarising filter and the
// season operator: a driver that has no per-pixel task of its own but runs a
// fixed chain of other operators' drivers on one work buffer, each step with
// slot values derived from the composite's few sliders.
//
//   RV_Composite c(width, height, source, dest, sbpp, dbpp, params, 9);
//   if (!c.ready())
//       return c.result();
//   const float I = c.caller().p[0][0];
//   c.slider(0, 0.3f * I);
//   c.midtoneMask(2);
//   c.run(RV_COMPOSITE_STEP(RV_calcPixelBleachBypass));   // source -> work buffer
//   c.kernelRadius(0.1f);                                 // 50 px
//   ...
//   return c.finish();                                    // work buffer -> dest
//
// The steps receive a private copy of the caller's parameter block, so the
// caller's block is never written; before a step the chain writes only the
// slots it names, every other slot keeps what the copy held (the caller's
// value or what an earlier step left). The first step reads the source and
// writes the work buffer; every later step works on the work buffer in place;
// the destination is written only by the final copy. A step that fails (its
// own working memory) ends the chain: the remaining steps are passed over and
// finish() returns that step's result with the destination untouched, rather
// than a picture with steps missing reported as a success.
//
// Progress: with a chain length N the frame divides the static
// _progressdelta by N once, and run() adds it to _progressstart after each
// step (unless told not to). N = 0 leaves both statics alone. The statics are
// not restored at the end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/RV_dispatcher.h"
#include "engine/core/RV_records.h"

// One step of a chain: the operator's kernel name and its driver.
struct RV_CompositeStep
{
    const char* kernel;
    RV_KernelFunc driver;
};
#define RV_COMPOSITE_STEP(driver) RV_CompositeStep{#driver, driver}

// Tests watch the chains through this hook: while one is installed, every step
// goes to it (with the private block as the step would receive it) instead of
// to its driver; the hook may call step.driver itself. Null: the drivers run.
using RV_CompositeStepHook = int (*)(const RV_CompositeStep& step, int width, int height,
                                     const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                                     int destBytesPerPixel, RV_Params* params);
void RV_SetCompositeStepHook(RV_CompositeStepHook hook);

// The six y values of a curve at x = 0, 0.2, .., 1.
struct RV_CompositeCurve
{
    float y[6];
};
constexpr RV_CompositeCurve RV_COMPOSITE_FLAT{{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
constexpr RV_CompositeCurve RV_COMPOSITE_MIDTONES{{0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f}};

class RV_Composite
{
public:
    // Checks the buffers (RV_ERR_NOBUFFER without source, destination or
    // block; nothing to do for an empty image), obtains the work buffer
    // (RV_ERR_NOMEM when it cannot be had: nothing written, statics
    // untouched), copies the caller's block and, for steps > 0, divides the
    // progress range by the chain length.
    RV_Composite(int width, int height, const uint16_t* source, uint16_t* dest, int sourceBytesPerPixel,
                 int destBytesPerPixel, const RV_Params* params, int steps);
    ~RV_Composite();
    RV_Composite(const RV_Composite&) = delete;
    RV_Composite& operator=(const RV_Composite&) = delete;

    bool ready() const { return m_work != nullptr; }
    // The driver's result when not ready: 0 (empty image), -1 or -2.
    int result() const { return m_result; }

    // The caller's block (the composite's own sliders are read from it) and
    // the private copy the steps receive.
    const RV_Params& caller() const { return *m_caller; }
    RV_Params& block() { return m_block; }
    uint16_t* work() const { return m_work; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Slot writers of the private copy.
    void slider(int slot, float value) { m_block.p[slot][0] = value; }
    void curve(int slot, const RV_CompositeCurve& curve);
    void colour(int slot, float red, float green, float blue);
    void position(int slot, float x, float y);
    // Slot 0 = v, and the kernel row half-widths of the copy for the radius
    // (int)(500 v x previewscalingfactor x unit_kernel_multiplier).
    void kernelRadius(float v);

    // Runs one step: the first reads the source, later ones the work buffer;
    // both write the work buffer. `advance`: add the divided range to
    // _progressstart afterwards (only for a chain with N > 0).
    void run(const RV_CompositeStep& step, bool advance = true);
    // A later step that is handed the caller's source as its source argument
    // although it writes the work buffer (an operator that reads and writes
    // only its destination, so this still works on the work buffer).
    void runWithSourceArgument(const RV_CompositeStep& step, bool advance = true);
    // A pass of the composite's own in place of a step: the picture it reads
    // (the source when it comes first, else the work buffer); it writes the
    // work buffer. Counts as a step for the ones that follow.
    const uint16_t* ownPassInput();
    // Advances the progress start without a step (a skipped position).
    void advance();

    // Copies the work buffer into the destination and returns 0; after a
    // failed step, returns its result and leaves the destination alone.
    int finish();

private:
    void runFrom(const uint16_t* input, const RV_CompositeStep& step, bool advanceAfter);

    const RV_Params* m_caller;
    RV_Params m_block;
    const uint16_t* m_source;
    uint16_t* m_dest;
    uint16_t* m_work = nullptr;
    int m_width = 0, m_height = 0;
    int m_sourceBytes = 6, m_destBytes = 6;
    int m_steps = 0;
    int m_ran = 0;
    int m_result = 0;
    int m_stepResult = 0;
    size_t m_bytes = 0;
};
