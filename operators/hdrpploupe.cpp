// The post-processing dock's loupe ("Lupe"): 262 x 196 picture pixels at 1:1
// around a relative position, the merged picture left of the middle column
// and the post-processed result from it on, so the effect of the preset
// shows on the spot under the pointer. The engine renders the picture; the
// dock keeps the position and the lock and fetches both pictures from its
// host. The position and the lock are written into projects but never read
// back; a new project resets them.
#include "operators/hdrpostprocessingdockwidget.h"

#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"
#include "engine/render/RV_radarview.h"
#include "operators/hdroperatordockshost.h"
#include "services/hdrpixmapcreator.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrcollapsible.h"

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace
{
// Shows an ARGB picture of the loupe's size on the label.
void showRadarPicture(QLabel* label, const std::vector<uint32_t>& pixels)
{
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), HDRPostProcessingDockWidget::iRADAR_WIDTH,
                       HDRPostProcessingDockWidget::iRADAR_HEIGHT, HDRPostProcessingDockWidget::iRADAR_WIDTH * 4,
                       QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    label->setPixmap(creator.m_Pixmap);
}
}  // namespace

void HDRPostProcessingDockWidget::InitializeRadarLabel()
{
    ContentLayout()->addSpacing(-14);
    m_pRadarCollapsible = new HDRCollapsible(ContentWidget());
    ContentLayout()->addWidget(m_pRadarCollapsible);
    m_pRadarCollapsible->SetHeader(tr("Lupe"));
    m_pRadarCollapsible->setMaximumWidth(285);
    m_pRadarCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    UpdateRadarTooltip(QString());
    m_pRadarLabel = new QLabel(ContentWidget());
    m_pRadarLabel->setObjectName(QStringLiteral("m_pRadarLabel"));
    m_pRadarCollapsible->AddWidget(m_pRadarLabel, true, true);
    m_pRadarLabel->setFixedSize(iRADAR_WIDTH, iRADAR_HEIGHT);
    ResetRadarLabel();
}

void HDRPostProcessingDockWidget::UpdateRadarTooltip(const QString& key)
{
    m_sRadarKey = key;
    if (!m_pRadarCollapsible)
        return;
    // Untranslated, the text has no place for the key.
    QString text = tr("tooltip Radar groupBox");
    if (text.contains(QLatin1String("%1")))
        text = text.arg(key);
    m_pRadarCollapsible->setToolTip(QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"));
}

void HDRPostProcessingDockWidget::SetRadarPosition(float x, float y)
{
    m_fRadarX = x;
    m_fRadarY = y;
}

void HDRPostProcessingDockWidget::ResetRadarLabel()
{
    m_fRadarX = m_fRadarY = 0.5f;
    m_fRadarLastX = m_fRadarLastY = 0.5f;
    m_bRadarLocked = false;
}

void HDRPostProcessingDockWidget::UpdateRadarLabel(float x, float y)
{
    // A position counts with x at least 0 and y above 0; (-1, -1) only draws.
    if (!m_bRadarLocked && x >= 0.0f && y > 0.0f)
    {
        // The preview reports positions of the reduced picture the engine works on.
        const float s = (float)RV_UI_GetImageSizeMode();
        m_fRadarX = RV_clamp(s * x, 0.0f, 1.0f);
        m_fRadarY = RV_clamp(s * y, 0.0f, 1.0f);
    }
    m_fRadarLastX = x;
    m_fRadarLastY = y;

    IOperatorDocksHost* host = HDROperatorDocksHost::Get();
    int hdrWidth = 0, hdrHeight = 0, width = 0, height = 0;
    const unsigned short* merged = host->DocksHDRBuffer(&hdrWidth, &hdrHeight);
    const unsigned short* result = host->DocksPPBuffer(&width, &height);
    if (!merged || !result || !m_pRadarLabel)
        return;
    // The engine reads both pictures at the result's size: pictures of other
    // sizes (a run on its way) would be read beyond their end.
    if (width < 1 || height < 1 || hdrWidth != width || hdrHeight != height)
        return;
    std::vector<uint32_t> pixels((size_t)iRADAR_WIDTH * iRADAR_HEIGHT);
    RV_UI_argb_paintRadarCompare(pixels.data(), iRADAR_WIDTH, iRADAR_HEIGHT, iRADAR_WIDTH, width, height, merged,
                                 result, 0, m_bRadarLocked ? 1 : 0, m_fRadarX, m_fRadarY);
    showRadarPicture(m_pRadarLabel, pixels);
}

void HDRPostProcessingDockWidget::ClearRadarLabel()
{
    if (!m_pRadarLabel)
        return;
    std::vector<uint32_t> pixels((size_t)iRADAR_WIDTH * iRADAR_HEIGHT);
    RV_UI_argb_clearRadarCompare(pixels.data(), iRADAR_WIDTH, iRADAR_HEIGHT, iRADAR_WIDTH);
    showRadarPicture(m_pRadarLabel, pixels);
}

void HDRPostProcessingDockWidget::OnRadarLock()
{
    if (!isVisible())
        return;
    bool inside = false;
    if (m_fnRadarPointerInside)
        inside = m_fnRadarPointerInside();
    else if (HDRImagePreview* preview = HDROperatorDocksHost::Get()->DocksImagePreview())
        inside = preview->PreviewLabel() && preview->PreviewLabel()->IsMouseInside();
    if (!inside)
        return;
    // Unlocking jumps to the last position the preview reported.
    m_bRadarLocked = !m_bRadarLocked;
    UpdateRadarLabel(m_fRadarLastX, m_fRadarLastY);
}

void HDRPostProcessingDockWidget::radarTypIndexChanged()
{
    UpdateRadarLabel(-1.0f, -1.0f);
}
