// Helpers of the batch window tests: batch exposures made from generated or
// real pictures, and scope guards for the globals the batch window shares.
#pragma once

#include "batch/hdrbatchwindow.h"
#include "model/exposure.h"
#include "services/options.h"

#include <QFile>
#include <QString>

#include <algorithm>

#include <FreeImage.h>

namespace batchtest
{
// Preview mode on for the scope (batch exposures keep only their preview).
struct PreviewModeScope
{
    PreviewModeScope() : saved(COptions::getInstance()->m_bPreviewMode) { COptions::getInstance()->m_bPreviewMode = true; }
    ~PreviewModeScope() { COptions::getInstance()->m_bPreviewMode = saved; }
    bool saved;
};

// The class-wide members of the batch window, restored at the end.
struct BatchStaticsScope
{
    BatchStaticsScope()
        : perSeries(HDRBatchWindow::s_uiNumExposuresPerSeries), preset(HDRBatchWindow::s_uiCurrentPPPresetIdx),
          preview(HDRBatchWindow::s_pPreviewLabel)
    {
    }
    ~BatchStaticsScope()
    {
        HDRBatchWindow::s_uiNumExposuresPerSeries = perSeries;
        HDRBatchWindow::s_uiCurrentPPPresetIdx = preset;
        HDRBatchWindow::s_pPreviewLabel = preview;
        HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
        HDRBatchWindow::s_pCurrentlyCutBatchExposure = nullptr;
        HDRBatchWindow::s_pCurrentlyCutExposureLabel = nullptr;
        HDRBatchWindow::s_bContextMenuOpen = false;
    }
    unsigned int perSeries;
    unsigned int preset;
    QLabel* preview;
};

// A prepared batch exposure of a width x height picture: a diagonal ramp
// around the grey level `level`, named `path`. Null when it was refused.
inline CExposureBatch* makeExposure(const QString& path, int width, int height, int level)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y)
    {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x)
        {
            const int v = std::min(255, std::max(0, level - 20 + (x + y) * 40 / (width + height)));
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = (BYTE)v;
        }
    }
    auto* exposure = new CExposureBatch();
    const bool ok = exposure->Load(path, bitmap) && exposure->Prepare(bitmap, -1.0f);
    FreeImage_Unload(bitmap);
    if (!ok)
    {
        delete exposure;
        return nullptr;
    }
    return exposure;
}

// The same from a picture file; null when it cannot be read.
inline CExposureBatch* loadExposure(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    FIBITMAP* bitmap = format == FIF_UNKNOWN ? nullptr : FreeImage_Load(format, name.constData(), 0);
    if (!bitmap)
        return nullptr;
    auto* exposure = new CExposureBatch();
    const bool ok = exposure->Load(path, bitmap) && exposure->Prepare(bitmap, -1.0f);
    FreeImage_Unload(bitmap);
    if (!ok)
    {
        delete exposure;
        return nullptr;
    }
    return exposure;
}
}  // namespace batchtest
