// HDRPresetCombineWindow (see hdrpresetcombinewindow.h).
#include "operators/hdrpresetcombinewindow.h"

#include "model/postprocessing.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrfolders.h"
#include "views/hdrexposurelabel.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrinfohost.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QHideEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace
{
// Runs a modal dialog that joins presets A and B and saves the result as a new user preset.
// Showing it fills both pickers from the dock's tiles. A picker change then writes A and B to
// temporary files, reads both into one preset and writes that to a third file, and the three tiles
// load their previews from these files. Confirming stores the result tile's preset under a path
// from the dock, closes the dialog and hands the path to the dock. The write flags and the created
// flag tell the shared cleanup, reached from closing, hiding and destruction, what to delete and
// what to keep.
QString richToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// A tile used as a picture frame: no buttons, a picture that cannot be
// highlighted.
HDRPresetGroupBox* makeFrame(QWidget* parent, const QString& tooltip)
{
    auto* tile = new HDRPresetGroupBox(parent);
    tile->PictureLabel()->m_bCheckable = false;
    tile->PictureLabel()->m_bIgnoreClicks = true;
    tile->HideAllButtons();
    tile->setToolTip(richToolTip(tooltip));
    return tile;
}
}  // namespace

// The file name is appended without a separator, so the folder string has to end with one. The
// path is fixed, so two open instances would write to and delete the same file.
QString HDRPresetCombineWindow::TempPathA()
{
    return HDRFolders::UserDataFolder() + QStringLiteral("_tempA.ini");
}

QString HDRPresetCombineWindow::TempPathB()
{
    return HDRFolders::UserDataFolder() + QStringLiteral("_tempB.ini");
}

QString HDRPresetCombineWindow::TempPathJoined()
{
    return HDRFolders::UserDataFolder() + QStringLiteral("_tempAB.ini");
}

// Only builds the controls; the pickers stay empty until showEvent fills them, which lets one
// instance be shown repeatedly with a fresh list. The dock is not owned and may be null: the
// pickers then stay empty and a confirmation ends in the failure message.
HDRPresetCombineWindow::HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget* dock)
    : HDRInfoDialog(parent), m_pDock(dock)
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("PresetCombine"), QIcon()));
    setWindowTitle(tr("Voreinstellungen kombinieren"));

    auto* main = new QVBoxLayout();
    main->setAlignment(Qt::AlignBottom | Qt::AlignRight);
    MainLayout()->addLayout(main);

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("combine_addition"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setSizeConstraint(QLayout::SetFixedSize);
    pageLayout->setSpacing(20);
    // The leading dot limits the rule to plain QWidget objects, so the pickers, labels and tiles
    // inside the page don't take this background.
    page->setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral(".QWidget { background: #STYLE_BACKGROUND+1; }")));

    auto* first = new QHBoxLayout();
    auto* columnA = new QVBoxLayout();
    m_pPickerA = new QComboBox(page);
    m_pPickerA->setToolTip(richToolTip(tr("PostProcessing Preset A")));
    m_pPickerA->setMaxVisibleItems(15);
    m_pTileA = makeFrame(page, tr("tooltip Preset Groupbox A"));
    columnA->addWidget(m_pPickerA);
    columnA->addWidget(m_pTileA);
    first->addLayout(columnA);
    first->addSpacing(10);
    auto* join = new QLabel(page);
    join->setPixmap(QIcon::fromTheme(QStringLiteral("PresetCombineAdd"), QIcon()).pixmap(32, 32));
    join->setAlignment(Qt::AlignCenter);
    join->setScaledContents(false);
    first->addWidget(join);
    first->addSpacing(10);
    auto* columnB = new QVBoxLayout();
    m_pPickerB = new QComboBox(page);
    m_pPickerB->setToolTip(richToolTip(tr("PostProcessing Preset B")));
    m_pPickerB->setMaxVisibleItems(15);
    m_pTileB = makeFrame(page, tr("tooltip Preset Groupbox B"));
    columnB->addWidget(m_pPickerB);
    columnB->addWidget(m_pTileB);
    first->addLayout(columnB);
    pageLayout->addLayout(first);
    // Both pickers share one slot, which reads both of them again, so it doesn't matter which one
    // sent the signal or with what index.
    connect(m_pPickerA, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPresetCombineWindow::presetSelected);
    connect(m_pPickerB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPresetCombineWindow::presetSelected);

    auto* second = new QHBoxLayout();
    m_pResultTile = makeFrame(page, tr("tooltip Preset Groupbox Result"));
    m_pResultTile->PictureLabel()->SetFixedSize(596, 320);
    second->addWidget(m_pResultTile, 0, Qt::AlignHCenter);
    pageLayout->addLayout(second);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("combine_presets_tab"));
    m_pTabWidget->addTab(page, tr("Addieren"));
    // Connected after addTab on purpose: the first added page becomes current and emits
    // currentChanged, which would replace the information text before showEvent has saved it.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDRPresetCombineWindow::tabChanged);
    main->addWidget(m_pTabWidget);

    auto* buttons = new QHBoxLayout();
    auto* spring = new QWidget(this);
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    buttons->addWidget(spring);
    m_pConfirmButton = new QPushButton(tr("Kombinieren"), this);
    m_pConfirmButton->setFixedSize(106, 34);
    m_pConfirmButton->setToolTip(richToolTip(tr("Kombinieren ausführen")));
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::confirmClicked);
    buttons->addWidget(m_pConfirmButton);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(richToolTip(tr("Kombinieren abbrechen")));
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::cancelClicked);
    buttons->addWidget(m_pCancelButton);
    main->addLayout(buttons);
    m_pConfirmButton->setDefault(true);
    m_pConfirmButton->setFocus();

    CreateInfoArea();
}

// A dialog destroyed while it is open (the program ends) takes its files along.
HDRPresetCombineWindow::~HDRPresetCombineWindow()
{
    removeOwnFiles();
}

void HDRPresetCombineWindow::CloseControlled()
{
    reject();
}

void HDRPresetCombineWindow::cancelClicked()
{
    reject();
}

void HDRPresetCombineWindow::showEvent(QShowEvent* e)
{
    // The window system showing an open dialog again starts nothing afresh.
    if (e->spontaneous())
    {
        HDRInfoDialog::showEvent(e);
        return;
    }
    // Must be read before tabChanged puts the dialog's own text there; done() writes this copy
    // back.
    m_sRestoreInfoText = HDRInfoHost::Get()->InfoTextHtml();
    // setCurrentIndex emits nothing when the index stays the same, so with tab 0 already current
    // the slot is called directly.
    if (m_pTabWidget->currentIndex() == 0)
        tabChanged(0);
    else
        m_pTabWidget->setCurrentIndex(0);

    // The new preset's file is named and written only when the user confirms.
    m_sResultPath.clear();
    m_bCreated = false;

    {
        // Adding the first item to an empty combo box changes its index. Unblocked, that would run
        // presetSelected and write files while the lists are half filled; the single call after
        // this block does it once.
        const QSignalBlocker blockA(m_pPickerA);
        const QSignalBlocker blockB(m_pPickerB);
        m_pPickerA->clear();
        m_pPickerB->clear();
        int current = -1;
        if (m_pDock)
        {
            const QVector<HDRPresetGroupBox*>& tiles = m_pDock->Tiles();
            for (int i = 0; i < tiles.size(); ++i)
            {
                HDRPresetGroupBox* tile = tiles[i];
                if (!tile || tile->IsLoadFailed())
                    continue;
                // The item data keeps the tile's position in the dock, because skipped tiles shift
                // the rows. With tiles 0, 1, 2 and tile 1 failed, row 1 carries position 2.
                m_pPickerA->addItem(tile->title(), i);
                m_pPickerB->addItem(tile->title(), i);
                // Takes the row just added, not i, and only for the first highlighted tile.
                if (current < 0 && tile->IsLabelHighlighted())
                    current = m_pPickerA->count() - 1;
            }
        }
        // Without a highlighted tile A starts on row 0 like B, so both may name the same preset;
        // an empty list gives -1.
        m_pPickerA->setCurrentIndex(current >= 0 ? current : (m_pPickerA->count() ? 0 : -1));
        m_pPickerB->setCurrentIndex(m_pPickerB->count() ? 0 : -1);
    }
    presetSelected(0);
    // Measured after presetSelected, so the size hints belong to tiles that have already loaded
    // their presets.
    m_pPickerA->setFixedWidth(m_pTileA->sizeHint().width());
    m_pPickerB->setFixedWidth(m_pTileB->sizeHint().width());
    HDRInfoDialog::showEvent(e);
}

HDRPresetGroupBox* HDRPresetCombineWindow::tileAt(const QComboBox* picker) const
{
    if (!m_pDock)
        return nullptr;
    // An empty picker reads as position 0.
    const int position = picker->currentData().toInt();
    // The position is looked up in the dock at each call, so it fits only while the tiles keep the
    // order they had when the pickers were filled.
    return m_pDock->GetPresetGroupBox((unsigned int)position);
}

// Rebuilds all three files and previews from the current picks. If either tile is missing it
// returns before writing, and the tiles keep what they showed.
void HDRPresetCombineWindow::presetSelected(int index)
{
    Q_UNUSED(index);
    HDRPresetGroupBox* a = tileAt(m_pPickerA);
    HDRPresetGroupBox* b = tileAt(m_pPickerB);
    if (!a || !b)
        return;
    // The write comes first in the condition, so it always runs. A write that reports failure
    // still sets the flag if a file exists at the path, so that file is removed too.
    m_bWroteTempA = a->PostProcessing()->ToSettings(TempPathA(), false).Ok() || QFile::exists(TempPathA());
    m_bWroteTempB = b->PostProcessing()->ToSettings(TempPathB(), false).Ok() || QFile::exists(TempPathB());
    m_pTileA->SetSettingsPath(TempPathA());
    m_pTileA->HideAllButtons();
    m_pTileA->UpdatePostProcessingInternal();
    m_pTileB->SetSettingsPath(TempPathB());
    m_pTileB->HideAllButtons();
    m_pTileB->UpdatePostProcessingInternal();

    {
        const auto joined = std::make_unique<CPostProcessing>();
        // The order of the two reads into the same object is what puts A's operators before B's.
        joined->FromSettings(TempPathA());
        joined->FromSettings(TempPathB());
        joined->SetDisplayName(a->PostProcessing()->GetDisplayName() + QStringLiteral(" + ") +
                               b->PostProcessing()->GetDisplayName());
        joined->SetCategory(QStringLiteral("user"));
        // The old flag comes second: swapped, a true flag would skip the write. It also stays true
        // when a later write fails, so the file from an earlier pick is still deleted.
        m_bWroteTempJoined = joined->ToSettings(TempPathJoined(), false).Ok() || m_bWroteTempJoined;
    }
    m_pResultTile->SetSettingsPath(TempPathJoined());
    m_pResultTile->HideAllButtons();
    m_pResultTile->UpdatePostProcessingInternal();
}

void HDRPresetCombineWindow::tabChanged(int index)
{
    if (index == 0)
        HDRInfoHost::Get()->UpdateInfoText(tr("HDRPresetCombineWindow Addition"));
    // Reads the text back from the host, so the dialog's browser shows the same as the information
    // dock, also for a tab without a text of its own.
    if (HelpBrowser())
        HelpBrowser()->setHtml(HDRInfoHost::Get()->InfoTextHtml());
}

// Cancelling the name prompt returns with the dialog still open and nothing stored.
void HDRPresetCombineWindow::confirmClicked()
{
    CPostProcessing* joined = m_pResultTile->PostProcessing();
    HDRDialogService::SInputRequest request;
    request.parent = this;
    request.title = tr("Voreinstellungen kombinieren");
    request.label = tr("Vergeben sie einen Namen:");
    request.text = joined->m_sDisplayName;
    request.okText = tr("OK");
    request.cancelText = tr("Abbrechen");
    request.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
    QString name;
    if (!HDRDialogService::GetText(request, &name))
        return;

    // Changes the result tile's own preset, so after a failed save the next attempt proposes the
    // name just entered, unless a picker change has reloaded the tile.
    joined->SetDisplayName(name);
    // Only now the new user preset gets its name (reserved by an empty file)
    // and its content; a failed write leaves no file of the name.
    const QString target = m_pDock ? m_pDock->createNewPresetFilePath() : QString();
    // An empty target, as with no dock, becomes a failure without any write, so both cases share
    // the message below.
    const HDRSafeFile::SResult written = target.isEmpty()
                                             ? HDRSafeFile::SResult::Failure(HDRSafeFile::iERROR_CONTENT)
                                             : joined->ToSettings(target, false);
    // Size 0 identifies the reserving file; a file with content is not touched here.
    if (!written && !target.isEmpty() && QFileInfo(target).size() == 0)
        QFile::remove(target);
    if (written)
        m_sResultPath = target;
    if (!written)
    {
        // Nothing was stored: the dialog stays open and says so.
        HDRDialogService::SQuestionRequest failure;
        failure.parent = this;
        failure.icon = QMessageBox::Warning;
        failure.title = tr("Voreinstellungen kombinieren");
        failure.text = tr("Die kombinierte Voreinstellung konnte nicht gespeichert werden.") + QStringLiteral("\n") +
                       (target.isEmpty() ? QString() : target + QLatin1Char(' ')) + QLatin1Char('(') +
                       HDRSafeFile::ReasonText(written.iError) + QLatin1Char(')');
        failure.noText = tr("OK");
        HDRDialogService::Ask(failure);
        return;
    }
    // Has to be set before accept(), which runs done() and so removeOwnFiles(); with the flag
    // still false that would clear m_sResultPath.
    m_bCreated = true;
    const QString path = m_sResultPath;
    accept();
    HDRPresetCountUse("m_iPresetCreated");
    // Called after accept(), when the dialog is closed and the temporary files are gone; the dock
    // needs only the path of the stored preset.
    if (m_pDock)
        m_pDock->createNewPresetFromFilePath(path);
}

// Can be called repeatedly: the flags are reset after the deletion, so the hide that follows
// done() finds nothing left to remove.
void HDRPresetCombineWindow::removeOwnFiles()
{
    if (m_bWroteTempA)
        QFile::remove(TempPathA());
    if (m_bWroteTempB)
        QFile::remove(TempPathB());
    if (m_bWroteTempJoined)
        QFile::remove(TempPathJoined());
    m_bWroteTempA = m_bWroteTempB = m_bWroteTempJoined = false;
    // A confirmed preset stays (its path stays readable until the next
    // showing); nothing else was ever written under a preset name.
    if (!m_bCreated)
        m_sResultPath.clear();
}

// Accepting and rejecting both end here, so confirm, cancel and CloseControlled share the same
// restore and cleanup.
void HDRPresetCombineWindow::done(int r)
{
    HDRInfoHost::Get()->UpdateInfoText(m_sRestoreInfoText);
    removeOwnFiles();
    HDRInfoDialog::done(r);
}

void HDRPresetCombineWindow::hideEvent(QHideEvent* e)
{
    // Hidden without closing (hide() from outside, as the screenshot run
    // does): the files go as on every close. The window system hiding an
    // open dialog (minimised) changes nothing.
    if (!e->spontaneous())
        removeOwnFiles();
    HDRInfoDialog::hideEvent(e);
}
