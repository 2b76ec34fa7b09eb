// The slider panel of the RAW adjust window (see rawmodulecontrols.h).
#include "raw/rawmodulecontrols.h"

#include "engine/core/RV_settings.h"
#include "raw/hdrrawmodule.h"
#include "raw/rawmodulelabel.h"
#include "widgets/GUI_Slider.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrcollapsible.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
QColor modifiedColor()
{
    return QColor::fromRgb(RV_UI_GetSliderIsChangedColor());
}

// A gap made as a widget, not as layout spacing, so that it can be hidden: EnableGroup hides the
// group spacers and the colour row puts its gaps in the hide list. It has no parent yet; the
// caller must place it.
QWidget* blank(int width, int height)
{
    auto* w = new QWidget;
    w->setFixedSize(width, height);
    return w;
}
}  // namespace

// The order of the Create calls matters. The default record comes first because the check boxes
// take their neutral values from it, and the groups come before the controls because these index
// m_Groups directly. CurrentData is not needed here, so the panel can be built before g_pRawModule
// is set.
CRawModuleControls::CRawModuleControls(QWidget* parent) : QScrollArea(parent)
{
    setFixedWidth(360);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    // Keeps the content at the size hint of its layout, so the scrolled area grows and shrinks as
    // groups open and fold.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(content);

    SetUpDefaultData();
    CreateGroups(layout);
    CreateSlider();
    CreateCheckBoxes();
    CreateColorPicker();
    CreateCommon();

    int width = 0;
    for (HDRCollapsible* group : m_Groups)
    {
        // Collapse(true) opens a group and Collapse(false) folds it. Each group is measured open,
        // and the widest one sets the common width, so opening a group later does not change the
        // column. Init folds them again.
        group->Collapse(true);
        group->adjustSize();
        width = Helper::MathMax<int>(width, group->width());
    }
    for (HDRCollapsible* group : m_Groups)
        group->setFixedWidth(width);
    Init();
}

CRawModuleControls::~CRawModuleControls() = default;

// Looked up on each call instead of stored. It is null while no window is registered, so every
// caller has to test the result.
SRawModuleData* CRawModuleControls::CurrentData() const
{
    return g_pRawModule ? &g_pRawModule->GetCurrentData() : nullptr;
}

// The numbers are a contract: 0, 7 and 8 are also written out where the colour row and the two
// check boxes are built, and descriptions name their group by the same index. Reordering the cases
// means changing those places too.
QString CRawModuleControls::GetGroupName(unsigned int group)
{
    switch (group)
    {
        case 0: return tr("Weißabgleich");
        case 1: return tr("Entrauschen / Schärfen");
        case 2: return tr("Farbbalance");
        case 3: return tr("Belichtung");
        case 4: return tr("Detail");
        case 5: return tr("Farbe");
        case 6: return tr("Palette");
        case 7: return tr("Verzeichnung");
        case 8: return tr("Allgemein");
        default: return QString();
    }
}

// Slider and spin box values are stored in the relative form of GetDefaultRel, not in the units
// shown to the user. The check boxes copy their neutral values from this record once, when they
// are created.
void CRawModuleControls::SetUpDefaultData()
{
    for (int i = 0; i < m_SpinBoxDescs.GetCount(); ++i)
    {
        const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs.GetDesc(i);
        m_DefaultData.SetValue(d.eValue, d.GetDefaultRel());
    }
    for (int i = 0; i < m_SliderDescs.GetCount(); ++i)
    {
        const SRawModuleSliderDesc& d = m_SliderDescs.GetDesc(i);
        m_DefaultData.SetValue(d.eValue, d.GetDefaultRel());
    }
    m_DefaultData.SetValue(SRawModuleData::eDISTORTION_AUTOFIT, true);
    m_DefaultData.SetValue(SRawModuleData::ePANORAMA_MODE, false);
}

void CRawModuleControls::CreateGroups(QBoxLayout* layout)
{
    for (int g = 0; g < iNUM_GROUPS; ++g)
    {
        // The first group gets a spacer of height 0 rather than none, so that m_GroupSpacers and
        // m_Groups keep the same indices; EnableGroup walks both with one counter. The last group
        // is set off by 16 pixels, the others by 6.
        QWidget* spacer = blank(0, g == 0 ? 0 : (g == iNUM_GROUPS - 1 ? 16 : 6));
        auto* group = new HDRCollapsible;
        group->setObjectName(QStringLiteral("raw_group_box_%1").arg(g));
        group->setStyleSheet(QStringLiteral("QGroupBox { padding-top: 0px; }"));
        group->SetHeader(GetGroupName((unsigned int)g));
        m_Groups.append(group);
        m_GroupSpacers.append(spacer);
        layout->addWidget(spacer, 0);
        layout->addWidget(group, 0);
    }
}

void CRawModuleControls::CreateSlider()
{
    for (int i = 0; i < m_SliderDescs.GetCount(); ++i)
    {
        const SRawModuleSliderDesc& d = m_SliderDescs.GetDesc(i);
        auto* slider = new GUI::CSlider(this, d.strTitle, d.strLeft, d.strRight, d.strUnit, d.iMin, d.iMax);
        slider->setObjectName(QStringLiteral("raw_slider_") + SRawModuleData::GetValueName(d.eValue));
        slider->SetStyleSheet(d.strStyle);
        slider->setFixedWidth(300);
        slider->SetValueFloat(0.0f, true);
        // A placeholder until SetResetValues puts in the value of the current record. The neutral
        // value below is a separate thing: it is the default, and it decides whether the slider
        // counts as modified.
        slider->SetResetValueFloat(0.0f);
        slider->SetNeutralValueEnabled(true);
        slider->SetNeutralValueFloat(d.GetDefaultRel());
        slider->SetModifiedColor(modifiedColor());
        slider->setToolTip(RawModuleToolTip(d.strToolTip));
        if (d.uiGroup < (unsigned int)m_Groups.size())
        {
            HDRCollapsible* group = m_Groups[(int)d.uiGroup];
            if (d.iSpacing > 0)
                group->AddWidget(blank(0, GUI::AdjustHeight(d.iSpacing)), true, true);
            group->AddWidget(slider, true, true);
        }
        else
        {
            // A description with a group number outside the panel still gets its slider, hidden
            // because no layout places it. It goes on carrying its value between record and panel
            // but marks no group as modified.
            slider->hide();
        }
        // Appended in both cases: m_Sliders[i] must belong to description i, since Update,
        // SetResetValues, MarkModifiedGroups and OnControlUpdated pair them by index.
        m_Sliders.append(slider);
        connect(slider, &GUI::CSlider::SigControlFinished, this, &CRawModuleControls::OnControlUpdated);
    }
}

void CRawModuleControls::CreateCheckBoxes()
{
    HDRCollapsible* group = m_Groups[7];
    group->AddWidget(blank(0, GUI::AdjustHeight(20)), true, true);
    m_pAutoFitCheckBox = new GUI::CCheckBox(this);
    m_pAutoFitCheckBox->setObjectName(QStringLiteral("raw_autofit"));
    m_pAutoFitCheckBox->setText(tr("Automatisch einpassen"));
    m_pAutoFitCheckBox->SetNeutralValueEnabled(true);
    m_pAutoFitCheckBox->SetNeutralValue(m_DefaultData.GetValue(SRawModuleData::eDISTORTION_AUTOFIT));
    m_pAutoFitCheckBox->SetModifiedColor(modifiedColor());
    m_pAutoFitCheckBox->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window DistortionAutofit")));
    group->AddWidget(m_pAutoFitCheckBox, true, true);
    connect(m_pAutoFitCheckBox, &GUI::CCheckBox::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
}

void CRawModuleControls::CreateCommon()
{
    HDRCollapsible* group = m_Groups[8];
    group->AddWidget(blank(0, GUI::AdjustHeight(15)), true, true);
    m_pPanoramaCheckBox = new GUI::CCheckBox(this);
    m_pPanoramaCheckBox->setObjectName(QStringLiteral("raw_panorama"));
    m_pPanoramaCheckBox->setText(tr("360-Grad Panorama-Modus"));
    m_pPanoramaCheckBox->SetNeutralValueEnabled(true);
    m_pPanoramaCheckBox->SetNeutralValue(m_DefaultData.GetValue(SRawModuleData::ePANORAMA_MODE));
    m_pPanoramaCheckBox->SetModifiedColor(modifiedColor());
    m_pPanoramaCheckBox->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window PanoramaMode")));
    group->AddWidget(m_pPanoramaCheckBox, true, true);
    connect(m_pPanoramaCheckBox, &GUI::CCheckBox::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
}

// Builds the colour row under whatever sliders group 0 already holds. The group receives the row
// as a layout, not widget by widget, so each widget in it, gaps included, is also registered with
// AddWidgetToHideList.
void CRawModuleControls::CreateColorPicker()
{
    HDRCollapsible* group = m_Groups[0];
    group->AddWidget(blank(0, GUI::AdjustHeight(15)), true, true);
    auto* row = new QHBoxLayout;
    group->InsertLayout(row, true);

    auto* label = new QLabel(tr("Farbe"), this);
    row->addWidget(label, 1, Qt::AlignLeft);
    group->AddWidgetToHideList(label);

    m_pPipetteButton = new QPushButton(this);
    m_pPipetteButton->setObjectName(QStringLiteral("raw_pipette"));
    m_pPipetteButton->setFlat(true);
    m_pPipetteButton->setCheckable(true);
    m_pPipetteButton->setChecked(false);
    m_pPipetteButton->setIcon(QIcon::fromTheme(QStringLiteral("Pipette")));
    m_pPipetteButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Weißabgleich Farbe Pipette")));
    connect(m_pPipetteButton, &QPushButton::toggled, this, &CRawModuleControls::OnPipette);
    row->addWidget(m_pPipetteButton, 0, Qt::AlignRight);
    group->AddWidgetToHideList(m_pPipetteButton);
    QWidget* gap = blank(22, 0);
    row->addWidget(gap, 0, Qt::AlignRight);
    group->AddWidgetToHideList(gap);

    m_pResetColorButton = new QPushButton(this);
    m_pResetColorButton->setObjectName(QStringLiteral("raw_reset_color"));
    m_pResetColorButton->setFlat(true);
    m_pResetColorButton->setIcon(QIcon::fromTheme(QStringLiteral("Reset")));
    m_pResetColorButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen")));
    connect(m_pResetColorButton, &QPushButton::clicked, this, &CRawModuleControls::OnResetColor);
    row->addWidget(m_pResetColorButton, 0, Qt::AlignRight);
    group->AddWidgetToHideList(m_pResetColorButton);
    gap = blank(10, 0);
    row->addWidget(gap, 0, Qt::AlignRight);
    group->AddWidgetToHideList(gap);

    for (int i = 0; i < m_SpinBoxDescs.GetCount(); ++i)
    {
        const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs.GetDesc(i);
        auto* spin = new GUI::CSpinBox(d.iMin, d.iMax, this);
        spin->setObjectName(QStringLiteral("raw_spin_") + SRawModuleData::GetValueName(d.eValue));
        spin->setFixedWidth(40);
        spin->SetNeutralValueEnabled(true);
        // Spin boxes work in the whole numbers of their description, so the neutral value is
        // iDefault itself, while the record holds the relative form.
        spin->SetNeutralValue(d.iDefault);
        spin->SetModifiedColor(modifiedColor());
        spin->SetValue(d.iMin, true);
        spin->SetStyleSheet(QStringLiteral("QSpinBox::up-button { width: 0px; height: 0px; } "
                                           "QSpinBox::down-button { width: 0px; height: 0px; } ") +
                            d.strStyle);
        spin->setToolTip(RawModuleToolTip(d.strToolTip));
        connect(spin, &GUI::CSpinBox::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
        row->addWidget(spin, 0, Qt::AlignRight);
        group->AddWidgetToHideList(spin);
        m_SpinBoxes.append(spin);
    }
    // The reset button comes before the pipette in the focus chain.
    QWidget::setTabOrder(m_pResetColorButton, m_pPipetteButton);
}

// Returns to showing all groups, folded, without touching the record. Visibility changes only at
// the next Update, which finds the pending flag set.
void CRawModuleControls::Init()
{
    m_bOpenModifiedGroups = false;
    m_bGroupChangePending = true;
    m_iSelectedGroup = -1;
    for (HDRCollapsible* group : m_Groups)
        group->Collapse(false);
}

// Returns true only when the record was really written. OnControlUpdated relies on this to tell a
// change from a control that merely repeats its stored value.
bool CRawModuleControls::SetValue(SRawModuleData::EValueFloat value, float v)
{
    SRawModuleData* data = CurrentData();
    if (!data || Helper::MathIsEqualFlt(data->GetValue(value), v))
        return false;
    data->SetValue(value, v);
    return true;
}

bool CRawModuleControls::SetValue(SRawModuleData::EValueBool value, bool v)
{
    SRawModuleData* data = CurrentData();
    if (!data || data->GetValue(value) == v)
        return false;
    data->SetValue(value, v);
    return true;
}

bool CRawModuleControls::IsGroupModified(int group) const
{
    return group >= 0 && group < m_Groups.size() && m_Groups[group]->IsModified();
}

void CRawModuleControls::SetResetValues()
{
    const SRawModuleData* data = CurrentData();
    if (!data)
        return;
    for (int i = 0; i < m_Sliders.size(); ++i)
        m_Sliders[i]->SetResetValueFloat(data->GetValue(m_SliderDescs.GetDesc(i).eValue));
    for (int i = 0; i < m_SpinBoxes.size(); ++i)
    {
        const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs.GetDesc(i);
        // The record holds a position within the range, the spin box a whole number: with a range
        // of 0 to 200, 0.25 becomes 50.
        m_SpinBoxes[i]->SetResetValue(Helper::MathLerp<int>(d.iMin, d.iMax, data->GetValue(d.eValue)));
    }
}

// The controls are set with the silent flag. A signal halfway through would run OnControlUpdated,
// which writes all controls back, and those not yet refreshed would overwrite the new record with
// their old values.
void CRawModuleControls::Update()
{
    const SRawModuleData* data = CurrentData();
    if (data)
    {
        for (int i = 0; i < m_Sliders.size(); ++i)
            m_Sliders[i]->SetValueFloat(data->GetValue(m_SliderDescs.GetDesc(i).eValue), true);
        bool colourAtReset = true;
        for (int i = 0; i < m_SpinBoxes.size(); ++i)
        {
            const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs.GetDesc(i);
            m_SpinBoxes[i]->SetValue(Helper::MathLerp<int>(d.iMin, d.iMax, data->GetValue(d.eValue)), true);
            // Compares with the reset value, not the default, so SetResetValues has to run before
            // Update for the button state to match a newly applied record.
            colourAtReset = colourAtReset && m_SpinBoxes[i]->HasResetValue();
        }
        m_pResetColorButton->setEnabled(!colourAtReset);
        m_pAutoFitCheckBox->SetValue(data->GetValue(SRawModuleData::eDISTORTION_AUTOFIT), true);
        m_pPanoramaCheckBox->SetValue(data->GetValue(SRawModuleData::ePANORAMA_MODE), true);
    }
    // This order is needed: EnableGroup decides which groups can fold and MarkModifiedGroups which
    // are modified, and OpenModifiedGroups reads both. All three also run without a record, on
    // what the controls show.
    EnableGroup();
    MarkModifiedGroups();
    OpenModifiedGroups();
}

// Acts once per selection, so ordinary updates leave the visibility alone. A selected index
// outside the groups, such as -1, means all of them; spacers are shown only in that case.
void CRawModuleControls::EnableGroup()
{
    if (!m_bGroupChangePending)
        return;
    const bool all = m_iSelectedGroup < 0 || m_iSelectedGroup >= m_Groups.size();
    for (int g = 0; g < m_Groups.size(); ++g)
    {
        const bool shown = all || g == m_iSelectedGroup;
        m_GroupSpacers[g]->setVisible(all);
        m_Groups[g]->setVisible(shown);
        m_Groups[g]->EnableCollapse(all);
    }
    m_bGroupChangePending = false;
}

// Judges by the controls and not by the record, so the controls must be refreshed first. One
// control away from its neutral value is enough to mark its group.
void CRawModuleControls::MarkModifiedGroups()
{
    bool modified[iNUM_GROUPS] = {};
    for (int i = 0; i < m_Sliders.size(); ++i)
    {
        const unsigned int g = m_SliderDescs.GetDesc(i).uiGroup;
        if (g < (unsigned int)iNUM_GROUPS && !m_Sliders[i]->HasNeutralValue())
            modified[g] = true;
    }
    for (int i = 0; i < m_SpinBoxes.size(); ++i)
    {
        const unsigned int g = m_SpinBoxDescs.GetDesc(i).uiGroup;
        if (g < (unsigned int)iNUM_GROUPS && !m_SpinBoxes[i]->HasNeutralValue())
            modified[g] = true;
    }
    // The check boxes have no description to name their group; 7 and 8 must match CreateCheckBoxes
    // and CreateCommon.
    if (!m_pAutoFitCheckBox->HasNeutralValue())
        modified[7] = true;
    if (!m_pPanoramaCheckBox->HasNeutralValue())
        modified[8] = true;
    for (int g = 0; g < m_Groups.size(); ++g)
        m_Groups[g]->SetModified(modified[g]);
}

// A one-time request: modified groups open and the rest fold, after which the user's own folding
// is left alone. With a single group selected no group can fold, so nothing happens, yet the
// request is still used up.
void CRawModuleControls::OpenModifiedGroups()
{
    if (!m_bOpenModifiedGroups)
        return;
    for (HDRCollapsible* group : m_Groups)
        if (group->IsCollapseEnabled())
            group->Collapse(group->IsModified());
    m_bOpenModifiedGroups = false;
}

void CRawModuleControls::OnControlUpdated()
{
    bool changed = false;
    // The compound assignment calls SetValue for each control even after a change was found. A
    // short-circuiting || would skip the remaining controls and leave their values out of the
    // record.
    for (int i = 0; i < m_Sliders.size(); ++i)
        changed |= SetValue(m_SliderDescs.GetDesc(i).eValue, m_Sliders[i]->GetValueFloat());
    for (int i = 0; i < m_SpinBoxes.size(); ++i)
    {
        const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs.GetDesc(i);
        // The inverse of the conversion in Update: 50 in a range of 0 to 200 is stored as 0.25.
        changed |= SetValue(d.eValue, Helper::MathPos<int>(d.iMin, d.iMax, m_SpinBoxes[i]->GetValue()));
    }
    changed |= SetValue(SRawModuleData::eDISTORTION_AUTOFIT, m_pAutoFitCheckBox->GetValue());
    changed |= SetValue(SRawModuleData::ePANORAMA_MODE, m_pPanoramaCheckBox->GetValue());
    if (changed)
        Q_EMIT SigUpdate(true, true);
}

// Serves the button's own toggled signal and direct calls alike. For a direct call the button is
// brought in line with its signals blocked; otherwise toggled would enter this slot again and
// SigPipette would go out twice.
void CRawModuleControls::OnPipette(bool bState)
{
    if (m_pPipetteButton->isChecked() != bState)
    {
        const QSignalBlocker blocker(m_pPipetteButton);
        m_pPipetteButton->setChecked(bState);
    }
    Q_EMIT SigPipette(bState);
}

// Writes the record, not the spin boxes, which follow only at the next Update. Red, green and blue
// go to the first three spin box descriptions, so these must stay in that order. SigUpdate is sent
// even when the colour is unchanged.
void CRawModuleControls::OnSetColor(QColor Color)
{
    SRawModuleData* data = CurrentData();
    if (data)
    {
        const int channel[3] = {Color.red(), Color.green(), Color.blue()};
        for (int i = 0; i < 3 && i < m_SpinBoxDescs.GetCount(); ++i)
        {
            const SRawModuleSpinBoxDesc& d = m_SpinBoxDescs.GetDesc(i);
            data->SetValue(d.eValue, Helper::MathPos<int>(d.iMin, d.iMax, channel[i]));
        }
    }
    Q_EMIT SigUpdate(true, true);
}

void CRawModuleControls::OnResetColor()
{
    // The resets are silent and a single OnControlUpdated follows, so three changed channels cause
    // one SigUpdate, and none is sent if the record already held these values.
    for (int i = 0; i < 3 && i < m_SpinBoxes.size(); ++i)
        m_SpinBoxes[i]->Reset(true);
    OnControlUpdated();
}

// The flags are set before Update because it consumes them. Choosing an index outside 0 to 8 shows
// all groups and also asks for the modified ones to be opened; choosing one group leaves an
// earlier request as it was.
void CRawModuleControls::OnGroupSelected(int iSelectedGroup)
{
    if (iSelectedGroup < 0 || iSelectedGroup >= iNUM_GROUPS)
        m_bOpenModifiedGroups = true;
    m_bGroupChangePending = true;
    m_iSelectedGroup = iSelectedGroup;
    Update();
}
