// Adding files to the series: parallel loading, size matching, one prepared
// exposure per file, master choice, sorting, automatic synthetic exposures,
// alignment and merge; the rescaling of loaded bitmaps.
#include "model/exposureseries.h"

#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
#include "engine/RV_engine.h"
#include "model/imageloader.h"
#include "model/mainwindowstate.h"
#include "model/picturefiles.h"
#include "model/rawdevelopmentstate.h"
#include "engine/core/RV_diagnostics.h"
#include "model/memorybudget.h"
#include "model/missingoperators.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// The smallest side of a scaled picture, and the most pixels (in millions)
// that keep width x height x 6 bytes below 2^32.
constexpr double dMIN_SIDE = 500.25;
constexpr double dMAX_MEGAPIXELS = 715.827882;
// The first exposure must be at least this large on both sides.
constexpr unsigned int uiMIN_FIRST_SIDE = 500;
// No exposure of a bracketed series is a strip a hundred times longer than
// wide: a picture that only the minimum side would make one (1 x 2000 pixels
// to 500 x 1 000 500) is not enlarged and is refused as too small.
constexpr double dMAX_ENLARGED_STRIP = 100.0;
// What a series holds per pixel on its way to the merged picture: every
// exposure's RGB16 picture and its weight map (the unpainted manual maps
// share one map of zeros), and the merged picture with the merge's working
// maps. Series of 3, 9 and 19 exposures of 24 MP peak at 40, 83 and 163
// bytes per pixel through the merge.
constexpr uint64_t uiSERIES_BYTES_PER_EXPOSURE_PIXEL = 8;
constexpr uint64_t uiSERIES_BYTES_PER_PIXEL = 16;

QString seriesText(const char* text)
{
    return QCoreApplication::translate("CExposureSeries", text);
}

QString outOfMemoryText()
{
    return QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung.");
}

FREE_IMAGE_FILTER filterFromIndex(int index)
{
    switch (index)
    {
    case 0: return FILTER_BOX;
    case 1: return FILTER_BILINEAR;
    case 2: return FILTER_BSPLINE;
    case 3: return FILTER_BICUBIC;
    case 4: return FILTER_CATMULLROM;
    case 5: return FILTER_LANCZOS3;
    default: return FILTER_BILINEAR;
    }
}

// The size RescaleFreeImage gives a w x h picture; `keep` when it leaves the
// picture as it is (nothing to do, or a size it must not have).
struct SScaledSize
{
    double width, height;
    bool keep;
};

SScaledSize scaledSize(long long w, long long h, unsigned int bitsPerPixel, float fScale, int iWidth, int iHeight)
{
    // The spin box gives a percentage of the area: its square root is the linear factor.
    const double factor = fScale > 0.0f ? (double)fScale : std::sqrt(g_sRAWDevelopmentState.m_dScaleSpinBox * 0.01);
    const long long percent = (long long)(factor * 100.0);
    double tw = (double)(w * percent / 100);
    double th = (double)(h * percent / 100);
    const SScaledSize unchanged{(double)w, (double)h, true};

    // At least 500.25 pixels on the shorter side, keeping the aspect ratio.
    if (tw < 1.0)
        tw = 1.0;
    if (th < 1.0)
        th = 1.0;
    if (tw < dMIN_SIDE || th < dMIN_SIDE)
    {
        const double smaller = std::min(tw / dMIN_SIDE, th / dMIN_SIDE);
        tw /= smaller;
        th /= smaller;
    }
    // A picture so narrow that the shorter side cannot reach the minimum
    // within the largest size (or the memory), or only as a strip, is not
    // enlarged: it stays as it is and is refused as too small, instead of
    // growing to gigabytes first.
    const bool enlarging = tw * th > (double)w * (double)h;
    if (enlarging && iWidth < 1 &&
        (tw * th / 1000000.0 > dMAX_MEGAPIXELS || std::max(tw, th) > dMAX_ENLARGED_STRIP * std::min(tw, th) ||
         !PictureFiles::Fits((uint64_t)tw, (uint64_t)th, bitsPerPixel)))
        return unchanged;
    // At most 715.827882 million pixels.
    while (tw * th / 1000000.0 > dMAX_MEGAPIXELS)
    {
        tw *= 0.995;
        th *= 0.995;
    }
    if (iWidth >= 1 && iHeight >= 1)
    {
        tw = iWidth;
        th = iHeight;
    }
    if (!PictureFiles::Fits((uint64_t)tw, (uint64_t)th, bitsPerPixel))
        return unchanged;
    if (std::fabs((double)w - tw) < 1.0 && std::fabs((double)h - th) < 1.0)
        return unchanged;
    return {tw, th, false};
}
}  // namespace

FIBITMAP* CExposureSeries::RescaleFreeImage(FIBITMAP* pBitmap, float fScale, int iWidth, int iHeight)
{
    const FREE_IMAGE_FILTER filter = filterFromIndex(g_sRAWDevelopmentState.m_iScaleComboBox);
    if (!pBitmap)
        return pBitmap;

    const long long w = FreeImage_GetWidth(pBitmap);
    const long long h = FreeImage_GetHeight(pBitmap);
    const SScaledSize target = scaledSize(w, h, FreeImage_GetBPP(pBitmap), fScale, iWidth, iHeight);
    if (target.keep)
        return pBitmap;
    const double tw = target.width, th = target.height;

    RV_Diag(RV_DIAG_INFO, "ReScaling Image: %lld,%lld -> %d,%d\n", w, h, (int)tw, (int)th);
    const double start = RV_UI_GetActualTime();
    FIBITMAP* scaled = FreeImage_Rescale(pBitmap, (int)tw, (int)th, filter);
    RV_Diag(RV_DIAG_TIMING, "ReScaling finsihed - %11.4f ms\n", RV_UI_CalcTimeDifference(start));
    if (!scaled)
        return pBitmap;
    RV_Diag(RV_DIAG_INFO, "Clone Metadata\n");
    FreeImage_CloneMetadata(scaled, pBitmap);
    RV_Diag(RV_DIAG_INFO, "Unload Source Image\n");
    FreeImage_Unload(pBitmap);
    return scaled;
}

bool CExposureSeries::SeriesFitsMemory(double width, double height, int exposures, unsigned int bitsPerPixel)
{
    const uint64_t pixels = (uint64_t)width * (uint64_t)height;
    return MemoryBudget::Fits(pixels, (uint64_t)std::max(exposures, 1) * uiSERIES_BYTES_PER_EXPOSURE_PIXEL +
                                          uiSERIES_BYTES_PER_PIXEL + (bitsPerPixel + 7) / 8);
}

bool CExposureSeries::Add(const SExposure& file)
{
    FIBITMAP* bitmap = file.m_pBitmap;
    // The series owns the file's bitmap: a refused file's bitmap is released here.
    auto release = [&bitmap]() {
        if (bitmap)
            FreeImage_Unload(bitmap);
        bitmap = nullptr;
    };

    if (m_vExposures.size() >= iMAX_EXPOSURES)
    {
        HDRProgressThread::AddMessage(0, seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Die maximale Anzahl ladbarer Bilddateien ist erreicht.")), 1);
        release();
        return true;
    }

    const QString named = CExposure::ExtractFileName(file.m_sFilePath) + QStringLiteral(": ");
    CExposure* exposure = new CExposure();
    if (!exposure->Load(file.m_sFilePath, bitmap))
    {
        if (bitmap)
            HDRProgressThread::AddMessage(2, named + outOfMemoryText(), 2);
        delete exposure;
        release();
        return m_vExposures.size() == iMAX_EXPOSURES;
    }

    if (!m_vExposures.isEmpty())
    {
        RV_Diag(RV_DIAG_INFO, "Size Match (Series - New Image): %u,%u - %u,%u\n", m_uiWidth, m_uiHeight, exposure->m_uiWidth,
                    exposure->m_uiHeight);
        if (exposure->m_uiWidth != m_uiWidth || exposure->m_uiHeight != m_uiHeight)
        {
            HDRProgressThread::AddMessage(
                1,
                exposure->m_sFileName + QStringLiteral(": ") +
                    seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Die geladene Bilddatei hat nicht die passene Auflösung.")),
                2);
            delete exposure;
            release();
            return m_vExposures.size() == iMAX_EXPOSURES;
        }
    }
    else
    {
        if (exposure->m_uiWidth < uiMIN_FIRST_SIDE || exposure->m_uiHeight < uiMIN_FIRST_SIDE)
        {
            HDRProgressThread::AddMessage(
                1,
                exposure->m_sFileName + QStringLiteral(": ") +
                    seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Die geladene Bilddatei hat eine zu geringe Auflösung.")),
                2);
            delete exposure;
            release();
            return m_vExposures.size() == iMAX_EXPOSURES;
        }
        m_uiWidth = exposure->m_uiWidth;
        m_uiHeight = exposure->m_uiHeight;
        m_uiWidthPrev = exposure->m_uiWidthPrev;
        m_uiHeightPrev = exposure->m_uiHeightPrev;
    }

    // Prepare takes the bitmap on every path.
    if (exposure->Prepare(bitmap, file.m_fAvgLuminance))
    {
        m_vExposures.append(exposure);
        return m_vExposures.size() == iMAX_EXPOSURES;
    }
    HDRProgressThread::AddMessage(2, named + outOfMemoryText(), 2);
    delete exposure;
    return m_vExposures.size() == iMAX_EXPOSURES;
}

void CExposureSeries::AddSeries(QVector<SExposure>& files)
{
    // 1. Loading.
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));

    // 2. The memory reserve.
    if (!CreateDummyBuffer())
    {
        HDRProgressThread::AddMessage(2, outOfMemoryText(), 2);
        ClearDummyBuffer();
        for (SExposure& file : files)
            if (file.m_pBitmap)
            {
                FreeImage_Unload(file.m_pBitmap);
                file.m_pBitmap = nullptr;
            }
        return;
    }

    // 3. All files in parallel; a file whose picture the caller has loaded
    // already (m_pBitmap) is taken as it is. Then one bitmap and luminance
    // per file with a path, in the files' order.
    CImageLoader loader;
    const int sizeBefore = m_vExposures.size();
    for (const SExposure& file : files)
        if (!file.m_sFilePath.isEmpty() && !file.m_pBitmap)
            loader.Enqueue(file.m_sFilePath, true);
    loader.Load();
    {
        QVector<FIBITMAP*> bitmaps;
        QVector<float> luminances;
        int loaded = 0;
        for (SExposure& file : files)
        {
            if (file.m_sFilePath.isEmpty())
                continue;
            if (file.m_pBitmap)
            {
                bitmaps << file.m_pBitmap;
                luminances << file.m_fAvgLuminance;
                file.m_pBitmap = nullptr;
            }
            else
            {
                bitmaps << loader.m_vBitmaps.value(loaded, nullptr);
                luminances << loader.m_vLuminances.value(loaded, -1.0f);
                ++loaded;
            }
        }
        loader.m_vBitmaps = bitmaps;
        loader.m_vLuminances = luminances;
    }

    // 4. Preparation; operators that are not built yet are named once for
    // the whole series.
    HDRProgressThread::OpenCategory(2, false);
    CMissingOperatorReport missing(2);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildvorbereitung"));

    // 5. One exposure per file.
    int fixedWidth = -1;
    int fixedHeight = -1;
    int next = 0;
    int prepared = 0;
    bool full = false;
    bool leftOver = false;
    const int entries = files.size();
    for (SExposure& file : files)
    {
        if (file.m_sFilePath.isEmpty())
            continue;
        ++prepared;
        HDRProgressThread::AddMessage(2,
                                      CExposure::ExtractFileName(file.m_sFilePath) + QStringLiteral(": ") +
                                          seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Bild wird vorbereitet")),
                                      0, (float)prepared / (float)entries);

        FIBITMAP* bitmap = loader.m_vBitmaps.value(next, nullptr);
        const int w = bitmap ? (int)FreeImage_GetWidth(bitmap) : 0;
        const int h = bitmap ? (int)FreeImage_GetHeight(bitmap) : 0;

        float quotient = 1.0f;
        float fixedAspect = 1.0f;
        float actualAspect = 1.0f;
        if (fixedWidth > 0 || fixedHeight > 0)
        {
            quotient = ((float)fixedWidth * (float)fixedHeight) / ((float)w * (float)h);
            fixedAspect = (float)fixedWidth / (float)std::max(1, fixedHeight);
            actualAspect = (float)w / (float)std::max(1, h);
        }
        RV_Diag(RV_DIAG_INFO, "Size Fixed: %d,%d - Actual: %d,%d\n", fixedWidth, fixedHeight, w, h);
        RV_Diag(RV_DIAG_INFO, "  Quotient: %f -> Scale: %d -> Aspect fixed: %f - Actual: %f\n", (double)quotient, -1,
                    (double)fixedAspect, (double)actualAspect);

        const bool matched = fixedWidth > 0 && fixedHeight > 0 && quotient >= 0.5f && quotient <= 2.0f &&
                             std::fabs(fixedAspect - actualAspect) < 0.25f;
        // The memory the series will need at the size this picture will
        // have (after the minimum side and the match to the first picture),
        // checked before the picture is scaled: the exposures it holds, the
        // readable files still to come and the synthetic exposures a first
        // load adds.
        if (bitmap)
        {
            const SScaledSize target = scaledSize(w, h, FreeImage_GetBPP(bitmap), -1.0f, matched ? fixedWidth : -1,
                                                  matched ? fixedHeight : -1);
            int exposures = m_vExposures.size();
            for (int i = next; i < loader.m_vBitmaps.size(); ++i)
                exposures += loader.m_vBitmaps[i] ? 1 : 0;
            if (m_bFirstLoad && RV_UI_GetLoadedIsHDRMode() == 0 && RV_UI_GetSuppressAutoSyntheticsMode() == 0 &&
                exposures <= 2)
                exposures = 3;
            exposures = std::min(exposures, iMAX_EXPOSURES);
            if (!SeriesFitsMemory(target.width, target.height, exposures, FreeImage_GetBPP(bitmap)))
            {
                HDRProgressThread::AddMessage(
                    2,
                    CExposure::ExtractFileName(file.m_sFilePath) + QStringLiteral(": ") +
                        seriesText(QT_TRANSLATE_NOOP("CExposureSeries",
                                                     "Für die Belichtungsreihe in %1 × %2 Pixeln reicht der "
                                                     "Arbeitsspeicher nicht."))
                            .arg((long long)target.width)
                            .arg((long long)target.height),
                    2);
                FreeImage_Unload(bitmap);
                loader.m_vBitmaps[next] = nullptr;
                ++next;
                continue;
            }
        }

        if (matched)
        {
            // Brought to the first picture's size: another aspect ratio is
            // stretched, and the user is told which picture before it happens.
            if (std::fabs(actualAspect / fixedAspect - 1.0f) > 0.01f)
                HDRProgressThread::AddMessage(
                    2,
                    CExposure::ExtractFileName(file.m_sFilePath) + QStringLiteral(": ") +
                        seriesText(QT_TRANSLATE_NOOP("CExposureSeries",
                                                     "Anderes Seitenverhältnis als das erste Bild (%1 × %2 statt "
                                                     "%3 × %4): das Bild wird verzerrt angepasst."))
                            .arg(w)
                            .arg(h)
                            .arg(fixedWidth)
                            .arg(fixedHeight),
                    1);
            file.m_pBitmap = RescaleFreeImage(bitmap, -1.0f, fixedWidth, fixedHeight);
        }
        else
            file.m_pBitmap = RescaleFreeImage(bitmap, -1.0f, -1, -1);

        // The size of the first readable file is what later files are matched to.
        if (fixedWidth < 0 && fixedHeight < 0 && file.m_pBitmap)
        {
            fixedWidth = (int)FreeImage_GetWidth(file.m_pBitmap);
            fixedHeight = (int)FreeImage_GetHeight(file.m_pBitmap);
        }

        file.m_fAvgLuminance = loader.m_vLuminances.value(next, -1.0f);
        ++next;

        full = Add(file);
        // The series has taken the bitmap.
        file.m_pBitmap = nullptr;
        if (full)
        {
            HDRProgressThread::AddMessage(2, seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Die maximale Anzahl ladbarer Bilddateien ist erreicht.")), 1);
            for (int i = next; i < loader.m_vBitmaps.size(); ++i)
            {
                if (loader.m_vBitmaps[i])
                {
                    FreeImage_Unload(loader.m_vBitmaps[i]);
                    loader.m_vBitmaps[i] = nullptr;
                    leftOver = true;
                }
            }
            break;
        }
    }

    // 6. Files that could not be taken.
    if ((full && leftOver) || loader.HasNext())
        HDRProgressThread::AddMessage(2, seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Es konnten nicht alle Bilder geladen werden.")), 2);

    // 7.
    UpdateMaster();

    // 8. Nothing added: the series stays as it was.
    if (m_vExposures.size() <= sizeBefore)
    {
        ClearDummyBuffer();
        return;
    }

    // 9.
    Sort();

    // 10. Automatic synthetic exposures on the first load of LDR pictures.
    if (m_bFirstLoad)
    {
        m_bFirstLoad = false;
        if (RV_UI_GetLoadedIsHDRMode() == 0 && m_vExposures.size() <= 2 && RV_UI_GetSuppressAutoSyntheticsMode() == 0)
        {
            if (m_vExposures.size() == 1)
            {
                AddSynthetic(nullptr, 0.0f, false, false);
                AddSynthetic(nullptr, 0.75f, true, false);
            }
            else if (m_vExposures.size() == 2 && m_pMaster == m_vExposures[0])
            {
                AddSynthetic(nullptr, 0.0f, false, false);
            }
            else if (m_vExposures.size() == 2 && m_pMaster == m_vExposures[1])
            {
                AddSynthetic(nullptr, 0.75f, true, false);
            }
        }
    }

    // 11. The padding the frames brought along, filled once as they are
    // loaded; then alignment, latitude optimisation and de-ghosting.
    ClearDummyBuffer();
    {
        const RV_EngineRunLock lock;
        FillBorderPadding();
    }
    AlignAndOptimizeFromDialog(nullptr, true);

    // 12.
    if (g_sMainWindowState.m_pStatistic)
        g_sMainWindowState.m_pStatistic->HandleValue(QStringLiteral("m_iLargestImageLoaded"),
                                                     (qint64)m_uiWidth * (qint64)m_uiHeight);

    // 13. The merge.
    HDR(false, true);

    // 14.
    ClearDummyBuffer();
}
