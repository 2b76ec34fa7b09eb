// Weight-map strokes (see weightmapstroke.h).
#include "model/weightmapstroke.h"

#include "model/alignmentthread.h"
#include "model/exposure.h"
#include "model/exposureseries.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_system.h"
#include "engine/render/RV_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
constexpr float kDabSpacing = 3.0f;      // working pixels on both axes
constexpr float kNoLastDab = -10.0f;     // where the last dab starts
constexpr float kBrushStrength = 0.05f;  // x opacity, at the dab centre
constexpr float kEraseStrength = -0.03f;

// The cast views the exposure's own memory as signed weights, because strokes subtract as well as
// add; dabs therefore write straight into the map. Null is not checked here: ApplyWeightStroke
// lets through only exposures that have both maps.
int16_t* fullMap(CExposure* e)
{
    return reinterpret_cast<int16_t*>(e->m_pusMWeight);
}

int16_t* previewMap(CExposure* e)
{
    return reinterpret_cast<int16_t*>(e->m_pusMWeightPrev);
}

// One dab at x and, in panorama mode, one map width to the left and to the right.
template <class Dab>
void wrapped(bool panorama, int width, float x, Dab dab)
{
    dab(x);
    if (panorama)
    {
        // With a map 1000 wide, a dab at x = 990 is repeated at -10 and 1990; the copy at -10
        // paints at the left edge what hangs over the right one.
        dab(x - (float)width);
        dab(x + (float)width);
    }
}

// Runs work(i) for every index, one thread per index (one at a time while
// the engine's multithreading mode is off), sharing the caller's run lock.
template <class Work>
void perExposure(int count, Work work)
{
    if (count <= 0)
        return;
    if (count == 1 || RV_UI_GetUseMultithreadingMode() == 0)
    {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    // Read on the calling thread before any worker starts and handed to each by value.
    const bool held = RV_EngineRunHeld();
    // Threads of the C++ library: their join is an ordering ThreadSanitizer
    // follows, which QThread::wait (inside Qt) is not.
    std::vector<std::thread> threads;
    // With the room reserved first, emplace_back need not reallocate the vector while threads
    // already run.
    threads.reserve((size_t)count);
    for (int i = 0; i < count; ++i)
    {
        try
        {
            // The thread gets copies of i, held and work, but work itself refers to the caller's
            // locals, so the joins below must come before the return.
            threads.emplace_back([=] {
                const RV_EngineRunShare share(held);
                work(i);
            });
        }
        catch (const std::system_error&)
        {
            // A failed emplace_back leaves the vector unchanged, so the join loop meets only
            // threads that did start.
            work(i);  // no thread to be had: this exposure on the calling thread
        }
    }
    for (auto& t : threads)
        t.join();
}
}  // namespace

float WeightBrushSize(float sliderFraction)
{
    // The added 0.01 keeps the size above zero at the slider's start. The slider at half gives 4 x
    // 0.505^0.75, about 2.4.
    const float b = std::clamp(sliderFraction, 0.0f, 1.0f);
    return 4.0f * std::pow(0.99f * b + 0.01f, 0.75f);
}

float WeightBrushOpacity(float sliderFraction)
{
    return 1.9f * std::clamp(sliderFraction, 0.0f, 1.0f) + 0.1f;
}

float WeightStrokeZoom(float zoomFraction, int imageSizeMode)
{
    // f = 0 gives 0.05 and f = 1 gives 10 in mode 1; mode 2 halves both.
    return ((zoomFraction * 995.0f + 5.0f) / 100.0f) / (float)std::max(1, imageSizeMode);
}

QVector<SWeightStrokeDab> WeightStrokeDabs(const SWeightStroke& stroke, int* skipped)
{
    QVector<SWeightStrokeDab> dabs;
    int skip = 0;
    // A zoom or scale of zero or less counts as 1, which keeps the divisions below defined.
    const float k = stroke.fZoom > 0.0f ? stroke.fZoom : 1.0f;
    const float q = stroke.fPreviewScale > 0.0f ? stroke.fPreviewScale : 1.0f;
    // Any point with coordinates of 0 or more is at least 10 away from this start, so the first
    // point inside the picture is let through.
    float lx = kNoLastDab, ly = kNoLastDab;
    for (const QPoint& p : stroke.vPoints)
    {
        const float x = (float)p.x() / k;
        const float y = (float)p.y() / k;
        // With k = 2 and the last dab at (50, 50), the label point (104, 105) becomes (52, 52.5)
        // and is skipped; (106, 100) becomes (53, 50), exactly 3 away on x, and makes a new dab.
        if (std::fabs(x - lx) < kDabSpacing && std::fabs(y - ly) < kDabSpacing)
        {
            ++skip;
            continue;
        }
        SWeightStrokeDab d;
        if (stroke.bPreviewMode)
        {
            // With q = 0.25 the working point (100, 40) is (400, 160) on the full map here; in the
            // other branch it is (25, 10) on the preview.
            d.full = QPointF(x / q, y / q);
            d.preview = QPointF(x, y);
        }
        else
        {
            d.full = QPointF(x, y);
            d.preview = QPointF(x * q, y * q);
        }
        dabs.append(d);
        // Only an applied dab moves the reference point. A slow drag in steps of one working pixel
        // thus still leaves a dab every third pixel.
        lx = x;
        ly = y;
    }
    if (skipped)
        *skipped = skip;
    return dabs;
}

SWeightStrokeResult ApplyWeightStroke(CExposureSeries& series, CExposure* target, const SWeightStroke& stroke)
{
    SWeightStrokeResult result;
    // Membership in the series is tested before the target's fields are read, so the order of
    // these conditions matters. The early return leaves all counts and times at 0.
    if (!target || !series.Exists(target) || !target->m_pusMWeight || !target->m_pusMWeightPrev)
        return result;
    // Held until the return, so it covers the preview rebuild as well as the dabs.
    const RV_EngineRunLock lock;

    // The target's sizes are used for every affected map, so the other exposures' maps must have
    // the same dimensions.
    const int fw = (int)target->m_uiWidth, fh = (int)target->m_uiHeight;
    const int pw = (int)target->m_uiWidthPrev, ph = (int)target->m_uiHeightPrev;
    const float q = stroke.fPreviewScale > 0.0f ? stroke.fPreviewScale : 1.0f;
    const float r = stroke.fBrushSize * 0.5f;
    const float o = stroke.fOpacity;
    const bool pano = stroke.bPanorama;
    const int n = series.m_vExposures.size();
    const QVector<SWeightStrokeDab> dabs = WeightStrokeDabs(stroke, &result.iSkipped);
    result.iApplied = dabs.size();

    // The target first, then the others in series order when the stamp applies.
    QVector<CExposure*> affected{target};
    // Erase ignores the stamp, and exposures lacking either map are passed over.
    if (stroke.bStamp && stroke.eTool != EWeightTool::Erase)
        for (CExposure* e : series.m_vExposures)
            if (e != target && e->m_pusMWeight && e->m_pusMWeightPrev)
                affected.append(e);

    const double start = RV_UI_GetActualTime();
    const char* name = "Paint";
    switch (stroke.eTool)
    {
    case EWeightTool::Brush:
    case EWeightTool::Soften:
    {
        const bool soften = stroke.eTool == EWeightTool::Soften;
        name = soften ? "Smooth" : "Paint";
        // With five exposures and o = 1 the target gains 0.05 and each other loses 0.0125, which
        // balances at the dab centre. n counts exposures without maps too; a single exposure gets
        // 0 here instead of a division by zero.
        const float others = n > 1 ? -kBrushStrength * o / (float)(n - 1) : 0.0f;
        // Each index stands for one exposure and writes only to that exposure's map, while dabs
        // and affected are just read.
        perExposure(affected.size(), [&, soften](int i) {
            CExposure* e = affected[i];
            const float strength = e == target ? kBrushStrength * o : others;
            for (const SWeightStrokeDab& d : dabs)
                wrapped(pano, fw, (float)d.full.x(), [&](float x) {
                    if (soften)
                        RV_UI_BrushSmooth(fw, fh, fullMap(e), x, (float)d.full.y(), r);
                    else
                        RV_UI_BrushPaint(fw, fh, fullMap(e), x, (float)d.full.y(), r, strength);
                });
        });
        break;
    }
    case EWeightTool::Flat:
    case EWeightTool::Erase:
    {
        const bool flat = stroke.eTool == EWeightTool::Flat;
        name = flat ? "Flat" : "Erase";
        const float strength = kEraseStrength * o;
        // These dabs run on the calling thread, each one over all affected exposures before the
        // next.
        for (const SWeightStrokeDab& d : dabs)
            for (CExposure* e : affected)
            {
                auto dab = [&](int16_t* map, int w, int h, float x, float y, float radius) {
                    if (flat)
                        RV_UI_BrushFlat(w, h, map, x, y, radius);
                    else
                        RV_UI_BrushPaint(w, h, map, x, y, radius, strength);
                };
                const float px = (float)d.preview.x(), fx = (float)d.full.x();
                // The radius shrinks with the map: r = 20 and q = 0.25 give 5 on the preview. For
                // the same reason the panorama copies below shift by each map's own width.
                dab(previewMap(e), pw, ph, px, (float)d.preview.y(), r * q);
                dab(fullMap(e), fw, fh, fx, (float)d.full.y(), r);
                if (pano)
                {
                    dab(previewMap(e), pw, ph, px + (float)pw, (float)d.preview.y(), r * q);
                    dab(fullMap(e), fw, fh, fx + (float)fw, (float)d.full.y(), r);
                    dab(previewMap(e), pw, ph, px - (float)pw, (float)d.preview.y(), r * q);
                    dab(fullMap(e), fw, fh, fx - (float)fw, (float)d.full.y(), r);
                }
            }
        break;
    }
    }
    // Taken before the rebuild, so the time per brush below covers painting alone.
    result.dDabMs = RV_UI_GetActualTime() - start;
    RV_Diag(RV_DIAG_TIMING, "%6.4f ms %s %d Brushes to MWeight, %d skipped\n", result.dDabMs, name,
            (int)stroke.vPoints.size(), result.iSkipped);
    if (stroke.eTool != EWeightTool::Erase)
        RV_Diag(RV_DIAG_TIMING, "%6.4f ms per Brush\n",
                result.iApplied > 0 ? result.dDabMs / result.iApplied : 0.0);

    if (stroke.eTool == EWeightTool::Brush || stroke.eTool == EWeightTool::Soften)
    {
        // The preview maps follow the full-size maps once per stroke.
        const double zoomStart = RV_UI_GetActualTime();
        // One rebuild task per affected exposure is queued before Process is called. Flat and
        // erase have already written the preview maps, so for them dZoomMs stays 0.
        CAlignmentScheduler scheduler(0);
        for (CExposure* e : affected)
            scheduler.Enqueue(eAlignRebuildPreviewWeightMap)->m_pExposure = e;
        scheduler.Process();
        result.dZoomMs = RV_UI_GetActualTime() - zoomStart;
        RV_Diag(RV_DIAG_TIMING, "%6.4f ms Zoom MWeight\n", result.dZoomMs);
    }
    return result;
}
