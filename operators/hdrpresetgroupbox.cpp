// The preset tile and the favourites file; see hdrpresetgroupbox.h.
#include "operators/hdrpresetgroupbox.h"

#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdroperatordockshost.h"
#include "services/hdrfolders.h"
#include "services/hdrstatistic.h"
#include "views/hdrexposurelabel.h"
#include "widgets/hdrdialogservice.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QTextStream>
#include <QVBoxLayout>

namespace
{
const char* const pcDIALOG_STYLE = "QPushButton{min-width:80px; min-height: 25px}";

// A file that cannot be opened, as on a fresh profile, gives an empty list and no error, so
// callers see it as no favourites. Blank lines are dropped here and vanish from the file at the
// next HandleFavouritesList().
QStringList readFavourites()
{
    QStringList list;
    QFile file(HDRPresetGroupBox::FavouritesFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    QTextStream in(&file);
    while (!in.atEnd())
    {
        const QString line = in.readLine();
        if (!line.isEmpty())
            list << line;
    }
    return list;
}
// The tile's yes/no safety question; true for "Ja".
bool confirm(QWidget* parent, const QString& title, const QString& text)
{
    HDRDialogService::SQuestionRequest request;
    request.parent = parent;
    request.icon = QMessageBox::Question;
    request.title = title;
    request.text = text;
    // A free function has no tr() of its own; borrowing the class's tr() puts these texts into the
    // HDRPresetGroupBox translation context.
    request.yesText = HDRPresetGroupBox::tr("Ja");
    request.noText = HDRPresetGroupBox::tr("Nein");
    request.styleSheet = QString::fromLatin1(pcDIALOG_STYLE);
    return HDRDialogService::Ask(request);
}
}  // namespace

bool HDRPresetSafetyQuestions()
{
    // Without a host (a dock on its own) the questions are asked.
    const IOperatorDocksHost* host = HDROperatorDocksHost::Installed();
    return !host || host->SafetyQueriesOn();
}

void HDRPresetCountUse(const char* key)
{
    if (HDRStatistic* statistic = HDROperatorDocksHost::Get()->DocksStatistic())
        statistic->HandleValue(QString::fromLatin1(key), 1);
}

QString HDRPresetTooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// The preset object exists before any button can fire, but has no file until SetSettingsPath()
// binds one. It gets no Qt parent, so the destructor must delete it; the picture label and the
// buttons are children of the tile and go with it.
HDRPresetGroupBox::HDRPresetGroupBox(QWidget* parent)
    : QGroupBox(parent), m_pPostProcessing(new CPostProcessing())
{
    auto* layout = new QHBoxLayout(this);
    // The layout holds the tile at its size hint, so the tile refits itself when SetSettingsPath()
    // or HideAllButtons() changes which buttons are visible.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(8);

    m_pPictureLabel = new HDRExposureLabel(this);
    m_pPictureLabel->SetFixedSize(iPICTURE_WIDTH, iPICTURE_HEIGHT);
    m_pPictureLabel->m_bKeepChecked = true;
    m_pPictureLabel->m_iBorderWidth = 3;
    m_pPictureLabel->setAlignment(Qt::AlignCenter);
    // labelClicked is both a signal with a tile argument and a slot without one. The empty
    // qOverload picks the slot, which then emits the signal.
    connect(m_pPictureLabel, &HDRExposureLabel::clicked, this, qOverload<>(&HDRPresetGroupBox::labelClicked));
    layout->addWidget(m_pPictureLabel);

    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop);
    column->setSpacing(15);
    m_pFavouriteButton = makeButton("PresetFavouriteUnselected", QT_TR_NOOP("Favourit"));
    m_pFavouriteButton->setCheckable(true);
    // Qt toggles a checkable button before it emits clicked, so favouriteClicked() already finds
    // the state the user asked for.
    connect(m_pFavouriteButton, &QPushButton::clicked, this, &HDRPresetGroupBox::favouriteClicked);
    column->addWidget(m_pFavouriteButton);
    column->addItem(new QSpacerItem(1, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_pCopyButton = makeButton("PresetCopy", QT_TR_NOOP("Duplizieren"));
    connect(m_pCopyButton, &QPushButton::clicked, this, &HDRPresetGroupBox::copyClicked);
    column->addWidget(m_pCopyButton);
    m_pResetButton = makeButton("PresetToDefault", QT_TR_NOOP("Zurücksetzen"));
    connect(m_pResetButton, &QPushButton::clicked, this, &HDRPresetGroupBox::reloadButtonClicked);
    column->addWidget(m_pResetButton);
    m_pSaveButton = makeButton("PresetSave", QT_TR_NOOP("Einstellungen speichern"));
    connect(m_pSaveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    column->addWidget(m_pSaveButton);
    m_pRenameButton = makeButton("PresetEdit", QT_TR_NOOP("Umbenennen"));
    connect(m_pRenameButton, &QPushButton::clicked, this, &HDRPresetGroupBox::renameClicked);
    column->addWidget(m_pRenameButton);
    m_pDeleteButton = makeButton("PresetDelete", QT_TR_NOOP("Löschen"));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRPresetGroupBox::deleteClicked);
    column->addWidget(m_pDeleteButton);
    auto* end = new QWidget(this);
    end->setFixedSize(8, 5);
    column->addWidget(end);
    layout->addLayout(column);
    // No file is loaded yet, so there is nothing to reset or save. Loading and a successful save
    // disable both again; the tile never enables Save itself, that is left to users of
    // SaveButton().
    m_pResetButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
    adjustSize();
}

HDRPresetGroupBox::~HDRPresetGroupBox()
{
    // The header only forward-declares CPostProcessing, so the delete has to stay in this file,
    // where the type is complete.
    delete m_pPostProcessing;
}

QPushButton* HDRPresetGroupBox::makeButton(const char* icon, const char* tooltip)
{
    auto* button = new QPushButton(this);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), QIcon()));
    button->setMaximumSize(18, 18);
    button->setToolTip(HDRPresetTooltip(tr(tooltip)));
    return button;
}

void HDRPresetGroupBox::updateTitle()
{
    setTitle(m_pPostProcessing->GetDisplayNameWithCategory());
}

void HDRPresetGroupBox::SetSettingsPath(const QString& path)
{
    // The path text alone decides, not the file's content: pp_vu_000012.ini counts as a user
    // preset and gets rename, save and delete, pp_v2_000012.ini does not.
    m_bUserPreset = path.contains(QLatin1String("_vu_"));
    m_pFavouriteButton->show();
    m_pCopyButton->show();
    m_pRenameButton->setVisible(m_bUserPreset);
    m_pSaveButton->setVisible(m_bUserPreset);
    m_pDeleteButton->setVisible(m_bUserPreset);
    m_pResetButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
    // FromSettings() takes no path and reads from the one set here, so these two calls cannot be
    // swapped. The title is set last because it needs the name and category that the read brings
    // in.
    m_pPostProcessing->SetSettingsPath(path);
    m_bLoadFailed = !m_pPostProcessing->FromSettings();
    // setChecked() does not emit clicked, so favouriteClicked() stays out of this and loading a
    // tile never rewrites the favourites file.
    m_pFavouriteButton->setChecked(IsInFavouritesList(path));
    SetFavouriteIcon();
    updateTitle();
}

// CreatePixmap() is static and knows nothing of this tile: the picture shows whatever the shared
// buffer holds. Call this directly after this tile's preset was processed, or the tile shows
// another preset's result.
void HDRPresetGroupBox::UpdateLabelPixmap()
{
    ++m_iLabelUpdates;
    m_pPictureLabel->SetPicture(CPostProcessing::CreatePixmap(false, true));
}

bool HDRPresetGroupBox::UpdatePostProcessingInternal()
{
    CExposureSeries* series = HDROperatorDocksHost::Get()->DocksSeries();
    // A missing series, buffer or dimension ends here and keeps the old picture. The pointer test
    // must stay first, since the others read through it.
    if (!series || !series->m_pusBufferPrev || series->m_uiWidthPrev == 0 || series->m_uiHeightPrev == 0)
        return false;
    m_pPostProcessing->SetAccordingExposureSeries(series);
    if (!m_pPostProcessing->InitBuffer(series->m_pusBufferPrev,
                                       QSize((int)series->m_uiWidthPrev, (int)series->m_uiHeightPrev),
                                       m_pPictureLabel->size(), true))
        return false;
    m_pPostProcessing->Process(series->m_uiWidth, series->m_uiHeight, true);
    UpdateLabelPixmap();
    return true;
}

void HDRPresetGroupBox::ClearLabel()
{
    m_pPictureLabel->clear();
}

void HDRPresetGroupBox::SetLabelHighlight(bool on)
{
    m_pPictureLabel->SetChecked(on);
}

bool HDRPresetGroupBox::IsLabelHighlighted() const
{
    // The tile keeps no copy of the highlight; the dock's export relies on this flag to find the
    // preset to write.
    return m_pPictureLabel->m_bChecked;
}

void HDRPresetGroupBox::SetReloadButtonEnabledState(bool enabled)
{
    m_pResetButton->setEnabled(enabled);
}

void HDRPresetGroupBox::HideAllButtons()
{
    // Call this after SetSettingsPath(), which shows the favourite and copy buttons again.
    for (QPushButton* b :
         {m_pFavouriteButton, m_pRenameButton, m_pDeleteButton, m_pResetButton, m_pSaveButton, m_pCopyButton})
        b->hide();
    m_pPictureLabel->UpdateStyle(false);
}

QString HDRPresetGroupBox::FavouritesFilePath()
{
    // The name is appended without a separator, so UserDataFolder() has to end in one.
    return HDRFolders::UserDataFolder() + QStringLiteral("favourites.ini");
}

HDRSafeFile::SResult HDRPresetGroupBox::HandleFavouritesList(bool add, const QString& path)
{
    // The list is read fresh, changed and written back whole, even when nothing changed. Removing
    // the last entry writes an empty file, which reads back as an empty list.
    QStringList list = readFavourites();
    if (add)
    {
        if (!list.contains(path, Qt::CaseInsensitive))
            list << path;
    }
    else
        list.removeAll(path);
    // Written whole (services/hdrsafefile.h): a failed write leaves the old list.
    QByteArray data;
    for (const QString& entry : list)
        data += entry.toUtf8() + '\n';
    return HDRSafeFile::WriteBytes(FavouritesFilePath(), data);
}

bool HDRPresetGroupBox::IsInFavouritesList(const QString& path)
{
    return readFavourites().contains(path, Qt::CaseInsensitive);
}

void HDRPresetGroupBox::SetFavouriteIcon()
{
    const char* name = m_pFavouriteButton->isChecked() ? "PresetFavourite" : "PresetFavouriteUnselected";
    m_pFavouriteButton->setIcon(QIcon::fromTheme(QString::fromLatin1(name), QIcon()));
}

void HDRPresetGroupBox::labelClicked()
{
    // With a direct connection the dock's handler runs to its end inside this emit. Setting the
    // highlight first would let the dock clear it again.
    Q_EMIT labelClicked(this);
    // The dock has cleared every highlight; the clicked picture keeps its own.
    SetLabelHighlight(true);
}

void HDRPresetGroupBox::favouriteClicked()
{
    const HDRSafeFile::SResult written =
        HandleFavouritesList(m_pFavouriteButton->isChecked(), m_pPostProcessing->m_sSettingsPath);
    if (!written)
    {
        HDRDialogService::SQuestionRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.title = tr("Favoriten");
        request.text = HDRSafeFile::FileErrorText(FavouritesFilePath(), written.iError);
        request.noText = tr("Ok");
        HDRDialogService::Ask(request);
    }
    // The mark shows what the file holds, also when it could not be written.
    m_pFavouriteButton->setChecked(IsInFavouritesList(m_pPostProcessing->m_sSettingsPath));
    SetFavouriteIcon();
    // Sent after a failed write too. If marking fails, the reread finds no entry and the button
    // goes back to unchecked, and the dock still gets to refresh its filters.
    Q_EMIT favouritePresetClicked(this);
}

void HDRPresetGroupBox::copyClicked()
{
    HDRDialogService::SInputRequest request;
    request.parent = this;
    request.title = tr("Voreinstellung kopieren");
    request.label = tr("Vergeben sie einen Namen:");
    request.text = m_pPostProcessing->GetDisplayName() + QStringLiteral(" (") + tr("Kopie") + QStringLiteral(")");
    request.okText = tr("OK");
    request.cancelText = tr("Abbrechen");
    QString name;
    // Cancel ends here, before the counter and the signal. The dock creates the file, so there is
    // nothing to undo.
    if (!HDRDialogService::GetText(request, &name))
        return;
    HDRPresetCountUse("m_iPresetCreated");
    Q_EMIT copyPresetClicked(this, name);
}

void HDRPresetGroupBox::reloadButtonClicked()
{
    reloadClicked(true, true);
}

void HDRPresetGroupBox::reloadClicked(bool bForceUpdate, bool askforreload)
{
    if (askforreload && HDRPresetSafetyQuestions())
    {
        if (!confirm(this, tr("Voreinstellung zurücksetzen"),
                     tr("Soll die Voreinstellung \"%1\" wirklich zurückgesetzt werden?")
                         .arg(m_pPostProcessing->GetDisplayName())))
            return;
    }
    // Reading the file again discards whatever was changed in memory since the last load or save.
    m_bLoadFailed = !m_pPostProcessing->FromSettings();
    m_pPostProcessing->m_bForceRecalc = bForceUpdate;
    m_pResetButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
    // This is the signal, not the slot: the dock handles a reset like a click on the picture, and
    // the highlight is put back afterwards just as in labelClicked().
    Q_EMIT labelClicked(this);
    SetLabelHighlight(true);
}

bool HDRPresetGroupBox::saveClicked()
{
    const HDRSafeFile::SResult written = m_pPostProcessing->ToSettings(false);
    if (!written)
    {
        HDRDialogService::SQuestionRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.title = tr("Voreinstellung speichern");
        request.text = tr("Die Voreinstellung konnte nicht gespeichert werden:\n%1")
                           .arg(m_pPostProcessing->m_sSettingsPath) +
                       QStringLiteral("\n(") + HDRSafeFile::ReasonText(written.iError) + QLatin1Char(')');
        request.noText = tr("Ok");
        HDRDialogService::Ask(request);
        return false;
    }
    m_pResetButton->setEnabled(false);
    m_pSaveButton->setEnabled(false);
    return true;
}

void HDRPresetGroupBox::renameClicked()
{
    HDRDialogService::SInputRequest request;
    request.parent = this;
    request.title = tr("Voreinstellung umbenennen");
    request.label = tr("Vergeben sie einen neuen Namen:");
    request.text = m_pPostProcessing->GetDisplayName();
    request.okText = tr("OK");
    request.cancelText = tr("Abbrechen");
    QString name;
    if (!HDRDialogService::GetText(request, &name))
        return;
    HDRPresetCountUse("m_iPresetRenamed");
    m_pPostProcessing->SetDisplayName(name);
    updateTitle();
    // Saving writes the whole preset, so other pending changes reach the file together with the
    // new name, and a success disables reset and save.
    saveClicked();
}

void HDRPresetGroupBox::deleteClicked()
{
    if (HDRPresetSafetyQuestions())
    {
        if (!confirm(this, tr("Voreinstellung löschen"),
                     tr("Soll die Voreinstellung \"%1\" wirklich gelöscht werden?")
                         .arg(m_pPostProcessing->GetDisplayName())))
            return;
    }
    // Done before the signal, so that the dock's handler, which refreshes its filter buttons, runs
    // after the favourites list was updated.
    HandleFavouritesList(false, m_pPostProcessing->m_sSettingsPath);
    HDRPresetCountUse("m_iPresetDeleted");
    // The tile outlives this emit: the dock uses deleteLater() because this method is still
    // running on the object.
    Q_EMIT deletePresetClicked(this);
}
