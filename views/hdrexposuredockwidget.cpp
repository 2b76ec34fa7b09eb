// The exposure dock; see hdrexposuredockwidget.h.
#include "views/hdrexposuredockwidget.h"

#include "views/hdrexposuredockhost.h"
#include "views/hdrexposurelabel.h"

#include "model/exposure.h"
#include "model/exposureseries.h"

#include <QComboBox>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
QString richTooltip(const QString& text)
{
    // The tags make Qt treat the tooltip as rich text, so long texts wrap.
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// SaveProject() and LoadProject() share this key. With another name, projects already saved would
// load with the custom preset.
const char* const kPresetKey = "ExposureDock/Preset";
}  // namespace

// The host is determined once, from the constructor's parent, and a later change of parent is not
// followed. It stays null when the parent does not implement the interface.
HDRExposureDockWidget::HDRExposureDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags), m_pHost(dynamic_cast<IExposureDockHost*>(parent))
{
    QVBoxLayout* layout = ContentLayout();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);
    layout->setContentsMargins(9, 11, 7, 11);
    layout->addSpacing(15);
    // The width is read once here and shared by the preset group and all entries, so they line up.
    const int entryWidth = ContentWidget()->width() - 20;

    auto* presets = new QGroupBox(tr("HDR WeightPresets"), ContentWidget());
    presets->setToolTip(richTooltip(tr("tooltip HDRWeightPreset Groupbox")));
    presets->setFixedHeight(60);
    presets->setFixedWidth(entryWidth);
    auto* presetLayout = new QVBoxLayout(presets);
    presetLayout->setContentsMargins(4, 1, 4, 5);
    m_pPresetCombo = new QComboBox(presets);
    // The order is fixed: the item's index is the preset number that goes to the host and into the
    // project file, and it must match the ePreset constants.
    m_pPresetCombo->addItems({tr("HDR WeightPreset custom"), tr("HDR WeightPreset equal"),
                              tr("HDR WeightPreset Luminance"), tr("HDR WeightPreset Congruence"),
                              tr("HDR WeightPreset LuminanceCongruence")});
    m_pPresetCombo->setMaxVisibleItems(10);
    presetLayout->addWidget(m_pPresetCombo);
    layout->addWidget(presets);
    ResetPresetToIndex(ePresetEqual);
    connect(m_pPresetCombo, &QComboBox::currentIndexChanged, this, &HDRExposureDockWidget::comboBoxIndexChanged);

    // All entries are created once and hidden. UpdateDisplay() only assigns exposures to them, so
    // box i stands for exposure i of the series and the connections below last as long as the
    // dock.
    for (HDRExposureGroupBox*& box : m_apGroupBoxes)
    {
        box = new HDRExposureGroupBox(ContentWidget());
        box->SetDock(this);
        layout->addWidget(box);
        box->setFixedWidth(entryWidth);
        box->setToolTip(richTooltip(tr("tooltip Belichtungsreihenbild an/aus")));
        box->hide();
        // Most box signals are passed on unchanged as signals of the dock, so a listener connects
        // once instead of to every entry.
        connect(box, &HDRExposureGroupBox::activateExposure, this, &HDRExposureDockWidget::activateExposure);
        connect(box, &HDRExposureGroupBox::syntheticExposure, this, &HDRExposureDockWidget::syntheticExposure);
        connect(box, &HDRExposureGroupBox::deleteExposure, this, &HDRExposureDockWidget::deleteExposure);
        connect(box, &HDRExposureGroupBox::displayExposureColour, this,
                &HDRExposureDockWidget::displayExposureColour);
        connect(box, &HDRExposureGroupBox::displayExposureWeightmap, this,
                &HDRExposureDockWidget::displayExposureWeightmap);
        // Qt calls connections in the order they were made: direct listeners of the dock's signal
        // run first, then the highlights of the entries are cleared.
        connect(box, &HDRExposureGroupBox::displayExposureColour, this,
                &HDRExposureDockWidget::resetLabelHighlights);
        connect(box, &HDRExposureGroupBox::displayExposureWeightmap, this,
                &HDRExposureDockWidget::resetLabelHighlights);
        connect(box, &HDRExposureGroupBox::globalWeightChanged, this, &HDRExposureDockWidget::globalWeightChanged);
        connect(box, &HDRExposureGroupBox::synExposureValueChanged, this,
                &HDRExposureDockWidget::synExposureValueChanged);
        // This one ends in a slot of the dock that finds its box through sender(), so it has to be
        // triggered by the box's signal and not called directly.
        connect(box, &HDRExposureGroupBox::selectWeightColor, this, &HDRExposureDockWidget::selectWeightColor);
    }

    auto* blank = new QWidget(ContentWidget());
    blank->setFixedHeight(200);
    blank->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    layout->addWidget(blank);
}

HDRExposureDockWidget::~HDRExposureDockWidget() = default;

CExposureSeries* HDRExposureDockWidget::CurrentSeries() const
{
    // The series is asked for anew on each call and never stored, so the dock cannot hold on to
    // one that the host has replaced.
    return m_pHost ? m_pHost->ExposureDockSeries() : nullptr;
}

void HDRExposureDockWidget::SaveProject(QSettings& settings, const QString& path) const
{
    Q_UNUSED(path);
    settings.setValue(QLatin1String(kPresetKey), m_pPresetCombo->currentIndex());
}

void HDRExposureDockWidget::LoadProject(QSettings& settings, const QString& path)
{
    Q_UNUSED(path);
    // A project without the key gives 0, the custom preset. The combo's signals are blocked in
    // ResetPresetToIndex(), so loading does not make the host recompute weights or merge.
    ResetPresetToIndex(settings.value(QLatin1String(kPresetKey), 0).toInt());
}

void HDRExposureDockWidget::UpdateDisplay(CExposureSeries* series, bool thumbnailsOnly)
{
    // Exposures beyond the number of boxes are not shown; a null series counts as empty.
    const int n = series ? std::min<int>(series->m_vExposures.size(), kEntries) : 0;
    // The quick path refreshes just the boxes that hold exposures. Title, add entry and number of
    // entries in use stay as they are, so a changed series needs the full update.
    if (thumbnailsOnly)
    {
        for (int i = 0; i < n; ++i)
            m_apGroupBoxes[i]->SetExposure(series->m_vExposures[i], true);
        return;
    }
    // An empty series offers no add entry either: every box is cleared and the count drops to 0.
    if (n == 0)
    {
        for (HDRExposureGroupBox* box : m_apGroupBoxes)
            box->SetExposure(nullptr, false);
        m_iGroupBoxesInUse = 0;
        SetTitle(tr("Belichtungsreihe"));
        return;
    }
    // With three exposures, boxes 0 to 2 show them, box 3 becomes the add entry, the rest are
    // cleared and inUse ends at 4. With kEntries - 1 exposures the next box is the last one, so
    // there is no add entry.
    int inUse = 0;
    bool addEntry = false;
    for (int i = 0; i < kEntries; ++i)
    {
        if (i < n)
        {
            m_apGroupBoxes[i]->SetExposure(series->m_vExposures[i], false);
            ++inUse;
        }
        else if (!addEntry && i < kEntries - 1)
        {
            // The add entry follows the last exposure, but never in the last
            // box: a series of 18 offers none.
            m_apGroupBoxes[i]->MakeSyntheticClickable();
            addEntry = true;
            ++inUse;
        }
        else
            m_apGroupBoxes[i]->SetExposure(nullptr, false);
    }
    m_iGroupBoxesInUse = inUse;
    SetTitle(tr("Belichtungsreihe mit %n Bild(ern)", nullptr, n));
    // Box 0 holds an exposure here, since n is at least 1, and its height stands for all. At 100
    // pixels and four entries the content becomes (100 + 20) x 4 = 480 high.
    const int h = m_apGroupBoxes[0]->height();
    ContentWidget()->setFixedHeight((h + 20) * inUse);
}

void HDRExposureDockWidget::SetTitle(const QString& title)
{
    // The title is stored even while the ">> " prefix keeps it from being shown, so it is not
    // lost.
    m_sTitle = title;
    // Shown at once unless the dock is highlighted (then at the next change).
    if (!windowTitle().startsWith(QLatin1String(">> ")))
        setWindowTitle(m_sTitle);
}

int HDRExposureDockWidget::GetGroupboxIndexByPointer(const HDRExposureGroupBox* box) const
{
    for (int i = 0; i < kEntries; ++i)
        if (m_apGroupBoxes[i] == box)
            return i;
    return -1;
}

CExposure* HDRExposureDockWidget::GetExposureByWeightColor(int color) const
{
    // Many boxes can carry eWeightColorNone at once, so asking for it gives null instead of the
    // first uncoloured exposure.
    for (HDRExposureGroupBox* box : m_apGroupBoxes)
        if (box->GetWeightColor() == color && color != eWeightColorNone)
            return box->Exposure();
    return nullptr;
}

void HDRExposureDockWidget::ClearAllWeightColors()
{
    for (HDRExposureGroupBox* box : m_apGroupBoxes)
        box->SetWeightColor(eWeightColorNone);
}

void HDRExposureDockWidget::AutoSelectWeightColors()
{
    // Clearing comes first, so each early return below leaves no colour from an earlier selection.
    ClearAllWeightColors();
    CExposureSeries* series = CurrentSeries();
    if (!series || !series->m_pMaster)
        return;
    const int n = std::min<int>(series->m_vExposures.size(), kEntries);
    // indexOf() gives -1 for a master that is not in the series; one beyond the last box has no
    // entry to colour.
    const int master = series->m_vExposures.indexOf(series->m_pMaster);
    if (master < 0 || master >= n)
        return;
    // Green goes to the first active exposure from the master upwards, red to the nearest active
    // one before it and blue to the nearest after it. With five exposures, master 2 inactive and
    // the others active, green is 3, red 1 and blue 4.
    int g = -1;
    for (int i = master; i < n && g < 0; ++i)
        if (series->m_vExposures[i]->m_bActive)
            g = i;
    // With nothing active from the master on, no colour is given at all, even if earlier exposures
    // are active.
    if (g < 0)
        return;
    m_apGroupBoxes[g]->SetWeightColor(eWeightColorGreen);
    // Red and blue are optional: if one side has no active exposure, its colour stays unassigned.
    for (int i = g - 1; i >= 0; --i)
        if (series->m_vExposures[i]->m_bActive)
        {
            m_apGroupBoxes[i]->SetWeightColor(eWeightColorRed);
            break;
        }
    for (int i = g + 1; i < n; ++i)
        if (series->m_vExposures[i]->m_bActive)
        {
            m_apGroupBoxes[i]->SetWeightColor(eWeightColorBlue);
            break;
        }
}

void HDRExposureDockWidget::selectWeightColor()
{
    auto* clicked = qobject_cast<HDRExposureGroupBox*>(sender());
    if (!clicked || GetGroupboxIndexByPointer(clicked) < 0)
        return;
    // A click toggles: an uncoloured entry gets a colour, a coloured one loses it and frees that
    // colour for the next click.
    if (clicked->GetWeightColor() == eWeightColorNone)
    {
        // The colour values serve as indices, so red to blue must stay within 0..2. The first free
        // one in that order is taken.
        bool taken[3] = {false, false, false};
        for (HDRExposureGroupBox* box : m_apGroupBoxes)
            if (box->GetWeightColor() >= 0 && box->GetWeightColor() < 3)
                taken[box->GetWeightColor()] = true;
        int color = eWeightColorNone;
        for (int c = eWeightColorRed; c <= eWeightColorBlue && color == eWeightColorNone; ++c)
            if (!taken[c])
                color = c;
        // When all three are in use, blue moves: with red, green and blue on boxes 0, 1 and 2, a
        // click on box 5 clears box 2 and colours box 5 blue. Each colour thus keeps at most one
        // box, which GetExposureByWeightColor() relies on.
        if (color == eWeightColorNone)
        {
            for (HDRExposureGroupBox* box : m_apGroupBoxes)
                if (box->GetWeightColor() == eWeightColorBlue)
                    box->SetWeightColor(eWeightColorNone);
            color = eWeightColorBlue;
        }
        clicked->SetWeightColor(color);
    }
    else
        clicked->SetWeightColor(eWeightColorNone);
    // The signal carries no colour and is sent after the boxes have changed, so a listener can
    // read the new state from the dock.
    Q_EMIT weightColorSelected();
}

void HDRExposureDockWidget::resetLabelHighlights()
{
    // With three exposures last is 3, so the add entry in box 3 is included. Without a series all
    // boxes are cleared.
    CExposureSeries* series = CurrentSeries();
    // Entries 0..n: the exposures and the add entry after them.
    const int last = series ? std::min<int>(series->m_vExposures.size(), kEntries - 1) : kEntries - 1;
    for (int i = 0; i <= last; ++i)
        m_apGroupBoxes[i]->SetLabelHighlights(false, false);
}

void HDRExposureDockWidget::ClearAllSelectedStates(CExposureSeries* series)
{
    if (!series)
        series = CurrentSeries();
    // Unlike the highlights, this stops before the add entry when there is a series. A null
    // argument means the host's series, and if that is missing too, all boxes are cleared.
    const int n = series ? std::min<int>(series->m_vExposures.size(), kEntries) : kEntries;
    for (int i = 0; i < n; ++i)
        m_apGroupBoxes[i]->SetSelected(false);
}

void HDRExposureDockWidget::ScrollToCenter()
{
    // Value 0 puts the list at its top.
    ScrollArea()->verticalScrollBar()->setValue(0);
}

int HDRExposureDockWidget::PresetIndex() const
{
    return m_pPresetCombo->currentIndex();
}

void HDRExposureDockWidget::ResetPresetToIndex(int index)
{
    // The blocker keeps comboBoxIndexChanged() from running, so setting the preset from code never
    // starts a merge. It holds until the method returns.
    const QSignalBlocker block(m_pPresetCombo);
    // A stored index outside the list (a damaged project) selects custom.
    m_pPresetCombo->setCurrentIndex((index >= 0 && index < m_pPresetCombo->count()) ? index : ePresetCustom);
}

void HDRExposureDockWidget::comboBoxIndexChanged(int index)
{
    // Because code changes are blocked, this runs for the user's choices. The third item, for
    // example, arrives as preset 2. Without a host or a series the combo just keeps the new
    // choice.
    if (m_pHost && m_pHost->ExposureDockSeries())
        m_pHost->ExposureDockPresetChosen(index);
}
