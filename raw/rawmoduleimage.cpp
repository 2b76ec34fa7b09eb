// The image view and the exposure strip of the RAW adjust window (see
// rawmoduleimage.h).
#include "raw/rawmoduleimage.h"

#include "app/ShortcutHelper.h"
#include "model/exposureseries.h"
#include "raw/hdrrawmodule.h"
#include "raw/rawmoduleoptions.h"
#include "widgets/TW_Global.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalMapper>
#include <QVBoxLayout>

Helper::CGrowingBuffer<unsigned short> CRawModuleImage::g_usImageBuffer;
Helper::CGrowingBuffer<unsigned short> CRawModuleExposureLabel::g_usImageBuffer;

namespace
{
// The largest rectangle of the picture's aspect inside `box`, centred.
QRect fittedRect(const QRect& box, const QSize& picture)
{
    if (picture.isEmpty() || box.isEmpty())
        return QRect();
    const QSize size = Helper::MathAdjustAspect(box.size(), picture);
    return QRect(box.x() + std::max(0, (box.width() - size.width() + 1) / 2),
                 box.y() + std::max(0, (box.height() - size.height() + 1) / 2), size.width(), size.height());
}
}  // namespace

// ---------------------------------------------------------------------------
// Image view
// ---------------------------------------------------------------------------

CRawModuleImage::CRawModuleImage(QWidget* parent) : CRawModuleLabel(false, parent)
{
    setObjectName(QStringLiteral("raw_image"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 150);
}

CRawModuleImage::~CRawModuleImage()
{
    Exit();
}

void CRawModuleImage::Init()
{
    CRawModuleLabel::Init();
    m_bPipette = false;
    m_bShowingSource = false;
}

void CRawModuleImage::Exit()
{
    setPixmap(QPixmap());
}

void CRawModuleImage::Update(bool bUpdateImage, unsigned int exposureIdx, const SRawModuleData& data)
{
    if (exposureIdx == 0xFFFFFFFFu)
        return;
    if (bUpdateImage || GetExposureIdx() != (int)exposureIdx)
        SetNeedsCalc(true);
    if (NeedsCalc())
        StartCalc(exposureIdx, data);
    update();
}

void CRawModuleImage::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts)
        return;
    if (QShortcut* s = shortcuts->CreateShortcut(this, QStringLiteral("zoomIn")))
        connect(s, &QShortcut::activated, this, &CRawModuleImage::OnZoomIn);
    if (QShortcut* s = shortcuts->CreateShortcut(this, QStringLiteral("zoomOut")))
        connect(s, &QShortcut::activated, this, &CRawModuleImage::OnZoomOut);
}

void CRawModuleImage::SetZoomStrengthRel(float zoom)
{
    m_fZoomStrengthRel = Helper::MathClamp(zoom, 0.0f, 1.0f);
}

void CRawModuleImage::OnResetZoom()
{
    m_fZoomStrengthRel = 0.5f;
}

void CRawModuleImage::OnZoomIn()
{
    SetZoomStrengthRel(m_fZoomStrengthRel + 0.1f);
    Q_EMIT SigUpdate(false, false);
}

void CRawModuleImage::OnZoomOut()
{
    SetZoomStrengthRel(m_fZoomStrengthRel - 0.1f);
    Q_EMIT SigUpdate(false, false);
}

void CRawModuleImage::OnPipette(bool bState)
{
    if (bState)
    {
        if (!m_bPipette && g_pRawModule && g_pRawModule->DisableControls(this))
            m_bPipette = true;
        return;
    }
    if (!m_bPipette)
        return;
    m_bPipette = false;
    if (g_pRawModule)
        g_pRawModule->EnableControls();
    update();
}

void CRawModuleImage::OnAbort()
{
    Q_EMIT SigPipette(false);
}

QRect CRawModuleImage::PictureRect() const
{
    const QPixmap p = pixmap();
    if (p.isNull())
        return QRect();
    return fittedRect(contentsRect(), p.size());
}

void CRawModuleImage::SpecialUpdate(const SRawModuleImageParam& param)
{
    if (g_pRawModule && g_pRawModule->GetTopControls())
        g_pRawModule->GetTopControls()->UpdateHistogramm(param);
}

void CRawModuleImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(contentsRect(), BackgroundColor());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPixmap p = pixmap();
    const QRect target = PictureRect();
    if (!p.isNull() && !target.isEmpty())
    {
        const bool smooth = !g_pRawModule || !g_pRawModule->GetOptions() ||
                            g_pRawModule->GetOptions()->IsSmoothTransform();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawPixmap(target, p);
        const CRawModuleTopControls* top = g_pRawModule ? g_pRawModule->GetTopControls() : nullptr;
        if (top && top->IsGridEnabled())
        {
            // Grid cells from 1/40 to 1/4 of the picture's longer side.
            const float cell = std::max(4.0f, std::max(target.width(), target.height()) *
                                                  (0.025f + 0.225f * top->GetGridSize()));
            painter.setPen(QColor(255, 255, 255, 110));
            for (float x = target.left() + cell; x < target.right(); x += cell)
                painter.drawLine(QPointF(x, target.top()), QPointF(x, target.bottom()));
            for (float y = target.top() + cell; y < target.bottom(); y += cell)
                painter.drawLine(QPointF(target.left(), y), QPointF(target.right(), y));
        }
    }
    DrawProgress(painter);
}

void CRawModuleImage::mousePressEvent(QMouseEvent* e)
{
    if (m_bPipette && GUI::IsActionButton(e->button()))
    {
        const QRect target = PictureRect();
        const SRawModuleImageParam& shown = GetShownPicture() == 1 ? GetSource() : GetCalculated();
        if (target.contains(e->pos()) && shown.IsValid())
        {
            const int x = Helper::MathClamp((int)((e->pos().x() - target.x()) * (qint64)shown.Size.width() /
                                                  std::max(1, target.width())),
                                            0, shown.Size.width() - 1);
            const int y = Helper::MathClamp((int)((e->pos().y() - target.y()) * (qint64)shown.Size.height() /
                                                  std::max(1, target.height())),
                                            0, shown.Size.height() - 1);
            const unsigned short* px = shown.pusBuffer + ((size_t)y * (size_t)shown.Size.width() + (size_t)x) * 3;
            Q_EMIT SigSetColor(QColor(px[0] >> 8, px[1] >> 8, px[2] >> 8));
        }
        Q_EMIT SigPipette(false);
        return;
    }
    if (!m_bPipette && GUI::IsContextButton(e->button()) && !NeedsCalc() && !IsCalculating())
    {
        m_bShowingSource = true;
        ShowSourceImage();
    }
    Q_EMIT SigUpdate(false, false);
}

void CRawModuleImage::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_bShowingSource && GUI::IsContextButton(e->button()))
    {
        m_bShowingSource = false;
        ShowCalcImage();
    }
    Q_EMIT SigUpdate(false, false);
}

// ---------------------------------------------------------------------------
// Exposure strip
// ---------------------------------------------------------------------------

CRawModuleExposureLabel::CRawModuleExposureLabel(CRawModuleExposure* item) : CRawModuleLabel(true, item), m_pItem(item)
{
    setFixedSize(160, 120);
}

CRawModuleExposureLabel::~CRawModuleExposureLabel()
{
    Exit();
}

void CRawModuleExposureLabel::Exit()
{
    setPixmap(QPixmap());
}

void CRawModuleExposureLabel::Update(bool bUpdate, const SRawModuleData& data)
{
    if (bUpdate)
        SetNeedsCalc(true);
    if (!NeedsCalc() || visibleRegion().isEmpty())
        return;
    StartCalc(m_pItem->GetSourceIdx(), data);
}

void CRawModuleExposureLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(contentsRect(), BackgroundColor());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPixmap p = pixmap();
    if (!p.isNull())
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(fittedRect(contentsRect(), p.size()), p);
    }
    if (m_pItem->IsSelected())
    {
        bool ok = false;
        const QColor select = GUI::ThemeColor(QStringLiteral("STYLE_SELECTCOLOR"), QColor(), &ok);
        if (ok)
        {
            const QRect c = contentsRect();
            for (int i = 0; i < 4; ++i)
            {
                painter.setPen(i == 0 || i == 3 ? QColor(46, 46, 46) : select);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(c.adjusted(i, i, -i - 1, -i - 1));
            }
        }
    }
    DrawProgress(painter);
}

CRawModuleExposure::CRawModuleExposure(QWidget* parent) : QGroupBox(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QGroupBox { margin-top: 8px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    m_pLabel = new CRawModuleExposureLabel(this);
    layout->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    m_pMasterLabel = new QLabel(tr("Masterbild"), this);
    m_pMasterLabel->hide();
    layout->addWidget(m_pMasterLabel, 0, Qt::AlignLeft);
    if (g_pRawModule)
        connect(m_pLabel, &CRawModuleLabel::SigUpdate, g_pRawModule, &CRawModule::OnUpdate);
}

CRawModuleExposure::~CRawModuleExposure() = default;

void CRawModuleExposure::SetMaster(bool master)
{
    m_bMaster = master;
    m_pMasterLabel->setVisible(master);
}

void CRawModuleExposure::Select(bool selected)
{
    m_bSelected = selected;
    m_pLabel->update();
}

void CRawModuleExposure::mousePressEvent(QMouseEvent* e)
{
    QGroupBox::mousePressEvent(e);
    Q_EMIT SigClicked();
}

CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("raw_exposure_strip"));
    setFixedWidth(222);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CRawModuleExposureSeries::OnSliderValueChanged);
    auto* content = new QWidget;
    m_pLayout = new QVBoxLayout(content);
    GUI::AdjustLayout(m_pLayout);
    m_pLayout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(content);
}

CRawModuleExposureSeries::~CRawModuleExposureSeries()
{
    Exit();
}

void CRawModuleExposureSeries::Init()
{
    Exit();
    CExposureSeries* series = g_pRawModule ? g_pRawModule->GetSeries() : nullptr;
    if (series)
    {
        for (int i = 0; i < series->m_vExposures.size(); ++i)
        {
            CExposure* exposure = series->m_vExposures[i];
            if (!exposure || exposure->m_bSynthetic)
                continue;
            auto* item = new CRawModuleExposure(widget());
            item->setTitle(QFileInfo(series->GetFileName(i)).fileName());
            item->SetSourceIdx((unsigned int)i);
            item->SetMaster(exposure == series->m_pMaster || exposure->m_bMaster);
            m_pLayout->addWidget(item);
            m_Items.append(item);
        }
        for (int i = 0; i < m_Items.size(); ++i)
        {
            connect(m_Items[i], &CRawModuleExposure::SigClicked, this, [this, i] { OnExposureClicked(i); });
            if (m_Items[i]->IsMaster() && GetSelectedExposureIdx() < 0)
                SelectExposure(i);
        }
        if (GetSelectedExposureIdx() < 0 && !m_Items.isEmpty())
            SelectExposure(0);
    }
    setVisible(m_Items.size() >= 2);
}

void CRawModuleExposureSeries::Exit()
{
    CRawModuleLabel::WaitForCalculation();
    for (CRawModuleExposure* item : m_Items)
        delete item;
    m_Items.clear();
}

void CRawModuleExposureSeries::Update(bool bUpdateThumbnails, const SRawModuleData& data)
{
    if (!isVisible() || m_Items.isEmpty())
        return;
    for (CRawModuleExposure* item : m_Items)
        item->Update(bUpdateThumbnails, data);
}

void CRawModuleExposureSeries::SelectExposure(int idx)
{
    for (int i = 0; i < m_Items.size(); ++i)
        m_Items[i]->Select(i == idx);
}

int CRawModuleExposureSeries::GetSelectedExposureIdx() const
{
    for (int i = 0; i < m_Items.size(); ++i)
        if (m_Items[i]->IsSelected())
            return i;
    return -1;
}

unsigned int CRawModuleExposureSeries::GetSelectedExposureSourceIdx() const
{
    const int i = GetSelectedExposureIdx();
    return i < 0 ? 0xFFFFFFFFu : m_Items[i]->GetSourceIdx();
}

void CRawModuleExposureSeries::OnExposureClicked(int iIdx)
{
    SelectExposure(iIdx);
    Q_EMIT SigUpdate(true, false);
}

void CRawModuleExposureSeries::OnSliderValueChanged(int)
{
    for (CRawModuleExposure* item : m_Items)
        if (item->NeedsCalc())
        {
            Q_EMIT SigUpdate(false, false);
            return;
        }
}
