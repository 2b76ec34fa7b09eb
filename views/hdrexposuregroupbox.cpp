// One entry of the exposure dock; see hdrexposuregroupbox.h.
#include "views/hdrexposuregroupbox.h"

#include "views/hdrexposuredockhost.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrexposurelabel.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrslider.h"

#include "model/exposure.h"
#include "model/exposureseries.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{
// Theme placeholders replaced in every style of the box.
constexpr int kAllGroups = 2147483647;
// This style has no %1, so it goes to ReplaceStyleSheetCodes directly; themed() is for the three
// styles below, which need a border width.
const char* const kMasterLabelStyle = "font-weight: bold; color: #STYLE_TEXTCOLOR+2;";

const char* const kSwatchStyle =
    "QLabel { border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: %1px; border-color: "
    "#STYLE_BORDERCOLOR; background: #STYLE_BACKGROUND; }";
// Differs from kEntryStyle in its square corners; what sets the master apart most is the width
// that SetExposure passes, 2 for the master and 0 for other entries.
const char* const kMasterStyle =
    "QGroupBox { border-radius: 0px; border-style: dotted; border-width: %1px; border-color: "
    "#STYLE_BACKGROUND+9; }";
const char* const kEntryStyle =
    "QGroupBox { border-radius: STYLE_BORDERRADIUS-2; border-style: dotted; border-width: %1px; border-color: "
    "#STYLE_BACKGROUND+9; }";

QString richTooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// Fills the style's single %1 with the border width first and resolves the theme codes afterwards.
QString themed(const char* style, int width)
{
    return GUI::ReplaceStyleSheetCodes(QString::fromLatin1(style).arg(width), kAllGroups);
}
}  // namespace

HDRExposureGroupBox::HDRExposureGroupBox(QWidget* parent) : QGroupBox(parent)
{
    // QGroupBox sends clicked() for user actions but not for setChecked(), so a display refresh
    // never ends up in activateClicked.
    connect(this, &QGroupBox::clicked, this, &HDRExposureGroupBox::activateClicked);
    setMaximumWidth(260);
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The entry's style sheet gives the box no title margin: the first row
    // starts below the title line so that the file name stays readable.
    layout->setContentsMargins(4, 5 + fontMetrics().height(), 4, 5);
    layout->setSpacing(5);

    // Pictures and swatch.
    auto* pictures = new QHBoxLayout();
    pictures->setContentsMargins(0, 1, 0, 1);
    pictures->setSpacing(2);
    m_pPictureLabel = new HDRExposureLabel(this);
    m_pWeightmapLabel = new HDRExposureLabel(this);
    m_pWeightColorLabel = new HDRExposureLabelWeightColor(this);
    m_pPictureLabel->setToolTip(richTooltip(tr("tooltip Belichtungsreihenbild")));
    m_pWeightmapLabel->setToolTip(richTooltip(tr("tooltip Gewichtungsbild")));
    m_pWeightColorLabel->setToolTip(richTooltip(tr("tooltip Gewichtungsfarbe")));
    // All three labels share one slot; labelClicked tells them apart by sender().
    for (HDRExposureLabel* label : {m_pPictureLabel, m_pWeightmapLabel,
                                    static_cast<HDRExposureLabel*>(m_pWeightColorLabel)})
    {
        pictures->addWidget(label);
        connect(label, &HDRExposureLabel::clicked, this, &HDRExposureGroupBox::labelClicked);
    }
    m_pWeightColorLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(
        QStringLiteral("border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: %1px; border-color: "
                       "black; background: #STYLE_BACKGROUND;")
            .arg(1),
        kAllGroups));
    layout->addLayout(pictures);

    // Buttons.
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    m_pSetMasterButton = new QPushButton(this);
    m_pSetMasterButton->setIcon(QIcon::fromTheme(QStringLiteral("ExposureSetMaster"), QIcon()));
    m_pSetMasterButton->setMaximumSize(18, 18);
    m_pSetMasterButton->setToolTip(richTooltip(tr("Tooltip Als Master setzen")));
    buttons->addWidget(m_pSetMasterButton, 0, Qt::AlignLeft);
    buttons->addSpacing(4);
    m_pMasterLabel = new QLabel(tr("Master"), this);
    m_pMasterLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(QString::fromLatin1(kMasterLabelStyle), kAllGroups));
    m_pMasterLabel->hide();
    buttons->addWidget(m_pMasterLabel);
    m_pSyntheticCheck = new QCheckBox(tr("Synthetisch"), this);
    m_pSyntheticCheck->setToolTip(richTooltip(tr("tooltip Synthetisch checkbox")));
    buttons->addWidget(m_pSyntheticCheck);
    // The expanding spacer takes the spare width, which keeps the delete button at the right edge
    // whether or not the master label or check box is shown.
    buttons->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pDeleteButton = new QPushButton(this);
    m_pDeleteButton->setIcon(QIcon::fromTheme(QStringLiteral("ExposureDelete"), QIcon()));
    m_pDeleteButton->setMaximumSize(18, 18);
    m_pDeleteButton->setToolTip(richTooltip(tr("Bild entfernen")));
    buttons->addWidget(m_pDeleteButton, 0, Qt::AlignRight);
    connect(m_pSetMasterButton, &QPushButton::clicked, this, &HDRExposureGroupBox::setMasterClicked);
    // Uses clicked() rather than toggled(): SetExposure and MakeSyntheticClickable call
    // setChecked() on this box, and that must not count as a user's request.
    connect(m_pSyntheticCheck, &QCheckBox::clicked, this, &HDRExposureGroupBox::syntheticClicked);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRExposureGroupBox::deleteClicked);
    layout->addLayout(buttons);

    // Sliders.
    m_pWeightSlider = new HDRSlider(this, tr("Globales Gewicht"), tr("schwach"), tr("stark"), QStringLiteral("%"), 0,
                                    100, 5, 1, false, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    m_pWeightSlider->setToolTip(richTooltip(tr("tooltip Global weight slider")));
    m_pWeightSlider->SetCenterValueInt(50);
    connect(m_pWeightSlider, &HDRSlider::valueUpdated, this, &HDRExposureGroupBox::sliderWeightValueChanged);
    layout->addWidget(m_pWeightSlider);
    m_pExposureValueSlider =
        new HDRSlider(this, tr("Belichtungswert"), tr("dunkel"), tr("hell"), QStringLiteral("%"), -100, 100, 10, 1,
                      false, QStringLiteral("stop:0 #0f0f0f, stop:1 #efefef"), false);
    m_pExposureValueSlider->setToolTip(richTooltip(tr("tooltip EV slider")));
    m_pExposureValueSlider->SetCenterValueInt(0);
    connect(m_pExposureValueSlider, &HDRSlider::valueUpdated, this,
            &HDRExposureGroupBox::sliderSynExposureValueChanged);
    layout->addWidget(m_pExposureValueSlider);

    // The blank fills the add entry in place of pictures and sliders. Its visibility is also the
    // state marker that IsSyntheticClickable and MakeSyntheticClickable read, so show or hide it
    // only as part of a change of state.
    m_pPlaceholder = new QWidget(this);
    m_pPlaceholder->setFixedHeight(80);
    m_pPlaceholder->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    m_pPlaceholder->hide();
    layout->addWidget(m_pPlaceholder);

    setCheckable(false);
    setChecked(false);
    setEnabled(false);
    adjustSize();
}

// isVisibleTo asks whether the blank would show if the box did, so the answer is right even while
// the dock itself is closed or covered. isVisible() would report false then.
bool HDRExposureGroupBox::IsSyntheticClickable() const
{
    return m_pPlaceholder->isVisibleTo(const_cast<HDRExposureGroupBox*>(this)) && !m_pExposure;
}

// The picture and weight map at the size inside the labels' frames.
void HDRExposureGroupBox::SetThumbnails(CExposure* e)
{
    // Rendering at the size inside the frame means FitPicture normally has nothing left to scale.
    // The exposure must not be null here; the callers check it.
    const QSize picture = m_pPictureLabel->contentsRect().size();
    const QSize weights = m_pWeightmapLabel->contentsRect().size();
    m_pPictureLabel->SetPicture(e->CreatePixmap(picture.width(), picture.height()));
    m_pWeightmapLabel->SetPicture(e->CreatePixmapFromWeightmap(weights.width(), weights.height()));
}

// Moves the box between its bound and its empty state. A thumbnail update leaves the binding and
// all controls as they are, and does nothing for null. The weight colour and the selection flag
// are not touched on any path, so they outlast a rebinding until SetWeightColor or SetSelected
// changes them.
void HDRExposureGroupBox::SetExposure(CExposure* e, bool thumbnailsOnly)
{
    if (thumbnailsOnly)
    {
        if (e)
        {
            SetThumbnails(e);
        }
        return;
    }

    // Undoes what MakeSyntheticClickable hid and relabelled. The branch for a bound exposure does
    // not show the pictures, swatch or sliders itself, so without this a former add entry would
    // stay without them.
    m_pMasterLabel->setVisible(true);
    m_pSyntheticCheck->setText(tr("Synthetisch"));
    m_pSyntheticCheck->setVisible(true);
    m_pDeleteButton->setVisible(true);
    m_pPictureLabel->setVisible(true);
    m_pWeightmapLabel->setVisible(true);
    m_pWeightColorLabel->setVisible(true);
    m_pWeightSlider->setVisible(true);
    m_pExposureValueSlider->setVisible(true);

    if (e)
    {
        const bool checked = e->m_bActive;
        show();
        setCheckable(true);
        {
            // setChecked() emits toggled() when the state changes; the blocker keeps a mere
            // refresh from looking like a switch to anyone listening.
            const QSignalBlocker block(this);
            setChecked(checked);
        }
        setEnabled(true);
        GUI::SetStyleSheetIfChanged(this, e->m_bMaster ? themed(kMasterStyle, 2) : themed(kEntryStyle, 0));
        // In the colour of the theme in force (the box is shown again after a change of theme).
        GUI::SetStyleSheetIfChanged(m_pMasterLabel,
                                    GUI::ReplaceStyleSheetCodes(QString::fromLatin1(kMasterLabelStyle), kAllGroups));
        setTitle(e->m_sFileName);
        m_pMasterLabel->setVisible(e->m_bMaster);
        m_pSyntheticCheck->setVisible(e->m_bSynthetic);
        m_pSyntheticCheck->setChecked(e->m_bSynthetic);
        // The master cannot be removed, so it has no delete button; an inactive exposure shows the
        // button disabled.
        m_pDeleteButton->setVisible(!e->m_bMaster);
        m_pDeleteButton->setEnabled(checked);
        // Equal values mean the button is in the wrong state, since it must be visible exactly
        // when the exposure is not the master. For example, an entry that has just become master
        // still shows it (true == true), so it is hidden and the box takes the focus. An unchanged
        // entry (true, false) is skipped and leaves the focus where it is.
        if (m_pSetMasterButton->isVisibleTo(this) == e->m_bMaster)
        {
            m_pSetMasterButton->setVisible(!e->m_bMaster);
            setFocus();
        }
        // A synthetic exposure keeps the button in view but cannot become the master.
        m_pSetMasterButton->setEnabled(!e->m_bMaster && !e->m_bSynthetic);
        m_pPictureLabel->setEnabled(checked);
        m_pWeightmapLabel->setEnabled(checked);
        SetThumbnails(e);
        m_pWeightColorLabel->setEnabled(checked);
        m_pWeightSlider->SetEnabled(checked);
        m_pExposureValueSlider->SetEnabled(checked);
        m_pWeightSlider->SetValueF(e->m_fGlobalWeight);
        m_pExposureValueSlider->SetValueF(e->m_fExposureValue);
        m_pPlaceholder->hide();
        m_pExposure = e;
        return;
    }

    // Null exposure: the controls return to a neutral state behind a hidden box. Hiding the blank
    // also ends the add state, so IsSyntheticClickable is false afterwards.
    hide();
    setCheckable(false);
    setChecked(false);
    setEnabled(false);
    setTitle(QString());
    m_pMasterLabel->hide();
    m_pSyntheticCheck->show();
    m_pSyntheticCheck->setChecked(false);
    m_pDeleteButton->show();
    m_pDeleteButton->setEnabled(true);
    m_pSetMasterButton->hide();
    m_pSetMasterButton->setEnabled(false);
    m_pPictureLabel->clear();
    m_pWeightmapLabel->clear();
    m_pPlaceholder->hide();
    m_pExposure = nullptr;
}

void HDRExposureGroupBox::MakeSyntheticClickable()
{
    // Clearing first drops any bound exposure, so a visible blank implies a null m_pExposure.
    // SetExposure also hides the box, which is why show() has to follow it. An entry that is
    // already the add entry skips this and is not hidden and shown again.
    if (!m_pPlaceholder->isVisibleTo(this))
        SetExposure(nullptr, false);
    show();
    setCheckable(false);
    setChecked(true);
    setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pPictureLabel, m_pWeightmapLabel, m_pWeightColorLabel,
                                                      m_pSetMasterButton, m_pDeleteButton})
        w->setEnabled(false);
    m_pWeightSlider->SetEnabled(false);
    m_pExposureValueSlider->SetEnabled(false);
    m_pMasterLabel->hide();
    m_pSetMasterButton->hide();
    // The check box now works as a button: its click reaches syntheticClicked with no exposure
    // bound. SetExposure restores the usual text.
    m_pSyntheticCheck->setText(tr("synthetisches Bild hinzufügen"));
    m_pSyntheticCheck->setChecked(false);
    m_pSyntheticCheck->show();
    GUI::SetStyleSheetIfChanged(this, themed(kEntryStyle, 0));
    for (QWidget* w : std::initializer_list<QWidget*>{m_pDeleteButton, m_pPictureLabel, m_pWeightmapLabel,
                                                      m_pWeightColorLabel, m_pWeightSlider, m_pExposureValueSlider})
        w->hide();
    m_pPlaceholder->show();
}

// Paints the swatch and remembers the colour for GetWeightColor. A value outside EWeightColor
// gives a black swatch and is stored as it is.
void HDRExposureGroupBox::SetWeightColor(int color)
{
    if (color == eWeightColorNone)
    {
        m_pWeightColorLabel->setStyleSheet(themed(kSwatchStyle, 1));
        m_pWeightColorLabel->clear();
    }
    else
    {
        int r = 0, g = 0, b = 0;
        if (color == eWeightColorRed)
            r = 255;
        else if (color == eWeightColorGreen)
            g = 255;
        else if (color == eWeightColorBlue)
            b = 255;
        QString style = QString::fromLatin1(kSwatchStyle).arg(1);
        // The background code must be replaced before the theme codes are resolved, or the theme's
        // own background would fill the swatch. Green (1) sets g to 255 and gives "background:
        // rgb(0, 255, 0)".
        style.replace(QStringLiteral("#STYLE_BACKGROUND"), QStringLiteral("rgb(%1, %2, %3)").arg(r).arg(g).arg(b));
        m_pWeightColorLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(style, kAllGroups));
    }
    m_eWeightColor = color;
}

void HDRExposureGroupBox::SetLabelHighlights(bool picture, bool weightmap)
{
    m_pPictureLabel->SetChecked(picture);
    m_pWeightmapLabel->SetChecked(weightmap);
}

// The host clears the selection when there is one; otherwise the dock resets its own entries. A
// box without a dock does nothing.
void HDRExposureGroupBox::ClearSelectionStates()
{
    if (m_pDock && m_pDock->Host())
        m_pDock->Host()->ExposureDockClearSelection();
    else if (m_pDock)
        m_pDock->ClearAllSelectedStates();
}

void HDRExposureGroupBox::labelClicked()
{
    if (!m_pExposure)
        return;
    // sender() is set only while a signal is being delivered, so calling this slot directly has no
    // effect.
    QObject* label = sender();
    if (label == m_pPictureLabel)
    {
        // Clearing comes before the new flag is set, because it may reset this box's flag too.
        ClearSelectionStates();
        // The label emits clicked() before it flips its own state, so the negation gives the state
        // it is about to take: a label still unchecked (false) makes the box selected (true).
        m_bSelected = !m_pPictureLabel->m_bChecked;
        Q_EMIT displayExposureColour(m_pExposure);
    }
    else if (label == m_pWeightmapLabel)
    {
        ClearSelectionStates();
        m_bSelected = !m_pWeightmapLabel->m_bChecked;
        Q_EMIT displayExposureWeightmap(m_pExposure);
    }
    else if (label == m_pWeightColorLabel)
    {
        ClearSelectionStates();
        Q_EMIT selectWeightColor();
    }
}

void HDRExposureGroupBox::activateClicked(bool on)
{
    // The count is read before activateExposure goes out, so it still includes this exposure.
    // Without a host there is no series and the check for the last active one is skipped.
    CExposureSeries* series = (m_pDock && m_pDock->Host()) ? m_pDock->Host()->ExposureDockSeries() : nullptr;
    if (!on && series && series->GetNumActive() == 1)
    {
        // The last active exposure stays on: a merge needs one.
        const QSignalBlocker block(this);
        // QGroupBox has already unchecked itself when clicked() arrives, so refusing means
        // checking it again; no signal is sent.
        setChecked(true);
        return;
    }
    // The controls are updated after the signal, so a receiver must not delete this box while
    // handling it.
    Q_EMIT activateExposure(m_pExposure, on);
    m_pDeleteButton->setEnabled(on);
    m_pWeightSlider->SetEnabled(on);
    m_pExposureValueSlider->SetEnabled(on);
}

void HDRExposureGroupBox::deleteClicked()
{
    // The selection is cleared while the exposure is still in place, before receivers act on the
    // deletion.
    ClearSelectionStates();
    Q_EMIT deleteExposure(m_pExposure);
}

void HDRExposureGroupBox::syntheticClicked()
{
    // A null exposure is the add entry's request for a new synthetic exposure; a non-null one
    // names the entry whose check box was clicked. Receivers tell the two apart by the pointer.
    if (!m_pExposure)
        ClearSelectionStates();
    Q_EMIT syntheticExposure(m_pExposure);
}

void HDRExposureGroupBox::setMasterClicked()
{
    if (m_pExposure && m_pDock && m_pDock->Host())
        m_pDock->Host()->ExposureDockSetMaster(m_pExposure);
}

void HDRExposureGroupBox::sliderWeightValueChanged()
{
    // Slider changes that reach a box without an exposure are dropped.
    if (m_pExposure)
        Q_EMIT globalWeightChanged(m_pExposure, m_pWeightSlider->GetValueF());
}

void HDRExposureGroupBox::sliderSynExposureValueChanged()
{
    if (m_pExposure && sender() == m_pExposureValueSlider)
        Q_EMIT synExposureValueChanged(m_pExposure, m_pExposureValueSlider->GetValueF());
}

void HDRExposureGroupBox::upButtonClicked()
{
    // Index 0 is already at the top and -1 means the dock does not hold this box; neither sends a
    // move.
    if (m_pExposure && m_pDock && m_pDock->Host() && m_pDock->GetGroupboxIndexByPointer(this) > 0)
        m_pDock->Host()->ExposureDockMove(m_pExposure, -1);
}

void HDRExposureGroupBox::downButtonClicked()
{
    // Only a box unknown to the dock is rejected. No upper limit is tested here, so the last
    // entry's request reaches the host as well.
    if (m_pExposure && m_pDock && m_pDock->Host() && m_pDock->GetGroupboxIndexByPointer(this) >= 0)
        m_pDock->Host()->ExposureDockMove(m_pExposure, +1);
}
