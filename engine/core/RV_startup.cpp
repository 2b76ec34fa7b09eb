/*
 * Holds small pieces of process-wide state behind plain setters and getters. Flags, coordinates
 * and counters are atomics, so threads may read them while another writes. Each point-of-interest
 * field is stored on its own, so a concurrent read can mix old and new fields. The texture path is
 * an ordinary array and has to be set before other threads read it.
 */
#include "engine/core/RV_startup.h"
#include "engine/core/RV_diagnostics.h"

#include <algorithm>
#include <cstdio>

uint16_t RV_pic_colorcicle[RV_PIC_COLORCICLE_SIZE * RV_PIC_COLORCICLE_SIZE * 3];
uint16_t RV_pic_mandelbrot[RV_PIC_MANDELBROT_SIZE * RV_PIC_MANDELBROT_SIZE * 3];
std::atomic<long long> RV_c1c9[9];

namespace
{
char s_texturePath[2048];

std::atomic<unsigned int> s_poiActive{0};
std::atomic<float> s_poiX{0.5f};
std::atomic<float> s_poiY{0.5f};
std::atomic<float> s_poiSize{0.1f};

std::atomic<uint32_t> s_testMode{0};
}  // namespace

void RV_UI_SetTexturePath(const char* texturePath)
{
    std::snprintf(s_texturePath, sizeof s_texturePath, "%s", texturePath ? texturePath : "");
}

const char* RV_UI_GetTexturePath()
{
    // Points at the static array, so a later set changes the text behind it.
    return s_texturePath;
}

void RV_UI_SetPOIData(unsigned int active, float x, float y, float size)
{
    s_poiActive.store(active);
    s_poiX.store(std::clamp(x, 0.0f, 1.0f));
    s_poiY.store(std::clamp(y, 0.0f, 1.0f));
    s_poiSize.store(std::clamp(size, 0.0f, 1.0f));
}

void RV_UI_GetPOIData(unsigned int* active, float* x, float* y, float* size)
{
    if (active)
        *active = s_poiActive.load();
    if (x)
        *x = s_poiX.load();
    if (y)
        *y = s_poiY.load();
    if (size)
        *size = s_poiSize.load();
}

void RV_C1C9_CLEAR()
{
    for (auto& c : RV_c1c9)
        c.store(0);
}

void RV_C1C9_PRINT()
{
    for (int i = 0; i < 9; ++i)
        RV_Diag(RV_DIAG_INFO, "c%d:%lld\r\n", i + 1, RV_c1c9[i].load());
}

void RV_UI_SetTestMode(int bit)
{
    if (bit >= 0 && bit < 32)
        s_testMode.fetch_or(1u << bit);
}

void RV_UI_SetTestModeAbsolut(unsigned int mask)
{
    s_testMode.store(mask);
}

unsigned int RV_UI_GetTestMode(int bit)
{
    // Tested before the shift, because shifting a 32-bit value by 32 or more is undefined.
    if (bit < 0 || bit >= 32)
        return 0;
    return s_testMode.load() & (1u << bit);
}
