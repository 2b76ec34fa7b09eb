/*
 * Fills a series from pixel arrays and keeps the progress messages an operation emits. The
 * constructor fixes the full and preview sizes once, and add() copies them onto the exposure
 * before its buffers are created, so the exposures agree with the series. ProgressMessages
 * connects to a display's signal and appends to the list that count() and hasError() search.
 */
#include "tests/support/seriesfixture.h"

#include "engine/RV_engine.h"

#include <QObject>

#include <algorithm>
#include <cstring>

namespace hdrtest
{
TestSeries::TestSeries(int width, int height)
{
    m_uiWidth = (unsigned)width;
    m_uiHeight = (unsigned)height;
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    RV_UI_calcPreviewResolution(&pw, &ph, &scale, (float)width, (float)height, RV_UI_GetPreviewSize());
    m_uiWidthPrev = (unsigned)pw;
    m_uiHeightPrev = (unsigned)ph;
}

CExposure* TestSeries::add(const Image& full, float luminance, float globalWeight, const QString& name)
{
    auto* e = new CExposure();
    e->m_uiWidth = m_uiWidth;
    e->m_uiHeight = m_uiHeight;
    e->m_uiWidthPrev = m_uiWidthPrev;
    e->m_uiHeightPrev = m_uiHeightPrev;
    EXPECT_TRUE(e->CreateBuffer());
    EXPECT_EQ(full.bytes(), (size_t)m_uiWidth * m_uiHeight * 6);
    // A failed EXPECT does not stop the test, so the copy is limited to the smaller size and an
    // image of the wrong size cannot overrun the buffer.
    std::memcpy(e->m_pusBuffer, full.data(), std::min(full.bytes(), (size_t)m_uiWidth * m_uiHeight * 6));
    if (full.bytes() == (size_t)m_uiWidth * m_uiHeight * 6)
        for (unsigned y = 0; y < m_uiHeightPrev; ++y)
            for (unsigned x = 0; x < m_uiWidthPrev; ++x)
            {
                // Integer division rounds down, so sx and sy stay inside the full image: at width
                // 480 and preview width 120, x = 119 reads column 476.
                const size_t sx = (size_t)x * m_uiWidth / m_uiWidthPrev, sy = (size_t)y * m_uiHeight / m_uiHeightPrev;
                std::memcpy(e->m_pusBufferPrev + ((size_t)y * m_uiWidthPrev + x) * 3,
                            e->m_pusBuffer + (sy * m_uiWidth + sx) * 3, 6);
            }
    e->m_fAvgLuminance =
        luminance >= 0.0f ? luminance : RV_UI_GetAverageLuminance(e->m_pusBuffer, (float)m_uiWidth, (float)m_uiHeight);
    e->m_fGlobalWeight = globalWeight;
    e->m_sFileName = name;
    m_vExposures.append(e);
    return e;
}

ProgressMessages::ProgressMessages() : m_display(std::make_unique<HDRProgressThread>(1, 0))
{
    QObject::connect(m_display.get(), &HDRProgressThread::sendMessage,
                     [this](SMessage m, f32) { m_list.push_back(m); });
}

ProgressMessages::~ProgressMessages() = default;

int ProgressMessages::count(const QString& text) const
{
    return (int)std::count_if(m_list.begin(), m_list.end(), [&](const SMessage& m) { return m.sText == text; });
}

bool ProgressMessages::hasError(const QString& text) const
{
    return std::any_of(m_list.begin(), m_list.end(),
                       [&](const SMessage& m) { return m.uiType == 2 && m.sText.contains(text); });
}
}  // namespace hdrtest
