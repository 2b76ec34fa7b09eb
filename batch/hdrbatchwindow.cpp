// The batch window's form, its window and output modes and the output
// formats (see hdrbatchwindow.h).
#include "batch/hdrbatchwindow.h"

#include "batch/hdrbatchexposurewidget.h"
#include "model/batchrules.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "batch/hdrbatchhost.h"
#include "batch/hdrbatchprocessthread.h"
#include "services/hdrpixmapcreator.h"
#include "services/hdrprogressthread.h"
#include "operators/hdrpresetgroupbox.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrinfohost.h"
#include "engine/core/RV_settings.h"
#include "services/hdrthreadjoin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// Builds the form of the batch window, switches it between batch and browser use and between
// tone-mapped and 32-bit output, and saves and restores the engine's settings around a showing.
// The constructor makes the widgets group by group; setWindowMode and setHDRMode show or hide
// them; showEvent stores the engine's values, resets the form and fills in a start folder. A
// changed source text goes through sourceTextChanged and scanSourceNow to pathChanged, while a
// preset choice starts a preview calculation under m_BatchLock. Both ways of closing meet in
// restoreEngineValues, which m_bEngineValuesSaved keeps from running twice.
unsigned int HDRBatchWindow::s_uiCurrentPPPresetIdx = 0;
HDRBatchExposureWidget* HDRBatchWindow::s_pCurrentlyCutBatchExposure = nullptr;
HDRExposureLabel* HDRBatchWindow::s_pCurrentlyCutExposureLabel = nullptr;
// Set by the constructor to a label that is a child of the window, so the window owns it.
// showEvent styles the label through this pointer.
QLabel* HDRBatchWindow::s_pPreviewLabel = nullptr;
HDRExposureLabel* HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
bool HDRBatchWindow::s_bContextMenuOpen = false;
unsigned int HDRBatchWindow::s_uiNumExposuresPerSeries = 0;

namespace
{
// The output formats per output mode: display text and extension.
struct SFormat
{
    // Only marked for translation here; FillFormatComboBox translates it when it fills the box.
    // The context in the marks has to stay the class name, because tr() looks the text up under
    // it.
    const char* pText;
    // With its leading dot; it becomes the item data of the format box, so a row is identified by
    // its extension and not by the translated text.
    const char* pExtension;
};
// The order matters: FillFormatComboBox selects row 0 (".tif") and defaultClicked selects row 1
// (".jpg"). A new entry put before these two changes both selections.
const SFormat kFormats16[] = {
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "TIF 8-Bit (*.tif)"), ".tif"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg 8-Bit (*.jpg)"), ".jpg"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 16-Bit (*.tiff)"), ".tiff"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "PNG 16-Bit (*.png)"), ".png"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg 16-Bit (*.jp2)"), ".jp2"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Radiance RGBE (*.hdr)"), ".hdr"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Open EXR (*.exr)"), ".exr"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 32-Bit (*.tif32)"), ".tif32"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Portable Floatmap 32-Bit (*.pfm)"), ".pfm"},
};
// The same four entries, in the same order, that end the list above. Rows 0 and 1, which the code
// selects by number, are ".hdr" and ".exr" here.
const SFormat kFormats32[] = {
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Radiance RGBE (*.hdr)"), ".hdr"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Open EXR (*.exr)"), ".exr"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 32-Bit (*.tif32)"), ".tif32"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Portable Floatmap 32-Bit (*.pfm)"), ".pfm"},
};

// A label of at least the width, wider where its text needs it (French).
QLabel* fixedLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setMinimumWidth(width);
    // With a fixed policy the layout takes the size hint, raised to the minimum width. For a width
    // of 125, a text of 90 pixels gets 125 and one of 160 gets 160, so fields in stacked rows line
    // up as long as their labels fit.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

// A choice box of at least the width, as wide as its longest entry.
void fitComboBox(QComboBox* box, int width)
{
    box->setMinimumWidth(width);
    // The width follows later changes of the entries too. The box of the post-processing presets
    // needs this, as it is still empty when it is fitted and gets its entries in showEvent.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A button of the height, at least the width and as wide as its text.
void fitButton(QPushButton* button, int width, int height)
{
    button->setFixedHeight(height);
    button->setMinimumWidth(width);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The row has no parent yet; the caller has to hand it to a layout with addLayout, which takes
// ownership.
QHBoxLayout* leftRow()
{
    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignLeft);
    return row;
}
}  // namespace

// The text goes into rich text unescaped, so an ampersand or angle bracket in a translation is
// read as markup.
QString HDRBatchWindow::Tooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// Both docks may be null: the code that reads their preset lists tests them first, and the boxes
// then simply have no entries. The pointers are only borrowed; the destructor does not delete
// them.
HDRBatchWindow::HDRBatchWindow(QWidget* parent, HDROperatorDockWidget* operatorDock,
                               HDRPresetsDockWidget* presetsDock, const SRAWDevelopmentState* rawState)
    : HDRInfoDialog(parent), m_pOperatorDock(operatorDock), m_pPresetsDock(presetsDock), m_pRAWState(rawState)
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("batch"), QIcon()));
    setWindowTitle(tr("Stapelverarbeitung"));
    setMouseTracking(true);

    auto* column = new QVBoxLayout();
    m_pMainLayout->addLayout(column);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    column->setSpacing(8);
    auto* top = new QHBoxLayout();
    column->addLayout(top);
    column->addSpacing(10);
    buildSourceGroup(top);
    buildOutputGroup(top);
    buildFilterGroup(column);
    column->addSpacing(5);
    buildProcessingGroup(column);
    column->addSpacing(10);
    buildSeriesGroup(column);
    column->addSpacing(8);
    buildBottom(column);

    auto* preview = new QLabel(this);
    preview->setFixedSize(1, 1);
    preview->setVisible(true);
    s_pPreviewLabel = preview;
    CreateInfoArea();
    SetResizable();
    m_pInfoLayout->addWidget(preview);
}

HDRBatchWindow::~HDRBatchWindow()
{
    // No worker may outlive the series it works on.
    stopImageLoading();
    // Stopped in the destructor's body, while the series widgets and the other children still
    // exist; Qt deletes the children only after this body has ended.
    stopPreviewCalculation();
    if (m_pProcessThread)
    {
        // Set before the wait, which has no time limit: the loop below ends only when the thread
        // does, so the worker has to learn of the cancel first.
        m_bCancelRequested = true;
        // wait(5) returns false after 5 ms if the thread still runs, and ServePending then gets
        // its turn on this thread. With one blocking wait, a worker that needs such a hand-off to
        // go on would never finish, and neither would the destructor. A thread that was never
        // started counts as finished.
        while (!m_pProcessThread->wait(5))
            HDRPixmapHandOff::ServePending();
        HDRThreadJoin::Joined(m_pProcessThread);
        // Only after wait has returned true: destroying a QThread that still runs brings the
        // program down.
        delete m_pProcessThread;
        m_pProcessThread = nullptr;
    }
    delete m_pProgressThread;
    m_pProgressThread = nullptr;
}

void HDRBatchWindow::buildSourceGroup(QHBoxLayout* row)
{
    auto* group = new QGroupBox(tr("Quelldaten"), this);
    row->addWidget(group);
    auto* box = new QVBoxLayout(group);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QHBoxLayout* line = leftRow();
    box->addLayout(line);
    line->addWidget(fixedLabel(tr("Quellordner:"), 125, group));
    m_pSourceEdit = new QLineEdit(group);
    m_pSourceEdit->setFixedWidth(200);
    line->addWidget(m_pSourceEdit);
    m_pSourceButton = new QPushButton(QStringLiteral("..."), group);
    m_pSourceButton->setFixedSize(64, 24);
    m_pSourceButton->setToolTip(Tooltip(tr("Tooltip Quellpfad auswählen")));
    line->addWidget(m_pSourceButton);

    line = leftRow();
    box->addLayout(line);
    line->addWidget(fixedLabel(tr("Zuordnung:"), 125, group));
    m_pMatchModeComboBox = new QComboBox(group);
    fitComboBox(m_pMatchModeComboBox, 200);
    m_pMatchModeComboBox->setToolTip(Tooltip(tr("Zuordnungsverfahren wählen")));
    // The position is the number of pictures per series and is stored as the item data: 0 is
    // automatic, 1 single pictures, 3 groups of three. A new mode needs its place in this order
    // and a higher bound in the loop below.
    static const char* const modes[] = {
        QT_TR_NOOP("Automatische Zuordnung"), QT_TR_NOOP("Einzelbilder"),         QT_TR_NOOP("2-Bilder Gruppierung"),
        QT_TR_NOOP("3-Bilder Gruppierung"),   QT_TR_NOOP("4-Bilder Gruppierung"), QT_TR_NOOP("5-Bilder Gruppierung"),
        QT_TR_NOOP("6-Bilder Gruppierung"),   QT_TR_NOOP("7-Bilder Gruppierung"), QT_TR_NOOP("8-Bilder Gruppierung"),
        QT_TR_NOOP("9-Bilder Gruppierung")};
    for (int n = 0; n < 10; ++n)
        m_pMatchModeComboBox->addItem(tr(modes[n]), n);
    m_pMatchModeComboBox->setCurrentIndex(0);
    line->addWidget(m_pMatchModeComboBox);

    line = leftRow();
    box->addLayout(line);
    line->addWidget(fixedLabel(QStringLiteral(" "), 125, group));
    m_pRecursiveCheckBox = new QCheckBox(tr("Unterverzeichnisse einbeziehen"), group);
    m_pRecursiveCheckBox->setToolTip(Tooltip(tr("Checkbox rekursiv")));
    // Holds only until the window is shown: showEvent calls defaultClicked, which switches the box
    // on.
    m_pRecursiveCheckBox->setChecked(false);
    line->addWidget(m_pRecursiveCheckBox);

    // Typing scans only when it pauses: every prefix of a path is a folder
    // too ("/" is the whole disk), and each would be listed and loaded.
    m_pSourceScanTimer = new QTimer(this);
    // Starting a running timer begins its interval anew, so a burst of key presses ends in a
    // single scan, counted from the last of them.
    m_pSourceScanTimer->setSingleShot(true);
    m_pSourceScanTimer->setInterval(iSOURCE_SCAN_DELAY_MS);
    connect(m_pSourceScanTimer, &QTimer::timeout, this, &HDRBatchWindow::scanSourceNow);
    connect(m_pSourceEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::sourceTextChanged);
    // Lets eventFilter see Return and Enter before the field does; otherwise the key would travel
    // on to the dialog, which presses its default button.
    m_pSourceEdit->installEventFilter(this);
    // Enter in the field is the field's own: the chooser opens by click only.
    m_pSourceButton->setAutoDefault(false);
    connect(m_pSourceButton, &QPushButton::clicked, this, &HDRBatchWindow::selectSource);
    // Connected after the box is filled: the first entry added to an empty box becomes current and
    // emits currentIndexChanged, which would run the slot while the later groups do not exist yet.
    connect(m_pMatchModeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRBatchWindow::matchModeSelected);
    // clicked comes from the user only. The setChecked in defaultClicked therefore does not run
    // the slot, as it would with toggled.
    connect(m_pRecursiveCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::recursiveClicked);
}

void HDRBatchWindow::buildOutputGroup(QHBoxLayout* row)
{
    m_pOutputGroup = new QGroupBox(tr("Ausgabedaten"), this);
    row->addWidget(m_pOutputGroup);
    auto* box = new QVBoxLayout(m_pOutputGroup);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QHBoxLayout* line = leftRow();
    box->addLayout(line);
    line->addWidget(fixedLabel(tr("Zielordner:"), 125, m_pOutputGroup));
    m_pTargetEdit = new QLineEdit(m_pOutputGroup);
    m_pTargetEdit->setFixedWidth(200);
    line->addWidget(m_pTargetEdit);
    m_pTargetButton = new QPushButton(QStringLiteral("..."), m_pOutputGroup);
    m_pTargetButton->setFixedSize(64, 24);
    m_pTargetButton->setToolTip(Tooltip(tr("Tooltip Ausgabepfad auswählen")));
    line->addWidget(m_pTargetButton);

    line = leftRow();
    box->addLayout(line);
    m_pFormatLabel = fixedLabel(tr("Zielformat:"), 125, m_pOutputGroup);
    line->addWidget(m_pFormatLabel);
    m_pFormatComboBox = new QComboBox(m_pOutputGroup);
    fitComboBox(m_pFormatComboBox, 200);
    m_pFormatComboBox->setToolTip(Tooltip(tr("Speicherformat wählen")));
    // Fills the box for the output mode held at construction. showEvent fills it again, so a mode
    // set in between still gets its own formats.
    FillFormatComboBox();
    line->addWidget(m_pFormatComboBox);

    line = leftRow();
    box->addLayout(line);
    // Keeps the check box in line with the fields above it. Both start hidden, and whoever shows
    // one has to show the other to keep that alignment.
    m_pResortSpacerLabel = fixedLabel(QStringLiteral(" "), 125, m_pOutputGroup);
    m_pResortSpacerLabel->hide();
    line->addWidget(m_pResortSpacerLabel);
    m_pResortOnlyCheckBox = new QCheckBox(tr("Dateien auf Festplatte umsortieren"), m_pOutputGroup);
    m_pResortOnlyCheckBox->setToolTip(Tooltip(tr("tooltip Dateien auf Festplatte umsortieren")));
    m_pResortOnlyCheckBox->setChecked(false);
    m_pResortOnlyCheckBox->hide();
    line->addWidget(m_pResortOnlyCheckBox, 0, Qt::AlignCenter);

    // Unlike the source field there is no typing delay here: each change calls pathChanged at
    // once. That slot gets the target's text from here and the source's from scanSourceNow, so its
    // argument alone does not tell which folder changed.
    connect(m_pTargetEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::pathChanged);
    connect(m_pTargetButton, &QPushButton::clicked, this, &HDRBatchWindow::selectTarget);
    // Because this is clicked, the reset of the box in defaultClicked brings up no warning.
    connect(m_pResortOnlyCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::resortOnlyClicked);
}

void HDRBatchWindow::buildFilterGroup(QVBoxLayout* column)
{
    m_pFilterGroup = new QGroupBox(tr("Dateifilter"), this);
    auto* box = new QVBoxLayout(m_pFilterGroup);
    QHBoxLayout* line = leftRow();
    box->addLayout(line);
    line->addWidget(fixedLabel(tr("Dateityp:"), 125, m_pFilterGroup));
    m_pExtensionComboBox = new QComboBox(m_pFilterGroup);
    fitComboBox(m_pExtensionComboBox, 200);
    m_pExtensionComboBox->setFixedHeight(22);
    m_pExtensionComboBox->setToolTip(Tooltip(tr("tooltip Dateiextension Filter wählen")));
    // The mask is kept as the item data, so the filter does not depend on the translated text or
    // on the row number.
    for (const BatchRules::SFileTypeItem& item : BatchRules::FileTypeItems())
        m_pExtensionComboBox->addItem(tr(item.pText), item.uiMask);
    m_pExtensionComboBox->setCurrentIndex(0);
    line->addWidget(m_pExtensionComboBox);
    line->addWidget(fixedLabel(QString(), 97, m_pFilterGroup));
    line->addWidget(fixedLabel(tr("Textfilter:"), 125, m_pFilterGroup));
    m_pFilterEdit = new QLineEdit(m_pFilterGroup);
    m_pFilterEdit->setFixedSize(200, 22);
    // The field's own edit menu is switched off; a right click is passed on to the parent widget.
    m_pFilterEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pFilterEdit->setToolTip(Tooltip(tr("tooltip Textfilter eingeben")));
    line->addWidget(m_pFilterEdit);
    m_pResetFilterButton = new QPushButton(m_pFilterGroup);
    m_pResetFilterButton->setIcon(QIcon::fromTheme(QStringLiteral("ResetTextFilter"), QIcon()));
    m_pResetFilterButton->setFixedSize(22, 22);
    m_pResetFilterButton->setToolTip(Tooltip(tr("Tooltip Textfilter zurücksetzen")));
    line->addWidget(m_pResetFilterButton);
    column->addWidget(m_pFilterGroup);

    connect(m_pExtensionComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRBatchWindow::extensionSelected);
    // Comes with Enter or when the field loses the focus, not with each key. A setText from code
    // does not emit it, so code that changes the filter has to apply the change itself.
    connect(m_pFilterEdit, &QLineEdit::editingFinished, this, &HDRBatchWindow::filterTextChanged);
    connect(m_pResetFilterButton, &QPushButton::clicked, this, &HDRBatchWindow::resetFilterClicked);
}

void HDRBatchWindow::buildProcessingGroup(QVBoxLayout* column)
{
    m_pProcessingGroup = new QGroupBox(tr("Verarbeitung"), this);
    auto* box = new QVBoxLayout(m_pProcessingGroup);
    auto* presets = new QHBoxLayout();
    box->addLayout(presets);
    auto* switches = new QHBoxLayout();
    box->addLayout(switches);
    box->addSpacing(8);

    m_pPanoramaCheckBox = new QCheckBox(tr("360 Grad Panorama mode"), m_pProcessingGroup);
    m_pPanoramaCheckBox->setToolTip(Tooltip(tr("tooltip 360 Grad Panorama mode")));
    switches->addWidget(m_pPanoramaCheckBox);
    m_pOptimizerCheckBox = new QCheckBox(tr("automatische Bildoptimierung"), m_pProcessingGroup);
    m_pOptimizerCheckBox->setToolTip(Tooltip(tr("tooltip automatische Bildoptimierung")));
    switches->addWidget(m_pOptimizerCheckBox);

    QHBoxLayout* hdrRow = leftRow();
    presets->addLayout(hdrRow);
    hdrRow->addWidget(fixedLabel(tr("HDR Voreinstellung:"), 125, m_pProcessingGroup));
    m_pHDRPresetComboBox = new QComboBox(m_pProcessingGroup);
    fitComboBox(m_pHDRPresetComboBox, 200);
    m_pHDRPresetComboBox->setMaxVisibleItems(15);
    m_pHDRPresetComboBox->setToolTip(Tooltip(tr("Batch HDR Preset")));
    // The dock's first entry is its custom setting, which is not offered.
    if (m_pOperatorDock && m_pOperatorDock->m_pPresetComboBox)
    {
        QComboBox* dockBox = m_pOperatorDock->m_pPresetComboBox;
        // Only the texts are copied, once, when the window is built; a preset the dock gains later
        // is not offered. Row 0 here is row 1 of the dock, which is why operatorSelected finds the
        // entry by its text and not by its index.
        for (int i = 1; i < dockBox->count(); ++i)
            m_pHDRPresetComboBox->addItem(dockBox->itemText(i));
    }
    hdrRow->addWidget(m_pHDRPresetComboBox);

    QHBoxLayout* ppRow = leftRow();
    presets->addLayout(ppRow);
    m_pPPPresetLabel = fixedLabel(tr("PP Voreinstellung:"), 125, m_pProcessingGroup);
    ppRow->addWidget(m_pPPPresetLabel);
    // Left empty here: showEvent refills it each time, since the tiles and their load state may
    // have changed by then.
    m_pPPPresetComboBox = new QComboBox(m_pProcessingGroup);
    fitComboBox(m_pPPPresetComboBox, 200);
    m_pPPPresetComboBox->setMaxVisibleItems(15);
    m_pPPPresetComboBox->setToolTip(Tooltip(tr("Batch PostProcessing Preset")));
    ppRow->addWidget(m_pPPPresetComboBox);

    column->addWidget(m_pProcessingGroup);

    connect(m_pPanoramaCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::panoramaModeClicked);
    connect(m_pOptimizerCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::optimizerModeClicked);
    connect(m_pHDRPresetComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRBatchWindow::operatorSelected);
    connect(m_pPPPresetComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRBatchWindow::presetSelected);
}

void HDRBatchWindow::buildSeriesGroup(QVBoxLayout* column)
{
    m_sSeriesTitle = tr("Belichtungsreihen");
    m_pSeriesGroup = new QGroupBox(m_sSeriesTitle, this);
    m_pSeriesGroup->setToolTip(Tooltip(tr("Batch Belichtungsreihenbereich")));
    auto* box = new QVBoxLayout(m_pSeriesGroup);
    auto* buttons = new QHBoxLayout();
    buttons->setAlignment(Qt::AlignCenter);
    buttons->setSpacing(40);
    box->addLayout(buttons);

    // Captures by reference, including the local layout, so it may be used only inside this
    // method.
    const auto makeButton = [&](const QString& text, const QString& tip, int w, int h) {
        auto* b = new QPushButton(text, m_pSeriesGroup);
        fitButton(b, w, h);
        b->setToolTip(Tooltip(tip));
        buttons->addWidget(b);
        return b;
    };
    m_pAllActiveButton = makeButton(tr("Button alle Reihen aktivieren"), tr("alle Reihen aktivieren"), 250, 18);
    m_pAllInactiveButton =
        makeButton(tr("Button alle Reihen deaktivieren"), tr("alle Reihen deaktivieren"), 250, 18);
    m_pOnePicSeriesButton =
        makeButton(tr("Button 1-Bild Reihen entfernen"), tr("1-Bild Reihen entfernen"), 250, 18);
    m_pLoadSelectedButton =
        makeButton(tr("Button selektierte einladen"), tr("Selektierte Bilder einladen"), 300, 24);

    m_pSeriesArea = new QScrollArea(m_pSeriesGroup);
    m_pSeriesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pSeriesArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSeriesArea->setAlignment(Qt::AlignTop);
    m_pSeriesArea->setMinimumWidth(802);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the rectangle is empty, with top 0 and bottom -1, and the height passed
    // below is 0. For a screen from 0 to 1079 it is 1079 - 0 + 1 = 1080, as QRect's bottom is the
    // last row inside.
    const QRect desk = screen ? screen->geometry() : QRect();
    setSeriesAreaHeight(BatchRules::SeriesAreaHeightForScreen(desk.bottom() - desk.top() + 1));
    m_pSeriesContainer = new QWidget();
    m_pSeriesContainer->setContentsMargins(-6, 5, 11, 5);
    m_pSeriesLayout = new QVBoxLayout(m_pSeriesContainer);
    // Widgets appended to the layout stack upwards: the first one added is the lowest, the last
    // one the topmost. Code that relates layout positions to the order on screen has to count from
    // the bottom.
    m_pSeriesLayout->setDirection(QBoxLayout::BottomToTop);
    m_pSeriesLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps the container at the size its contents ask for. The scroll area does not resize its
    // widget by default, so without this the container would not grow as series are added and they
    // could not be scrolled to.
    m_pSeriesLayout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes after the layout is in place, as QScrollArea asks for, and passes ownership of the
    // parentless container to the area.
    m_pSeriesArea->setWidget(m_pSeriesContainer);
    box->addWidget(m_pSeriesArea);
    column->addWidget(m_pSeriesGroup);

    connect(m_pAllActiveButton, &QPushButton::clicked, this, &HDRBatchWindow::allActiveClicked);
    connect(m_pAllInactiveButton, &QPushButton::clicked, this, &HDRBatchWindow::allInactiveClicked);
    connect(m_pOnePicSeriesButton, &QPushButton::clicked, this, &HDRBatchWindow::onepicSeriesClicked);
    connect(m_pLoadSelectedButton, &QPushButton::clicked, this, &HDRBatchWindow::loadSelectedClicked);
}

void HDRBatchWindow::buildBottom(QVBoxLayout* column)
{
    m_pStatusLabel = new QLabel(this);
    column->addWidget(m_pStatusLabel);
    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(false);
    column->addWidget(m_pProgressBar);

    auto* row = new QHBoxLayout();
    column->addLayout(row);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setIcon(QIcon::fromTheme(QStringLiteral("SetDefault"), QIcon()));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(Tooltip(tr("Stapelverarbeitung auf Standardwerte zurücksetzen")));
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    fitButton(m_pCancelButton, 106, 34);
    m_pCancelButton->setToolTip(Tooltip(tr("Stapelverarbeitung Abbrechen")));
    row->addWidget(m_pCancelButton);
    row->addSpacing(12);
    // Made without a text; defaultClicked gives it "Starten", at the latest when the window is
    // shown.
    m_pStartButton = new QPushButton(this);
    fitButton(m_pStartButton, 106, 34);
    m_pStartButton->setToolTip(Tooltip(tr("Stapelverarbeitung starten")));
    row->addWidget(m_pStartButton);
    m_pCloseButton = new QPushButton(tr("Batchbutton Beenden"), this);
    fitButton(m_pCloseButton, 106, 34);
    m_pCloseButton->setToolTip(Tooltip(tr("Browser beenden")));
    m_pCloseButton->hide();
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);

    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRBatchWindow::defaultClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
    connect(m_pStartButton, &QPushButton::clicked, this, &HDRBatchWindow::startClicked);
    // Close and cancel share one slot; setWindowMode shows the first in the browser and the second
    // in the batch window.
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
}

// ---------------------------------------------------------------------------
// Modes and formats

void HDRBatchWindow::setWindowMode(int mode)
{
    m_iWindowMode = mode;
    const bool browser = mode == 1;
    setWindowTitle(browser ? tr("Belichtungsreihen-Browser") : tr("Stapelverarbeitung"));
    m_pSourceEdit->setFixedWidth(browser ? 627 : 200);
    m_pOutputGroup->setVisible(!browser);
    m_pProcessingGroup->setVisible(!browser);
    m_pAllActiveButton->setVisible(!browser);
    m_pAllInactiveButton->setVisible(!browser);
    m_pOnePicSeriesButton->setVisible(!browser);
    m_pLoadSelectedButton->setVisible(browser);
    m_pDefaultButton->setVisible(!browser);
    m_pCancelButton->setVisible(!browser);
    m_pStartButton->setVisible(!browser);
    m_pCloseButton->setVisible(browser);
    m_pStatusLabel->setVisible(true);
    // The top-level window of the parent gives the height to fit the list to; without a parent 0
    // is passed and SeriesAreaHeight has only the mode to go by.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    setSeriesAreaHeight(BatchRules::SeriesAreaHeight(mode, owner ? owner->height() : 0));
    m_pSeriesLayout->setSpacing(browser ? 19 : 12);
}

void HDRBatchWindow::setSeriesAreaHeight(int height)
{
    // The list takes its height where the screen has room; on a smaller
    // screen the window shrinks to fit and the list (which scrolls) gives
    // up the difference.
    m_pSeriesArea->setMinimumHeight(std::min(height, iMIN_SERIES_AREA_HEIGHT));
    // The std::min above keeps the minimum from exceeding this maximum when the height is small; a
    // height of 0 makes both 0.
    m_pSeriesArea->setMaximumHeight(height);
    m_pSeriesArea->resize(m_pSeriesArea->width(), height);
}

// Mode 0 is the tone-mapped output, any other value the 32-bit one, which has no use for the four
// controls hidden here. The format box is not refilled: that takes a call of FillFormatComboBox,
// which showEvent makes as well.
void HDRBatchWindow::setHDRMode(int mode)
{
    m_iOutputMode = mode;
    const bool toneMapped = mode == 0;
    m_pPPPresetLabel->setVisible(toneMapped);
    m_pPPPresetComboBox->setVisible(toneMapped);
    m_pPanoramaCheckBox->setVisible(toneMapped);
    m_pOptimizerCheckBox->setVisible(toneMapped);
}

void HDRBatchWindow::FillFormatComboBox()
{
    m_pFormatComboBox->clear();
    const auto fill = [this](const SFormat* formats, int count) {
        for (int i = 0; i < count; ++i)
            m_pFormatComboBox->addItem(tr(formats[i].pText), QString::fromLatin1(formats[i].pExtension));
    };
    // The counts come from the arrays themselves, so an entry added to a table shows up without a
    // change here.
    if (m_iOutputMode == 0)
        fill(kFormats16, int(sizeof kFormats16 / sizeof kFormats16[0]));
    else
        fill(kFormats32, int(sizeof kFormats32 / sizeof kFormats32[0]));
    m_pFormatComboBox->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------
// Opening and closing

void HDRBatchWindow::showEvent(QShowEvent* e)
{
    // The engine runs in batch mode while the window is shown; the values it
    // had are put back when the window closes (also by Escape).
    RV_UI_SetIsBatchMode(1);
    if (m_pHost)
    {
        // The old value has to be read before the next line overwrites it; the pairs below follow
        // the same order.
        m_iSavedStructureType = m_pHost->StructureType();
        m_pHost->SetStructureType(0);
    }
    m_uiSavedKernelOutput = RV_UI_GetShowExexcuteKernelOutput();
    RV_UI_SetShowExexcuteKernelOutput(0);
    m_uiSavedMultipleTonemapping = RV_UI_GetTonemappingMultipleMode();
    RV_UI_SetTonemappingMultipleMode(0);
    // Saved but not changed yet: defaultClicked and the end of this method switch the mode off.
    m_uiSavedPanoramaMode = RV_UI_GetPanoramaMode();
    if (m_pHost)
    {
        // The remembering has to come first: the next line sets every optimizer button to the
        // state of the box, and RecoverOptimizerForBatchProcessing is to bring back what was there
        // before.
        m_pHost->RememberOptimizerForBatchProcessing();
        m_pHost->SetAllOptimizerButtonsActive(m_pOptimizerCheckBox->isChecked());
    }
    // Set once all values are stored, so that restoreEngineValues has something valid to put back,
    // and before defaultClicked, which touches the engine's panorama mode only while this flag is
    // on.
    m_bEngineValuesSaved = true;

    setStyleSheet(GUI::ReplaceStyleSheetCodes(
        QStringLiteral(".QScrollArea { background-color: #STYLE_BACKGROUND; }"), 0x7fffffff));
    if (s_pPreviewLabel)
        s_pPreviewLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(
            QStringLiteral(".QLabel { border: 2px outset; border-color: #STYLE_MAINCOLOR-2; border-radius: 0px; }"),
            0x7fffffff));

    IHDRInfoHost* info = HDRInfoHost::Get();
    // Fetched before the window's own text replaces it; done() puts it back.
    m_sSavedInfoText = info->InfoTextHtml();
    info->UpdateInfoText(m_iWindowMode == 1 ? tr("HDRBatchWindowBrowser Infotext") : tr("HDRBatchWindow Infotext"));

    // The post-processing presets: every tile whose preset file could be read.
    m_pPPPresetComboBox->clear();
    if (m_pPresetsDock)
    {
        const QVector<HDRPresetGroupBox*>& tiles = m_pPresetsDock->Tiles();
        // The item data is the tile's index, not the row. If tile 1 of three failed to load, rows
        // 0 and 1 carry 0 and 2, and presetSelected still gets the right tile. The box is already
        // connected, so the first entry added runs presetSelected.
        for (int i = 0; i < tiles.size(); ++i)
            if (tiles[i] && !tiles[i]->IsLoadFailed())
                m_pPPPresetComboBox->addItem(tiles[i]->title(), i);
    }

    // After the preset box is filled, because it selects row 0 there, and before the start folder
    // is entered, because it empties the source field.
    defaultClicked();

    // The start folder: a dropped folder, else in browser mode the settings'
    // series folder or the remembered one.
    QString start;
    if (m_iWindowMode == 1 && m_pHost)
    {
        start = m_pHost->SettingsFolder(1);
        if (start.isEmpty())
            start = m_pHost->LastDialogFolder();
    }
    if (!m_sDragDropFolder.isEmpty())
    {
        // A dropped folder wins over the others in both window modes. It serves one showing only:
        // it is cleared so that the next one does not open it again.
        start = m_sDragDropFolder;
        m_sDragDropFolder.clear();
    }
    if (!start.isEmpty())
        m_pSourceEdit->setText(start);  // the text change scans it

    // The results of the previous showing survive done(), so they can be read after the dialog has
    // ended; a new showing starts with none.
    m_vResultSeries.clear();
    m_sResultFileList.clear();
    m_pPanoramaCheckBox->setChecked(false);
    RV_UI_SetPanoramaMode(0);
    // The output mode may have changed since the box was last filled. The refill also moves the
    // selection to row 0, after defaultClicked had chosen row 1.
    FillFormatComboBox();
    HDRInfoDialog::showEvent(e);
}

// Puts back what showEvent stored. It may be called any number of times: only the first call after
// a showing does anything, so later calls cannot overwrite values the engine has been given since.
void HDRBatchWindow::restoreEngineValues()
{
    if (!m_bEngineValuesSaved)
        return;
    m_bEngineValuesSaved = false;
    RV_UI_SetShowExexcuteKernelOutput(m_uiSavedKernelOutput);
    RV_UI_SetPanoramaMode(m_uiSavedPanoramaMode);
    if (m_pHost)
        m_pHost->SetStructureType(m_iSavedStructureType);
    RV_UI_SetTonemappingMultipleMode(m_uiSavedMultipleTonemapping);
    if (m_pHost)
        m_pHost->RecoverOptimizerForBatchProcessing();
    // Last, as it was switched on first in showEvent: the other values go back while the engine is
    // still in batch mode.
    RV_UI_SetIsBatchMode(0);
}

void HDRBatchWindow::closeEvent(QCloseEvent* e)
{
    // QDialog's close handling rejects a visible dialog, which leads to done() and a second call
    // of restoreEngineValues; the flag turns that one into nothing.
    restoreEngineValues();
    QDialog::closeEvent(e);
}

void HDRBatchWindow::done(int result)
{
    // Escape finishes the dialog without a close event: the engine's values
    // go back here too.
    restoreEngineValues();
    HDRInfoHost::Get()->UpdateInfoText(m_sSavedInfoText);
    // The default values end the scan and the previews and empty the series
    // list (the emptied source folder field does that); the results stay.
    defaultClicked();
    // An emptied field reports a change only if it held text, so with a source field that was
    // already empty the line above may not reach pathChanged; this call makes sure of it. The
    // engine's values are back by now, and defaultClicked leaves the panorama mode alone.
    pathChanged(QString());
    RV_UI_SetAnimCount(0.0f);
    HDRInfoDialog::done(result);
}

void HDRBatchWindow::cancelClicked()
{
    close();
}

void HDRBatchWindow::defaultClicked()
{
    // setText resets the field's modified mark, so sourceTextChanged acts at once instead of
    // waiting for the timer. As it comes first, the slots that the changes below set off find the
    // source field already empty.
    m_pSourceEdit->setText(QString());
    m_pRecursiveCheckBox->setChecked(true);
    m_pMatchModeComboBox->setCurrentIndex(0);
    m_pTargetEdit->setText(QString());
    // Row 1 is ".jpg" in the tone-mapped mode and ".exr" in the 32-bit mode.
    m_pFormatComboBox->setCurrentIndex(1);
    // The dock's current merge preset; while the dock shows its custom
    // setting (not listed here) the box has no current entry.
    const QString dockPreset =
        m_pOperatorDock && m_pOperatorDock->m_pPresetComboBox ? m_pOperatorDock->m_pPresetComboBox->currentText()
                                                              : QString();
    m_pHDRPresetComboBox->setCurrentIndex(m_pHDRPresetComboBox->findText(dockPreset, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // On an empty box this leaves no current entry.
    m_pPPPresetComboBox->setCurrentIndex(0);
    m_pPanoramaCheckBox->setChecked(false);
    // The engine follows the box while the window is shown.
    if (m_bEngineValuesSaved)
        RV_UI_SetPanoramaMode(0);
    m_pStatusLabel->setText(tr("Bitte gültigen Quell & Zielordner wählen..."));
    m_pStatusLabel->setToolTip(QString());
    m_pResortOnlyCheckBox->setChecked(false);
    m_pStartButton->setText(tr("Starten"));
    m_pStartButton->setEnabled(true);
    clearPreviewLabel();
    m_pAllActiveButton->setEnabled(false);
    m_pAllInactiveButton->setEnabled(false);
    m_pOnePicSeriesButton->setEnabled(false);
    m_pLoadSelectedButton->setEnabled(false);
    // Taken only here, after the boxes have been set: their signals run operatorSelected and
    // presetSelected directly, and those lock the same mutex. Held across them, a non-recursive
    // mutex would block this thread for good.
    QMutexLocker locker(&m_BatchLock);
    m_bStartPending = false;
}

// ---------------------------------------------------------------------------
// Folder choice and switches

QString HDRBatchWindow::chooseFolder(QLineEdit* field, const QString& caption, int settingsKind)
{
    const QString settingsFolder = m_pHost ? m_pHost->SettingsFolder(settingsKind) : QString();
    QString start = field->text();
    if (start.isEmpty())
        start = settingsFolder.isEmpty() ? (m_pHost ? m_pHost->LastDialogFolder() : QString()) : settingsFolder;
    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::Directory;
    request.caption = caption;
    request.directory = start;
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return QString();
    // The last folder is updated only when the settings name none of this kind; otherwise the
    // settings' folder remains the fallback and there is nothing to remember.
    if (settingsFolder.isEmpty() && m_pHost)
        m_pHost->RememberDialogFolder(chosen.first());
    // Emptied first, so that choosing the same folder again runs the change.
    field->setText(QString());
    // With text in the field before, the slot runs twice, first with an empty text and then with
    // the folder. setText does not count as typing, so the source is scanned without delay.
    field->setText(chosen.first());
    return chosen.first();
}

void HDRBatchWindow::sourceTextChanged(const QString& text)
{
    // Tells typing from setText: only edits by the user set the modified mark. A folder from the
    // chooser, the reset or showEvent is complete and need not wait for a pause.
    if (!m_pSourceEdit->isModified())
    {
        scanSourceNow();
        return;
    }
    // A scan of a folder the field no longer names is ended at once; the
    // folder is scanned afresh should the field name it again.
    if (text != m_sScannedSourceFolder && !m_sScannedSourceFolder.isEmpty())
    {
        // With "/a/b" scanned, the first key that makes it "/a/bc" stops the loading and the
        // previews. The remembered folder is then cleared, so further keys skip this block and
        // only restart the timer.
        stopImageLoading();
        stopPreviewCalculation();
        m_sScannedSourceFolder.clear();
    }
    m_pSourceScanTimer->start();
}

void HDRBatchWindow::scanSourceNow()
{
    // Ends a delay that is still running; otherwise Enter or a chosen folder would be scanned now
    // and again when the timer fires.
    m_pSourceScanTimer->stop();
    pathChanged(m_pSourceEdit->text());
}

bool HDRBatchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pSourceEdit && event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
        {
            scanSourceNow();
            // The key is used up here, so neither the field nor the dialog's default button reacts
            // to it.
            return true;
        }
    }
    return HDRInfoDialog::eventFilter(watched, event);
}

void HDRBatchWindow::selectSource()
{
    chooseFolder(m_pSourceEdit, tr("Quellpfad auswählen"), 1);
}

void HDRBatchWindow::selectTarget()
{
    chooseFolder(m_pTargetEdit, tr("Zielpfad auswählen"), 3);
}

void HDRBatchWindow::panoramaModeClicked()
{
    // Runs on user clicks only; code that changes the box, as defaultClicked and showEvent do, has
    // to set the engine's mode itself.
    RV_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0);
}

void HDRBatchWindow::optimizerModeClicked()
{
    if (m_pHost)
        m_pHost->SetAllOptimizerButtonsActive(m_pOptimizerCheckBox->isChecked());
}

void HDRBatchWindow::resortOnlyClicked()
{
    // Only switching the box on brings the notice; switching it off is silent.
    if (!m_pResortOnlyCheckBox->isChecked())
        return;
    HDRDialogService::SQuestionRequest box;
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.title = tr("Warnung");
    box.text = tr("Batch Dateisortierung wurde aktiviert.");
    box.noText = tr("Ok");
    // The answer is not read: the box informs and does not take the choice back.
    HDRDialogService::Ask(box);
}

// ---------------------------------------------------------------------------
// Operator and preset choice

void HDRBatchWindow::operatorSelected(int index)
{
    Q_UNUSED(index);
    // Held until the method returns, so also while the dock applies the preset and the preview
    // calculation is started.
    QMutexLocker locker(&m_BatchLock);
    QComboBox* dockBox = m_pOperatorDock ? m_pOperatorDock->m_pPresetComboBox : nullptr;
    if (!dockBox)
        return;
    // Only an entry of the dock's own list is chosen there; a box without a
    // current entry leaves the dock as it is and computes nothing.
    const QString text = m_pHDRPresetComboBox->currentText();
    // Below 1 means either no match (-1) or the dock's custom entry (0); neither is applied.
    const int at = text.isEmpty() ? -1 : dockBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 1)
        return;
    // The dock applies the preset (its list's own signal), but does not tell
    // the main window, which computes nothing.
    const bool blocked = m_pOperatorDock->blockSignals(true);
    dockBox->setCurrentIndex(at);
    // Puts back the earlier state instead of plainly unblocking, so a caller that had already
    // blocked the dock's signals keeps them blocked.
    m_pOperatorDock->blockSignals(blocked);
    startPreviewCalculation(-1, -1, true);
}

void HDRBatchWindow::presetSelected(int index)
{
    Q_UNUSED(index);
    QMutexLocker locker(&m_BatchLock);
    // The tile index stored with the entry. Without a current entry the data is invalid and
    // converts to 0, so 0 can also mean that nothing is chosen. The value is static and thus
    // shared by all windows of this class.
    s_uiCurrentPPPresetIdx = m_pPPPresetComboBox->currentData().toUInt();
    startPreviewCalculation(-1, -1, false);
}
