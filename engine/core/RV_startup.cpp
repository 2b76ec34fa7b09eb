#include "engine/core/RV_startup.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_system.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_textures.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/render/RV_render.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

void paintColorCircle()
{
    const int n = RV_PIC_COLORCICLE_SIZE;
    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            float r = 0.0f, g = 0.0f, b = 0.0f;
            RV_UI_PostoRGB(&r, &g, &b, (float)x / n, (float)y / n);
            uint16_t* px = RV_pic_colorcicle + ((size_t)y * n + x) * 3;
            px[0] = (uint16_t)(int)(65535.0f * r);
            px[1] = (uint16_t)(int)(65535.0f * g);
            px[2] = (uint16_t)(int)(65535.0f * b);
        }
    }
}

// The Mandelbrot operator's catalogue defaults: 256 iterations, zoom 100 %,
// colour offset 0.25, centred position, tint 0.5 / 0.7 / 0.7.
void paintMandelbrot()
{
    RV_Params params;
    std::memset(&params, 0, sizeof params);
    RV_Slot(params, 0) = 0.0241f;
    RV_Slot(params, 1) = 0.0f;
    RV_Slot(params, 2) = 0.25f;
    RV_Slot(params, 3, 0) = 0.5f;
    RV_Slot(params, 3, 1) = 0.5f;
    RV_Slot(params, 4, 2) = 0.5f;
    RV_Slot(params, 4, 3) = 0.7f;
    RV_Slot(params, 4, 4) = 0.7f;
    // The picture is rendered here by the Mandelbrot operator, with width and
    // height 250 and RV_pic_mandelbrot as source and destination (6 bytes
    // per pixel each), once the effect operators are part of the engine:
    //   RV_calcPixelMandelbrot(250, 250, RV_pic_mandelbrot, RV_pic_mandelbrot, 6, 6, &params);
    // Until then the picture stays black.
}
}  // namespace

void RV_UI_Init(const char* texturePath, int threadCount)
{
    std::snprintf(s_texturePath, sizeof s_texturePath, "%s", texturePath ? texturePath : "");

    RV_UI_SetIdealThreadCount(threadCount);
    RV_UI_SetTime();

    RV_SetSettingsStartValues();
    RV_UI_SetAlignQualityValues(1);

    RV_UI_InitTexturesData();
    RV_BuildLookupTables();
    RV_UI_CalcZoomTable(1);

    paintColorCircle();
    paintMandelbrot();
}

void RV_UI_Release()
{
    RV_ClearBuffer();
    RV_UI_FreeTexturesData();
    RV_BrushFreeCursor();
}

const char* RV_UI_GetTexturePath()
{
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
        std::printf("c%d:%lld\r\n", i + 1, RV_c1c9[i].load());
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
    if (bit < 0 || bit >= 32)
        return 0;
    return s_testMode.load() & (1u << bit);
}
