// Stands in for the main window where docks and widgets ask for the series:
// while it lives, the toolkit's series picture and the operator docks' host
// answer with the model's current series (the last one constructed).
#pragma once

#include "model/exposureseries.h"
#include "operators/hdroperatordockshost.h"
#include "widgets/hdrseriespicture.h"

namespace hdrtest
{
class CurrentSeriesHosts : public ISeriesPictureSource, public IOperatorDocksHost
{
public:
    CurrentSeriesHosts()
        : m_pPreviousPicture(HDRSeriesPicture::Installed()), m_pPreviousHost(HDROperatorDocksHost::Installed())
    {
        HDRSeriesPicture::Install(this);
        HDROperatorDocksHost::Install(this);
    }
    ~CurrentSeriesHosts() override
    {
        HDRSeriesPicture::Install(m_pPreviousPicture);
        HDROperatorDocksHost::Install(m_pPreviousHost);
    }
    CurrentSeriesHosts(const CurrentSeriesHosts&) = delete;
    CurrentSeriesHosts& operator=(const CurrentSeriesHosts&) = delete;

    SSeriesPicture SeriesPicture() const override
    {
        SSeriesPicture p;
        if (const CExposureSeries* series = g_pExposureSeries)
        {
            p.pusPreview = series->m_pusBufferPrev;
            p.iPreviewWidth = (int)series->m_uiWidthPrev;
            p.iPreviewHeight = (int)series->m_uiHeightPrev;
            p.iWidth = (int)series->m_uiWidth;
            p.iHeight = (int)series->m_uiHeight;
        }
        return p;
    }
    CExposureSeries* DocksSeries() const override { return g_pExposureSeries; }

private:
    ISeriesPictureSource* m_pPreviousPicture;
    IOperatorDocksHost* m_pPreviousHost;
};
}  // namespace hdrtest
