#include "tests/support/seriesfixture.h"

#include "engine/RV_engine.h"

#include <QObject>

#include <algorithm>
#include <cstring>

namespace hdrtest
{
TestSeries::TestSeries(int width, int height, int previewWidth, int previewHeight)
{
    m_uiWidth = (unsigned)width;
    m_uiHeight = (unsigned)height;
    m_uiWidthPrev = (unsigned)previewWidth;
    m_uiHeightPrev = (unsigned)previewHeight;
}

CExposure* TestSeries::add(const Image& full, const Image& preview, float luminance, float globalWeight,
                           const QString& name)
{
    auto* e = new CExposure();
    e->m_uiWidth = m_uiWidth;
    e->m_uiHeight = m_uiHeight;
    e->m_uiWidthPrev = m_uiWidthPrev;
    e->m_uiHeightPrev = m_uiHeightPrev;
    EXPECT_TRUE(e->CreateBuffer());
    EXPECT_EQ(full.bytes(), (size_t)m_uiWidth * m_uiHeight * 6);
    std::memcpy(e->m_pusBuffer, full.data(), std::min(full.bytes(), (size_t)m_uiWidth * m_uiHeight * 6));
    if (!preview.pixels.empty())
        std::memcpy(e->m_pusBufferPrev, preview.data(),
                    std::min(preview.bytes(), (size_t)m_uiWidthPrev * m_uiHeightPrev * 6));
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
