// The batch window's form, its window and output modes and the output
// formats (see hdrbatchwindow.h).
#include "batch/hdrbatchwindow.h"

#include "batch/hdrbatchexposurewidget.h"
#include "model/batchrules.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "widgets/hdrdialogservice.h"
#include "engine/core/RV_settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

unsigned int HDRBatchWindow::s_uiCurrentPPPresetIdx = 0;
HDRBatchExposureWidget* HDRBatchWindow::s_pCurrentlyCutBatchExposure = nullptr;
HDRExposureLabel* HDRBatchWindow::s_pCurrentlyCutExposureLabel = nullptr;
QLabel* HDRBatchWindow::s_pPreviewLabel = nullptr;
HDRExposureLabel* HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
bool HDRBatchWindow::s_bContextMenuOpen = false;
unsigned int HDRBatchWindow::s_uiNumExposuresPerSeries = 0;

namespace
{
// The output formats per output mode: display text and extension.
struct SFormat
{
    const char* pText;
    const char* pExtension;
};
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
const SFormat kFormats32[] = {
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Radiance RGBE (*.hdr)"), ".hdr"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Open EXR (*.exr)"), ".exr"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 32-Bit (*.tif32)"), ".tif32"},
    {QT_TRANSLATE_NOOP("HDRBatchWindow", "Portable Floatmap 32-Bit (*.pfm)"), ".pfm"},
};

QLabel* fixedLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

QHBoxLayout* leftRow()
{
    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignLeft);
    return row;
}
}  // namespace

QString HDRBatchWindow::Tooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

HDRBatchWindow::HDRBatchWindow(QWidget* parent, HDROperatorDockWidget* operatorDock,
                               HDRPresetsDockWidget* presetsDock)
    : HDRInfoDialog(parent), m_pOperatorDock(operatorDock), m_pPresetsDock(presetsDock)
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
    m_pInfoLayout->addWidget(preview);
}

HDRBatchWindow::~HDRBatchWindow()
{
    // No worker may outlive the series it works on.
    stopImageLoading();
    stopPreviewCalculation();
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
    m_pMatchModeComboBox->setFixedWidth(200);
    m_pMatchModeComboBox->setToolTip(Tooltip(tr("Zuordnungsverfahren wählen")));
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
    m_pRecursiveCheckBox->setChecked(false);
    line->addWidget(m_pRecursiveCheckBox);

    connect(m_pSourceEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::pathChanged);
    connect(m_pSourceButton, &QPushButton::clicked, this, &HDRBatchWindow::selectSource);
    connect(m_pMatchModeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRBatchWindow::matchModeSelected);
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
    m_pFormatComboBox->setFixedWidth(200);
    m_pFormatComboBox->setToolTip(Tooltip(tr("Speicherformat wählen")));
    FillFormatComboBox();
    line->addWidget(m_pFormatComboBox);

    line = leftRow();
    box->addLayout(line);
    m_pResortSpacerLabel = fixedLabel(QStringLiteral(" "), 125, m_pOutputGroup);
    m_pResortSpacerLabel->hide();
    line->addWidget(m_pResortSpacerLabel);
    m_pResortOnlyCheckBox = new QCheckBox(tr("Dateien auf Festplatte umsortieren"), m_pOutputGroup);
    m_pResortOnlyCheckBox->setToolTip(Tooltip(tr("tooltip Dateien auf Festplatte umsortieren")));
    m_pResortOnlyCheckBox->setChecked(false);
    m_pResortOnlyCheckBox->hide();
    line->addWidget(m_pResortOnlyCheckBox, 0, Qt::AlignCenter);

    connect(m_pTargetEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::pathChanged);
    connect(m_pTargetButton, &QPushButton::clicked, this, &HDRBatchWindow::selectTarget);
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
    m_pExtensionComboBox->setFixedSize(200, 22);
    m_pExtensionComboBox->setToolTip(Tooltip(tr("tooltip Dateiextension Filter wählen")));
    for (const BatchRules::SFileTypeItem& item : BatchRules::FileTypeItems())
        m_pExtensionComboBox->addItem(tr(item.pText), item.uiMask);
    m_pExtensionComboBox->setCurrentIndex(0);
    line->addWidget(m_pExtensionComboBox);
    line->addWidget(fixedLabel(QString(), 97, m_pFilterGroup));
    line->addWidget(fixedLabel(tr("Textfilter:"), 125, m_pFilterGroup));
    m_pFilterEdit = new QLineEdit(m_pFilterGroup);
    m_pFilterEdit->setFixedSize(200, 22);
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
    m_pHDRPresetComboBox->setFixedWidth(200);
    m_pHDRPresetComboBox->setMaxVisibleItems(15);
    m_pHDRPresetComboBox->setToolTip(Tooltip(tr("Batch HDR Preset")));
    // The dock's first entry is its custom setting, which is not offered.
    if (m_pOperatorDock && m_pOperatorDock->m_pPresetComboBox)
    {
        QComboBox* dockBox = m_pOperatorDock->m_pPresetComboBox;
        for (int i = 1; i < dockBox->count(); ++i)
            m_pHDRPresetComboBox->addItem(dockBox->itemText(i));
    }
    hdrRow->addWidget(m_pHDRPresetComboBox);

    QHBoxLayout* ppRow = leftRow();
    presets->addLayout(ppRow);
    m_pPPPresetLabel = fixedLabel(tr("PP Voreinstellung:"), 125, m_pProcessingGroup);
    ppRow->addWidget(m_pPPPresetLabel);
    m_pPPPresetComboBox = new QComboBox(m_pProcessingGroup);
    m_pPPPresetComboBox->setFixedWidth(200);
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

    const auto makeButton = [&](const QString& text, const QString& tip, int w, int h) {
        auto* b = new QPushButton(text, m_pSeriesGroup);
        b->setFixedSize(w, h);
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
    const QRect desk = screen ? screen->geometry() : QRect();
    m_pSeriesArea->setFixedHeight(BatchRules::SeriesAreaHeightForScreen(desk.bottom() - desk.top() + 1));
    m_pSeriesContainer = new QWidget();
    m_pSeriesContainer->setContentsMargins(-6, 5, 11, 5);
    m_pSeriesLayout = new QVBoxLayout(m_pSeriesContainer);
    m_pSeriesLayout->setDirection(QBoxLayout::BottomToTop);
    m_pSeriesLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pSeriesLayout->setSizeConstraint(QLayout::SetFixedSize);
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
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(Tooltip(tr("Stapelverarbeitung Abbrechen")));
    row->addWidget(m_pCancelButton);
    row->addSpacing(12);
    m_pStartButton = new QPushButton(this);
    m_pStartButton->setFixedSize(106, 34);
    m_pStartButton->setToolTip(Tooltip(tr("Stapelverarbeitung starten")));
    row->addWidget(m_pStartButton);
    m_pCloseButton = new QPushButton(tr("Batchbutton Beenden"), this);
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip(Tooltip(tr("Browser beenden")));
    m_pCloseButton->hide();
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);

    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRBatchWindow::defaultClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
    connect(m_pStartButton, &QPushButton::clicked, this, &HDRBatchWindow::startClicked);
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
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    m_pSeriesArea->setFixedHeight(BatchRules::SeriesAreaHeight(mode, owner ? owner->height() : 0));
    m_pSeriesLayout->setSpacing(browser ? 19 : 12);
}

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
    m_vResultSeries.clear();
    m_sResultFileList.clear();
    // A folder dropped on the main window becomes the source folder; the
    // text change scans it.
    if (!m_sDragDropFolder.isEmpty())
    {
        const QString folder = m_sDragDropFolder;
        m_sDragDropFolder.clear();
        m_pSourceEdit->setText(folder);
    }
    FillFormatComboBox();
    HDRInfoDialog::showEvent(e);
}

void HDRBatchWindow::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
}

void HDRBatchWindow::done(int result)
{
    // Closing ends the scan and the previews and empties the series list
    // (the emptied source folder field does that); the results stay.
    m_pSourceEdit->setText(QString());
    pathChanged(QString());
    HDRInfoDialog::done(result);
}

void HDRBatchWindow::cancelClicked()
{
    close();
}

// ---------------------------------------------------------------------------
// Switches

void HDRBatchWindow::panoramaModeClicked()
{
    RV_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0);
}

void HDRBatchWindow::resortOnlyClicked()
{
    if (!m_pResortOnlyCheckBox->isChecked())
        return;
    HDRDialogService::SQuestionRequest box;
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.title = tr("Warnung");
    box.text = tr("Batch Dateisortierung wurde aktiviert.");
    box.noText = tr("Ok");
    HDRDialogService::Ask(box);
}

// ---------------------------------------------------------------------------
// The run and the default values are not built yet: their slots exist for
// the controls' connections and do nothing.

void HDRBatchWindow::selectTarget() {}
void HDRBatchWindow::operatorSelected(int index)
{
    Q_UNUSED(index);
}
void HDRBatchWindow::presetSelected(int index)
{
    Q_UNUSED(index);
    s_uiCurrentPPPresetIdx = m_pPPPresetComboBox->currentData().toUInt();
}
void HDRBatchWindow::defaultClicked() {}
void HDRBatchWindow::startClicked() {}
void HDRBatchWindow::removeBatchExposure(quint32 index)
{
    Q_UNUSED(index);
}
void HDRBatchWindow::batchProcessFinished() {}
void HDRBatchWindow::progressCancelRequested() {}
void HDRBatchWindow::optimizerModeClicked() {}
