// The geometry editor and its canvas (see hdrgeometrypainter.h).
#include "painter/hdrgeometrypainter.h"

#include "appwindows/ShortcutHelper.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_system.h"
#include "engine/render/RV_geometryviews.h"
#include "services/hdrpixmapcreator.h"
#include "views/hdrviewwindowhost.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"

#include <QButtonGroup>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// The text goes into the markup as it is, so a < or & in a translation acts as HTML. The tags make
// Qt treat the tooltip as rich text, which also lets long texts wrap.
QString richToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

constexpr int iBUTTON_WIDTH = 106;
constexpr int iBUTTON_HEIGHT = 34;
constexpr int iICON_BUTTON = 34;
constexpr int iSLIDER_WIDTH = 200;

// Offsets of OnMoveGeometry's ids 0..11.
const QPoint kMoves[12] = {QPoint(-1, 0),  QPoint(1, 0),  QPoint(0, -1), QPoint(0, 1),
                           QPoint(-5, 0),  QPoint(5, 0),  QPoint(0, -5), QPoint(0, 5),
                           QPoint(-10, 0), QPoint(10, 0), QPoint(0, -10), QPoint(0, 10)};
}  // namespace

// ---------------------------------------------------------------------------
// CGeometryLabel

CGeometryLabel::CGeometryLabel(QWidget* parent) : GUI::CBaseLabel(parent)
{
    m_WorkingSize = QSize(-1, -1);
    // All shapes are created here once and live as long as the label. Adding and deleting only
    // changes which of these slots are in use, so an index below uiGEOMETRIES has an object behind
    // it throughout.
    for (unsigned int i = 0; i < uiGEOMETRIES; ++i)
    {
        m_apGeometries[i] = new CGeometry(this, i);
        // The connections need a CGeometryPainter as parent; under another parent the label works
        // without them. The cast succeeds even while the dialog is being built, because
        // CreateCanvas is called from the body of its constructor.
        if (auto* painter = qobject_cast<CGeometryPainter*>(parent))
        {
            connect(m_apGeometries[i], &CGeometry::SigUpdateGeometry, painter, &CGeometryPainter::OnUpdateGeometry);
            connect(m_apGeometries[i], &CGeometry::SigSelectionChanged, painter,
                    &CGeometryPainter::OnSelectionChanged);
        }
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking, Qt delivers move events only while a button is held, and the shapes would
    // not notice a mouse that just hovers over them.
    setMouseTracking(true);
    Reset();
}

// The label owns the shapes and deletes them here, while its own members still exist.
CGeometryLabel::~CGeometryLabel()
{
    for (CGeometry*& g : m_apGeometries)
    {
        delete g;
        g = nullptr;
    }
    m_Buffer.Destroy();
}

// Empties the label: no working size, no frames and no shape in use. The constructor ends with it,
// so a new label starts in the same state. Update() draws nothing until SetWorkingSize has been
// given a real size again.
void CGeometryLabel::Reset()
{
    m_fFlashClock = 0.0f;
    m_WorkingSize = QSize(0, 0);
    m_Frame.SetRange(Helper::SRange<int>(), Helper::SRange<int>());
    m_Frame.Clr();
    m_ImageFrame.SetRange(Helper::SRange<int>(), Helper::SRange<int>());
    m_ImageFrame.Clr();
    for (CGeometry* g : m_apGeometries)
        g->Reset();
    std::memset(m_afGeometries, 0, sizeof(m_afGeometries));
}

// The bounds are inclusive on both sides: with Left 10 and Right 19 both x = 10 and x = 19 hit,
// ten columns in all. The two leading comparisons make an inverted frame miss every point.
bool CGeometryLabel::IsHittingFrame(const QPoint& p) const
{
    return m_Frame.Left() <= m_Frame.Right() && m_Frame.Top() <= m_Frame.Bottom() && p.x() >= m_Frame.Left() &&
           p.x() <= m_Frame.Right() && p.y() >= m_Frame.Top() && p.y() <= m_Frame.Bottom();
}

// Hides QWidget::window() and gives the editor dialog instead, or null under a parent of another
// type. The canvas stays a direct child of the dialog, since the row layout that holds it belongs
// to the same dialog. The three display queries below fall back to fixed values on null.
const CGeometryPainter* CGeometryLabel::window() const
{
    return qobject_cast<const CGeometryPainter*>(parentWidget());
}

bool CGeometryLabel::ShowGeometries() const
{
    return window() && window()->ShowGeometries();
}

int CGeometryLabel::DisplayGeometriesMode() const
{
    return window() ? window()->DisplayGeometriesMode() : 0;
}

float CGeometryLabel::DisplayGeometriesIntensity() const
{
    return window() ? window()->DisplayGeometriesIntensity() : 0.5f;
}

unsigned int CGeometryLabel::GetNumGeometries() const
{
    unsigned int n = 0;
    for (const CGeometry* g : m_apGeometries)
        n += g->IsInUse() ? 1u : 0u;
    return n;
}

// Gives the lowest free slot, so a gap between used slots is filled before the end grows. The
// result is uiNONE when all slots are taken, and callers have to test for it before indexing.
unsigned int CGeometryLabel::GetUnusedGeometry() const
{
    for (unsigned int i = 0; i < uiGEOMETRIES; ++i)
        if (!m_apGeometries[i]->IsInUse())
            return i;
    return uiNONE;
}

unsigned int CGeometryLabel::GetHighestUsedGeometry() const
{
    // The test comes before the decrement, so the body sees uiGEOMETRIES - 1 down to 0 and the
    // unsigned index never wraps inside it.
    for (unsigned int i = uiGEOMETRIES; i-- > 0;)
        if (m_apGeometries[i]->IsInUse())
            return i;
    return uiNONE;
}

// Reports the first selected slot. The methods here that select a shape clear the old selection
// first, so that there is one answer to find.
unsigned int CGeometryLabel::GetSelectedGeometry() const
{
    for (unsigned int i = 0; i < uiGEOMETRIES; ++i)
        if (m_apGeometries[i]->IsSelected())
            return i;
    return uiNONE;
}

void CGeometryLabel::DeselectGeometries()
{
    for (CGeometry* g : m_apGeometries)
        g->Deselect();
}

// A free or out-of-range slot leaves the present selection as it is, because the check comes
// before the deselect.
void CGeometryLabel::SelectGeometry(unsigned int i)
{
    if (i >= uiGEOMETRIES || !m_apGeometries[i]->IsInUse())
        return;
    DeselectGeometries();
    m_apGeometries[i]->Select();
}

void CGeometryLabel::SelectOther(bool bNext)
{
    const unsigned int highest = GetHighestUsedGeometry();
    if (highest == uiNONE)
        return;
    const unsigned int selected = GetSelectedGeometry();
    // A set read from a picker may have free slots between used ones: the
    // step passes over them to the next slot in use, wrapping around.
    unsigned int candidate = selected;
    // With slots 0 and 2 in use and 0 selected, a step forward tries 1, finds it free and stops at
    // 2; the next one exceeds the highest slot and wraps to 0. With no selection the walk starts
    // at slot 0 going forward, or at the highest used slot going back. The bound covers a full
    // round, so a single shape ends up selecting itself.
    for (unsigned int n = 0; n < uiGEOMETRIES; ++n)
    {
        if (candidate == uiNONE)
            candidate = bNext ? 0 : highest;
        else if (bNext)
            candidate = candidate + 1 > highest ? 0 : candidate + 1;
        else
            candidate = candidate == 0 ? highest : candidate - 1;
        if (m_apGeometries[candidate]->IsInUse())
            break;
    }
    SelectGeometry(candidate);
}

void CGeometryLabel::AddGeometry(bool bPositive)
{
    const unsigned int slot = GetUnusedGeometry();
    if (slot == uiNONE)
        return;
    DeselectGeometries();
    // The defaults go in before Select(), so that a reaction to the new selection, such as the
    // slider sync in OnSelectionChanged, reads the values of the new shape.
    m_apGeometries[slot]->SetDefaults(bPositive);
    m_apGeometries[slot]->Select();
}

void CGeometryLabel::MoveSelectedGeometry(const QPoint& offset)
{
    const unsigned int s = GetSelectedGeometry();
    if (s != uiNONE)
        m_apGeometries[s]->Move(offset);
}

void CGeometryLabel::DuplicateSelectedGeometry()
{
    // Both slots are looked up before DeselectGeometries(), because afterwards
    // GetSelectedGeometry() would no longer find the source.
    const unsigned int s = GetSelectedGeometry();
    const unsigned int free = GetUnusedGeometry();
    if (s == uiNONE || free == uiNONE)
        return;
    DeselectGeometries();
    m_apGeometries[free]->CopyData(*m_apGeometries[s]);
    // Has to follow CopyData, which would otherwise overwrite the position. The copy keeps the
    // other data of its source but does not lie exactly where the source lies.
    m_apGeometries[free]->SetDefaultPosition();
    m_apGeometries[free]->Select();
}

void CGeometryLabel::DeleteSelectedGeometry()
{
    const unsigned int s = GetSelectedGeometry();
    if (s == uiNONE)
        return;
    DeselectGeometries();
    // Closes the gap by moving the higher slots down one: with s = 1, slot 1 takes the data of
    // slot 2, slot 2 that of slot 3 and so on. The loop stops one short of the end, as the last
    // slot has no successor; that one is reset instead. If s is the last slot, the loop does not
    // run at all.
    for (unsigned int i = s; i + 1 < uiGEOMETRIES; ++i)
        m_apGeometries[i]->CopyData(*m_apGeometries[i + 1]);
    m_apGeometries[uiGEOMETRIES - 1]->Reset();
    // The selection moves to the highest shape left, so repeated deleting removes one shape after
    // another. With none left, nothing is selected.
    const unsigned int highest = GetHighestUsedGeometry();
    if (highest != uiNONE)
        m_apGeometries[highest]->Select();
}

void CGeometryLabel::InvertGeometry(unsigned int i)
{
    if (i >= uiGEOMETRIES || !m_apGeometries[i]->IsInUse())
        return;
    SGeometryData data = m_apGeometries[i]->GetData();
    // Any mode other than ePOSITIVE turns into ePOSITIVE, so the in-use check above has to come
    // first; otherwise a free slot would be given a positive mode.
    data.uiMode = data.uiMode == SGeometryData::ePOSITIVE ? SGeometryData::eNEGATIVE : SGeometryData::ePOSITIVE;
    m_apGeometries[i]->SetData(data);
}

void CGeometryLabel::InvertSelectedGeometry()
{
    // Without a selection the index is uiNONE, which the range check in InvertGeometry turns away.
    InvertGeometry(GetSelectedGeometry());
}

void CGeometryLabel::InvertAll()
{
    for (unsigned int i = 0; i < uiGEOMETRIES; ++i)
        InvertGeometry(i);
}

// Returns a copy, and a default-constructed one if nothing is selected. To change a shape, edit
// the copy and hand it back through SetSelectedData.
SGeometryData CGeometryLabel::GetSelectedData() const
{
    const unsigned int s = GetSelectedGeometry();
    return s == uiNONE ? SGeometryData() : m_apGeometries[s]->GetData();
}

void CGeometryLabel::SetSelectedData(const SGeometryData& data)
{
    const unsigned int s = GetSelectedGeometry();
    if (s != uiNONE)
        m_apGeometries[s]->SetData(data);
}

void CGeometryLabel::GetGeometries(HDRPositionPicker* picker) const
{
    if (!picker)
        return;
    // The picker is cleared first, so that a shape deleted in the editor leaves no old values
    // behind in it.
    picker->ResetToDefaultValues();
    for (const CGeometry* g : m_apGeometries)
        g->GetData(picker);
}

// The reverse of GetGeometries: each slot reads its own state from the picker. This may leave free
// slots between used ones, which SelectOther allows for.
void CGeometryLabel::SetGeometries(const HDRPositionPicker* picker)
{
    if (!picker)
        return;
    for (CGeometry* g : m_apGeometries)
        g->SetData(picker);
}

void CGeometryLabel::OnTimer(float dt)
{
    if (!hasPicture())
        return;
    float clock = m_fFlashClock + dt;
    // Keeps the clock in the range from 0 to below 2000: 1950 plus 100 gives 2050, which becomes
    // 50. The floor also handles a negative step, as -50 becomes 1950. The clock stays small this
    // way and loses no float precision in a long session.
    clock -= std::floor(clock / 2000.0f) * 2000.0f;
    m_fFlashClock = std::max(clock, 0.0f);
}

bool CGeometryLabel::hasPicture() const
{
    // QPixmap shares its data implicitly, so this local copy is cheap; it is needed to have an
    // address to pass on.
    const QPixmap shown = pixmap();
    return GUI::IsPixmapValid(&shown);
}

// Works in three stages: lay out the frames for the present picture, let the shapes follow, then
// have the engine render the preview. An early return leaves the last pixmap in place, so the
// canvas shows the old picture and not an empty one.
void CGeometryLabel::Update()
{
    const CGeometryPainter* w = window();
    IViewWindowHost* host = w ? w->Host() : nullptr;
    int iw = 0, ih = 0;
    const unsigned short* picture = host ? host->ViewWindowResultBuffer(&iw, &ih) : nullptr;
    // The shapes are laid out for the working size taken when the dialog was shown. A result
    // buffer of another size belongs to a different picture and is not drawn.
    if (m_WorkingSize.width() <= 0 || m_WorkingSize.height() <= 0 || !picture || iw != m_WorkingSize.width() ||
        ih != m_WorkingSize.height())
        return;
    const QRect contents = contentsRect();
    const int W = contents.width(), H = contents.height();
    if (W <= 10 || H <= 10)
        return;
    m_Frame.SetRange(Helper::SRange<int>(0, W - 1), Helper::SRange<int>(0, H - 1));
    // The preview gets the label's area less a margin on each side. The same vw and vh must be
    // used for the layout, the buffer, the engine call and the QImage below.
    const int vw = W - 2 * iMARGIN, vh = H - 2 * iMARGIN;

    float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
    RV_UI_previewGeometryViewCalcValues(vw, vh, iw, ih, &l, &t, &r, &b);
    Helper::SRangedRectRel rel;
    rel.Set(l, t, r, b);
    Helper::SRangedRect<int> area;
    // Shifts the area by the margin into label coordinates, with inclusive ends: vw pixels run
    // from iMARGIN to vw + iMARGIN - 1. paintEvent draws the pixmap at the same offset, so the
    // frames and the visible picture match.
    area.SetRange(Helper::SRange<int>(iMARGIN, vw + iMARGIN - 1), Helper::SRange<int>(iMARGIN, vh + iMARGIN - 1));
    area.Maximise();
    m_ImageFrame = Helper::CombineRects(area, rel);
    m_ImageFrame.InheritRange();

    // The outer frame is the image frame widened by the margin on all four sides. It replaces the
    // maximal range as the rectangle that IsHittingFrame tests, so points just outside the image
    // still count as hits.
    m_Frame.Set(m_ImageFrame.Left() - iMARGIN, m_ImageFrame.Top() - iMARGIN, m_ImageFrame.Right() + iMARGIN,
                m_ImageFrame.Bottom() + iMARGIN);
    m_Frame.InheritRange();

    // The shapes are updated once both frames are final, and ahead of the busy check, so they keep
    // up even when the picture behind them is not rendered anew.
    for (CGeometry* g : m_apGeometries)
        g->Update();

    // With display off, the null list and the count 0 go to the engine, which then gets the
    // picture without any shapes.
    const int32_t* list = nullptr;
    int count = 0;
    m_bFloatsHandedOn = false;
    if (ShowGeometries() && DisplayGeometriesMode() != 0)
    {
        // Cleared first, so that whatever the shapes leave unwritten is passed on as zero and not
        // as a value from an earlier call.
        std::memset(m_afGeometries, 0, sizeof(m_afGeometries));
        for (const CGeometry* g : m_apGeometries)
            g->GetData(m_afGeometries);
        // The engine copies the values bit for bit into its parameter slots.
        list = reinterpret_cast<const int32_t*>(m_afGeometries);
        // Eight values for each slot, free slots included, so the length does not depend on how
        // many shapes are in use.
        count = (int)(8 * uiGEOMETRIES);
        m_bFloatsHandedOn = true;
    }

    // While a run of the main window holds the engine, the last picture
    // stays: waiting for the engine here would stall the window (the main
    // window refreshes the editor when its run has ended).
    if (host->ViewWindowCalculationBusy())
        return;
    // Comes after the busy check, so the buffer is touched only when a render will follow. If it
    // cannot grow, the last picture stays.
    if (!m_Buffer.Grow((unsigned int)(vw * vh)))
        return;
    int drawn = 0;
    {
        // The lock covers the engine call alone. It is released at the end of this block, before
        // the pixmap is built and set.
        const RV_EngineRunLock lock;
        drawn = RV_UI_previewGeometryViewGeometries(vw, vh, m_Buffer.Get(), iw, ih, picture,
                                                     DisplayGeometriesIntensity(), list, count);
    }
    if (drawn == 1)
    {
        // The QImage only wraps the buffer and copies nothing, so the buffer must stay unchanged
        // until the pixmap has been made from it. Each row takes 4 * vw bytes, one 32-bit ARGB
        // value per pixel.
        const QImage image(reinterpret_cast<const uchar*>(m_Buffer.Get()), vw, vh, 4 * vw, QImage::Format_ARGB32);
        HDRPixmapCreator creator(&image);
        setPixmap(creator.m_Pixmap);
    }
}

// The base class's painting is not called; the label draws its pixmap itself, because it has to
// sit at the margin with the shapes on top.
void CGeometryLabel::paintEvent(QPaintEvent* /*e*/)
{
    if (!hasPicture())
        return;
    const QPixmap shown = pixmap();
    QPainter painter(this);
    // Source mode writes the picture's pixels over the background as they are, alpha included,
    // without blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(iMARGIN, iMARGIN, shown.width(), shown.height()), shown);
    // The shapes blend over the picture (their anti-aliased centre marks
    // would otherwise punch holes into it).
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const CGeometry* g : m_apGeometries)
        g->OnPaint(painter);
}

// Each shape sees the event and decides for itself whether it is meant. SigUpdate then leads
// through OnUpdate to CGeometryPainter::Update, which renders the canvas again and refreshes the
// buttons. The release, move and leave handlers below follow the same pattern; without a picture
// only the base class acts.
void CGeometryLabel::mousePressEvent(QMouseEvent* e)
{
    if (hasPicture())
    {
        for (CGeometry* g : m_apGeometries)
            g->OnMousePressEvent(e, false);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(e);
}

void CGeometryLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (hasPicture())
    {
        for (CGeometry* g : m_apGeometries)
            g->OnMouseReleaseEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(e);
}

void CGeometryLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (hasPicture())
    {
        for (CGeometry* g : m_apGeometries)
            g->OnMouseMoveEvent(e);
        Q_EMIT SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(e);
}

void CGeometryLabel::leaveEvent(QEvent* e)
{
    if (hasPicture())
    {
        for (CGeometry* g : m_apGeometries)
            g->OnLeaveEvent(e);
        Q_EMIT SigUpdate();
    }
    QWidget::leaveEvent(e);
}

// ---------------------------------------------------------------------------
// CGeometryPainter

CGeometryPainter::CGeometryPainter(QWidget* parent, QSize screen) : QDialog(parent)
{
    // Gives null if there is no parent or it does not implement the interface. The dialog still
    // opens then, but its canvas has no picture to show.
    m_pHost = dynamic_cast<IViewWindowHost*>(parent);
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry().size();
    // The canvas takes 70 percent of the screen each way: 1920 x 1080 gives 1344 x 756. A caller
    // may pass its own size; the primary screen is used only if that one is empty.
    m_iViewWidth = (int)((float)screen.width() * 0.7f);
    m_iViewHeight = (int)((float)screen.height() * 0.7f);

    setWindowTitle(tr("Geometry Painter"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowOpacity(1.0);

    auto* layout = new QVBoxLayout();
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ties the dialog's size to its contents, so it follows the fixed canvas size and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);

    // Only set up here. showEvent starts the timer and hideEvent stops it, so a hidden editor does
    // no work.
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &CGeometryPainter::OnTimer);

    // The calls add their rows to the layout from top to bottom, so their order is the order on
    // screen. ResetDialogControls uses the sliders and display buttons and therefore has to come
    // last.
    CreateTitle(layout);
    CreateUpperControls(layout);
    CreateCanvas(layout);
    CreateLowerControls(layout);
    ResetDialogControls();
}

CGeometryPainter::~CGeometryPainter() = default;

void CGeometryPainter::CreateTitle(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    m_pTitle = new QLabel(QString(), this);
    m_pTitle->setObjectName(QStringLiteral("geometry_painter_title"));
    QFont font = m_pTitle->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setUnderline(true);
    m_pTitle->setFont(font);
    row->addWidget(m_pTitle, 0, Qt::AlignHCenter);
    layout->addSpacing(15);
}

HDRSlider* CGeometryPainter::CreateSlider(const QString& name, const QString& left, const QString& right,
                                          const QString& tooltip)
{
    auto* slider = new HDRSlider(this, name, left, right, QStringLiteral("%"), 0, 100, 5, 1, true,
                                 QStringLiteral("stop:0 #3f3f3f, stop:1 #dfdfdf"), true);
    slider->setFixedWidth(iSLIDER_WIDTH);
    // Wide enough for "100" in the window's font.
    slider->SetValueWidth(std::max(28, slider->fontMetrics().horizontalAdvance(QStringLiteral("100")) + 12));
    slider->SetCenterValueF(0.5f);
    slider->SetLiveUpdate(true);
    slider->setToolTip(richToolTip(tooltip));
    // The two signals do different work: an update while dragging changes only the canvas, and the
    // end of the drag also writes to the picker.
    connect(slider, &HDRSlider::controlUpdated, this, &CGeometryPainter::OnSliderControlUpdated);
    connect(slider, &HDRSlider::controlFinished, this, &CGeometryPainter::OnSliderControlFinished);
    return slider;
}

void CGeometryPainter::CreateUpperControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    // On a canvas 1344 wide this is 34.9, rounded to 35. Narrow canvases keep at least 20 pixels
    // between the sliders.
    const int spacing = std::max(Helper::MathRound((float)m_iViewWidth * 0.026f), 20);
    row->setSpacing(0);
    row->addItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pRoundness = CreateSlider(tr("Rundung"), tr("Raute"), tr("Rechteck"), tr("tooltip Geometry Window Exponent"));
    m_pRoundness->setObjectName(QStringLiteral("geometry_roundness"));
    row->addWidget(m_pRoundness, 0, Qt::AlignHCenter);
    row->addSpacing(spacing);
    m_pSharpness = CreateSlider(tr("Schärfe"), tr("Weich"), tr("Scharf"), tr("tooltip Geometry Window Sharpness"));
    m_pSharpness->setObjectName(QStringLiteral("geometry_sharpness"));
    row->addWidget(m_pSharpness, 0, Qt::AlignHCenter);
    row->addSpacing(spacing);
    m_pStrength = CreateSlider(tr("Stärke"), tr("Gering"), tr("Hoch"), tr("tooltip Geometry Window Intensity"));
    m_pStrength->setObjectName(QStringLiteral("geometry_strength"));
    row->addWidget(m_pStrength, 0, Qt::AlignHCenter);
    row->addItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

void CGeometryPainter::CreateCanvas(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    m_pCanvas = new CGeometryLabel(this);
    m_pCanvas->setObjectName(QStringLiteral("geometry_view"));
    m_pCanvas->setFixedSize(m_iViewWidth, m_iViewHeight);
    row->addWidget(m_pCanvas, 0);
    connect(m_pCanvas, &CGeometryLabel::SigUpdate, this, &CGeometryPainter::OnUpdate);
}

QPushButton* CGeometryPainter::CreateIconButton(const char* icon, const QString& tooltip)
{
    auto* button = new QPushButton(this);
    button->setFixedSize(iICON_BUTTON, iICON_BUTTON);
    // If the icon theme lacks the name, the button gets an empty icon but keeps its size, so the
    // row does not shift.
    button->setIcon(QIcon::fromTheme(QLatin1String(icon), QIcon()));
    button->setToolTip(richToolTip(tooltip));
    return button;
}

void CGeometryPainter::CreateLowerControls(QVBoxLayout* layout)
{
    auto* outer = new QHBoxLayout();
    GUI::AdjustLayout(outer);
    layout->addLayout(outer);
    outer->addSpacing(17);

    m_pReset = new QPushButton(tr("Reset"), this);
    m_pReset->setFixedSize(iBUTTON_WIDTH, iBUTTON_HEIGHT);
    m_pReset->setToolTip(richToolTip(tr("tooltip Geometry Window Reset")));
    connect(m_pReset, &QPushButton::clicked, this, &CGeometryPainter::OnReset);
    outer->addWidget(m_pReset, 1, Qt::AlignLeft);

    auto* inner = new QHBoxLayout();
    GUI::AdjustLayout(inner);
    outer->addLayout(inner);
    // Captures by reference, which is fine only because the helper is used within this function
    // and never stored.
    auto add = [&](QPushButton* b) { inner->addWidget(b, 0, Qt::AlignHCenter); };

    m_pAddPositive = CreateIconButton("GeometryAddPositive", tr("tooltip Geometry Window Add Positive"));
    connect(m_pAddPositive, &QPushButton::clicked, this, &CGeometryPainter::OnAddPos);
    add(m_pAddPositive);
    m_pAddNegative = CreateIconButton("GeometryAddNegative", tr("tooltip Geometry Window Add Negative"));
    connect(m_pAddNegative, &QPushButton::clicked, this, &CGeometryPainter::OnAddNeg);
    add(m_pAddNegative);
    inner->addSpacing(GUI::AdjustWidth(10));
    m_pInvert = CreateIconButton("GeometryInvert", tr("tooltip Geometry Window Invert Selected"));
    connect(m_pInvert, &QPushButton::clicked, this, &CGeometryPainter::OnInvertSelected);
    add(m_pInvert);
    m_pDuplicate = CreateIconButton("GeometryDuplicate", tr("tooltip Geometry Window Duplicate Selected"));
    connect(m_pDuplicate, &QPushButton::clicked, this, &CGeometryPainter::OnDuplicateSelected);
    add(m_pDuplicate);
    m_pDelete = CreateIconButton("GeometrySingleDelete", tr("tooltip Geometry Window Delete Selected"));
    connect(m_pDelete, &QPushButton::clicked, this, &CGeometryPainter::OnDeleteSelected);
    add(m_pDelete);
    inner->addSpacing(GUI::AdjustWidth(10));
    m_pInvertAll = CreateIconButton("GeometryInvertAll", tr("tooltip Geometry Window Invert All"));
    connect(m_pInvertAll, &QPushButton::clicked, this, &CGeometryPainter::OnInvertAll);
    add(m_pInvertAll);
    inner->addSpacing(GUI::AdjustWidth(50));

    m_pDisplayGroup = new QButtonGroup(this);
    m_pDisplayGroup->setExclusive(true);
    static const char* const icons[3] = {"GeometryShowNone", "GeometryShowSingle", "GeometryShowAll"};
    const QString tips[3] = {tr("tooltip Geometry Window Display Geometries None"),
                             tr("tooltip Geometry Window Display Geometries Single"),
                             tr("tooltip Geometry Window Display Geometries All")};
    static const int menuIds[3] = {-1, 0, 0};
    for (int i = 0; i < 3; ++i)
    {
        auto* button = new GUI::CContextMenuPushButton(this);
        button->setFixedSize(iICON_BUTTON, iICON_BUTTON);
        button->setCheckable(true);
        button->setIcon(QIcon::fromTheme(QLatin1String(icons[i]), QIcon()));
        button->setToolTip(richToolTip(tips[i]));
        button->SetContextMenuId(menuIds[i]);
        button->SetCheckedOnly(true);
        connect(button, &GUI::CContextMenuPushButton::SigContextMenu, this, &CGeometryPainter::OnContextmenu);
        // The button's id is its index, and the same number is the display mode that
        // OnDisplayGeometriesChanged receives. Reordering the icons therefore changes what the
        // modes mean.
        m_pDisplayGroup->addButton(button, i);
        m_apDisplay[i] = button;
        add(button);
    }
    // Reacts to the press, not to the release. The display shortcuts still arrive here, because
    // click() emits the pressed signal as well.
    connect(m_pDisplayGroup, &QButtonGroup::idPressed, this, &CGeometryPainter::OnDisplayGeometriesChanged);
    inner->addSpacing(GUI::AdjustWidth(50));

    m_pNext = CreateIconButton("GeometrySelectNext", tr("tooltip Geometry Window Select Next Geometry"));
    connect(m_pNext, &QPushButton::clicked, this, [this] { OnSelectOther(1); });
    add(m_pNext);
    m_pPrevious = CreateIconButton("GeometrySelectPrevious", tr("tooltip Geometry Window Select Previous Geometry"));
    connect(m_pPrevious, &QPushButton::clicked, this, [this] { OnSelectOther(0); });
    add(m_pPrevious);

    m_pFinish = new QPushButton(tr("Beenden"), this);
    m_pFinish->setFixedSize(iBUTTON_WIDTH, iBUTTON_HEIGHT);
    m_pFinish->setToolTip(richToolTip(tr("tooltip Geometry Window Beenden")));
    connect(m_pFinish, &QPushButton::clicked, this, &CGeometryPainter::OnFinish);
    outer->addWidget(m_pFinish, 1, Qt::AlignRight);
    outer->addSpacing(17);
}

void CGeometryPainter::ResetDialogControls()
{
    m_pRoundness->SetValueF(0.5f);
    m_pSharpness->SetValueF(0.5f);
    m_pStrength->SetValueF(0.5f);
    // setChecked does not emit the pressed signal, so the mode has to be set here by hand to agree
    // with the checked button.
    m_iDisplayMode = 0;
    m_apDisplay[0]->setChecked(true);
}

QPushButton* CGeometryPainter::DisplayButton(int i) const
{
    return (i >= 0 && i < 3) ? m_apDisplay[i] : nullptr;
}

// Maps one running index to all shortcuts: 0 deletes, 1 and 2 select, 3 to 5 set the display and 6
// to 17 move. Index 10, for example, is move id 4, five pixels to the left. The result may be
// null, either out of range or where the helper made no shortcut.
QShortcut* CGeometryPainter::Shortcut(int i) const
{
    if (i == 0)
        return m_pDeleteShortcut;
    if (i >= 1 && i < 3)
        return m_apSelectShortcuts[i - 1];
    if (i >= 3 && i < 6)
        return m_apDisplayShortcuts[i - 3];
    if (i >= 6 && i < 18)
        return m_apMoveShortcuts[i - 6];
    return nullptr;
}

void CGeometryPainter::Show(HDRPositionPicker* picker, const QString& strName)
{
    if (!picker)
        return;
    // The picker is not owned. The slots write into it while the dialog runs, so it must outlive
    // the exec() below, which returns only when the dialog closes.
    m_pPicker = picker;
    m_pTitle->setText(strName);
    // The shapes are loaded before exec(), so that the first Update() from showEvent already draws
    // them.
    m_pCanvas->SetGeometries(picker);
    exec();
}

// Tells the caller whether the editor was open and has been redrawn; a hidden one is left alone,
// as showEvent updates it anyway.
bool CGeometryPainter::Refresh()
{
    if (!isVisible())
        return false;
    Update();
    return true;
}

void CGeometryPainter::Update()
{
    // The canvas comes first and the buttons follow from its state. Adding and duplicating need a
    // free slot, and stepping through shapes needs at least two in use. The closing repaint()
    // paints at once and does not wait for the event loop.
    m_pCanvas->Update();
    const bool selected = m_pCanvas->IsGeometrySelected();
    const bool used = m_pCanvas->IsGeometryInUse();
    const bool free = m_pCanvas->IsGeometryUnused();
    m_pRoundness->SetEnabled(selected);
    m_pSharpness->SetEnabled(selected);
    m_pStrength->SetEnabled(selected);
    m_pReset->setEnabled(used);
    m_pAddPositive->setEnabled(free);
    m_pAddNegative->setEnabled(free);
    m_pInvert->setEnabled(selected);
    m_pDuplicate->setEnabled(selected && free);
    m_pDelete->setEnabled(selected);
    m_pInvertAll->setEnabled(used);
    const bool several = m_pCanvas->GetNumGeometries() >= 2;
    m_pNext->setEnabled(several);
    m_pPrevious->setEnabled(several);
    repaint();
}

void CGeometryPainter::SyncSliderControls(bool bToSliders)
{
    if (!m_pCanvas->IsGeometrySelected())
        return;
    // The full data is fetched and only three fields are replaced, so writing the sliders back
    // keeps the mode and the other values of the shape.
    SGeometryData data = m_pCanvas->GetSelectedData();
    if (bToSliders)
    {
        m_pRoundness->SetValueF(data.Roundness);
        m_pSharpness->SetValueF(data.Sharpness);
        m_pStrength->SetValueF(data.Strength);
        return;
    }
    data.Roundness = m_pRoundness->GetValueF();
    data.Sharpness = m_pSharpness->GetValueF();
    data.Strength = m_pStrength->GetValueF();
    m_pCanvas->SetSelectedData(data);
}

void CGeometryPainter::CreateShortcuts(CShortcutHelper* helper)
{
    if (!helper)
        return;
    helper->SetCategory(QStringLiteral("GeometryPainter"));
    auto make = [&](const char* name, CShortcutHelper::EModifier modifier, auto&& action) -> QShortcut* {
        QShortcut* s = helper->CreateShortcut(this, QLatin1String(name), modifier);
        if (!s)
            return nullptr;
        // New shortcuts start muted and act only once enterEvent has called EnableShortcuts, so
        // the keys work while the mouse is over the dialog.
        s->blockSignals(true);
        // With the dialog as context object, Qt drops the connection when the dialog is destroyed,
        // so the lambdas cannot run on a dead one.
        connect(s, &QShortcut::activated, this, action);
        return s;
    };
    // Goes through the button, because click() does nothing on a disabled one; the key thus obeys
    // the same conditions as the mouse. The select shortcuts call the slot directly, which copes
    // with no shape or a single one.
    m_pDeleteShortcut = make("deleteSelected", CShortcutHelper::eNONE, [this] { m_pDelete->click(); });
    m_apSelectShortcuts[0] = make("selectPrevious", CShortcutHelper::eNONE, [this] { OnSelectOther(0); });
    m_apSelectShortcuts[1] = make("selectNext", CShortcutHelper::eNONE, [this] { OnSelectOther(1); });
    m_apDisplayShortcuts[0] = make("displayNone", CShortcutHelper::eNONE, [this] { m_apDisplay[0]->click(); });
    m_apDisplayShortcuts[1] = make("displaySelected", CShortcutHelper::eNONE, [this] { m_apDisplay[1]->click(); });
    m_apDisplayShortcuts[2] = make("displayAll", CShortcutHelper::eNONE, [this] { m_apDisplay[2]->click(); });
    static const char* const moves[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    static const CShortcutHelper::EModifier modifiers[3] = {CShortcutHelper::eNONE, CShortcutHelper::eSHIFT,
                                                            CShortcutHelper::eCONTROL};
    for (int m = 0; m < 3; ++m)
        for (int d = 0; d < 4; ++d)
        {
            // The id indexes kMoves, so the order of moves and modifiers must match that table:
            // left, right, up, down in steps of 1, 5 and 10. Shift with moveLeft is m = 1, d = 0,
            // so id 4 and the offset (-5, 0).
            const int id = 4 * m + d;
            QShortcut* s = make(moves[d], modifiers[m], [this, id] { OnMoveGeometry(id); });
            // One key press is one step; holding the key down does not send a stream of updates to
            // the picker.
            if (s)
                s->setAutoRepeat(false);
            m_apMoveShortcuts[id] = s;
        }
    m_bShortcutsMade = true;
}

void CGeometryPainter::EnableShortcuts(bool bEnable)
{
    if (!m_bShortcutsMade)
        return;
    // Blocks or frees the signals and keeps the shortcut objects, so their connections survive.
    // The bound 18 has to match the index ranges in Shortcut().
    for (int i = 0; i < 18; ++i)
        if (QShortcut* s = Shortcut(i))
            s->blockSignals(!bEnable);
}

// ---------------------------------------------------------------------------
// Slots

void CGeometryPainter::OnUpdate()
{
    Update();
}

void CGeometryPainter::OnSliderControlUpdated()
{
    SyncSliderControls(false);
    Update();
}

// Takes over the final slider values and commits them to the picker, which the updates during the
// drag leave untouched.
void CGeometryPainter::OnSliderControlFinished()
{
    SyncSliderControls(false);
    OnUpdateGeometry();
}

void CGeometryPainter::OnReset()
{
    if (!m_pPicker)
        return;
    HDRDialogService::SQuestionRequest request;
    request.parent = this;
    request.icon = QMessageBox::Question;
    request.title = tr("Alle Geometrien löschen");
    request.text = tr("Sollen alle Geometrien wirklich gelöscht werden?");
    request.yesText = tr("Ja");
    request.noText = tr("Nein");
    if (!HDRDialogService::Ask(request))
        return;
    // The picker is reset first and the canvas then reads its defaults back, so both hold the same
    // state before OnUpdateGeometry announces the change.
    m_pPicker->ResetToDefaultValues();
    m_pCanvas->SetGeometries(m_pPicker);
    OnUpdateGeometry();
}

void CGeometryPainter::OnAddPos()
{
    // Checked before the canvas is changed, here and in the other editing slots: OnUpdateGeometry
    // does nothing without a picker, and the canvas would then hold a shape that was never passed
    // on.
    if (!m_pPicker)
        return;
    m_pCanvas->AddGeometry(true);
    OnUpdateGeometry();
}

void CGeometryPainter::OnAddNeg()
{
    if (!m_pPicker)
        return;
    m_pCanvas->AddGeometry(false);
    OnUpdateGeometry();
}

// Selecting changes no shape's values, so this only redraws and leaves the picker alone.
void CGeometryPainter::OnSelectOther(int iMode)
{
    m_pCanvas->SelectOther(iMode != 0);
    Update();
}

void CGeometryPainter::OnMoveGeometry(int iIdx)
{
    // An unknown id gives the null offset, which moves by nothing.
    const QPoint offset = (iIdx >= 0 && iIdx < 12) ? kMoves[iIdx] : QPoint();
    m_pCanvas->MoveSelectedGeometry(offset);
    OnUpdateGeometry();
}

void CGeometryPainter::OnInvertSelected()
{
    if (!m_pPicker)
        return;
    m_pCanvas->InvertSelectedGeometry();
    OnUpdateGeometry();
}

void CGeometryPainter::OnDuplicateSelected()
{
    if (!m_pPicker)
        return;
    m_pCanvas->DuplicateSelectedGeometry();
    OnUpdateGeometry();
}

void CGeometryPainter::OnDeleteSelected()
{
    if (!m_pPicker)
        return;
    m_pCanvas->DeleteSelectedGeometry();
    OnUpdateGeometry();
}

void CGeometryPainter::OnInvertAll()
{
    if (!m_pPicker)
        return;
    m_pCanvas->InvertAll();
    OnUpdateGeometry();
}

void CGeometryPainter::OnFinish()
{
    // Ends the exec() in Show(). Nothing is saved here, because the slots pass each finished edit
    // to the picker straight away.
    accept();
}

void CGeometryPainter::OnDisplayGeometriesChanged(int iButtonId)
{
    m_iDisplayMode = (iButtonId == 1 || iButtonId == 2) ? iButtonId : 0;
    Update();
}

void CGeometryPainter::OnContextmenu(int /*iId*/, const QPoint& /*rPos*/) {}

void CGeometryPainter::OnTimer()
{
    if (!m_pPicker || !isVisible())
        return;
    const double now = RV_UI_GetActualTime();
    // The difference is taken against the old tick, so m_dLastTick may only be overwritten
    // afterwards.
    const double dt = RV_UI_CalcTimeDifference(m_dLastTick);
    m_dLastTick = now;
    m_pCanvas->OnTimer((float)dt);
    // Paints the existing pixmap and the shapes again with the new clock. The engine is not asked
    // for a picture, which keeps the regular tick cheap.
    repaint();
}

// The one place where the canvas state goes to the picker. The values are written first, and
// ForceValueUpdate follows once they are complete.
void CGeometryPainter::OnUpdateGeometry()
{
    if (!m_pPicker)
        return;
    m_pCanvas->GetGeometries(m_pPicker);
    m_pPicker->ForceValueUpdate();
}

void CGeometryPainter::OnSelectionChanged()
{
    // Loads the sliders from the newly selected shape. If nothing is selected, the sync returns
    // early and they keep their last values.
    SyncSliderControls(true);
}

// ---------------------------------------------------------------------------
// Events

void CGeometryPainter::enterEvent(QEnterEvent* e)
{
    m_bMouseInside = true;
    EnableShortcuts(true);
    Update();
    QDialog::enterEvent(e);
}

void CGeometryPainter::leaveEvent(QEvent* e)
{
    // For a top-level window geometry() is in screen coordinates, like the cursor position. A
    // leave event with the cursor still inside that area, for example when another window opens
    // above it, keeps the shortcuts active.
    if (!geometry().contains(QCursor::pos()))
    {
        m_bMouseInside = false;
        EnableShortcuts(false);
        Update();
    }
    QDialog::leaveEvent(e);
}

void CGeometryPainter::showEvent(QShowEvent* e)
{
    int w = 0, h = 0;
    // Without a host the size stays 0 x 0, and the canvas then skips rendering.
    if (m_pHost)
        m_pHost->ViewWindowResultBuffer(&w, &h);
    // Has to come before Update(), since the canvas draws only if the working size equals the size
    // of the result buffer.
    m_pCanvas->SetWorkingSize(QSize(w, h));
    // Restarts the measurement, so the time the dialog was hidden does not enter the first step of
    // the flash clock.
    m_dLastTick = RV_UI_GetActualTime();
    m_pTimer->start(100);
    Update();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(e);
}

void CGeometryPainter::hideEvent(QHideEvent* e)
{
    // With the size back at zero, a later call of the canvas's Update() returns early until the
    // dialog is shown again.
    m_pCanvas->SetWorkingSize(QSize(0, 0));
    m_pTimer->stop();
    QDialog::hideEvent(e);
}
