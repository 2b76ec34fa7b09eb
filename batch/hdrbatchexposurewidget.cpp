// One series of the batch window (see hdrbatchexposurewidget.h).
#include "batch/hdrbatchexposurewidget.h"

#include "batch/hdrbatchrun.h"
#include "batch/hdrbatchwindow.h"
#include "model/batchrules.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "widgets/TW_Global.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_runlock.h"
#include "engine/fusion/RV_fusion.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

namespace
{
// Category of the batch run's progress display.
constexpr unsigned int uiBATCH_CATEGORY = 11;

const char* const kResultStyle =
    "QLabel { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; background: "
    "#STYLE_BACKGROUND; } QLabel:hover { border-color: #STYLE_MAINCOLOR+1; background: #STYLE_MAINCOLOR-2; }";
// The markers %1 to %3 take the background's red, green and blue. They are filled before the
// STYLE_ tokens are replaced.
const char* const kThumbnailStyle =
    "QLabel { border: 2px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; background: rgb(%1, %2, "
    "%3); } QLabel:hover { border-color: #STYLE_MAINCOLOR+1;  background: #STYLE_MAINCOLOR-2; } "
    "QLabel:disabled { border-color: #STYLE_BORDERCOLOR+3; }";

bool previewMode()
{
    return COptions::getInstance()->m_bPreviewMode;
}

// The mode is one setting for the whole program, not one per series. Code that turns it off for a
// full-size calculation has to turn it on again on each way out, as CalculateResult and
// Calculate32BitHDR do.
void setPreviewMode(bool on)
{
    COptions::getInstance()->m_bPreviewMode = on;
}
}  // namespace

// ---------------------------------------------------------------------------
// Thumbnail labels

HDRBatchExposureLabel::HDRBatchExposureLabel(QWidget* parent) : HDRExposureLabel(parent)
{
    setScaledContents(true);
}

void HDRBatchExposureLabel::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    const QPixmap pix = pixmap();
    if (pix.isNull())
        return;
    // Keeps the picture's proportions and a margin of one pixel, where a plain label with scaled
    // contents would stretch it. In a label of 44 x 34 a picture of 120 x 80 is scaled to 42 x 28
    // and drawn at (1, 3).
    const QPixmap scaled = pix.scaled(width() - 2, height() - 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter painter(this);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

HDRPreviewLabel::HDRPreviewLabel(QWidget* parent) : HDRBatchExposureLabel(parent) {}

void HDRPreviewLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    Q_EMIT SigDoubleClicked();
    HDRExposureLabel::mouseDoubleClickEvent(e);
}

// ---------------------------------------------------------------------------
// Construction

HDRBatchExposureWidget::HDRBatchExposureWidget(int mode, HDROperatorDockWidget* operatorDock,
                                               HDRPresetsDockWidget* presetsDock)
    : QGroupBox(nullptr), m_iMode(mode), m_pOperatorDock(operatorDock), m_pPresetsDock(presetsDock)
{
    // Mode 0 makes the whole series tickable through the group box. In mode 1 the single
    // thumbnails are tickable instead, which RefreshExposureSeries switches on.
    const bool batch = mode == 0;
    setCheckable(batch);
    if (batch)
        setChecked(true);
    setToolTip(HDRBatchWindow::Tooltip(batch ? tr("gefundene Belichtungsreihe")
                                             : tr("gefundene Belichtungsreihe Browser")));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    auto* rows = new QVBoxLayout();
    rows->setSpacing(0);
    layout->addLayout(rows, 0);
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < iTHUMBNAIL_SLOTS; ++i)
    {
        // Slots 0, 15 and 30 each begin a new row, so a row takes 15 thumbnails.
        if (i == 0 || i == 15 || i == 30)
        {
            row = new QHBoxLayout();
            row->setSpacing(-2);
            row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            rows->addLayout(row);
        }
        auto* label = new HDRBatchExposureLabel(this);
        label->setFixedSize(44, 34);
        label->setLineWidth(0);
        label->m_bCheckable = false;
        if (i >= 15)
            label->hide();
        row->addWidget(label);
        // The position in this list is the link to the picture: label i shows exposure i of the
        // series. Adding, removing and finding all rely on that pairing.
        m_vLabels.append(label);
        connect(label, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
        connect(label, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
    }
    layout->addSpacing(40);
    m_pResultLabel = new HDRPreviewLabel(this);
    m_pResultLabel->setFixedSize(84, 68);
    m_pResultLabel->m_bCheckable = false;
    m_pResultLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(QString::fromLatin1(kResultStyle), 0x7FFFFFFF));
    layout->addWidget(m_pResultLabel);
    connect(m_pResultLabel, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
    connect(m_pResultLabel, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
    connect(m_pResultLabel, &HDRPreviewLabel::SigDoubleClicked, this,
            &HDRBatchExposureWidget::OnPreviewDoubleClicked);

    // All the actions share one slot, which tells them apart by sender. They belong to this widget
    // and not to the menu, so they survive the temporary menu that shows them.
    const auto action = [this](const char* icon, const QString& text) {
        auto* a = new QAction(QIcon::fromTheme(QLatin1String(icon), QIcon()), text, this);
        connect(a, &QAction::triggered, this, &HDRBatchExposureWidget::contextMenuClicked);
        return a;
    };
    m_pOpenAction = action("BatchSeriesLoad", tr("Als Projekt öffnen"));
    m_pDeactivateAction = action("BatchSeriesDeactivate", tr("Belichtungsreihe deaktivieren"));
    m_pRemoveSeriesAction = action("BatchSeriesDelete", tr("Belichtungsreihe entfernen"));
    m_pNewSeriesAction = action("BatchSeriesNew", tr("Bild in neue Reihe verschieben"));
    m_pCutAction = action("BatchImageCut", tr("Bild ausschneiden"));
    m_pPasteAction = action("BatchImagePaste", tr("Bild einfügen"));
    m_pRemoveImageAction = action("BatchImageDelete", tr("Bild entfernen"));

    // Starts with an empty series, because AddExposureBatch refuses to work without one.
    m_pExposureSeries = new CExposureSeries();
}

HDRBatchExposureWidget::~HDRBatchExposureWidget()
{
    DeleteExposureSeries();
    // The shared pointers must not outlive the labels they name.
    if (HDRBatchWindow::s_pCurrentExposureLabel && FindExposureLabel(HDRBatchWindow::s_pCurrentExposureLabel))
        HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
    if (HDRBatchWindow::s_pCurrentlyCutBatchExposure == this)
    {
        // The widget and the label together name the cut image, and FillContextMenu reads the
        // widget's series, so the two are cleared as a pair.
        HDRBatchWindow::s_pCurrentlyCutBatchExposure = nullptr;
        HDRBatchWindow::s_pCurrentlyCutExposureLabel = nullptr;
    }
}

// ---------------------------------------------------------------------------
// The list

int HDRBatchExposureWidget::ExposureCount() const
{
    // Counts a missing series as empty, which lets the loops over the exposures run without a null
    // test of their own.
    return m_pExposureSeries ? (int)m_pExposureSeries->m_vExposures.size() : 0;
}

bool HDRBatchExposureWidget::AddExposureBatch(CExposureBatch* exposure)
{
    if (!m_pExposureSeries || !exposure)
        return false;
    // Whether the series has accepted the exposure is read from its count, which has to grow.
    const int before = ExposureCount();
    m_pExposureSeries->AddExposure(exposure);
    if (ExposureCount() <= before)
        return false;
    // The shown result no longer matches the series; SetPreviewPicture or CalculatePreview marks
    // it as current again.
    m_bPreviewCurrent = false;
    RefreshExposureSeries(false);
    return true;
}

// With bDelete unset the exposure leaves the series alive and is returned to the caller. A null
// result means either that it was deleted or that the label shows no exposure of this series.
CExposureBatch* HDRBatchExposureWidget::RemoveExposureBatch(HDRExposureLabel* label, bool bDelete)
{
    const int n = ExposureCount();
    for (int i = 0; i < n && i < m_vLabels.size(); ++i)
    {
        if (m_vLabels[i] != label)
            continue;
        CExposure* exposure = m_pExposureSeries->m_vExposures[i];
        // After the redraw this label may show another picture or none, so it must not go on
        // counting as the one under the mouse.
        if (label == HDRBatchWindow::s_pCurrentExposureLabel)
            HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
        m_pExposureSeries->Remove(exposure, bDelete, true);
        m_bPreviewCurrent = false;
        RefreshExposureSeries(false);
        // The cast is not checked at run time; it holds as long as the entry really is a
        // CExposureBatch, as those added through AddExposureBatch are.
        return bDelete ? nullptr : static_cast<CExposureBatch*>(exposure);
    }
    return nullptr;
}

// Compares addresses and never follows the pointer, so a label of another series, or null, simply
// gives null. A thumbnail slot beyond the number of exposures is not found either, since it shows
// no image; the result label is found even for an empty series.
HDRExposureLabel* HDRBatchExposureWidget::FindExposureLabel(HDRExposureLabel* label) const
{
    if (!label)
        return nullptr;
    if (label == m_pResultLabel)
        return label;
    const int n = ExposureCount();
    for (int i = 0; i < n && i < m_vLabels.size(); ++i)
        if (m_vLabels[i] == label)
            return label;
    return nullptr;
}

bool HDRBatchExposureWidget::ExposureLabelIsChecked(int index) const
{
    if (index < 0 || index >= m_vLabels.size())
        return false;
    return m_vLabels[index]->m_bChecked;
}

float HDRBatchExposureWidget::CalculateMatch(CExposureBatch* exposure)
{
    if (!m_pExposureSeries || !exposure)
        return 0.0f;
    return m_pExposureSeries->CalcCongruence(exposure);
}

void HDRBatchExposureWidget::RememberFilePaths()
{
    // The list is emptied first, so a call without a series forgets the old paths. It has to be
    // called while the series still exists, because ReloadFullSize loads from this list after the
    // preview series is gone.
    m_vFiles.clear();
    if (!m_pExposureSeries)
        return;
    for (const CExposure* exposure : m_pExposureSeries->m_vExposures)
    {
        SExposure file;
        file.m_sFilePath = exposure->m_sFilePath;
        file.m_pBitmap = nullptr;
        m_vFiles.append(file);
    }
}

void HDRBatchExposureWidget::DeleteExposureSeries()
{
    if (!m_pExposureSeries)
        return;
    delete m_pExposureSeries;
    // The null pointer makes ExposureCount return 0 and the calculations below return early.
    m_pExposureSeries = nullptr;
}

// ---------------------------------------------------------------------------
// Drawing and naming

void HDRBatchExposureWidget::RefreshExposureSeries(bool bForce)
{
    const int n = ExposureCount();
    if (!BatchRules::RefreshRedraws(n, bForce))
    {
        // When no redraw is due, the thumbnails and the result picture stay and the title alone is
        // renewed.
        GenerateFileName();
        return;
    }
    ++m_iRedraws;
    // All slots are cleared first, not just the used ones, because the series may have become
    // shorter since the last drawing.
    for (int i = 0; i < m_vLabels.size(); ++i)
    {
        HDRExposureLabel* label = m_vLabels[i];
        label->setStyleSheet(QString());
        label->clear();
        label->setLineWidth(0);
        label->m_bCheckable = false;
        // The first two slots of the second row stay as blank space.
        label->setVisible(i < 17);
    }
    const QString style =
        GUI::ReplaceStyleSheetCodes(QString::fromLatin1(kThumbnailStyle).arg(46).arg(46).arg(46), 0x7FFFFFFF);
    for (int i = 0; i < n && i < m_vLabels.size(); ++i)
    {
        CExposure* exposure = m_pExposureSeries->m_vExposures[i];
        HDRExposureLabel* label = m_vLabels[i];
        label->setPixmap(exposure->CreatePixmap((int)exposure->m_uiWidthPrev, (int)exposure->m_uiHeightPrev));
        label->setStyleSheet(style);
        label->setLineWidth(2);
        label->show();
        // Each redraw removes the ticks in this mode, since a slot may now show a different
        // picture.
        if (m_iMode == 1)
        {
            label->m_bCheckable = true;
            label->SetChecked(false);
        }
    }
    if (n > 0)
    {
        CalculateHDR();
        // The merge fills either the preview buffer or the full-size one, depending on the mode.
        // The pointer serves as a test that there is a result, which is missing for instance when
        // no operator dock was there to merge with; the label then keeps its old picture.
        const unsigned short* merged =
            previewMode() ? m_pExposureSeries->m_pusBufferPrev : m_pExposureSeries->m_pusBuffer;
        if (merged)
        {
            const QPixmap pix = m_pExposureSeries->CreatePixmap((int)m_pExposureSeries->m_uiWidthPrev,
                                                                (int)m_pExposureSeries->m_uiHeightPrev);
            if (!pix.isNull())
                m_pResultLabel->setPixmap(pix);
        }
        GenerateFileName();
    }
}

void HDRBatchExposureWidget::GenerateFileName()
{
    // The first exposure gives the title its file name, so an empty series keeps the title it had.
    if (ExposureCount() == 0)
        return;
    const QString first = QFileInfo(m_pExposureSeries->m_vExposures.first()->m_sFilePath).fileName();
    setTitle(BatchRules::SeriesTitle(first, m_pExposureSeries->GetMergedFilename(80),
                                     HDRBatchWindow::s_uiNumExposuresPerSeries));
}

// ---------------------------------------------------------------------------
// Hover, double click and the context menu

void HDRBatchExposureWidget::labelEntered()
{
    // An open context menu also causes enter and leave events; ignoring them keeps the hover state
    // still until the menu closes.
    if (!m_bReady || HDRBatchWindow::s_bContextMenuOpen)
        return;
    auto* label = FindExposureLabel(qobject_cast<HDRExposureLabel*>(sender()));
    if (!label || label == HDRBatchWindow::s_pCurrentExposureLabel || !HDRBatchWindow::s_pPreviewLabel)
        return;
    const QPixmap pix = label->pixmap();
    if (pix.isNull())
        return;
    HDRBatchWindow::s_pPreviewLabel->setPixmap(pix);
    // The shared preview label takes exactly the size of the picture, which differs between a
    // thumbnail and the result.
    HDRBatchWindow::s_pPreviewLabel->setFixedSize(pix.size());
    HDRBatchWindow::s_pCurrentExposureLabel = label;
}

void HDRBatchExposureWidget::labelLeft()
{
    if (!m_bReady || HDRBatchWindow::s_bContextMenuOpen)
        return;
    auto* label = FindExposureLabel(qobject_cast<HDRExposureLabel*>(sender()));
    // A leave from a label that is no longer the current one must not wipe the picture another
    // label has put up since.
    if (!label || label != HDRBatchWindow::s_pCurrentExposureLabel)
        return;
    if (HDRBatchWindow::s_pPreviewLabel)
    {
        HDRBatchWindow::s_pPreviewLabel->clear();
        // The label is shrunk to a single pixel instead of being hidden, so labelEntered just has
        // to set picture and size.
        HDRBatchWindow::s_pPreviewLabel->setFixedSize(1, 1);
    }
    HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
}

void HDRBatchExposureWidget::OnPreviewDoubleClicked()
{
    if (m_bReady)
        Q_EMIT openSeriesAsProject();
}

void HDRBatchExposureWidget::FillContextMenu(QMenu* menu)
{
    const bool batch = m_iMode == 0;
    m_pContextLabel = nullptr;
    if (!m_bReady)
    {
        // A series that is not ready can merely be switched off, and only in mode 0; nothing here
        // may work on its images yet.
        if (batch)
            menu->addAction(m_pDeactivateAction);
        return;
    }
    const int n = ExposureCount();
    for (int i = 0; i < n && i < m_vLabels.size(); ++i)
        if (m_vLabels[i]->underMouse())
        {
            // The image under the mouse is noted while the menu is being built, because
            // contextMenuClicked runs after the mouse has moved on to the menu. It stays null over
            // the result label or free space.
            m_pContextLabel = m_vLabels[i];
            break;
        }
    const bool onImage = m_pContextLabel != nullptr;
    m_pOpenAction->setEnabled(true);
    menu->addAction(m_pOpenAction);
    menu->addSeparator();
    if (batch)
    {
        m_pDeactivateAction->setEnabled(true);
        m_pRemoveSeriesAction->setEnabled(true);
        menu->addAction(m_pDeactivateAction);
        menu->addAction(m_pRemoveSeriesAction);
    }
    menu->addSeparator();
    // Moving out the only image would leave an empty series behind, so at least two are needed.
    m_pNewSeriesAction->setEnabled(onImage && n >= 2);
    menu->addAction(m_pNewSeriesAction);
    menu->addSeparator();
    m_pCutAction->setEnabled(onImage);
    menu->addAction(m_pCutAction);

    HDRBatchExposureWidget* cut = HDRBatchWindow::s_pCurrentlyCutBatchExposure;
    // Pasting needs a cut image that comes from another series.
    bool paste = cut && HDRBatchWindow::s_pCurrentlyCutExposureLabel && cut != this && n != 19;
    if (paste)
    {
        const CExposureSeries* other = cut->ExposureSeries();
        // Both series must have the same full-size width and height: an image of 6000 x 4000
        // cannot go into a series of 4000 x 6000.
        paste = other && m_pExposureSeries && other->m_uiWidth == m_pExposureSeries->m_uiWidth &&
                other->m_uiHeight == m_pExposureSeries->m_uiHeight;
    }
    m_pPasteAction->setEnabled(paste);
    menu->addAction(m_pPasteAction);
    m_pRemoveImageAction->setEnabled(onImage);
    menu->addAction(m_pRemoveImageAction);
}

void HDRBatchExposureWidget::contextMenuEvent(QContextMenuEvent* e)
{
    HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
    // Set before exec, which runs its own event loop and would otherwise let the hover slots
    // change the preview.
    HDRBatchWindow::s_bContextMenuOpen = true;
    // A right click ticks the series before the menu opens; the deactivate action can then untick
    // it. For a group box that is not checkable the call changes nothing.
    setChecked(true);
    QMenu menu(this);
    FillContextMenu(&menu);
    // Returns when the menu has closed, so the flag covers the whole time it is open.
    menu.exec(e->globalPos());
    HDRBatchWindow::s_bContextMenuOpen = false;
    QGroupBox::contextMenuEvent(e);
}

void HDRBatchExposureWidget::contextMenuClicked()
{
    // sender() names the action only while the slot runs from a signal; after a direct call it is
    // null and none of the branches applies.
    const QObject* action = sender();
    if (action == m_pOpenAction)
        Q_EMIT openSeriesAsProject();
    else if (action == m_pDeactivateAction)
        setChecked(false);
    else if (action == m_pRemoveSeriesAction)
        Q_EMIT removeSeries();
    else if (action == m_pNewSeriesAction)
        Q_EMIT createNewSeries(m_pContextLabel);
    else if (action == m_pCutAction)
        Q_EMIT cutExposure(m_pContextLabel);
    else if (action == m_pPasteAction)
        Q_EMIT pasteExposure();
    else if (action == m_pRemoveImageAction)
        Q_EMIT removeExposure(m_pContextLabel);
}

// ---------------------------------------------------------------------------
// Computations

void HDRBatchExposureWidget::TakeMergeOperator()
{
    if (!m_pExposureSeries || !m_pOperatorDock)
        return;
    m_pExposureSeries->m_sHDRKernel = m_pOperatorDock->GetKernelName();
    // The address of the first element hands over the two-dimensional parameter table as one flat
    // run of floats.
    m_pOperatorDock->GetParameterValues(&m_pExposureSeries->m_afHDRParams[0][0]);
}

void HDRBatchExposureWidget::CalculateHDR()
{
    // Without the HDR operator dock there is no merge operator to use.
    if (!m_pExposureSeries || !m_pOperatorDock)
        return;
    // The operator and its parameters are read from the dock for each merge, so the merge follows
    // what is set there now.
    TakeMergeOperator();
    m_pExposureSeries->HDR(false, false);
}

void HDRBatchExposureWidget::MergeInBackground()
{
    // Does not merge here: it leaves the kernel name, the parameters and the merge settings in the
    // series for the worker.
    if (!m_pExposureSeries || !m_pOperatorDock)
        return;
    TakeMergeOperator();
    m_pExposureSeries->TakeMergeSettings();  // the worker reads no dock
}

void HDRBatchExposureWidget::SetPreviewPicture(const QImage& picture)
{
    // An empty picture changes nothing, so the old preview stays and is not marked as current.
    if (picture.isNull())
        return;
    m_pResultLabel->setPixmap(QPixmap::fromImage(picture));
    m_bPreviewCurrent = true;
    ++m_iPreviews;
}

void HDRBatchExposureWidget::CalculatePP()
{
    RunPostProcessing();
}

bool HDRBatchExposureWidget::RunPostProcessing()
{
    if (!m_pExposureSeries || !m_pPresetsDock)
        return false;
    // The chosen preset is shared by all series of the window. An index without a tile, or a tile
    // without post-processing, ends in false.
    HDRPresetGroupBox* tile = m_pPresetsDock->GetPresetGroupBox(HDRBatchWindow::s_uiCurrentPPPresetIdx);
    CPostProcessing* preset = tile ? tile->PostProcessing() : nullptr;
    if (!preset)
        return false;
    // The processed picture lands in a buffer shared by all series, which CreatePixmap and
    // GetBuffer read. False means that this call has not produced a picture for this series.
    return HDRBatchRun::PostProcessSeries(*preset, *m_pExposureSeries, previewMode()) != nullptr;
}

void HDRBatchExposureWidget::CalculatePreview(bool bCalcHDR)
{
    // A hidden series is not calculated and its preview is not marked as current.
    if (ExposureCount() < 1 || !isVisible())
        return;
    // Without this step the last merge is processed again, which is enough when just the preset
    // has changed.
    if (bCalcHDR)
        CalculateHDR();
    if (RunPostProcessing())
    {
        // The picture is taken right after the run, before another series can overwrite the shared
        // buffer.
        m_pResultLabel->setPixmap(CPostProcessing::CreatePixmap(false, previewMode()));
        m_bPreviewCurrent = true;
        ++m_iPreviews;
    }
}

bool HDRBatchExposureWidget::ReloadFullSize()
{
    // The mode stays off on success and on failure, because the callers still calculate at full
    // size; they switch it back on.
    setPreviewMode(false);
    // The run has freed the preview series; one still held is replaced.
    DeleteExposureSeries();
    m_pExposureSeries = new CExposureSeries();
    // The new series knows no operator yet, so it has to be filled from the dock before its values
    // are copied into the run.
    TakeMergeOperator();
    const QString name = title();
    HDRProgressThread::AddMessage(uiBATCH_CATEGORY, tr("HDR Berechnung") + QStringLiteral(": ") + name, 0);
    // The run's loading and merge, with the dock's merge operator and settings.
    auto run = std::make_unique<SBatchRun>();
    run->sKernel = m_pExposureSeries->m_sHDRKernel;
    // Copies as many bytes as the run's table has, so both tables must keep the same element type
    // and dimensions.
    std::memcpy(run->afParams, m_pExposureSeries->m_afHDRParams, sizeof(run->afParams));
    // Fills the series' own settings, which the next line passes on to the run.
    m_pExposureSeries->TakeMergeSettings();
    run->sMerge = m_pExposureSeries->m_sMergeSettings;
    SBatchSeriesJob job;
    // The paths come from RememberFilePaths, as the new series holds no exposures to take them
    // from.
    for (const SExposure& file : m_vFiles)
        job.vFiles << file.m_sFilePath;
    if (!HDRBatchRun::LoadAndMerge(*run, job, *m_pExposureSeries))
    {
        HDRProgressThread::AddMessage(uiBATCH_CATEGORY, tr("Belichtungsreihe konnte nicht geladen werden."), 1);
        return false;
    }
    return true;
}

unsigned short* HDRBatchExposureWidget::CalculateResult()
{
    if (!ReloadFullSize())
    {
        // The early return has to restore the preview mode as well, or later previews would look
        // at the full-size buffers.
        setPreviewMode(true);
        return nullptr;
    }
    HDRProgressThread::AddMessage(uiBATCH_CATEGORY, tr("Post Processing") + QStringLiteral(": ") + title(), 0);
    // Without a preset run the shared buffer holds some other picture.
    const bool processed = RunPostProcessing();
    // Must not move above RunPostProcessing, which asks for the mode to choose the full-size data.
    setPreviewMode(true);
    // The pointer leads to the shared buffer, so the caller has to use the picture before the next
    // post-processing run. Null stands for a failed load or a missing preset.
    return processed ? CPostProcessing::GetBuffer() : nullptr;
}

FIBITMAP* HDRBatchExposureWidget::Calculate32BitHDR()
{
    if (!ReloadFullSize())
    {
        setPreviewMode(true);
        return nullptr;
    }
    // Takes the merged series without any preset, so a missing presets dock does not matter here.
    FIBITMAP* bitmap = HDRBatchRun::Merge32Bit(*m_pExposureSeries);
    setPreviewMode(true);
    return bitmap;
}
