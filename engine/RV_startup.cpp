// Engine start-up and release: the one place that calls into every folder of
// the engine (settings, alignment presets, textures, tables, zoom table,
// start-up pictures, brush cursor). It sits at the engine's root, above
// engine/core, because it reaches into the operator and view folders.
#include "engine/RV_startup.h"

#include "engine/core/RV_buffer.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_startup.h"
#include "engine/core/RV_system.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_textures.h"
#include "engine/effects/RV_effects.h"
#include "engine/fusion/RV_fusion.h"
#include "engine/render/RV_render.h"

#include <cstring>

namespace
{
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
    // The operator needs no working memory, so it cannot fail here.
    RV_calcPixelMandelbrot(RV_PIC_MANDELBROT_SIZE, RV_PIC_MANDELBROT_SIZE, RV_pic_mandelbrot, RV_pic_mandelbrot, 6,
                           6, &params);
}
}  // namespace

void RV_UI_Init(const char* texturePath, int threadCount)
{
    // Start-up builds the shared tables and runs an operator: it is a calculation.
    const RV_EngineRunLock lock;
    RV_UI_SetTexturePath(texturePath);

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
    RV_StructureDoubleForget();
    RV_BrushFreeCursor();
}
