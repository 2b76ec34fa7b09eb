// The post-processing dock's optimizer ("Optimierungs-Assistent"): five
// channels that the pipeline's optimiser passes read (switch and offset) and
// report their computed optimum to; the learning file "optimizer.ini" in the
// user data folder, whose recorded offsets give each channel's trend; the
// batch window's memory of the channels; the channels' project keys; the
// hidden optimisation types with their variants browser.
//
// Project keys: "PostProcessingDock/Optimizer" + K + "Checked", "Trend" and
// "Offset" (the user's offset from the optimum).
//
// "optimizer.ini", for each channel key K ("DeNoise", "Gamma", "Contrast",
// "Color", "Sharpen"): K/amount (entries so far), K/<i>/trend (offset x 100,
// truncated) and K/<i>/timestamp (seconds since 1970, UTC), i = 0, 1, ...
#include "operators/hdrpostprocessingdockwidget.h"
#include "services/hdrsafefile.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_system.h"
#include "model/postprocessing.h"
#include "operators/hdralgorithmbrowser.h"
#include "operators/hdroperatordockshost.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrfolders.h"
#include "services/hdrqueuedcall.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

namespace
{
enum
{
    // The trend looks at a channel's last 30 index slots, not at its last 30 usable entries, so
    // entries that are left out make the sample smaller. The number also sizes the arrays in
    // GetSingleTrendFromSettings.
    iTREND_WINDOW = 30
};

// The fixed texts of one channel. The visible ones are stored untranslated and go through trText
// when the widgets are built.
struct SChannelText
{
    // It also ends the object names of the button and slider. Changing a key cuts the channel off
    // from its recorded entries and from the values in saved projects.
    const char* key;        // in "optimizer.ini" and the project keys
    const char* icon;
    const char* button;
    const char* buttonTip;
    const char* left;
    const char* right;
    const char* sliderTip;
};

// Rows are indexed by channel number, so their order has to follow EOptimizeChannel.
// QT_TRANSLATE_NOOP only marks a text for the translation tools; its context must stay the class
// name, because trText looks the text up there.
const SChannelText s_aChannels[IPostProcessingDock::eOptimizeChannels] = {
    {"DeNoise", "OptimizerEntrauschen", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Entrauschung"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Entrauschen Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "schwächer"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "stärker"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Entrauschen Slider")},
    {"Gamma", "OptimizerTonwert", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimaler Tonwert"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Gamma Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "dunkel"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hell"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Gamma Slider")},
    {"Contrast", "OptimizerKlarheity", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Klarheit"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Klarheit Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "schwach"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "stark"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Klarheit Slider")},
    {"Color", "OptimizerColor", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Dynamik"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Farbdynamik Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gering"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hoch"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Farbdynamik Slider")},
    {"Sharpen", "OptimizerScharf", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Schärfe"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Schärfen Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gering"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hoch"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Schärfen Slider")},
};

// The position in this list is the combo box index, and that index is what GetOptimizeType hands
// to the passes. Moving an entry therefore gives it another type number.
const char* const s_apTypes[] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: natürlich"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: brillant"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: fein"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: weich"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: intensiv"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: gedeckte Farben"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: High Key"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: Low Key"),
};

const char* const pcQUESTION_STYLE = "QPushButton{min-width:50px; min-height: 20px}";

// The text goes in as it is, so markup inside a translation takes effect in the tooltip.
QString optimizerToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// Translates a text known only at run time. The translation tools cannot find such texts through
// this call, so each one needs its QT_TRANSLATE_NOOP mark in the tables above.
QString trText(const char* text)
{
    return HDRPostProcessingDockWidget::tr(text);
}

// Channel 1 with "Trend" gives "PostProcessingDock/OptimizerGammaTrend". The channel is not
// checked here and must be a valid row of s_aChannels.
QString projectKey(int channel, const char* what)
{
    return QStringLiteral("PostProcessingDock/Optimizer") + QLatin1String(s_aChannels[channel].key) +
           QLatin1String(what);
}

// Seconds in UTC do not depend on the time zone, so entries written in different zones stay
// comparable. As an unsigned 32-bit number they reach into the year 2106.
quint32 nowSeconds()
{
    return (quint32)QDateTime::currentSecsSinceEpoch();
}
}  // namespace

// ---------------------------------------------------------------------------
// Building

QWidget* HDRPostProcessingDockWidget::InitializeOptimizerArea()
{
    // Builds the area and ends by switching every channel on with its offset set to its trend.
    // Trends must therefore be loaded before this call to count as the starting offsets.
    auto* layout = new QVBoxLayout();
    m_pOptimizerGroupBox = new QGroupBox(tr("Optimierungs-Assistent"), this);
    m_pOptimizerGroupBox->setObjectName(QStringLiteral("m_pOptimizerArea"));
    m_pOptimizerGroupBox->setMinimumWidth(280);
    m_pOptimizerGroupBox->setMaximumWidth(285);
    ContentLayout()->addWidget(m_pOptimizerGroupBox);
    m_pOptimizerGroupBox->setToolTip(optimizerToolTip(tr("tooltip Optimierungs-Assistent")));
    m_pOptimizerGroupBox->setLayout(layout);

    // The optimisation types: built, never shown.
    auto* typeRow = new QHBoxLayout();
    layout->addLayout(typeRow);
    m_pOptimizeTypBrowserButton = new QPushButton(this);
    m_pOptimizeTypBrowserButton->setIcon(QIcon::fromTheme(QStringLiteral("HDRBrowser"), QIcon()));
    m_pOptimizeTypBrowserButton->setToolTip(optimizerToolTip(tr("Tooltip OptimizerVarianten Browser Button")));
    m_pOptimizeTypBrowserButton->setFixedSize(32, 26);
    typeRow->addWidget(m_pOptimizeTypBrowserButton);
    connect(m_pOptimizeTypBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked);
    m_pOptimizeTypBrowserButton->hide();
    m_pOptimizeTypComboBox = new QComboBox(this);
    m_pOptimizeTypComboBox->setToolTip(optimizerToolTip(tr("Tooltip OptimizeType Combobox")));
    // The box is filled and set to entry 0 before its signal is connected below, so building it
    // does not run optimizeTypComboBoxChanged and requests no calculation.
    for (const char* type : s_apTypes)
        m_pOptimizeTypComboBox->addItem(trText(type));
    m_pOptimizeTypComboBox->setFixedHeight(26);
    m_pOptimizeTypComboBox->setCurrentIndex(0);
    m_pOptimizeTypComboBox->setMaxVisibleItems(20);
    typeRow->addWidget(m_pOptimizeTypComboBox);
    connect(m_pOptimizeTypComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &HDRPostProcessingDockWidget::optimizeTypComboBoxChanged);
    m_pOptimizeTypBrowserButton->hide();
    // Though hidden, the box stays the source of the optimisation type: PublishOptimizerState and
    // GetOptimizeType read its index.
    m_pOptimizeTypComboBox->hide();

    auto* controlRow = new QHBoxLayout();
    layout->addLayout(controlRow);
    m_pOptimizerResetButton = new QPushButton(this);
    m_pOptimizerResetButton->setObjectName(QStringLiteral("optimizer_reset_button"));
    m_pOptimizerResetButton->setToolTip(optimizerToolTip(tr("Tooltip Optimizer Reset")));
    m_pOptimizerResetButton->setIcon(QIcon::fromTheme(QStringLiteral("ResetOptimizer"), QIcon()));
    m_pOptimizerResetButton->setFixedSize(18, 18);
    // Stays disabled until EnableOptimizerResetButton finds an offset or trend worth resetting.
    m_pOptimizerResetButton->setEnabled(false);
    controlRow->addWidget(m_pOptimizerResetButton);
    connect(m_pOptimizerResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeResetButtonClicked);
    m_pOptimizeAllActiveButton = new QPushButton(tr("Alle aktivieren"), this);
    m_pOptimizeAllActiveButton->setToolTip(optimizerToolTip(tr("tooltip Optimize Alle aktivieren")));
    m_pOptimizeAllActiveButton->setFixedHeight(20);
    // This button and its counterpart are checkable so that they can show the state of the
    // channels. Their checked state is set by SetAllActiveInactiveButtonState, not kept by the
    // user's click.
    m_pOptimizeAllActiveButton->setCheckable(true);
    controlRow->addWidget(m_pOptimizeAllActiveButton);
    connect(m_pOptimizeAllActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked);
    m_pOptimizeAllInActiveButton = new QPushButton(tr("Alle abschalten"), this);
    m_pOptimizeAllInActiveButton->setToolTip(optimizerToolTip(tr("tooltip Optimize Alles abschalten")));
    m_pOptimizeAllInActiveButton->setFixedHeight(20);
    m_pOptimizeAllInActiveButton->setCheckable(true);
    controlRow->addWidget(m_pOptimizeAllInActiveButton);
    connect(m_pOptimizeAllInActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked);

    layout->addSpacing(10);
    for (int c = 0; c < eOptimizeChannels; ++c)
    {
        const SChannelText& text = s_aChannels[c];
        SOptimizerChannel& channel = m_aOptimizerChannels[c];
        channel.pButton = new QPushButton(QIcon::fromTheme(QLatin1String(text.icon), QIcon()), trText(text.button), this);
        channel.pButton->setObjectName(QStringLiteral("optimizer_button_") + QLatin1String(text.key));
        channel.pButton->setToolTip(optimizerToolTip(trText(text.buttonTip)));
        channel.pButton->setFixedHeight(32);
        channel.pButton->setCheckable(true);
        layout->addWidget(channel.pButton);
        // The signal is clicked, not toggled: setChecked from code does not raise it, so loading a
        // project or recovering the batch state does not run the handler. The index c is captured
        // by value because the loop variable is gone when the click comes.
        connect(channel.pButton, &QPushButton::clicked, this, [this, c] { OptimizerChannelButtonClicked(c); });

        channel.pSlider = new HDRSlider(this, trText(text.left), trText(text.right));
        channel.pSlider->setObjectName(QStringLiteral("optimizer_slider_") + QLatin1String(text.key));
        channel.pSlider->SetStyleSheet(QStringLiteral("stop:0 #5f5f5f, stop:1 #5f5f5f"));
        channel.pSlider->setToolTip(optimizerToolTip(trText(text.sliderTip)));
        // SetupOptimizeSlidersByButtons shows the slider once its channel's button is checked.
        channel.pSlider->hide();
        channel.pSlider->SetValueF(0.5f);
        channel.pSlider->SetCenterValueF(0.5f);
        layout->addWidget(channel.pSlider);
        // Connected last, so the starting values set above cannot reach
        // OptimizerChannelSliderChanged and be taken for an offset chosen by the user.
        connect(channel.pSlider, &HDRSlider::valueUpdated, this, [this, c] { OptimizerChannelSliderChanged(c); });
    }
    SetAllOptimizerButtonsActive();
    SetAllActiveInactiveButtonState();
    return m_pOptimizerGroupBox;
}

// ---------------------------------------------------------------------------
// What the optimiser passes read and report

void HDRPostProcessingDockWidget::PublishOptimizerState()
{
    // Copies the GUI state to the members that other threads read, since widgets may be touched
    // only on the GUI thread. It has to run there after a change of a switch, an offset or the
    // type and before the calculation is requested; otherwise a worker's run still sees the former
    // values.
    for (int c = 0; c < eOptimizeChannels; ++c)
    {
        const SOptimizerChannel& channel = m_aOptimizerChannels[c];
        // A channel whose button has not been built counts as off.
        m_abOptimizeOnSeen[c].store(channel.pButton && channel.pButton->isChecked());
        m_afOptimizeOffsetSeen[c].store(channel.fOffset);
    }
    m_iOptimizeTypeSeen.store(m_pOptimizeTypComboBox ? m_pOptimizeTypComboBox->currentIndex() : 0);
}

// On the GUI thread the button itself answers, so a change counts even before it is published.
// Other threads, and the GUI thread before the button exists, get the last published state. A
// channel out of range is off.
bool HDRPostProcessingDockWidget::IsOptimizeChannelOn(EOptimizeChannel channel) const
{
    if (channel < 0 || channel >= eOptimizeChannels)
        return false;
    const QPushButton* button = m_aOptimizerChannels[channel].pButton;
    if (OnGuiThread() && button)
        return button->isChecked();
    return m_abOptimizeOnSeen[channel].load();
}

// Follows the same split as IsOptimizeChannelOn: the live offset on the GUI thread, the published
// one elsewhere. Out of range the answer is 0, which means the optimum itself.
float HDRPostProcessingDockWidget::GetOptimizeOffset(EOptimizeChannel channel) const
{
    if (channel < 0 || channel >= eOptimizeChannels)
        return 0.0f;
    if (OnGuiThread())
        return m_aOptimizerChannels[channel].fOffset;
    return m_afOptimizeOffsetSeen[channel].load();
}

int HDRPostProcessingDockWidget::GetOptimizeType() const
{
    // A combo box without a selection reports -1; the maximum turns that into type 0.
    if (OnGuiThread() && m_pOptimizeTypComboBox)
        return std::max(0, m_pOptimizeTypComboBox->currentIndex());
    return m_iOptimizeTypeSeen.load();
}

// Channels without a found optimum are passed over and keep the optimum and slider position they
// had.
void HDRPostProcessingDockWidget::ShowOptimizerOptima(const SOptimizerOptima& optima)
{
    for (int c = 0; c < eOptimizeChannels; ++c)
        if (optima.abFound[c])
            SetOptimizeChannelValueF(c, optima.afValue[c]);
}

// This setter and the four after it only name a channel. They may be called from any thread,
// because SetOptimizeChannelValueF moves the work to the GUI thread itself.
void HDRPostProcessingDockWidget::SetOptimizeDenoiseSliderValueF(float optimum)
{
    SetOptimizeChannelValueF(eOptimizeDenoise, optimum);
}

void HDRPostProcessingDockWidget::SetOptimizeGammaSliderValueF(float optimum)
{
    SetOptimizeChannelValueF(eOptimizeGamma, optimum);
}

void HDRPostProcessingDockWidget::SetOptimizeContrastSliderValueF(float optimum)
{
    SetOptimizeChannelValueF(eOptimizeContrast, optimum);
}

void HDRPostProcessingDockWidget::SetOptimizeColorSliderValueF(float optimum)
{
    SetOptimizeChannelValueF(eOptimizeColor, optimum);
}

void HDRPostProcessingDockWidget::SetOptimizeSharpenSliderValueF(float optimum)
{
    SetOptimizeChannelValueF(eOptimizeSharpen, optimum);
}

void HDRPostProcessingDockWidget::SetOptimizeChannelValueF(int c, float optimum)
{
    // Takes a new optimum and places the slider at optimum plus offset, so the user's deviation
    // survives when another picture has another optimum. The channel number is not checked here;
    // callers pass one below eOptimizeChannels.
    if (!OnGuiThread())
    {
        // A worker's run: the slider follows on the GUI thread.
        HDRQueueCall(this, [this, c, optimum] { SetOptimizeChannelValueF(c, optimum); });
        return;
    }
    SOptimizerChannel& channel = m_aOptimizerChannels[c];
    // Before the area is built there is nothing to show, and the optimum is dropped rather than
    // kept.
    if (!channel.pSlider)
        return;
    // Must come before the clamping: a NaN fails every comparison and could pass through a clamp
    // into the slider and the style sheet. The middle of the scale stands in for it.
    if (!std::isfinite(optimum))
        optimum = 0.5f;
    // Stored before the slider moves, because OptimizerChannelSliderChanged measures the offset
    // against this value.
    channel.fOptimum = optimum;
    // With an offset of 0.25, an optimum of 0.6 puts the slider at 0.85, while an optimum of 0.9
    // would give 1.15 and is held to 1.0. The centre mark stays on the optimum itself.
    channel.pSlider->SetValueF(RV_clamp(optimum + channel.fOffset, 0.0f, 1.0f));
    channel.pSlider->SetCenterValueF(optimum);
    // Held to 0.01..0.99 so that the dark stops placed 0.001 outside the band stay between stop 0
    // and stop 1.
    channel.pSlider->SetStyleSheet(CalcOptimizeSliderStylesheet(RV_clamp(optimum, 0.01f, 0.99f),
                                                                RV_clamp(channel.pSlider->GetValueF(), 0.01f, 0.99f)));
    EnableOptimizerResetButton();
}

QString HDRPostProcessingDockWidget::CalcOptimizeSliderStylesheet(float a, float b)
{
    // Returns only the list of gradient stops: a is the optimum, b the slider position, and the
    // stretch between them is drawn lighter. Each edge is a pair of stops 0.001 apart, which makes
    // it look sharp. With a = 0.4 and b = 0.6 the stops are 0 dark, 0.399 dark, 0.4 light, 0.6
    // light, 0.601 dark and 1 dark.
    const float d = 0.001f;
    QString stops = QStringLiteral("stop:0 #5f5f5f");
    auto add = [&stops](float position, const char* colour) {
        // QString::asprintf writes a decimal point whatever the system's locale is. A decimal
        // comma would break the style sheet, where commas separate the stops.
        stops += QString::asprintf(", stop:%f #%s", (double)position, colour);
    };
    // With no distance between optimum and slider there is no band, only a thin light line at that
    // place.
    if (b == a)
    {
        add(a - d, "5f5f5f");
        add(a, "bfbfbf");
        add(b + d, "5f5f5f");
    }
    else if (b < a)
    {
        // Below the optimum, b is the lower end and has to come first so that the positions rise.
        // The band is a darker grey here (9f9f9f) than above the optimum (bfbfbf), so the two
        // directions can be told apart.
        add(b - d, "5f5f5f");
        add(b, "9f9f9f");
        add(a, "9f9f9f");
        add(a + d, "5f5f5f");
    }
    else
    {
        add(a - d, "5f5f5f");
        add(a, "bfbfbf");
        add(b, "bfbfbf");
        add(b + d, "5f5f5f");
    }
    stops += QStringLiteral(", stop:1 #5f5f5f");
    return stops;
}

// ---------------------------------------------------------------------------
// Switch states

void HDRPostProcessingDockWidget::EnableOptimizerResetButton()
{
    // One channel with an offset or trend of at least 0.01 in either direction is enough. This is
    // also the step in which the learning file stores trends, so 0.005 leaves the button disabled.
    bool any = false;
    for (const SOptimizerChannel& channel : m_aOptimizerChannels)
        any = any || std::fabs(channel.fOffset) >= 0.01f || std::fabs(channel.fTrend) >= 0.01f;
    if (m_pOptimizerResetButton)
        m_pOptimizerResetButton->setEnabled(any);
}

void HDRPostProcessingDockWidget::SetupOptimizeSlidersByButtons()
{
    // Brings slider visibility, the reset button and the published state in line with the
    // switches. It does not move any slider, so it can follow changes of switches, offsets or
    // trends in any combination.
    for (SOptimizerChannel& channel : m_aOptimizerChannels)
        if (channel.pSlider && channel.pButton)
            channel.pSlider->setVisible(channel.pButton->isChecked());
    EnableOptimizerResetButton();
    PublishOptimizerState();
}

void HDRPostProcessingDockWidget::SetAllActiveInactiveButtonState()
{
    if (!m_pOptimizeAllActiveButton)
        return;
    // "Activate all" is lit as soon as one channel is on, "deactivate all" only when none is. With
    // Gamma alone switched on, the first is checked and the second is not.
    bool any = false;
    for (const SOptimizerChannel& channel : m_aOptimizerChannels)
        any = any || (channel.pButton && channel.pButton->isChecked());
    m_pOptimizeAllActiveButton->setChecked(any);
    m_pOptimizeAllInActiveButton->setChecked(!any);
    PublishOptimizerState();
}

void HDRPostProcessingDockWidget::SetAllOptimizerButtonsActive()
{
    // Switching on starts each channel from its learned trend, so offsets the user had set by hand
    // are replaced. The slider position is not changed here; SetOptimizeChannelValueF applies the
    // new offset when the next optimum arrives.
    for (SOptimizerChannel& channel : m_aOptimizerChannels)
    {
        if (!channel.pButton)
            continue;
        channel.pButton->setChecked(true);
        channel.fOffset = channel.fTrend;
    }
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
}

void HDRPostProcessingDockWidget::SetAllOptimizerButtonsInActive()
{
    // The offsets stay as they are, but switching a channel on again by its button or by "activate
    // all" replaces its offset with the trend.
    for (SOptimizerChannel& channel : m_aOptimizerChannels)
        if (channel.pButton)
            channel.pButton->setChecked(false);
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
}

void HDRPostProcessingDockWidget::RememberOptimizerForBatchProcessing()
{
    // There is one memory per channel, so a second call overwrites the first. The optimum is not
    // remembered.
    for (SOptimizerChannel& channel : m_aOptimizerChannels)
    {
        channel.bBatchActive = channel.pButton && channel.pButton->isChecked();
        channel.fBatchOffset = channel.fOffset;
        channel.fBatchTrend = channel.fTrend;
    }
}

void HDRPostProcessingDockWidget::RecoverOptimizerForBatchProcessing()
{
    // Expects RememberOptimizerForBatchProcessing to have run before. The buttons change without a
    // click signal, so the recovered offsets are not replaced by trends and no calculation is
    // requested from here.
    for (SOptimizerChannel& channel : m_aOptimizerChannels)
    {
        if (channel.pButton)
            channel.pButton->setChecked(channel.bBatchActive);
        channel.fOffset = channel.fBatchOffset;
        channel.fTrend = channel.fBatchTrend;
    }
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
}

// ---------------------------------------------------------------------------
// Learning file

QString HDRPostProcessingDockWidget::OptimizerIniPath() const
{
    // The first folder that is not empty wins: the host's, then m_sInitialUserPath, then the
    // general user data folder. The file name is appended directly, so the folder has to end with
    // a separator.
    QString folder = HDROperatorDocksHost::Get()->DocksUserDataPath();
    if (folder.isEmpty())
        folder = m_sInitialUserPath;
    if (folder.isEmpty())
        folder = HDRFolders::UserDataFolder();
    return folder + QStringLiteral("optimizer.ini");
}

float HDRPostProcessingDockWidget::GetSingleTrendFromSettings(const QString& key) const
{
    // Computes a channel's trend as a weighted mean of its recent recorded offsets, in which newer
    // entries count more. A missing file, a count that is zero or unreadable, or no usable entry
    // gives 0, that is, no deviation from the optimum.
    QSettings settings(OptimizerIniPath(), QSettings::IniFormat);
    const QString amountKey = key + QStringLiteral("/amount");
    if (!settings.contains(amountKey))
        return 0.0f;
    const int amount = settings.value(amountKey).toInt();
    if (amount <= 0)
        return 0.0f;

    // The newest entries first; entries without a time, or dated after now
    // (a clock set back), are left out.
    const quint32 now = nowSeconds();
    // The loop below runs at most iTREND_WINDOW times, so n cannot pass the end of the arrays.
    // With an amount of 45 it visits the entries 44 down to 15.
    float trends[iTREND_WINDOW];
    quint32 times[iTREND_WINDOW];
    int n = 0;
    for (int i = amount - 1; i >= amount - iTREND_WINDOW && i >= 0; --i)
    {
        const QString entry = key + QLatin1Char('/') + QString::number(i);
        const quint32 time = settings.value(entry + QStringLiteral("/timestamp")).toUInt();
        if (time == 0 || time > now)
            continue;
        // Turns stored hundredths back into an offset: 25 becomes 0.25. An entry with a valid time
        // but no trend value counts as 0.
        trends[n] = (float)settings.value(entry + QStringLiteral("/trend")).toInt() * 0.01f;
        times[n] = time;
        ++n;
    }
    if (n == 0)
        return 0.0f;
    // The extremes are searched for because the index order need not be the time order, for
    // example after the clock was changed.
    quint32 newest = times[0], oldest = times[0];
    for (int k = 1; k < n; ++k)
    {
        newest = std::max(newest, times[k]);
        oldest = std::min(oldest, times[k]);
    }
    // At least one second, so a single entry, or several from the same second, cause no division
    // by zero. They all get weight 1, and the result is their plain mean.
    const double span = std::max(1.0, (double)newest - (double)oldest);
    double sum = 0.0, weights = 0.0;
    for (int k = 0; k < n; ++k)
    {
        // The age is measured relative to the span of the sample: the newest entry weighs 1 and
        // the oldest exp(-1), about 0.37, whether the entries cover minutes or years. A newest
        // entry of 0.20 and an oldest of 0.50 give (0.20 + 0.184) / 1.368, about 0.28.
        const double w = std::exp(-((double)newest - (double)times[k]) / span);
        sum += (double)trends[k] * w;
        weights += w;
    }
    return weights > 0.0 ? (float)(sum / weights) : (float)sum;
}

void HDRPostProcessingDockWidget::OptimizerAllTrendsFromSettings()
{
    // Only the trends are replaced. A channel's offset takes up its trend later, when the channel
    // is switched on.
    for (int c = 0; c < eOptimizeChannels; ++c)
        m_aOptimizerChannels[c].fTrend = GetSingleTrendFromSettings(QLatin1String(s_aChannels[c].key));
}

void HDRPostProcessingDockWidget::OptimizerDataToSettings()
{
    // Appends the current offset of each switched-on channel to the learning file; channels that
    // are off leave no entry. The time is taken once so that all entries of this call carry the
    // same one.
    const quint32 now = nowSeconds();
    // The function captures locals by reference, so it relies on EditSettings running it before it
    // returns.
    HDRSafeFile::EditSettings(OptimizerIniPath(), [&](QSettings& settings) {
        for (int c = 0; c < eOptimizeChannels; ++c)
        {
            const SOptimizerChannel& channel = m_aOptimizerChannels[c];
            if (!channel.pButton || !channel.pButton->isChecked())
                continue;
            const QString key = QLatin1String(s_aChannels[c].key);
            const QString amountKey = key + QStringLiteral("/amount");
            // The old count is the index of the new entry: an amount of 7 becomes 8, and the
            // values go to entry 7. A negative or unreadable count starts again at 0. Nothing is
            // trimmed here; the file grows until the reset removes it.
            const int n = settings.contains(amountKey) ? std::max(0, settings.value(amountKey).toInt()) : 0;
            settings.setValue(amountKey, n + 1);
            const QString entry = key + QLatin1Char('/') + QString::number(n);
            // The cast cuts toward zero, so 0.129 is stored as 12 and -0.129 as -12. An offset of
            // 0 is recorded too and pulls the trend back toward the optimum.
            settings.setValue(entry + QStringLiteral("/trend"), (int)(100.0f * channel.fOffset));
            settings.setValue(entry + QStringLiteral("/timestamp"), (uint)now);
        }
    });
    // Has to follow the edit so that the new entries already count in the trends.
    OptimizerAllTrendsFromSettings();
}

// ---------------------------------------------------------------------------
// Project keys

void HDRPostProcessingDockWidget::SaveOptimizerProject(QSettings& settings) const
{
    // Writes switch, trend and offset of each channel. The optimum is not stored, because the
    // passes report it anew for the picture.
    for (int c = 0; c < eOptimizeChannels; ++c)
    {
        const QPushButton* button = m_aOptimizerChannels[c].pButton;
        settings.setValue(projectKey(c, "Checked"), button && button->isChecked());
    }
    for (int c = 0; c < eOptimizeChannels; ++c)
        settings.setValue(projectKey(c, "Trend"), m_aOptimizerChannels[c].fTrend);
    // The user's offsets from the optima: without them a project opened in
    // another session would start from the trends and give another picture.
    for (int c = 0; c < eOptimizeChannels; ++c)
        settings.setValue(projectKey(c, "Offset"), m_aOptimizerChannels[c].fOffset);
}

void HDRPostProcessingDockWidget::LoadOptimizerProject(QSettings& settings)
{
    // A channel without a stored value keeps its present one, for each of the three keys on its
    // own. A trend that is no finite number becomes 0, so it cannot spread into the offset at the
    // next switching on.
    for (int c = 0; c < eOptimizeChannels; ++c)
    {
        const QString key = projectKey(c, "Trend");
        if (settings.contains(key))
        {
            const float trend = settings.value(key).toFloat();
            m_aOptimizerChannels[c].fTrend = std::isfinite(trend) ? trend : 0.0f;
        }
    }
    for (int c = 0; c < eOptimizeChannels; ++c)
    {
        const QString key = projectKey(c, "Checked");
        // setChecked raises no click, so OptimizerChannelButtonClicked does not run and put the
        // trend in place of the offset.
        if (settings.contains(key) && m_aOptimizerChannels[c].pButton)
            m_aOptimizerChannels[c].pButton->setChecked(settings.value(key).toBool());
    }
    // Projects of earlier versions have no offsets: the channels keep theirs.
    for (int c = 0; c < eOptimizeChannels; ++c)
    {
        const QString key = projectKey(c, "Offset");
        if (!settings.contains(key))
            continue;
        const float offset = settings.value(key).toFloat();
        SOptimizerChannel& channel = m_aOptimizerChannels[c];
        // Optimum and slider both lie on a 0..1 scale, so their difference cannot leave -1..1; a
        // stored 3.0 is held to 1.0. The test for a finite number comes first because clamping
        // does not reliably catch a NaN.
        channel.fOffset = std::isfinite(offset) ? RV_clamp(offset, -1.0f, 1.0f) : 0.0f;
        // Uses the last optimum known to the dock. SetOptimizeChannelValueF places the slider
        // again when a new one is reported.
        if (channel.pSlider)
            channel.pSlider->SetValueF(RV_clamp(channel.fOptimum + channel.fOffset, 0.0f, 1.0f));
    }
    // Called after all three loops, so that visibility, reset button and published state follow
    // from the complete set of loaded values.
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
}

// ---------------------------------------------------------------------------
// Handlers

void HDRPostProcessingDockWidget::OptimizerChannelButtonClicked(int c)
{
    // The click signal arrives after the button has toggled, so isChecked is already the new
    // state. Switching on starts from the trend; switching off leaves the offset alone.
    SOptimizerChannel& channel = m_aOptimizerChannels[c];
    if (channel.pButton->isChecked())
        channel.fOffset = channel.fTrend;
    SetupOptimizeSlidersByButtons();
    SetAllActiveInactiveButtonState();
    // Comes last, because the requested run reads the state that the two calls above have
    // published.
    RequestSharedChange(false);
}

void HDRPostProcessingDockWidget::OptimizerChannelSliderChanged(int c)
{
    SOptimizerChannel& channel = m_aOptimizerChannels[c];
    // Keeps the user's setting as a distance from the optimum, not as a position: a slider at 0.75
    // with an optimum of 0.6 gives an offset of 0.15, which is then applied to other optima as
    // well.
    channel.fOffset = channel.pSlider->GetValueF() - channel.fOptimum;
    PublishOptimizerState();
    RequestSharedChange(false);
}

// The named handlers from here on lead to the same two channel handlers that
// InitializeOptimizerArea connects directly. Connecting one of them to the same signal as well
// would run the handler twice for one action.
void HDRPostProcessingDockWidget::optimizeDenoiseButtonClicked()
{
    OptimizerChannelButtonClicked(eOptimizeDenoise);
}

void HDRPostProcessingDockWidget::optimizeGammaButtonClicked()
{
    OptimizerChannelButtonClicked(eOptimizeGamma);
}

void HDRPostProcessingDockWidget::optimizeContrastButtonClicked()
{
    OptimizerChannelButtonClicked(eOptimizeContrast);
}

void HDRPostProcessingDockWidget::optimizeColorButtonClicked()
{
    OptimizerChannelButtonClicked(eOptimizeColor);
}

void HDRPostProcessingDockWidget::optimizeSharpenButtonClicked()
{
    OptimizerChannelButtonClicked(eOptimizeSharpen);
}

void HDRPostProcessingDockWidget::optimizeDenoiseSliderChanged()
{
    OptimizerChannelSliderChanged(eOptimizeDenoise);
}

void HDRPostProcessingDockWidget::optimizeGammaSliderChanged()
{
    OptimizerChannelSliderChanged(eOptimizeGamma);
}

void HDRPostProcessingDockWidget::optimizeContrastSliderChanged()
{
    OptimizerChannelSliderChanged(eOptimizeContrast);
}

void HDRPostProcessingDockWidget::optimizeColorSliderChanged()
{
    OptimizerChannelSliderChanged(eOptimizeColor);
}

void HDRPostProcessingDockWidget::optimizeSharpenSliderChanged()
{
    OptimizerChannelSliderChanged(eOptimizeSharpen);
}

void HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked()
{
    // The click has already toggled this checkable button. Setting the state from the channels
    // afterwards keeps it lit when it is clicked a second time.
    SetAllOptimizerButtonsActive();
    SetAllActiveInactiveButtonState();
    RequestSharedChange(false);
}

void HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked()
{
    SetAllOptimizerButtonsInActive();
    SetAllActiveInactiveButtonState();
    RequestSharedChange(false);
}

void HDRPostProcessingDockWidget::optimizeTypComboBoxChanged(int)
{
    // Runs when the box changes by itself; the variants browser blocks this signal and publishes
    // and requests on its own.
    RV_Diag(RV_DIAG_INFO, "HDRPostProcessingDockWidget::optimizeTypComboBoxChanged()\n");
    PublishOptimizerState();
    RequestSharedChange(false);
}

void HDRPostProcessingDockWidget::optimizeResetButtonClicked()
{
    // The question appears only if the host has safety queries switched on. Declining it returns
    // before anything is changed.
    if (HDROperatorDocksHost::Get()->SafetyQueriesOn())
    {
        HDRDialogService::SQuestionRequest request;
        request.parent = this;
        request.icon = QMessageBox::Question;
        request.title = tr("Alle Trends löschen?");
        request.text = tr("Sollen alle Trends gelöscht werden?");
        request.yesText = tr("Ja");
        request.noText = tr("Nein");
        request.styleSheet = QLatin1String(pcQUESTION_STYLE);
        if (!HDRDialogService::Ask(request))
            return;
    }
    const QString path = OptimizerIniPath();
    // The file holds the entries of all channels, so the reset also forgets the trends of those
    // that are switched off.
    if (QFile::exists(path))
        QFile::remove(path);
    for (SOptimizerChannel& channel : m_aOptimizerChannels)
    {
        channel.fOffset = 0.0f;
        channel.fTrend = 0.0f;
    }
    // Needs the offsets to be zero already: passing each channel its own optimum again then puts
    // the slider exactly on the centre mark and redraws the band.
    for (int c = 0; c < eOptimizeChannels; ++c)
        SetOptimizeChannelValueF(c, m_aOptimizerChannels[c].fOptimum);
    EnableOptimizerResetButton();
    PublishOptimizerState();
    RequestSharedChange(true);
}

// The optimisation types side by side in the variants browser: each type's
// result at preview size; the chosen one is kept, none keeps the former.
// Each variant is read after the run it requested: a browser asked for
// during a running calculation opens once that has ended.
void HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked()
{
    IOperatorDocksHost* host = HDROperatorDocksHost::Get();
    if (host->DeferWhileCalculating(QStringLiteral("variantsBrowser"), [this] { optimizeTypBrowserButtonClicked(); }))
        return;
    HDRAlgorithmBrowser* browser = host->DocksAlgorithmBrowser();
    if (!browser)
        return;
    COptions* options = COptions::getInstance();
    // Remembered so that the dock can return to this mode after the comparison.
    const bool previewMode = options->m_bPreviewMode;
    HDRImagePreview* preview = host->DocksImagePreview();
    QPushButton* previewButton = preview ? preview->PreviewModeButton() : nullptr;
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    // The click switches preview mode on, so that each variant is calculated at preview size.
    if (!previewMode && previewButton)
        previewButton->click();

    const int count = m_pOptimizeTypComboBox->count();
    // The entry to return to when the browser closes without a usable choice.
    const int startEntry = m_pOptimizeTypComboBox->currentIndex();
    RV_UI_SetShowPreviewGenerationMode(1);
    QStringList captions;
    std::vector<std::vector<unsigned char>> pictures;
    std::vector<int> entryOf;
    // Stops at the number of pictures the browser can hold; types beyond it are not offered.
    for (int i = 0; i < count && (int)pictures.size() < HDRAlgorithmBrowser::iMAX_IMAGES; ++i)
    {
        RV_UI_SetPreviewGenerationProgress((float)(i + 1) / (float)count);
        {
            // Without the blocker, each step would also run optimizeTypComboBoxChanged and request
            // a second calculation. That is why the type is published by hand below.
            const QSignalBlocker block(m_pOptimizeTypComboBox);
            m_pOptimizeTypComboBox->setCurrentIndex(i);
        }
        PublishOptimizerState();
        RequestSharedChange(false);
        int width = 0, height = 0;
        const unsigned short* buffer = host->DocksPPBuffer(&width, &height);
        std::vector<unsigned char> picture;
        if (buffer && width > 0 && height > 0)
        {
            // Widened before multiplying, so that large pictures do not overflow an int. Three
            // values per pixel are copied.
            const size_t n = (size_t)width * (size_t)height * 3;
            try
            {
                picture.resize(n);
                // Keeps the upper byte of each 16-bit value: 65535 becomes 255, 256 becomes 1 and
                // 255 becomes 0.
                for (size_t k = 0; k < n; ++k)
                    picture[k] = (unsigned char)(buffer[k] >> 8);
            }
            catch (const std::bad_alloc&)
            {
                picture.clear();  // the browser draws a placeholder
            }
        }
        const int variant = (int)pictures.size();
        // Pushed even when empty, so that pictures, captions and entryOf share one index. The
        // pointer is taken only after the move; it stays valid when the outer vector grows,
        // because the inner vectors are moved and keep their memory.
        pictures.push_back(std::move(picture));
        if (!pictures.back().empty())
            browser->SetImageBufferPointer(pictures.back().data(), variant, width, height);
        captions << m_pOptimizeTypComboBox->itemText(i);
        entryOf.push_back(i);
    }
    RV_UI_SetShowPreviewGenerationMode(0);
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    browser->m_iNumImages = (int)pictures.size();
    browser->m_ImageNames = captions;
    // A function set here takes the place of the modal exec(). It has to return only when the
    // choice has been made, because the result is read straight after it.
    if (m_fnRunOptimizerBrowser)
        m_fnRunOptimizerBrowser(browser);
    else
        browser->exec();
    // Released only now, since the browser was given bare pointers into these buffers and needs
    // them while it is open.
    pictures.clear();

    const int result = browser->m_iSelectedImage;
    if (result == -2)
        return;
    // Translates the browser's picture index back into a combo box entry. A result outside the
    // list, such as -1, falls back to the entry selected at the start.
    const int keep = result >= 0 && result < (int)entryOf.size() ? entryOf[(size_t)result] : startEntry;
    {
        // Blocked again so that the kept type leads to one request, issued below, and not to a
        // second one from the box's handler.
        const QSignalBlocker block(m_pOptimizeTypComboBox);
        m_pOptimizeTypComboBox->setCurrentIndex(keep);
    }
    PublishOptimizerState();
    // If the mode is as it was at the start, or there is no button to change it, a run with the
    // kept type is requested here. Otherwise the click that leaves preview mode takes the place of
    // that request.
    if (options->m_bPreviewMode == previewMode || !previewButton)
        RequestSharedChange(false);
    else
        previewButton->click();
    if (g_pHDRPresetsDockWidget && g_pHDRPresetsDockWidget->isVisible())
        g_pHDRPresetsDockWidget->CreateAllPreviews(true);
}
