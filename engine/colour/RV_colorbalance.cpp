// Colour balance, channel mixing and negative: three per-pixel operators
// with one row task each; all run in place and return 0 (-2 without a
// buffer). Progress after every 8th batch. Combo and geometry slots are not
// read.
//
// "Farbbalance" (RV_calcPixelColorBalance, type "color", pano 1): slots 0..2
// "Cyan-Rot", "Magenta-Grün", "Gelb-Blau" (-100..100 %, default 0.5) give
// the gammas g = (1 - v) 1.99 + 0.005 (1 at the centre). Cross-corrected
// exponents eR = gR - (|1 - gG| - |1 - gB|) / 2 (and alike for green and
// blue), clamped to 0..4, are tabulated as x^e in RV_temp_table (red),
// RV_temp2_table (green) and RV_temp3_table (blue); out = (int)(T[in] 65535).
// The registry skips it while slots 0..2 lie within 0.499..0.501.
//
// "Farbkanäle mischen" (RV_calcPixelColorExchange, type "color", pano 1):
// slots 0..2 "Rot-Grün", "Rot-Blau", "Grün-Blau" (0..100 %, default 0) mix
// the pairs in that order, in 16-bit units; 1 swaps a pair, all three at 1
// give (B, G, R).
//
// "Negativ" (RV_calcPixelNegative, type "color", pano 1): 65535 - v per
// channel, exactly.
#include "engine/colour/RV_colour.h"
#include "engine/colour/RV_colourtasks.h"

#include <cmath>

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_kerneltable.h"
#include "engine/core/RV_tables.h"

namespace
{
const RV_OpSlot s_balanceSlots[] = {
    RV_OpSlider("Cyan-Rot", -100.0f, 100.0f, "%", 0.5f).captions("Cyan", "Rot"),
    RV_OpSlider("Magenta-Grün", -100.0f, 100.0f, "%", 0.5f).captions("Magenta", "Grün"),
    RV_OpSlider("Gelb-Blau", -100.0f, 100.0f, "%", 0.5f).captions("Gelb", "Blau"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_exchangeSlots[] = {
    RV_OpSlider("Rot-Grün", 0.0f, 100.0f, "%", 0.0f).captions("Rot", "Grün"),
    RV_OpSlider("Rot-Blau", 0.0f, 100.0f, "%", 0.0f).captions("Rot", "Blau"),
    RV_OpSlider("Grün-Blau", 0.0f, 100.0f, "%", 0.0f).captions("Grün", "Blau"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
const RV_OpSlot s_negativeSlots[] = {
    RV_OpCombo(),
    RV_OpGeometry(),
};

struct ExchangeValues : RV_OpValues
{
    float rg = 0, rb = 0, gb = 0;
};

// The slider's gamma: 1.995 at 0, 1 at the centre, 0.005 at 1.
inline float sliderGamma(float v)
{
    return (1.0f - v) * 1.99f + 0.005f;
}
}  // namespace

const RV_OpDescriptor RV_ColorBalanceDescriptor = {"RV_calcPixelColorBalance", "Farbbalance", s_balanceSlots, 5};
const RV_OpDescriptor RV_ColorExchangeDescriptor = {"RV_calcPixelColorExchange", "Farbkanäle mischen",
                                                    s_exchangeSlots, 5};
const RV_OpDescriptor RV_NegativeDescriptor = {"RV_calcPixelNegative", "Negativ", s_negativeSlots, 2};

// ------------------------------------------------------------------ kernel records
namespace
{
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixelNegative", RV_calcPixelNegative, &RV_NegativeDescriptor)
        .geometry(1).cpuFlag(&forceCPU_RV_calcPixelNegative),
    RV_Kernel("RV_calcPixelColorBalance", RV_calcPixelColorBalance, &RV_ColorBalanceDescriptor)
        .geometry(4).idle(RV_KIDLE_SLOTS02_NEUTRAL).cpuFlag(&forceCPU_RV_calcPixelColorBalance),
    RV_Kernel("RV_calcPixelColorExchange", RV_calcPixelColorExchange, &RV_ColorExchangeDescriptor)
        .geometry(4).with(RV_KERNEL_CPU_ALWAYS),
};
}  // namespace
RV_KERNEL_FAMILY(RV_Family_colorbalance, s_kernelRecords);

// ------------------------------------------------------------------ colour balance

// Three tables looked up by each channel's own value (also the channel gamma's row task).
void RV_Task_calcPixelColorBalanceReduced(TaskFuncParams tp)
{
    const float* red = RV_temp_table;
    const float* green = RV_temp2_table;
    const float* blue = RV_temp3_table;
    RV_ColourRows<RV_OpValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float r = red[s[0]], g = green[s[1]], b = blue[s[2]];
        d[0] = RV_OpToChannel(r);
        d[1] = RV_OpToChannel(g);
        d[2] = RV_OpToChannel(b);
    });
}

int RV_calcPixelColorBalance(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                             RV_Params* params)
{
    RV_OpValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    const float gR = sliderGamma(params->p[0][0]);
    const float gG = sliderGamma(params->p[1][0]);
    const float gB = sliderGamma(params->p[2][0]);
    const float eR = RV_ColourClamp(gR - (fabsf(1.0f - gG) - fabsf(1.0f - gB)) * 0.5f, 0.0f, 4.0f);
    const float eG = RV_ColourClamp(gG - (fabsf(1.0f - gR) - fabsf(1.0f - gB)) * 0.5f, 0.0f, 4.0f);
    const float eB = RV_ColourClamp(gB - (fabsf(1.0f - gR) - fabsf(1.0f - gG)) * 0.5f, 0.0f, 4.0f);
    run.tablePass({RV_OpPowerTable(RV_temp_table, eR), RV_OpPowerTable(RV_temp2_table, eG),
                   RV_OpPowerTable(RV_temp3_table, eB)});
    run.rowPass(RV_Task_calcPixelColorBalanceReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ channel mixing

void RV_Task_calcPixelColorExchangeReduced(TaskFuncParams tp)
{
    const ExchangeValues& v = RV_OpValuesOf<ExchangeValues>(tp);
    const float mRG = v.rg, mRB = v.rb, mGB = v.gb;
    RV_ColourRows<ExchangeValues>(tp, [&](const uint16_t* s, uint16_t* d) {
        const float r = (float)s[0], g = (float)s[1], b = (float)s[2];
        const float r1 = (1.0f - mRG) * r + mRG * g;
        const float g1 = (1.0f - mRG) * g + mRG * r;
        const float b1 = (1.0f - mRB) * b + mRB * r1;
        const float r2 = (1.0f - mRB) * r1 + mRB * b;
        const float g2 = (1.0f - mGB) * g1 + mGB * b1;
        const float b2 = (1.0f - mGB) * b1 + mGB * g1;
        d[0] = RV_OpToChannel16(r2);
        d[1] = RV_OpToChannel16(g2);
        d[2] = RV_OpToChannel16(b2);
    });
}

int RV_calcPixelColorExchange(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                              RV_Params* params)
{
    ExchangeValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    v.rg = params->p[0][0];
    v.rb = params->p[1][0];
    v.gb = params->p[2][0];
    run.rowPass(RV_Task_calcPixelColorExchangeReduced, 8);
    return run.finish();
}

// ------------------------------------------------------------------ negative

void RV_Task_calcPixelNegativeReduced(TaskFuncParams tp)
{
    RV_ColourRows<RV_OpValues>(tp, [](const uint16_t* s, uint16_t* d) {
        const uint16_t r = s[0], g = s[1], b = s[2];
        d[0] = (uint16_t)(65535 - r);
        d[1] = (uint16_t)(65535 - g);
        d[2] = (uint16_t)(65535 - b);
    });
}

int RV_calcPixelNegative(int width, int height, const uint16_t* source, uint16_t* dest, int, int,
                         RV_Params* params)
{
    RV_OpValues v;
    RV_OpRun run(v, width, height, source, dest, params, RV_OPSPLIT_STRIPE);
    if (!run.ready())
        return run.result();
    run.rowPass(RV_Task_calcPixelNegativeReduced, 8);
    return run.finish();
}
