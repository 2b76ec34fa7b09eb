// The post-processing dock's assistant areas that act on every preset:
//   structure detection ("Struktur-Assistent"): a scene type with up to four
//     class values and one smoothing value, remembered per type and pushed
//     into every preset as its structure data;
//   light effect ("Lichtwirkung"): the engine's multiple tone-mapping mode
//     (tone mapping once, twice or three times) and the hidden detail
//     protection of the tone-mapping operators;
//   SCA ("intelligenter Farbraum (SCA)"): how the engine derives its
//     luminance weights (settings window sliders, picture mean, supersampling);
//   colour tones ("Farbtonungen"): a two-colour toning described by hue,
//     saturation and opacity, with eight tone presets;
//   film types ("Filmtyp"): the film list of "filmtypes.xml", its intensity
//     and grain, before/after the chain, and the comparison of all films in
//     the variants browser;
//   grey conversion ("Grauwandlung"): the hue and intensity of a colour
//     filter, with eight filter presets.
// The structure, colour-tone, film and grey areas are built hidden; the mode
// setup shows the light effect and SCA areas in the finishing mode.
// Every change sets both change flags of the current preset (the tile is
// not marked as edited) and ends in updateCurrentPostProcessing(); changes
// that act on every preset stop the preset previews around the request.
// GUI thread only, except the IPostProcessingDock answers (see the header).
#include "operators/hdrpostprocessingdockwidget.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_system.h"
#include "model/postprocessing.h"
#include "operators/hdralgorithmbrowser.h"
#include "operators/hdroperatordockshost.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrfolders.h"
#include "services/hdrtheme.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrslider.h"

#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
QString Tooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// An icon missing from the theme yields a null icon instead of an error, so the button simply
// stays without a picture. Names must be Latin-1.
QIcon ThemeIcon(const char* name)
{
    return QIcon::fromTheme(QLatin1String(name), QIcon());
}

// Key presses on the assistant sliders pass at most every 400 ms.
void SetSlowKeys(HDRSlider* slider)
{
    // If the inner slider is of another class the cast gives null, and the slider keeps its own
    // key interval.
    if (auto* inner = qobject_cast<HDRSliderBar*>(slider->Slider()))
        inner->SetKeyInterval(400.0);
}

// The function-local static is constructed on first use, so it does not depend on the
// initialisation order of other globals. It is returned by reference because SetFilmTypesPath
// writes through it and FilmTypesPath reads it.
QString& FilmTypesPathOverride()
{
    static QString path;
    return path;
}

// --- structure detection

struct SStructureClass
{
    // Untranslated source text. The table only marks it for translation, and setStructureType
    // passes it through tr() when the type is chosen.
    const char* pcName;
    // Six hex digits without the leading "#", which setStructureType adds when it builds the
    // slider gradient.
    const char* pcEndColour;
};

// Describes one scene type: its button and the names and colours that its class sliders take on.
// The rows hold no type number, so a row's position is its identity: type t is row t - 1.
struct SStructureType
{
    const char* pcIcon;
    const char* pcTooltip;
    SStructureClass aClasses[4];
    // False hides the fourth slider for types with three classes. The row still needs a fourth
    // entry, because setStructureType copies the name and colours of all four.
    bool bFourth;
    // Colours as packed numbers, which PushStructure hands to the presets. They are separate from
    // pcEndColour, which tints the sliders, so changing one does not change the other.
    int aiColors[4];
};

// The ten scene types (1..10); type 0 has no classes.
const SStructureType STRUCTURE_TYPES[10] = {
    {"StrukturTyp_01_Wiese",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Landschaft"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"), "7fdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "blauer Himmel"), "7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wolken/Nebel"), "dfdfdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere"), "df7fdf"}},
     true,
     {0x1fdf1f, 0x1f1fdf, 0xdfdfdf, 0xdf1fdf}},
    {"StrukturTyp_02_Altstadt",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Altstadt"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel"), "7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Holz/Steine"), "dfaf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Beton/Wolken"), "dfdfdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere"), "df7fdf"}},
     true,
     {0x1f1fdf, 0xdfaf1f, 0xdfdfdf, 0xdf1fdf}},
    {"StrukturTyp_03_Strand",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Strand"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Sand"), "dfbf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wasser/Himmel"), "7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wolken/Gischt"), "dfdfdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere"), "df7fdf"}},
     true,
     {0xdfbf1f, 0x1f1fdf, 0xdfdfdf, 0xdf1fdf}},
    {"StrukturTyp_04_Blume",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Blumen"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel"), "7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blüten"), "df7f7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"), "7fdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere"), "df7fdf"}},
     true,
     {0x1f1fdf, 0xdf1f1f, 0x1fdf1f, 0xdf1fdf}},
    {"StrukturTyp_05_Wald",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Wald"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "grünes Laub"), "7fdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Herbstlaub"), "df9f7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel/Wolken"), "7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere"), "df7fdf"}},
     true,
     {0x1fdf1f, 0xdf5f1f, 0x1f1fdf, 0xdf1fdf}},
    {"StrukturTyp_06_Wuste",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Wüste"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Sand/Steine"), "dfaf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"), "7fdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel/Wolken"), "7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere"), "df7fdf"}},
     true,
     {0xdf8f1f, 0x1fdf1f, 0x1f1fdf, 0xdf1fdf}},
    {"StrukturTyp_07_Schneeberg",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Schneeberge"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Schnee/Wolken"), "dfdfdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "blauer Himmel"), "7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"), "7fdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere"), "df7fdf"}},
     true,
     {0xdfdfdf, 0x1f1fdf, 0x1fdf1f, 0xdf1fdf}},
    {"StrukturTyp_08_Sharpness",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Schärfe"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hohe Schärfe"), "df7f7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "mittlere Schärfe"), "7fdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "geringe Schärfe"), "7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer"), "dfdfdf"}},
     false,
     {0xdf1f1f, 0x1fdf1f, 0x1f1fdf, 0x0f0f0f}},
    {"StrukturTyp_09_Luminanz",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Helligkeit"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Lichter"), "dfdf7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Mitteltöne"), "bfbfbf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Schatten"), "7f7fdf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer"), "dfdfdf"}},
     false,
     {0xdfdf7f, 0xbfbfbf, 0x1f1f7f, 0x0f0f0f}},
    {"StrukturTyp_10_Saturation",
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Farbe"),
     {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "kräftige Farbe"), "df7f7f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "normale Farbe"), "afaf5f"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gringe Farbe"), "afafaf"},
      {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer"), "dfdfdf"}},
     false,
     {0xdf1f1f, 0xdfdf7f, 0xafafaf, 0x0f0f0f}},
};

// Alternating dark and light stops whose gaps widen from 0.05 at the left to 0.18 at the right, so
// the bar itself shows fine stripes turning into broad ones.
const char* const pcSTRUCTURE_SMOOTH_STOPS =
    "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, "
    "stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, "
    "stop:1 #3f3f3f";

// --- colour tones

// The wheel of the toning hue: red, yellow, green, cyan, blue, magenta.
const float TONE_WHEEL[6][3] = {{1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
                                {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}};

// Intensity, saturation, hue of the reset button (row 0) and tones 1..8.
const float TONE_PRESETS[9][3] = {{0.0f, 0.0f, 0.0f},    {0.5f, 0.5f, 0.0556f}, {0.75f, 0.75f, 0.65f},
                                  {0.5f, 0.4f, 0.3f},    {0.5f, 0.6f, 0.5f},    {0.4f, 0.6f, 0.4f},
                                  {0.6f, 0.4f, 0.75f},   {0.5f, 0.4f, 0.16f},   {0.5f, 0.35f, 0.0f}};

// --- grey conversion

struct SGreyFilter
{
    const char* pcIcon;
    const char* pcTooltip;
    // Position on the colour circle as a slider fraction: 0 is red, 0.333 green and 0.667 blue,
    // matching the stops in pcHUE_STOPS.
    float fHue;
    // Fraction of an intensity slider that runs to 300 %, so 0.333 stands for about 100 %.
    float fIntensity;
};

// Indexed by filter button. Row 0 also holds the values of the reset button, and its hue 0.5 and
// intensity 0 must agree with the neutral test in SetGreyScaleResetEnabled; otherwise the reset
// button would stay enabled after a reset.
const SGreyFilter GREY_FILTERS[8] = {
    {"Farbfilter_weiss", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Farbfilter weiss"), 0.5f, 0.0f},
    {"Farbfilter_rot", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Farbfilter rot"), 0.0f, 0.333f},
    {"Farbfilter_orange", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Farbfilter orange"),
     0.083333336f, 0.333f},
    {"Farbfilter_gelb", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Farbfilter gelb"), 0.16666667f,
     0.333f},
    {"Farbfilter_grun", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Farbfilter grun"), 0.33333334f,
     0.333f},
    {"Farbfilter_cyan", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Farbfilter cyan"), 0.5f, 0.333f},
    {"Farbfilter_blau", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Farbfilter blau"), 0.6666667f,
     0.333f},
    {"Farbfilter_violett", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Farbfilter violett"),
     0.8333333f, 0.333f},
};

// The gradient begins and ends in red because the hue is a circle whose two ends meet.
const char* const pcHUE_STOPS =
    "stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, stop:0.66 #0000ff, "
    "stop:0.83 #ff00ff, stop:1.0 #ff0000";

// --- film types
const char* const FILM_FIELDS[IPostProcessingDock::iFILMTYPE_VALUES] = {
    "gradation", "brightness", "contrast", "denoisesharp", "saturation", "temperature",
    "grainstrength", "grainsize", "pal_red", "pal_ora", "pal_yel", "pal_grn",
    "pal_cya", "pal_blu", "pal_pur", "pal_mag", "infrared"};
}  // namespace

// Compares the running thread with the one this widget belongs to. Answers that may be asked for
// by a worker use it to decide between reading a control and using a stored value.
bool HDRPostProcessingDockWidget::OnGuiThread() const
{
    return QThread::currentThread() == thread();
}

// Common last step of the assistant changes. The order matters: previews are stopped before the
// settings are applied, the flags are set before the signal so that its receivers find them, and
// the previews are rebuilt after the request. Callers must have stored their new values already.
void HDRPostProcessingDockWidget::RequestSharedChange(bool restartPreviews)
{
    HDRPresetsDockWidget* presets = g_pHDRPresetsDockWidget;
    if (restartPreviews && presets)
        presets->StopAllPreviews();
    // Without a current preset no flag is set, but the signal is still sent.
    if (m_pCurrentPostProcessing)
    {
        m_pCurrentPostProcessing->m_bChanged = true;
        m_pCurrentPostProcessing->m_bSharedSettingsChanged = true;
    }
    emit updateCurrentPostProcessing();
    // The global pointer is read again rather than reusing the local copy, since the slots run by
    // the signal lie in between.
    if (restartPreviews && g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->CreateAllPreviews(true);
}

// ===========================================================================
// Structure detection

QWidget* HDRPostProcessingDockWidget::InitializeStructureDetection()
{
    // Builds the area for type 0: the type's button is checked, while the separators, sliders and
    // helper buttons are hidden or disabled. This must match what setStructureType(0) would leave,
    // because that method is not called here.
    auto* group = new QGroupBox(tr("Struktur-Assistent"), ContentWidget());
    group->setObjectName(QStringLiteral("m_pStructureArea"));
    group->setMaximumWidth(285);
    group->setToolTip(Tooltip(tr("tooltip Struktur-Assistent")));
    ContentLayout()->addWidget(group);
    auto* layout = new QVBoxLayout(group);

    auto* first = new QHBoxLayout();
    first->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    first->setSpacing(21);
    auto* second = new QHBoxLayout();
    second->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    second->setSpacing(21);
    layout->addLayout(first);
    layout->addLayout(second);

    // The button index is the type number. Type 0 has no row in STRUCTURE_TYPES and is built by
    // hand, and the others read row t - 1.
    for (int t = 0; t < iSTRUCTURE_TYPES; ++t)
    {
        auto* button = new QPushButton(group);
        button->setCheckable(true);
        button->setChecked(t == 0);
        if (t == 0)
        {
            button->setText(tr("-"));
            button->setFixedSize(20, 22);
            button->setToolTip(Tooltip(tr("tooltip Struktur Typ keiner")));
        }
        else
        {
            button->setIcon(ThemeIcon(STRUCTURE_TYPES[t - 1].pcIcon));
            button->setFixedSize(32, 22);
            button->setToolTip(Tooltip(tr(STRUCTURE_TYPES[t - 1].pcTooltip)));
        }
        // Connected to clicked, which setChecked does not emit. setStructureType can therefore
        // change the buttons from code without starting a request.
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::structureTypButtonClicked);
        m_apStructureTypeButtons[t] = button;
    }
    m_pStructureShowButton = new QPushButton(group);
    m_pStructureShowButton->setCheckable(true);
    m_pStructureShowButton->setIcon(ThemeIcon("StructureShowDetection"));
    m_pStructureShowButton->setFixedSize(20, 22);
    m_pStructureShowButton->setEnabled(false);
    m_pStructureShowButton->setToolTip(Tooltip(tr("tooltip Struktur anzeigen")));
    // The show button shares the slot of the type buttons, and the slot tells them apart by the
    // sender.
    connect(m_pStructureShowButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypButtonClicked);

    m_pStructureZeroButton = new QPushButton(group);
    m_pStructureZeroButton->setIcon(ThemeIcon("StrukturSetValue"));
    m_pStructureZeroButton->setFixedSize(20, 18);
    m_pStructureZeroButton->setEnabled(false);
    m_pStructureZeroButton->setToolTip(Tooltip(tr("tooltip Struktur Typ Zero")));
    connect(m_pStructureZeroButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypToZeroButtonClicked);
    m_pStructureFullButton = new QPushButton(group);
    m_pStructureFullButton->setIcon(ThemeIcon("StrukturSetValue"));
    m_pStructureFullButton->setFixedSize(20, 18);
    m_pStructureFullButton->setEnabled(false);
    m_pStructureFullButton->setToolTip(Tooltip(tr("tooltip Struktur Typ Full")));
    connect(m_pStructureFullButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypToFullButtonClicked);

    // The button positions are spelled out here, apart from the creation loop: types 0 to 5 and
    // the show button above, types 6 to 10 between the two set-value buttons below. A further type
    // would need a place in one of these loops as well.
    for (int t = 0; t <= 5; ++t)
        first->addWidget(m_apStructureTypeButtons[t]);
    first->addWidget(m_pStructureShowButton);
    second->addWidget(m_pStructureZeroButton);
    for (int t = 6; t <= 10; ++t)
        second->addWidget(m_apStructureTypeButtons[t]);
    second->addWidget(m_pStructureFullButton);

    auto makeSeparator = [&]() {
        auto* line = new QWidget(group);
        line->setFixedHeight(2);
        line->setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+1;")));
        line->hide();
        return line;
    };
    m_apStructureSeparators[0] = makeSeparator();
    layout->addWidget(m_apStructureSeparators[0]);
    for (int i = 0; i < iSTRUCTURE_VALUES; ++i)
    {
        // The dock is only the first parent. Adding the slider to the layout moves it under the
        // group box, so hiding the group hides the slider too.
        auto* slider = new HDRSlider(this, QStringLiteral(" "), tr("0%"), tr("100%"), QStringLiteral("%"), 0, 100, 10,
                                     1, false, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
        slider->setToolTip(Tooltip(tr("tooltip Struktur Slider")));
        // The start value is set before the signal is connected, so building the area does not
        // request a calculation.
        slider->SetValueF(1.0f);
        SetSlowKeys(slider);
        slider->hide();
        connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::structureSliderChanged);
        layout->addWidget(slider);
        m_apStructureSliders[i] = slider;
    }
    m_apStructureSeparators[1] = makeSeparator();
    layout->addWidget(m_apStructureSeparators[1]);
    // The smoothing slider is created once for all types and has no place in the per-type memory,
    // so its value stays when the type changes.
    m_pStructureSmoothSlider = new HDRSlider(this, tr("Glättung"), tr("0%"), tr("100%"), QStringLiteral("%"), 0, 100,
                                             10, 1, false, QLatin1String(pcSTRUCTURE_SMOOTH_STOPS), false);
    m_pStructureSmoothSlider->setToolTip(Tooltip(tr("tooltip Struktur Glättung Slider")));
    m_pStructureSmoothSlider->SetValueF(0.25f);
    m_pStructureSmoothSlider->SetCenterValueF(0.25f);
    SetSlowKeys(m_pStructureSmoothSlider);
    m_pStructureSmoothSlider->hide();
    connect(m_pStructureSmoothSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::structureSliderChanged);
    layout->addWidget(m_pStructureSmoothSlider);

    group->hide();
    return group;
}

// The highest checked index wins, and no checked button counts as type 0. During a click two type
// buttons can be checked at once, the old and the new one, so structureTypButtonClicked does not
// rely on this result alone.
int HDRPostProcessingDockWidget::getStructureType() const
{
    int type = 0;
    for (int t = 0; t < iSTRUCTURE_TYPES; ++t)
        if (m_apStructureTypeButtons[t]->isChecked())
            type = t;
    return type;
}

// Brings buttons, names, gradients and colours in line with a type, but neither loads slider
// values nor tells the presets; the caller does both. An out-of-range type unchecks all buttons
// and leaves the rest as it was, after which getStructureType reports 0.
void HDRPostProcessingDockWidget::setStructureType(int type)
{
    for (QPushButton* button : m_apStructureTypeButtons)
        button->setChecked(false);
    if (type < 0 || type >= iSTRUCTURE_TYPES)
        return;
    if (type == 0)
    {
        // Type 0 has nothing to display, so the show button is released as well as disabled;
        // PushStructure reads its checked state even while it is disabled.
        m_pStructureShowButton->setChecked(false);
        m_pStructureShowButton->setEnabled(false);
        m_pStructureZeroButton->setEnabled(false);
        m_pStructureFullButton->setEnabled(false);
        m_apStructureTypeButtons[0]->setChecked(true);
        for (QWidget* line : m_apStructureSeparators)
            line->hide();
        for (HDRSlider* slider : m_apStructureSliders)
        {
            slider->hide();
            slider->SetName(tr("leer"));
            slider->SetStyleSheet(QString());
        }
        m_pStructureSmoothSlider->hide();
        // White replaces the class colours, so the colours of the previous type are not pushed
        // along with type 0.
        for (int& colour : m_aiStructureColors)
            colour = 0xffffff;
        return;
    }
    const SStructureType& desc = STRUCTURE_TYPES[type - 1];
    m_pStructureShowButton->setEnabled(true);
    m_pStructureZeroButton->setEnabled(true);
    m_pStructureFullButton->setEnabled(true);
    m_apStructureTypeButtons[type]->setChecked(true);
    for (QWidget* line : m_apStructureSeparators)
        line->show();
    for (int i = 0; i < iSTRUCTURE_VALUES; ++i)
    {
        HDRSlider* slider = m_apStructureSliders[i];
        slider->setVisible(i < 3 || desc.bFourth);
        slider->SetName(tr(desc.aClasses[i].pcName));
        // For the first class of type 3 this gives "stop:0 #3f3f3f, stop:1 #dfbf7f": dark grey
        // running into the class colour.
        slider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #") + QLatin1String(desc.aClasses[i].pcEndColour));
        m_aiStructureColors[i] = desc.aiColors[i];
    }
    m_pStructureSmoothSlider->show();
}

// Shows stored values in the sliders without acting on them. The blockers keep valueUpdated from
// reaching structureSliderChanged, which would overwrite the memory of the current type and push a
// half-set group of values to the presets. Note that the smoothing value comes first.
void HDRPostProcessingDockWidget::setStructureSliderValues(float smoothing, float value1, float value2, float value3,
                                                           float value4)
{
    const float values[iSTRUCTURE_VALUES] = {value1, value2, value3, value4};
    {
        const QSignalBlocker block(m_pStructureSmoothSlider);
        m_pStructureSmoothSlider->SetValueF(smoothing);
    }
    for (int i = 0; i < iSTRUCTURE_VALUES; ++i)
    {
        const QSignalBlocker block(m_apStructureSliders[i]);
        m_apStructureSliders[i]->SetValueF(values[i]);
    }
}

// Sends the complete state of the controls to the presets dock and then requests the calculation.
// All four class values go along, including that of a hidden fourth slider. Without a presets dock
// only the request is made. Type and colours must already agree, so setStructureType has to run
// first.
void HDRPostProcessingDockWidget::PushStructure(bool restartPreviews)
{
    if (HDRPresetsDockWidget* presets = g_pHDRPresetsDockWidget)
    {
        presets->SetAllStructureData(getStructureType(), m_pStructureSmoothSlider->GetValueF(),
                                     m_apStructureSliders[0]->GetValueF(), m_apStructureSliders[1]->GetValueF(),
                                     m_apStructureSliders[2]->GetValueF(), m_apStructureSliders[3]->GetValueF(),
                                     m_pStructureShowButton->isChecked(), m_aiStructureColors[0],
                                     m_aiStructureColors[1], m_aiStructureColors[2], m_aiStructureColors[3]);
    }
    RequestSharedChange(restartPreviews);
}

// Serves the type buttons and the show button. Qt has already toggled the clicked button: going
// from type 2 to 5 finds both checked, so previous becomes 2 and chosen 5. The sliders are saved
// in memory row 2, loaded from row 5, and setStructureType then leaves button 5 alone checked.
void HDRPostProcessingDockWidget::structureTypButtonClicked()
{
    QObject* source = sender();
    const int current = getStructureType();
    int previous = current;
    // Looks for a checked button other than the sender, which is the type being left. If there is
    // none, previous keeps the value of getStructureType.
    for (int t = 0; t < iSTRUCTURE_TYPES; ++t)
        if (m_apStructureTypeButtons[t] != source && m_apStructureTypeButtons[t]->isChecked())
            previous = t;
    // The show button changes neither the type nor the values, so the memory exchange is skipped
    // for it.
    if (source != m_pStructureShowButton)
    {
        // Saving must come before loading, because both use the same four sliders.
        for (int i = 0; i < iSTRUCTURE_VALUES; ++i)
            m_afStructureMemory[previous][i] = m_apStructureSliders[i]->GetValueF();
        int chosen = current;
        // The chosen type is taken from the sender, not from the checked state. Clicking the
        // active type has just unchecked it, and setStructureType checks it again.
        for (int t = 0; t < iSTRUCTURE_TYPES; ++t)
            if (m_apStructureTypeButtons[t] == source)
                chosen = t;
        for (int i = 0; i < iSTRUCTURE_VALUES; ++i)
            m_apStructureSliders[i]->SetValueF(m_afStructureMemory[chosen][i]);
        setStructureType(chosen);
    }
    // The preset previews are restarted only while the show button is off.
    PushStructure(!m_pStructureShowButton->isChecked());
}

// Sets the class values to zero and leaves the smoothing alone. If they are all zero already it
// returns early, which saves a full recalculation. The new values reach the memory at the latest
// when the next type is chosen, since that click stores the sliders of the type being left.
void HDRPostProcessingDockWidget::structureTypToZeroButtonClicked()
{
    bool allZero = true;
    for (HDRSlider* slider : m_apStructureSliders)
        allZero = allZero && slider->GetValueF() == 0.0f;
    if (allZero)
        return;
    for (HDRSlider* slider : m_apStructureSliders)
        slider->SetValueF(0.0f);
    PushStructure(true);
}

void HDRPostProcessingDockWidget::structureTypToFullButtonClicked()
{
    bool allFull = true;
    // Tests for at least 1 and includes the fourth slider even when it is hidden, so a hidden
    // value below 1 still lets the button act.
    for (HDRSlider* slider : m_apStructureSliders)
        allFull = allFull && slider->GetValueF() >= 1.0f;
    if (allFull)
        return;
    for (HDRSlider* slider : m_apStructureSliders)
        slider->SetValueF(1.0f);
    PushStructure(true);
}

// Keeps the memory row of the active type in step with the sliders, so returning to the type
// brings back the last values. Moving the smoothing slider also ends here and rewrites the row
// with unchanged class values.
void HDRPostProcessingDockWidget::structureSliderChanged()
{
    const int type = getStructureType();
    for (int i = 0; i < iSTRUCTURE_VALUES; ++i)
        m_afStructureMemory[type][i] = m_apStructureSliders[i]->GetValueF();
    PushStructure(true);
}

// ===========================================================================
// Light effect (multiple tone mapping)

QWidget* HDRPostProcessingDockWidget::InitializeMultipleTonemapping()
{
    // Builds three buttons whose index is the engine's mode number, so their order here must not
    // change without the engine's. At the end the start state is written to the engine, which
    // makes controls and engine agree before the first calculation.
    auto* group = new QGroupBox(tr("Lichtwirkung"), ContentWidget());
    group->setObjectName(QStringLiteral("m_pMultipleTonemappingArea"));
    group->setMaximumWidth(285);
    group->setToolTip(Tooltip(tr("tooltip Lichtwirkung im Tonemapping")));
    ContentLayout()->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    // The texts are only marked for translation here; tr() looks them up in the loop below.
    const char* const texts[3][2] = {
        {QT_TR_NOOP("Tageslicht"), QT_TR_NOOP("tooltip Lichtwirkung Tageslicht")},
        {QT_TR_NOOP("Dämmerung"), QT_TR_NOOP("tooltip Lichtwirkung Dämmerung")},
        {QT_TR_NOOP("Nacht"), QT_TR_NOOP("tooltip Lichtwirkung Nacht")},
    };
    for (int m = 0; m < 3; ++m)
    {
        auto* button = new QPushButton(tr(texts[m][0]), group);
        button->setCheckable(true);
        button->setChecked(m == 0);
        button->setFixedHeight(20);
        button->setToolTip(Tooltip(tr(texts[m][1])));
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked);
        row->addWidget(button);
        m_apTonemappingMultipleButtons[m] = button;
    }
    m_pTMEdgeProtectSlider = new HDRSlider(this, tr("Detailschutz"), tr("-"), tr("+"), QStringLiteral("%"), 0, 100, 10,
                                           1, false, QStringLiteral("stop:0 #7f7f7f, stop:1 #2f2f2f"), false);
    m_pTMEdgeProtectSlider->setToolTip(Tooltip(tr("tooltip TM Detailschutz Slider")));
    m_pTMEdgeProtectSlider->SetCenterValueF(0.0f);
    m_pTMEdgeProtectSlider->SetValueF(0.0f);
    SetSlowKeys(m_pTMEdgeProtectSlider);
    connect(m_pTMEdgeProtectSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked);
    layout->addWidget(m_pTMEdgeProtectSlider);

    setTonemappingMultipleModeByButtonState();
    // The engine gets the start value explicitly, because the slider was set before its signal was
    // connected.
    RV_UI_SetTMEdgeProtectExponentBySliderValue(m_pTMEdgeProtectSlider->GetValueF());
    m_pTMEdgeProtectSlider->hide();
    return group;
}

// Writes the index of the checked button to the engine. With no button checked the engine keeps
// its mode.
void HDRPostProcessingDockWidget::setTonemappingMultipleModeByButtonState()
{
    for (unsigned int m = 0; m < 3; ++m)
        if (m_apTonemappingMultipleButtons[m]->isChecked())
            RV_UI_SetTonemappingMultipleMode(m);
}

// The opposite direction: shows the engine's mode in the buttons. A mode other than 1 or 2 is
// shown as 0, so one button is checked in any case. As setChecked does not emit clicked, no
// calculation follows.
void HDRPostProcessingDockWidget::setTonemappingMultipleButtonStateByMode()
{
    const unsigned int mode = RV_UI_GetTonemappingMultipleMode();
    for (QPushButton* button : m_apTonemappingMultipleButtons)
        button->setChecked(false);
    m_apTonemappingMultipleButtons[mode == 1 || mode == 2 ? mode : 0]->setChecked(true);
}

void HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked()
{
    QObject* source = sender();
    const unsigned int old = RV_UI_GetTonemappingMultipleMode();
    // Makes the three buttons behave like radio buttons. A click on the active one has just
    // unchecked it, and this loop checks it again; the mode is then unchanged and the slot returns
    // without a request.
    for (QPushButton* button : m_apTonemappingMultipleButtons)
        if (button == source)
            for (QPushButton* other : m_apTonemappingMultipleButtons)
                other->setChecked(other == source);
    setTonemappingMultipleModeByButtonState();
    if (RV_UI_GetTonemappingMultipleMode() == old)
        return;
    RequestSharedChange(true);
}

// Updates the engine before the request so that the run uses the new exponent. The preset previews
// are not restarted for this slider.
void HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked()
{
    RV_UI_SetTMEdgeProtectExponentBySliderValue(m_pTMEdgeProtectSlider->GetValueF());
    RequestSharedChange(false);
}

// ===========================================================================
// SCA

QWidget* HDRPostProcessingDockWidget::InitializeSCAArea()
{
    auto* group = new QGroupBox(tr("intelligenter Farbraum (SCA)"), ContentWidget());
    group->setObjectName(QStringLiteral("m_pSCAArea"));
    group->setMaximumWidth(285);
    group->setToolTip(Tooltip(tr("tooltip intelligenter Farbraum (SCA) Groupbox")));
    ContentLayout()->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    m_pSCAComboBox = new QComboBox(group);
    m_pSCAComboBox->setToolTip(Tooltip(tr("Tooltip SCA ComboBox")));
    m_pSCAComboBox->setMaxVisibleItems(5);
    m_pSCAComboBox->addItem(tr("inaktiv"));
    m_pSCAComboBox->addItem(tr("Bildmittelwert"));
    m_pSCAComboBox->addItem(tr("Supersampling"));
    // The start entry is chosen before the signal is connected, so no calculation is requested
    // while building. SetSCAByComboBoxIndex below then applies the entry to the engine and the
    // docks' host, which must therefore be available by now.
    m_pSCAComboBox->setCurrentIndex(1);
    connect(m_pSCAComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPostProcessingDockWidget::SCAComboBoxClicked);
    row->addWidget(m_pSCAComboBox);
    m_pSCAActiveButton = new QPushButton(group);
    m_pSCAActiveButton->setCheckable(true);
    m_pSCAActiveButton->setIcon(ThemeIcon("StencilView"));
    m_pSCAActiveButton->setFixedSize(22, 22);
    m_pSCAActiveButton->setToolTip(Tooltip(tr("tooltip SCA anzeigen an/aus")));
    connect(m_pSCAActiveButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SCAActiveButtonClicked);
    row->addWidget(m_pSCAActiveButton);
    m_pSCAActiveButton->hide();
    SetSCAByComboBoxIndex();
    return group;
}

// Translates the combo box row into one engine mode and two host switches without requesting a
// calculation. The table rows must keep the order in which the items were added: row 1 gives mode
// 0 with SCA on and supersampling off. An index of -1, which Qt uses for no selection, changes
// nothing.
void HDRPostProcessingDockWidget::SetSCAByComboBoxIndex()
{
    struct SEntry
    {
        int iMode;
        bool bSCA;
        bool bSuperSampling;
    };
    static const SEntry entries[3] = {{0, false, false}, {0, true, false}, {0x1221, true, true}};
    const int index = m_pSCAComboBox->currentIndex();
    if (index < 0 || index > 2)
        return;
    RV_UI_SetAdaptiveLumPerPixelMode(entries[index].iMode);
    HDROperatorDocksHost::Get()->SetLuminanceAutoMode(entries[index].bSCA, entries[index].bSuperSampling);
}

void HDRPostProcessingDockWidget::SCAComboBoxClicked()
{
    SetSCAByComboBoxIndex();
    RequestSharedChange(false);
}

void HDRPostProcessingDockWidget::SCAActiveButtonClicked()
{
    // Stores the state where other threads can read it. This happens before the request, so a run
    // started by it finds the new value in IsSCAViewOn.
    m_bSCAViewSeen.store(m_pSCAActiveButton->isChecked());
    RequestSharedChange(false);
}

// Widgets may be touched on the GUI thread only, so another thread gets the value stored at the
// last click. The same value answers while the button has not been built yet.
bool HDRPostProcessingDockWidget::IsSCAViewOn() const
{
    if (OnGuiThread() && m_pSCAActiveButton)
        return m_pSCAActiveButton->isChecked();
    return m_bSCAViewSeen.load();
}

// ===========================================================================
// Colour tones

QWidget* HDRPostProcessingDockWidget::InitializeColorTones()
{
    // Builds the tone buttons and sliders in the state without a tone: no button checked, reset
    // disabled and sliders hidden. UpdateColorTonesArea keeps up the same rule later.
    auto* group = new QGroupBox(tr("Farbtonungen"), this);
    group->setObjectName(QStringLiteral("m_pColorTonesArea"));
    group->setMaximumWidth(285);
    ContentLayout()->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    group->setToolTip(Tooltip(tr("tooltip Farbtonungen Groupbox")));
    auto* row = new QHBoxLayout();
    layout->addLayout(row);

    m_pColorTonesResetButton = new QPushButton(this);
    m_pColorTonesResetButton->setToolTip(Tooltip(tr("Tooltip ColorTones Reset")));
    m_pColorTonesResetButton->setIcon(ThemeIcon("FarbfilterToDefault"));
    m_pColorTonesResetButton->setFixedSize(18, 18);
    m_pColorTonesResetButton->setCheckable(false);
    m_pColorTonesResetButton->setEnabled(false);
    row->addWidget(m_pColorTonesResetButton);
    connect(m_pColorTonesResetButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::colortonesButtonClicked);
    const char* const toneTooltips[8] = {
        QT_TR_NOOP("Tooltip Colortones 1"), QT_TR_NOOP("Tooltip Colortones 2"), QT_TR_NOOP("Tooltip Colortones 3"),
        QT_TR_NOOP("Tooltip Colortones 4"), QT_TR_NOOP("Tooltip Colortones 5"), QT_TR_NOOP("Tooltip Colortones 6"),
        QT_TR_NOOP("Tooltip Colortones 7"), QT_TR_NOOP("Tooltip Colortones 8")};
    // Button i stands for tone i + 1, which is also its icon number and its row in TONE_PRESETS;
    // row 0 belongs to the reset button.
    for (int i = 0; i < 8; ++i)
    {
        auto* button = new QPushButton(this);
        button->setToolTip(Tooltip(tr(toneTooltips[i])));
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid during the ThemeIcon call. Keeping the pointer in a variable would leave it
        // dangling.
        button->setIcon(ThemeIcon(QStringLiteral("Farbtonung%1").arg(i + 1).toLatin1().constData()));
        button->setFixedSize(18, 18);
        button->setCheckable(true);
        button->setChecked(false);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::colortonesButtonClicked);
        m_pColorTonesButtons[i] = button;
    }

    // For the saturation slider this gradient is a first filling;
    // SetColorTonesSaturationSliderStylesheet replaces it with the colours of the chosen hue.
    const QString grey = QStringLiteral("stop:0.0 #3f3f3f, stop:1.0 #bfbfbf");
    m_pColorTonesIntensitySlider = new HDRSlider(this, tr("Deckkraft"), tr("gering"), tr("hoch"), QStringLiteral("%"), 0,
                                                 100, 10, 1, false, grey, false);
    m_pColorTonesSaturationSlider = new HDRSlider(this, tr("Sättigung"), tr("gering"), tr("hoch"), QStringLiteral("%"),
                                                  0, 100, 10, 1, false, grey, false);
    m_pColorTonesAngleSlider =
        new HDRSlider(this, tr("Farbton"), tr("-180°"), tr("180°"), QStringLiteral("°"), 0, 360, 10, 1, false,
                      QStringLiteral("stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, "
                                     "stop:0.66 #0000ff, stop:0.83 #ff00ff, stop:1.0 #ff00ff"),
                      false);
    const std::pair<HDRSlider*, const char*> sliders[3] = {
        {m_pColorTonesIntensitySlider, QT_TR_NOOP("tooltip ColorTones Deckkraft Slider")},
        {m_pColorTonesSaturationSlider, QT_TR_NOOP("tooltip ColorTones Saturation Slider")},
        {m_pColorTonesAngleSlider, QT_TR_NOOP("tooltip ColorTones Angle Slider")}};
    for (const auto& entry : sliders)
    {
        entry.first->setToolTip(Tooltip(tr(entry.second)));
        // Values are set before connecting, so the three sliders do not each request a calculation
        // during construction.
        entry.first->SetValueF(0.0f);
        SetSlowKeys(entry.first);
        entry.first->hide();
        connect(entry.first, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::ColorTonesChanged);
    }
    layout->addWidget(m_pColorTonesAngleSlider);
    layout->addWidget(m_pColorTonesSaturationSlider);
    layout->addWidget(m_pColorTonesIntensitySlider);
    group->hide();
    return group;
}

// Returns 1 to 8 for the checked tone button and 0 when none is checked. UpdateColorTonesArea uses
// 0 as the sign that toning controls are not needed.
int HDRPostProcessingDockWidget::GetColorTonesMode() const
{
    int mode = 0;
    for (int i = 0; i < 8; ++i)
        if (m_pColorTonesButtons[i]->isChecked())
            mode = i + 1;
    return mode;
}

// A fraction of the full circle, not degrees: 0.5 lies halfway round. The control is read
// directly, so the thread must be checked before calling this, as GetColorTonesColors does.
float HDRPostProcessingDockWidget::GetColorTonesAngle() const
{
    return m_pColorTonesAngleSlider->GetValueF();
}

float HDRPostProcessingDockWidget::GetColorTonesSaturation() const
{
    return m_pColorTonesSaturationSlider->GetValueF();
}

float HDRPostProcessingDockWidget::GetColorTonesIntensity() const
{
    return m_pColorTonesIntensitySlider->GetValueF();
}

// Gives the colour of the chosen hue and that of the opposite one. Half a circle is added and
// wrapped at 1: hue 0.65 becomes 1.15 and then 0.15, while 0.3 becomes 0.8. Off the GUI thread the
// hue last stored by ColorTonesChanged is used.
void HDRPostProcessingDockWidget::GetColorTonesColors(float* r1, float* g1, float* b1, float* r2, float* g2,
                                                      float* b2) const
{
    const float hue = OnGuiThread() && m_pColorTonesAngleSlider ? GetColorTonesAngle() : m_fColorTonesAngleSeen.load();
    float counter = hue + 0.5f;
    if (counter > 1.0f)
        counter -= 1.0f;
    ColorTonesHueToRGB(hue, r1, g1, b1);
    ColorTonesHueToRGB(counter, r2, g2, b2);
}

void HDRPostProcessingDockWidget::SaturateColorTones(float r, float g, float b, float saturation, float* outR,
                                                     float* outG, float* outB) const
{
    // The qualified name calls the interface's own implementation. Without it the method would
    // call itself without end.
    IPostProcessingDock::SaturateColorTones(r, g, b, saturation, outR, outG, outB);
}

// Recolours the saturation bar so that it runs from the chosen hue at saturation 0 to the same hue
// at saturation 1. It depends on the angle slider and has to be repeated after each hue change,
// which UpdateColorTonesArea does.
void HDRPostProcessingDockWidget::SetColorTonesSaturationSliderStylesheet()
{
    float main[3], high[3], low[3];
    // The opposite colour is not needed, so null pointers are passed for it. GetColorTonesColors
    // hands them straight on to ColorTonesHueToRGB, which must accept them.
    GetColorTonesColors(&main[0], &main[1], &main[2], nullptr, nullptr, nullptr);
    SaturateColorTones(main[0], main[1], main[2], 1.0f, &high[0], &high[1], &high[2]);
    SaturateColorTones(main[0], main[1], main[2], 0.0f, &low[0], &low[1], &low[2]);
    const QString lowText = HDRTheme::RGBToHexString((int)(255.0f * low[0]), (int)(255.0f * low[1]), (int)(255.0f * low[2]), 1.0f);
    const QString highText =
        HDRTheme::RGBToHexString((int)(255.0f * high[0]), (int)(255.0f * high[1]), (int)(255.0f * high[2]), 1.0f);
    m_pColorTonesSaturationSlider->SetStyleSheet(QStringLiteral("stop:0.0 #") + lowText + QStringLiteral(", stop:1.0 #") +
                                                 highText);
}

// Handles the tone buttons and the reset button. All buttons are released first and the sender is
// checked again, so clicking the active tone keeps it chosen and returns its sliders to the
// preset. After a reset no button is checked, the mode is 0 and the sliders disappear.
void HDRPostProcessingDockWidget::colortonesButtonClicked()
{
    QObject* source = sender();
    for (QPushButton* button : m_pColorTonesButtons)
        button->setChecked(false);
    // Stays -1 for an unknown sender, and the slider values are then left as they are.
    int row = -1;
    if (source == m_pColorTonesResetButton)
        row = 0;
    for (int i = 0; i < 8; ++i)
        if (source == m_pColorTonesButtons[i])
        {
            row = i + 1;
            m_pColorTonesButtons[i]->setChecked(true);
        }
    if (row >= 0)
    {
        // The columns are intensity, saturation and hue. Tone 2, for example, sets 0.75, 0.75 and
        // 0.65.
        m_pColorTonesIntensitySlider->SetValueF(TONE_PRESETS[row][0]);
        m_pColorTonesSaturationSlider->SetValueF(TONE_PRESETS[row][1]);
        m_pColorTonesAngleSlider->SetValueF(TONE_PRESETS[row][2]);
    }
    // The centre values follow the chosen preset, so each slider's reference point is the tone's
    // own value and not a fixed default.
    for (HDRSlider* slider : {m_pColorTonesIntensitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider})
        slider->SetCenterValueF(slider->GetValueF());
    // Called after all three sliders are set, so the stored hue, the gradient and the request are
    // based on the finished preset.
    ColorTonesChanged();
}

void HDRPostProcessingDockWidget::UpdateColorTonesArea()
{
    const bool chosen = GetColorTonesMode() != 0;
    for (HDRSlider* slider : {m_pColorTonesIntensitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider})
        slider->setVisible(chosen);
    m_pColorTonesResetButton->setEnabled(chosen);
    SetColorTonesSaturationSliderStylesheet();
}

void HDRPostProcessingDockWidget::ColorTonesChanged()
{
    // Must come before the request: a worker answering GetColorTonesColors reads this stored hue
    // and would otherwise see the previous one.
    m_fColorTonesAngleSeen.store(GetColorTonesAngle());
    UpdateColorTonesArea();
    RequestSharedChange(true);
}

// ===========================================================================
// Film types

void HDRPostProcessingDockWidget::SetFilmTypesPath(const QString& path)
{
    // Takes effect the next time ReadFilmTypes runs, which InitializeFilmtypes does while building
    // the area. It must therefore be set before that. An empty path returns to the default
    // location.
    FilmTypesPathOverride() = path;
}

QString HDRPostProcessingDockWidget::FilmTypesPath()
{
    if (!FilmTypesPathOverride().isEmpty())
        return FilmTypesPathOverride();
    return HDRFolders::ApplicationBaseFolder() + QStringLiteral("/settings/filmtypes.xml");
}

// Fills the combo box and the value table from the film list. The combo box must exist and be
// empty, because entries are appended while the film count starts again at 0. A file that cannot
// be opened leaves the document empty and so gives a list without films.
void HDRPostProcessingDockWidget::ReadFilmTypes()
{
    QDomDocument doc;
    QFile file(FilmTypesPath());
    if (file.open(QIODevice::ReadOnly))
    {
        QString message;
        int line = 0, column = 0;
        if (!doc.setContent(&file, &message, &line, &column))
        {
            RV_Diag(RV_DIAG_ERROR, "ERROR in filmtypes.xml: %s at line %d column %d\n", message.toUtf8().constData(),
                    line, column);
            // Drops whatever was read before the parse error, so a damaged file yields no films
            // rather than part of the list.
            doc = QDomDocument();
        }
    }
    // The elements come in document order, so the order in the file decides both the list order
    // and the film numbers.
    const QDomNodeList nodes = doc.elementsByTagName(QStringLiteral("operator"));
    QByteArray line("filmtypes: ");
    m_iFilmTypeCount = 0;
    for (int i = 0; i < nodes.count(); ++i)
    {
        const QDomElement element = nodes.at(i).toElement();
        const QString visible = element.attribute(QStringLiteral("visible"));
        const QString name = element.attribute(QStringLiteral("name"));
        bool ok = false;
        // A missing or non-numeric version counts as 0 and passes the version test below.
        int version = element.attribute(QStringLiteral("version")).toInt(&ok);
        if (!ok)
            version = 0;
        // Only entries with visible set to exactly "1" are taken. Once the table is full, all
        // further entries are skipped, separators included, which keeps the writes to
        // m_afFilmTypes within bounds.
        if (visible != QLatin1String("1") || version > 200 || m_iFilmTypeCount >= iMAX_FILMTYPES)
            continue;
        // A separator takes up a combo box row but no film number, so the two counts drift apart.
        // With a film, a separator and another film, the last one sits in row 2 but is film 1.
        if (name.contains(QLatin1String("Separator")))
            m_pFilmTypComboBox->insertSeparator(m_pFilmTypComboBox->count());
        else
        {
            const int n = m_iFilmTypeCount++;
            // The film number is attached as item data. The rest of the code reads it through
            // currentData, since the row index would be wrong after the first separator.
            m_pFilmTypComboBox->addItem(name, n);
            for (int f = 0; f < iFILMTYPE_VALUES; ++f)
            {
                bool valueOk = false;
                const float value = element.attribute(QLatin1String(FILM_FIELDS[f])).toFloat(&valueOk);
                // A missing, unreadable or non-finite value becomes 0, so no NaN or infinity gets
                // into the film data. The column order is that of FILM_FIELDS;
                // handleFilmTypIndexChanged relies on it by index.
                m_afFilmTypes[n][f] = valueOk && std::isfinite(value) ? value : 0.0f;
            }
        }
        line += name.toUtf8() + ", ";
    }
    RV_Diag(RV_DIAG_INFO, "%s\n", line.constData());
}

QWidget* HDRPostProcessingDockWidget::InitializeFilmtypes()
{
    auto* group = new QGroupBox(tr("Filmtyp"), ContentWidget());
    group->setObjectName(QStringLiteral("m_pFilmTypeArea"));
    group->setMaximumWidth(285);
    ContentLayout()->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(11, 5, 11, 11);
    auto* row = new QHBoxLayout();
    layout->addLayout(row);

    m_pFilmTypComboBox = new QComboBox(group);
    // The list is filled before the index signal is connected. Adding the first item moves the
    // index from -1 to 0, and a connected filmTypIndexChanged would then use the reset button and
    // sliders, which do not exist yet.
    ReadFilmTypes();
    m_pFilmTypComboBox->setToolTip(Tooltip(tr("Tooltip Filmtyp")));
    m_pFilmTypComboBox->setMaxVisibleItems(30);
    m_pFilmTypComboBox->setFixedHeight(26);
    m_pFilmTypComboBox->setStyleSheet(QStringLiteral("font: 10px;"));
    connect(m_pFilmTypComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPostProcessingDockWidget::filmTypIndexChanged);

    m_pFilmTypBrowserButton = new QPushButton(group);
    m_pFilmTypBrowserButton->setIcon(ThemeIcon("HDRBrowser"));
    m_pFilmTypBrowserButton->setFixedSize(32, 26);
    m_pFilmTypBrowserButton->setToolTip(Tooltip(tr("Tooltip FilmType Browser Button")));
    connect(m_pFilmTypBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked);
    m_pFilmTypResetButton = new QPushButton(group);
    m_pFilmTypResetButton->setIcon(ThemeIcon("FilmTypeToDefault"));
    m_pFilmTypResetButton->setFixedSize(20, 20);
    m_pFilmTypResetButton->setEnabled(false);
    m_pFilmTypResetButton->setToolTip(Tooltip(tr("Tooltip Filmtyp ResetButton")));
    connect(m_pFilmTypResetButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filmTypResetButtonClicked);
    m_pFilmTypPreButton = new QPushButton(group);
    m_pFilmTypPreButton->setIcon(ThemeIcon("FilmTypPre"));
    m_pFilmTypPreButton->setFixedSize(18, 20);
    m_pFilmTypPreButton->setCheckable(true);
    m_pFilmTypPreButton->setToolTip(Tooltip(tr("Tooltip Filmtyp PreButton")));
    m_pFilmTypPostButton = new QPushButton(group);
    m_pFilmTypPostButton->setIcon(ThemeIcon("FilmTypPost"));
    m_pFilmTypPostButton->setFixedSize(18, 20);
    m_pFilmTypPostButton->setCheckable(true);
    m_pFilmTypPostButton->setToolTip(Tooltip(tr("Tooltip Filmtyp PostButton")));
    // The pair starts from the mode already held by the engine, 0 for before and 1 for after, so
    // building the area does not alter it.
    m_pFilmTypPreButton->setChecked(RV_UI_GetFilmTypeAfterPPMode() == 0);
    m_pFilmTypPostButton->setChecked(RV_UI_GetFilmTypeAfterPPMode() == 1);
    connect(m_pFilmTypPreButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filmTypPreButtonClicked);
    connect(m_pFilmTypPostButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filmTypPostButtonClicked);
    row->addWidget(m_pFilmTypBrowserButton);
    row->addWidget(m_pFilmTypResetButton);
    row->addWidget(m_pFilmTypComboBox);
    row->addWidget(m_pFilmTypPreButton);
    row->addWidget(m_pFilmTypPostButton);
    m_pFilmTypBrowserButton->hide();

    m_pFilmTypIntensitySlider =
        new HDRSlider(this, tr("Intensität"), tr("schwach"), tr("stark"), QStringLiteral("%"), 0, 100, 10, 1, false,
                      QStringLiteral("stop:0 #1f1f1f, stop:1 #dfdfdf"), false);
    m_pFilmTypIntensitySlider->setToolTip(Tooltip(tr("tooltip Filmtype Intensity Slider")));
    m_pFilmTypIntensitySlider->SetCenterValueF(1.0f);
    m_pFilmTypIntensitySlider->SetValueF(1.0f);
    m_pFilmTypGrainingSlider = new HDRSlider(
        this, tr("Körnung"), tr("gering"), tr("hoch"), QStringLiteral("%"), 0, 100, 10, 1, false,
        QStringLiteral("stop:0 #6f6f6f, stop:0.1 #8f8f8f, stop:0.2 #5f5f5f, stop:0.3 #9f9f9f, stop:0.4 #5f5f5f, "
                       "stop:0.5 #afafaf, stop:0.6 #4f4f4f, stop:0.7 #bfbfbf, stop:0.8 #3f3f3f, stop:0.9 #cfcfcf, "
                       "stop:1 #2f2f2f"),
        false);
    m_pFilmTypGrainingSlider->setToolTip(Tooltip(tr("tooltip Filmtype Graining Slider")));
    // A start value for the grain; choosing a film replaces both centre and value with the film's
    // own strength.
    m_pFilmTypGrainingSlider->SetCenterValueF(0.2f);
    m_pFilmTypGrainingSlider->SetValueF(0.2f);
    for (HDRSlider* slider : {m_pFilmTypIntensitySlider, m_pFilmTypGrainingSlider})
    {
        SetSlowKeys(slider);
        slider->hide();
        layout->addWidget(slider);
    }
    connect(m_pFilmTypIntensitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::filmTypIntensitySliderChanged);
    connect(m_pFilmTypGrainingSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::filmTypGrainingSliderChanged);
    group->hide();
    return group;
}

// Copies the table row of a film number, which is not a combo box row. For an index outside the
// loaded films it returns false and leaves the output array untouched.
bool HDRPostProcessingDockWidget::GetFilmTypeRecord(int index, float values[iFILMTYPE_VALUES]) const
{
    if (index < 0 || index >= m_iFilmTypeCount)
        return false;
    for (int f = 0; f < iFILMTYPE_VALUES; ++f)
        values[f] = m_afFilmTypes[index][f];
    return true;
}

// Reports film number, intensity and grain straight from the controls. When it returns false the
// three outputs are not written, so the caller's earlier values remain in force.
bool HDRPostProcessingDockWidget::GetFilmTypeSelection(int* filmType, float* intensity, float* graining) const
{
    // A worker keeps the choice its run record was given on the GUI thread.
    if (!OnGuiThread() || !m_pFilmTypComboBox)
        return false;
    *filmType = m_pFilmTypComboBox->currentData(Qt::UserRole).toInt();
    *intensity = m_pFilmTypIntensitySlider->GetValueF();
    *graining = m_pFilmTypGrainingSlider->GetValueF();
    return true;
}

// Reaction to a user's choice. Applying the film is kept in a separate method so that the film
// browser can do that step alone, without the preview restart that follows here.
void HDRPostProcessingDockWidget::filmTypIndexChanged()
{
    handleFilmTypIndexChanged();
    RequestSharedChange(true);
}

// Applies the selected film to the sliders, to all presets and to the current preset, but requests
// no calculation; the caller has to do that. An empty list has no item data, which converts to
// film 0.
void HDRPostProcessingDockWidget::handleFilmTypIndexChanged()
{
    const int d = m_pFilmTypComboBox->currentData(Qt::UserRole).toInt();
    m_pFilmTypResetButton->setEnabled(d != 0);
    // A newly chosen film starts at full strength, whatever the previous film was set to.
    m_pFilmTypIntensitySlider->SetValueF(1.0f);
    // Column 6 is "grainstrength" in FILM_FIELDS, so reordering that table would require a change
    // here. A number outside the loaded films gives 0.
    const float grain = d >= 0 && d < m_iFilmTypeCount ? m_afFilmTypes[d][6] : 0.0f;
    m_pFilmTypGrainingSlider->SetCenterValueF(grain);
    // Moves the slider to the centre just set, so the film begins with its own grain and that
    // grain stays the reference point.
    m_pFilmTypGrainingSlider->SetToCenterValue();
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->SetAllFilmTypes(d);
    if (m_pCurrentPostProcessing)
        m_pCurrentPostProcessing->SetFilmTyp(d);
}

void HDRPostProcessingDockWidget::filmTypResetButtonClicked()
{
    // Changing the index emits currentIndexChanged, which runs filmTypIndexChanged and with it the
    // request, so nothing else is needed here. If row 0 is already selected, Qt emits no signal
    // and nothing is recalculated.
    m_pFilmTypComboBox->setCurrentIndex(0);
}

void HDRPostProcessingDockWidget::filmTypPreButtonClicked()
{
    // Qt toggles the button before this slot runs. Checked means the user has switched over;
    // unchecked means the active button was clicked, which is then just checked again without a
    // request.
    const bool nowChecked = m_pFilmTypPreButton->isChecked();
    m_pFilmTypPreButton->setChecked(true);
    // Both buttons must be in their final state before SetFilmTypPrePost, which derives the mode
    // from the "before" button.
    m_pFilmTypPostButton->setChecked(false);
    if (nowChecked)
        SetFilmTypPrePost();
}

// Mirror image of filmTypPreButtonClicked: one of the two buttons is checked afterwards, and a
// click on the active one has no further effect.
void HDRPostProcessingDockWidget::filmTypPostButtonClicked()
{
    const bool nowChecked = m_pFilmTypPostButton->isChecked();
    m_pFilmTypPostButton->setChecked(true);
    m_pFilmTypPreButton->setChecked(false);
    if (nowChecked)
        SetFilmTypPrePost();
}

void HDRPostProcessingDockWidget::SetFilmTypPrePost()
{
    // The mode is stored even for film 0, so it is ready when a film is chosen later. The request
    // is made only for a film number above 0.
    RV_UI_SetFilmTypeAfterPPMode(m_pFilmTypPreButton->isChecked() ? 0 : 1);
    if (m_pFilmTypComboBox->currentData(Qt::UserRole).toInt() > 0)
        RequestSharedChange(true);
}

void HDRPostProcessingDockWidget::filmTypIntensitySliderChanged()
{
    // The intensity is not passed along here. GetFilmTypeSelection reads it from the slider when
    // asked on the GUI thread.
    RequestSharedChange(true);
}

void HDRPostProcessingDockWidget::filmTypGrainingSliderChanged()
{
    RequestSharedChange(true);
}

// Calculates one picture per film, shows them in the browser and applies the chosen film. It steps
// through the combo box entries, requests a run for each and copies the result buffer. The combo
// box therefore changes during the loop, and the start entry and the preview mode are remembered
// beforehand so they can be restored.
void HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked()
{
    IOperatorDocksHost* host = HDROperatorDocksHost::Get();
    // Each variant is read after the run it requested: asked for during a
    // running calculation, the browser opens once that has ended.
    if (host->DeferWhileCalculating(QStringLiteral("variantsBrowser"),
                                    [this] { filmTypeTypBrowserButtonClicked(); }))
        return;
    HDRAlgorithmBrowser* browser = host->DocksAlgorithmBrowser();
    // Leaves before anything has been changed, so no state needs restoring.
    if (!browser)
        return;
    const double start = RV_UI_GetActualTime();
    COptions* options = COptions::getInstance();
    const bool previewMode = options->m_bPreviewMode;
    const int startEntry = m_pFilmTypComboBox->currentIndex();
    HDRImagePreview* preview = host->DocksImagePreview();
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    // The variants are calculated in preview mode. If it is off, it is switched on through its
    // button, and the comparison with the remembered mode near the end decides whether to switch
    // it back.
    if (!previewMode && preview && preview->PreviewModeButton())
        preview->PreviewModeButton()->click();

    RV_UI_SetShowPreviewGenerationMode(1);
    QStringList captions;
    std::vector<std::vector<unsigned char>> pictures;
    std::vector<int> entryOf;
    const int count = m_pFilmTypComboBox->count();
    // The limit applies to pictures, not rows, so skipped separators do not use up places in the
    // browser.
    for (int i = 0; i < count && (int)pictures.size() < HDRAlgorithmBrowser::iMAX_IMAGES; ++i)
    {
        RV_UI_SetPreviewGenerationProgress((float)(i + 1) / (float)count);
        const QString text = m_pFilmTypComboBox->itemText(i);
        // Separators have no text and no film, so they get no picture.
        if (text.isEmpty())
            continue;
        {
            // Keeps filmTypIndexChanged from running, which would stop and rebuild all preset
            // previews for every film. The two calls below do the needed part without that
            // restart.
            const QSignalBlocker block(m_pFilmTypComboBox);
            m_pFilmTypComboBox->setCurrentIndex(i);
        }
        handleFilmTypIndexChanged();
        RequestSharedChange(false);
        // Size and buffer are read directly after the request and belong to this film only if the
        // run has finished by the time the signal returns. This is why the method defers itself
        // during a running calculation.
        const QSize size = CPostProcessing::GetBufferSize();
        const unsigned short* buffer = CPostProcessing::GetBuffer();
        std::vector<unsigned char> picture;
        if (buffer && size.width() > 0 && size.height() > 0)
        {
            // Three 16-bit values per pixel. The factors are widened to size_t before multiplying,
            // so a large picture does not overflow int. Keeping the high byte below maps 65535 to
            // 255 and 256 to 1.
            const size_t n = (size_t)size.width() * (size_t)size.height() * 3;
            try
            {
                picture.resize(n);
                for (size_t k = 0; k < n; ++k)
                    picture[k] = (unsigned char)(buffer[k] >> 8);
            }
            catch (const std::bad_alloc&)
            {
                picture.clear();  // shown as an empty cell
            }
        }
        // Taken before the push, so it is the position the picture is about to get.
        const int variant = (int)pictures.size();
        pictures.push_back(std::move(picture));
        // The browser receives a raw pointer into the picture's storage. It stays valid when the
        // outer vector grows, because that moves the inner vectors without moving their data. A
        // picture that could not be made has no data and is not handed over.
        if (!pictures.back().empty())
            browser->SetImageBufferPointer(pictures.back().data(), variant, size.width(), size.height());
        captions << text;
        // Remembers the combo box row of each picture, as skipped rows make the two differ. With a
        // separator in row 2, picture 2 belongs to row 3.
        entryOf.push_back(i);
    }
    RV_UI_SetShowPreviewGenerationMode(0);
    RV_Diag(RV_DIAG_TIMING, "Create Images: %d ms\n", (int)(RV_UI_GetActualTime() - start));
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();

    browser->m_iNumImages = (int)pictures.size();
    browser->m_ImageNames = captions;
    // When set, this function runs in place of the modal dialog. Either way the choice is read
    // from m_iSelectedImage afterwards.
    if (m_fnRunFilmBrowser)
        m_fnRunFilmBrowser(browser);
    else
        browser->exec();
    // The pictures may be released only now, since the browser used pointers into them while it
    // was open.
    pictures.clear();

    const int result = browser->m_iSelectedImage;
    if (result == -2)
        return;
    // Translates the chosen picture back to its combo box row. An index outside the list returns
    // to the entry that was selected at the start.
    const int keep = result >= 0 && result < (int)entryOf.size() ? entryOf[(size_t)result] : startEntry;
    {
        // The selection is set silently and then applied by handleFilmTypIndexChanged, so the
        // final request is made once below.
        const QSignalBlocker block(m_pFilmTypComboBox);
        m_pFilmTypComboBox->setCurrentIndex(keep);
    }
    handleFilmTypIndexChanged();
    // If the preview mode was changed for the comparison, its button is clicked to return to the
    // earlier mode; otherwise the kept film is requested directly.
    if (options->m_bPreviewMode != previewMode && preview && preview->PreviewModeButton())
        preview->PreviewModeButton()->click();
    else
        RequestSharedChange(false);
    // The previews stopped at the start are rebuilt only if the presets dock is visible.
    if (g_pHDRPresetsDockWidget && g_pHDRPresetsDockWidget->isVisible())
        g_pHDRPresetsDockWidget->CreateAllPreviews(true);
}

// ===========================================================================
// Grey conversion

QWidget* HDRPostProcessingDockWidget::InitializeGreyConversion()
{
    // Builds the filter buttons and the two sliders in the neutral state, hue 0.5 and intensity 0,
    // for which the reset button is disabled. The filter buttons are not checkable: they set
    // slider values, and no chosen filter is remembered.
    auto* group = new QGroupBox(tr("Grauwandlung"), ContentWidget());
    group->setObjectName(QStringLiteral("m_pGreyConversionArea"));
    group->setMaximumWidth(285);
    ContentLayout()->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    auto* row = new QHBoxLayout();
    layout->addLayout(row);
    m_pGreyResetButton = new QPushButton(group);
    m_pGreyResetButton->setFixedSize(18, 18);
    m_pGreyResetButton->setIcon(ThemeIcon("FarbfilterToDefault"));
    m_pGreyResetButton->setToolTip(Tooltip(tr("Tooltip Farbfilter Reset")));
    m_pGreyResetButton->setEnabled(false);
    connect(m_pGreyResetButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::farbfilterButtonClicked);
    row->addWidget(m_pGreyResetButton);
    for (int i = 0; i < 8; ++i)
    {
        auto* button = new QPushButton(group);
        button->setFixedSize(18, 18);
        button->setIcon(ThemeIcon(GREY_FILTERS[i].pcIcon));
        button->setToolTip(Tooltip(tr(GREY_FILTERS[i].pcTooltip)));
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::farbfilterButtonClicked);
        row->addWidget(button);
        m_apGreyFilterButtons[i] = button;
    }
    m_pGreyHueSlider = new HDRSlider(this, tr("Farbton"), tr("-180°"), tr("180°"), QStringLiteral("°"), 0, 360, 10, 1,
                                     false, QLatin1String(pcHUE_STOPS), false);
    m_pGreyHueSlider->setToolTip(Tooltip(tr("tooltip Greyscale Farbton Slider")));
    m_pGreyHueSlider->SetValueF(0.5f);
    m_pGreyIntensitySlider = new HDRSlider(this, tr("Intensität"), tr("schwach"), tr("stark"), QStringLiteral("%"), 0,
                                           300, 10, 1, false, QStringLiteral("stop:0 #7f7f7f, stop:1 #ffffff"), false);
    m_pGreyIntensitySlider->setToolTip(Tooltip(tr("tooltip Greyscale Intensity Slider")));
    m_pGreyIntensitySlider->SetCenterValueF(0.0f);
    m_pGreyIntensitySlider->SetValueF(0.0f);
    for (HDRSlider* slider : {m_pGreyHueSlider, m_pGreyIntensitySlider})
    {
        // Both sliders were given their values above, before the connection is made here, so
        // construction neither touches the presets nor requests a run.
        SetSlowKeys(slider);
        layout->addWidget(slider);
        connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::GreyScaleChanged);
    }
    group->hide();
    return group;
}

// Sets both sliders from the row of the clicked filter. The white filter and the reset button
// share row 0 and so have the same effect. The red filter, row 1, sets hue 0 and intensity 0.333.
void HDRPostProcessingDockWidget::farbfilterButtonClicked()
{
    QObject* source = sender();
    int row = -1;
    if (source == m_apGreyFilterButtons[0] || source == m_pGreyResetButton)
        row = 0;
    // Runs only while no row has been found, so a match with row 0 above skips the search.
    for (int i = 1; i < 8 && row < 0; ++i)
        if (source == m_apGreyFilterButtons[i])
            row = i;
    if (row >= 0)
    {
        m_pGreyHueSlider->SetValueF(GREY_FILTERS[row].fHue);
        m_pGreyIntensitySlider->SetValueF(GREY_FILTERS[row].fIntensity);
    }
    GreyScaleChanged();
}

// Passes hue and intensity to all presets and to the current one before the request, so that both
// the run and the restarted previews use them. Either target may be absent, and the other is still
// updated.
void HDRPostProcessingDockWidget::GreyScaleChanged()
{
    SetGreyScaleResetEnabled();
    const float hue = m_pGreyHueSlider->GetValueF();
    const float intensity = m_pGreyIntensitySlider->GetValueF();
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->SetAllGreyScale(hue, intensity);
    if (m_pCurrentPostProcessing)
    {
        m_pCurrentPostProcessing->SetGreyScaleColor(hue);
        m_pCurrentPostProcessing->SetGreyScaleSaturation(intensity);
    }
    RequestSharedChange(true);
}

void HDRPostProcessingDockWidget::SetGreyScaleResetEnabled()
{
    const bool neutral = std::fabs(m_pGreyHueSlider->GetValueF() - 0.5f) < 0.001f &&
                         std::fabs(m_pGreyIntensitySlider->GetValueF()) < 0.001f;
    m_pGreyResetButton->setEnabled(!neutral);
}

// Writes the same middle value to all eight outputs, independent of the controls. Null pointers
// are skipped, so a caller can ask for some of the values only.
void HDRPostProcessingDockWidget::GetFarbSpektrumColorValues(float* a, float* b, float* c, float* d, float* e,
                                                             float* f, float* g, float* h) const
{
    for (float* out : {a, b, c, d, e, f, g, h})
        if (out)
            *out = 0.5f;
}
