// Fuzz target: a project's exposure-series section. The first part of an
// input is the project file (ini text); the following parts are the buffer
// files CMap0000.dat, MWMap0000.dat, CMap0001.dat, MWMap0001.dat, ... of its
// data folder.
#include "fuzz/fuzz_common.h"

#include "model/exposureseries.h"

#include <QDir>
#include <QSettings>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hdrfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static int run = 0;
    ++run;
    hdrfuzz::ClearScratch();
    const QList<QByteArray> parts = hdrfuzz::Split(data, size);
    // A new name every run: Qt keeps read settings files in a cache.
    const QString file = hdrfuzz::WriteScratch(QStringLiteral("p%1.hdrTessaly").arg(run), parts[0]);
    const QString folder = QDir(hdrfuzz::Scratch()).filePath(QStringLiteral("p.data"));
    QDir().mkpath(folder);
    for (int i = 1; i < parts.size() && i <= 2 * CExposureSeries::iMAX_EXPOSURES; ++i)
        hdrfuzz::WriteScratch(QString::asprintf((i - 1) % 2 == 0 ? "p.data/CMap%04i.dat" : "p.data/MWMap%04i.dat",
                                                (i - 1) / 2),
                              parts[i]);

    CExposureSeries series;
    {
        QSettings settings(file, QSettings::IniFormat);
        series.LoadProject(settings, folder);
    }
    // What a load must leave: at most 19 exposures of the series' size, a
    // master from a file whenever there are exposures.
    if (series.m_vExposures.size() > CExposureSeries::iMAX_EXPOSURES)
        std::abort();
    for (const CExposure* e : series.m_vExposures)
        if (e->m_uiWidth != series.m_uiWidth || e->m_uiHeight != series.m_uiHeight ||
            e->m_uiWidthPrev > e->m_uiWidth || e->m_uiHeightPrev > e->m_uiHeight || !e->m_pusBuffer ||
            !e->m_pusMWeight || !(e->m_fExposureValue >= 0.0f && e->m_fExposureValue <= 1.0f))
            std::abort();
    if (!series.m_vExposures.isEmpty() && (!series.m_pMaster || series.m_pMaster->m_bSynthetic))
        std::abort();
    return 0;
}
