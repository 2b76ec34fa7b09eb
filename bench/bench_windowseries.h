// The window benchmarks' starting point: a seeded three-exposure series
// (gains 0.3, 0.65, 1.0, the middle one the master) of the given size with a
// 1 MP preview, handed to a main window as if loaded and merged.
#pragma once

#include "bench/bench_support.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposure.h"
#include "model/exposureseries.h"

#include "engine/RV_engine.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace hdrbench
{
// Builds a CExposureSeries on the heap, fills each exposure's full-size buffer by scaling one
// seeded image, samples its preview from that buffer, and only then hands the finished series to
// the window to prepare and display. Nothing here frees the series; the painting benchmark's
// fixture deletes it itself, after the window is gone.
inline void openSeededSeries(HDRMainWindow& window, unsigned width, unsigned height)
{
    RV_UI_SetPreviewSize(1.0f);
    auto* series = new CExposureSeries();
    series->m_uiWidth = width;
    series->m_uiHeight = height;
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    RV_UI_calcPreviewResolution(&pw, &ph, &scale, (float)width, (float)height, 1.0f);
    series->m_uiWidthPrev = (unsigned)pw;
    series->m_uiHeightPrev = (unsigned)ph;
    const std::vector<uint16_t> base = seededImage((int)width, (int)height, 5);
    for (float gain : {0.3f, 0.65f, 1.0f})
    {
        auto* e = new CExposure();
        e->m_uiWidth = width;
        e->m_uiHeight = height;
        e->m_uiWidthPrev = series->m_uiWidthPrev;
        e->m_uiHeightPrev = series->m_uiHeightPrev;
        // CreateBuffer() is given no sizes, so the four dimensions are set on the exposure before
        // it.
        if (!e->CreateBuffer())
            std::abort();
        // No gain exceeds 1.0, so the product stays within 16 bits: 65535 at 0.65 becomes 42597,
        // the fraction cut off.
        for (size_t i = 0; i < base.size(); ++i)
            e->m_pusBuffer[i] = (uint16_t)(base[i] * gain);
        for (unsigned y = 0; y < e->m_uiHeightPrev; ++y)
            for (unsigned x = 0; x < e->m_uiWidthPrev; ++x)
            {
                // Nearest sample, rounded down, so the last column stays inside the source: for
                // 6000 onto 1200, x = 1199 reads column 5995.
                const size_t sx = (size_t)x * width / e->m_uiWidthPrev;
                const size_t sy = (size_t)y * height / e->m_uiHeightPrev;
                // Six bytes are one pixel, three 16-bit channels.
                std::memcpy(e->m_pusBufferPrev + ((size_t)y * e->m_uiWidthPrev + x) * 3,
                            e->m_pusBuffer + (sy * width + sx) * 3, 6);
            }
        e->m_fAvgLuminance = RV_UI_GetAverageLuminance(e->m_pusBuffer, (float)width, (float)height);
        e->m_fGlobalWeight = 0.5f;
        series->AddExposure(e);
    }
    // Index 1 exists only once the loop has added the exposures.
    series->SetMaster(series->m_vExposures[1]);
    window.SetExposureSeries(series);
    window.prepareExposureSeries();
    window.updateDockWidgets(1);
    window.UpdateHDRForced(true);
}
}  // namespace hdrbench
