// The presets dock's preset files: naming new user presets, the import check
// and report, export, copy, delete and favourite handlers.
//
// New user presets are "pp_vu_%06i.ini" in the user data folder, numbered
// after the highest present name. The name is reserved by creating the file
// exclusively, advancing past any name that exists, so a new preset never
// lands on an existing one. Every file operation is checked; a failure is
// reported and changes no tile and no counter.
#include "operators/hdrpresetsdockwidget.h"

#include "model/postprocessing.h"
#include "model/presetimport.h"
#include "operators/hdroperatordockshost.h"
#include "services/hdrfolders.h"
#include "services/hdrsafefile.h"
#include "widgets/hdrdialogservice.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QSettings>

#include <cerrno>

namespace
{
// The names built in createNewPresetFilePath() must match this pattern; otherwise new presets
// would be missed by the numbering and by the list of known presets.
const char* const pcUSER_FILTER = "pp_vu_*.ini";

// The import report's sections in report order.
enum ESection
{
    // The values index the colours, headings, sections and counts arrays in importButtonClicked().
    // A new section needs an entry at the same place in colours and headings, and eSectionCount
    // must stay last.
    eImported,
    ePresent,
    eIncompatible,
    eFaulty,
    eAddon,
    eNotWritten,
    eTooLarge,
    eSectionCount
};

// Turns the result of HDRPresetImport::Check() into a report section; 0 means the file can be
// imported. A code without a case of its own lands under faulty, so no chosen file drops out of
// the report.
int sectionOf(int code)
{
    switch (code)
    {
    case 0: return eImported;
    case 5: return ePresent;
    case 4: return eIncompatible;
    case 6: return eAddon;
    case HDRPresetImport::eTooLarge: return eTooLarge;
    default: return eFaulty;
    }
}

}  // namespace

QString HDRPresetsDockWidget::presetStartFolder()
{
    QString folder = HDROperatorDocksHost::Get()->PresetsFolder();
    if (folder.isEmpty())
        folder = HDROperatorDocksHost::Get()->LastDialogFolder();
    return folder;
}

void HDRPresetsDockWidget::reportFileError(const QString& title, const QString& text)
{
    HDRDialogService::SQuestionRequest request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    request.title = title;
    request.text = text;
    request.noText = tr("Ok");
    HDRDialogService::Ask(request);
}

// ---------------------------------------------------------------------------
// Naming

QString HDRPresetsDockWidget::createNewPresetFilePath()
{
    // The returned name already exists as an empty file, and the caller must fill it or remove it;
    // import and copy both remove it when their write fails. An empty string means that no name
    // could be reserved.
    const QString folder = HDRFolders::UserDataFolder();
    QDir().mkpath(folder);
    const QStringList names = QDir(folder).entryList({QString::fromLatin1(pcUSER_FILTER)}, QDir::Files, QDir::Name);
    qint64 number = 0;
    if (!names.isEmpty())
    {
        // Zero padding makes name order equal number order up to six digits, so last() is the
        // highest: pp_vu_000041.ini leaves "000041", read as 41, and the search starts at 42.
        // Longer numbers sort differently; the loop below steps past those already taken.
        QString middle = names.last();
        middle.remove(QStringLiteral("pp_vu_")).remove(QStringLiteral(".ini"));
        bool ok = false;
        const qint64 last = middle.toLongLong(&ok);
        // A name such as pp_vu_abc.ini yields no number. Counting then starts at 0 and the loop
        // skips the names in use.
        number = ok && last >= 0 ? last + 1 : 0;
    }
    // Reserve the name: an existing file (a foreign or an unusual name made
    // the rule point at it) is never handed out; the next number is tried.
    for (int attempt = 0; attempt < 100000 && number <= 999999999; ++attempt, ++number)
    {
        const QString path =
            QDir(folder).filePath(QStringLiteral("pp_vu_") + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')) +
                                  QStringLiteral(".ini"));
        QFile file(path);
        // NewOnly makes the test for an existing file and its creation one step, so two running
        // instances cannot reserve the same name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        {
            file.close();
            return path;
        }
        if (!file.exists())
            break;  // the folder cannot be written
    }
    return QString();
}

// ---------------------------------------------------------------------------
// Import

int HDRPresetsDockWidget::CheckSettingsImportable(const QString& path) const
{
    // The list is built anew for each file, so within one import a preset copied a moment ago is
    // already among the known ones when the next file is checked.
    QStringList known;
    const QString shipped = ShippedPresetFolder();
    for (const QString& n :
         QDir(shipped).entryList({QStringLiteral("pp_v%1_*.ini").arg(2)}, QDir::Files, QDir::Name))
        known << shipped + n;
    const QString user = HDRFolders::UserDataFolder();
    for (const QString& n : QDir(user).entryList({QString::fromLatin1(pcUSER_FILTER)}, QDir::Files, QDir::Name))
        known << user + n;
    return HDRPresetImport::Check(path, known);
}

void HDRPresetsDockWidget::importButtonClicked()
{
    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::OpenFiles;
    request.caption = tr("Presets importieren");
    request.directory = presetStartFolder();
    request.filter = QStringLiteral("ini (*.ini)");
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    if (chosen.isEmpty())
        return;

    static const char* const colours[eSectionCount] = {"#5fbf5f", "#bf5f5f", "#bf5f5f",
                                                        "#bf5f5f", "#bf5f5f", "#bf5f5f", "#bf5f5f"};
    // Same order as ESection. The last heading turns the byte limit into MB by shifting 20 bits; a
    // limit of 3145728 bytes, for instance, would show as 3.
    const QString headings[eSectionCount] = {
        tr("Importierte Presets:"),         tr("Bereits vorhandene Presets:"),
        tr("Inkompatible Presets:"),        tr("Fehlerhafte Presets:"),
        tr("Zu Addons gehörende Presets:"), tr("Nicht gespeicherte Presets:"),
        tr("Zu große Presets (mehr als %1 MB) oder keine Dateien:").arg(CPostProcessing::iMAX_FILE_BYTES >> 20)};
    QString sections[eSectionCount];
    int counts[eSectionCount] = {};
    for (int s = 0; s < eSectionCount; ++s)
        sections[s] = QStringLiteral("<font color=\"%1\">%2").arg(QLatin1String(colours[s]), headings[s]);

    for (QString path : chosen)
    {
        // With a single kind of separator the text after the last slash is the file name:
        // "D:\sets\a.ini" gives "a.ini". Without a slash lastIndexOf() returns -1, and mid(0)
        // keeps the whole text.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString entry = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const int code = CheckSettingsImportable(path);
        int section = sectionOf(code);
        if (code == 0)
        {
            const QString target = createNewPresetFilePath();
            // Starts as a failure, so that an import for which no name could be reserved reports
            // denied access as its reason, without Copy() having run.
            HDRSafeFile::SResult copied = HDRSafeFile::SResult::Failure(EACCES);
            if (!target.isEmpty())
            {
                copied = HDRPresetImport::Copy(path, target);
                // A leftover empty file would match the user preset pattern and push up the
                // numbering of later presets.
                if (!copied)
                    QFile::remove(target);  // the reserved, empty name
            }
            if (copied)
            {
                HDRPresetCountUse("m_iPresetsImported");
                createNewPresetFromFilePath(target);
            }
            else
            {
                section = eNotWritten;
                // The reason the preset could not be written (a full disk, no rights).
                sections[section] += QStringLiteral("<br/> - ") + entry.toHtmlEscaped() + QStringLiteral(" (") +
                                     HDRSafeFile::ReasonText(copied.iError).toHtmlEscaped() + QLatin1Char(')');
                ++counts[section];
                // The entry was already added with its reason; falling through would list and
                // count it twice.
                continue;
            }
        }
        // The report is rich text, so a "&" or "<" in a file name must be escaped to appear as it
        // is.
        sections[section] += QStringLiteral("<br/> - ") + entry.toHtmlEscaped();
        ++counts[section];
    }

    QString report;
    for (int s = 0; s < eSectionCount; ++s)
    {
        if (counts[s] == 0)
            continue;
        report += sections[s] + QStringLiteral("</font>");
        // A gap is added only if a later section has entries. Counts of 2, 0, 1, 0, 0, 0, 0 give
        // one gap, after the imported presets, and none at the end.
        for (int later = s + 1; later < eSectionCount; ++later)
            if (counts[later] > 0)
            {
                report += QStringLiteral("<br/><br/>");
                break;
            }
    }
    FillFilterTagComboBoxFromPresets();

    HDRDialogService::SQuestionRequest message;
    message.parent = this;
    message.icon = QMessageBox::Information;
    message.title = tr("Preset Import Messagetitle");
    message.text = report;
    message.noText = tr("Ok");
    HDRDialogService::Ask(message);
}

// ---------------------------------------------------------------------------
// Export, copy, delete, favourite

void HDRPresetsDockWidget::exportButtonClicked()
{
    // The highlight decides which preset is exported. Without one the button does nothing; with
    // several, the last in m_vTiles is taken.
    HDRPresetGroupBox* tile = nullptr;
    for (HDRPresetGroupBox* t : m_vTiles)
        if (t->IsLabelHighlighted())
            tile = t;
    if (!tile)
        return;
    CPostProcessing* pp = tile->PostProcessing();
    QString name = pp->GetDisplayNameWithCategory();
    if (name.isEmpty())
        name = tr("MyPreset");
    // The proposal is a file name, never a path.
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));

    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::SaveFile;
    request.caption = tr("Preset exportieren");
    // On a fresh profile no folder is known: the dialog service opens the
    // user's folder then, never the file system's root.
    request.directory = HDRDialogService::ProposedPath(presetStartFolder(), name);
    request.filter = QStringLiteral("ini (*.ini)");
    const QStringList answer = HDRDialogService::GetFileNames(request);
    if (answer.isEmpty() || answer.first().isEmpty())
        return;
    const QString path = answer.first();
    // Writes the tile's state in memory to the chosen file. Reset and save are left as they are,
    // since an export does not count as saving the preset.
    const HDRSafeFile::SResult written = pp->ToSettings(path, true);
    if (!written)
    {
        reportFileError(tr("Preset exportieren"), tr("Die Voreinstellung konnte nicht geschrieben werden:\n%1").arg(path) +
                                                      QStringLiteral("\n(") + HDRSafeFile::ReasonText(written.iError) +
                                                      QLatin1Char(')'));
        return;
    }
    HDRPresetCountUse("m_iPresetsExported");
}

void HDRPresetsDockWidget::copyPresetClicked(HDRPresetGroupBox* pPresetGroupBox, QString DisplayName)
{
    // contains() compares pointers only, so a tile that has left the dock is turned away without
    // being dereferenced.
    if (!pPresetGroupBox || !m_vTiles.contains(pPresetGroupBox))
        return;
    const QString target = createNewPresetFilePath();
    if (target.isEmpty())
    {
        reportFileError(tr("Voreinstellung kopieren"),
                        tr("Im Benutzerordner kann keine neue Voreinstellung angelegt werden:\n%1")
                            .arg(HDRFolders::UserDataFolder()));
        return;
    }
    // The copy carries the source's current state (unsaved changes too), the
    // new name, the category "user" and a time stamp of its own; the source
    // keeps its time stamp.
    CPostProcessing copy(*pPresetGroupBox->PostProcessing());
    copy.m_uiTimeStamp = (unsigned int)QDateTime::currentDateTimeUtc().toSecsSinceEpoch();
    copy.SetDisplayName(DisplayName);
    copy.SetCategory(QStringLiteral("user"));
    const HDRSafeFile::SResult written = copy.ToSettings(target, false);
    if (!written)
    {
        QFile::remove(target);
        reportFileError(tr("Voreinstellung kopieren"),
                        tr("Die Voreinstellung konnte nicht geschrieben werden:\n%1").arg(target) +
                            QStringLiteral("\n(") + HDRSafeFile::ReasonText(written.iError) + QLatin1Char(')'));
        return;
    }
    createNewPresetFromFilePath(target);
}

void HDRPresetsDockWidget::deletePresetClicked(HDRPresetGroupBox* pPresetGroupBox)
{
    if (!pPresetGroupBox || !m_vTiles.contains(pPresetGroupBox))
        return;
    const QString path = pPresetGroupBox->PostProcessing()->m_sSettingsPath;
    // Only user presets, and only inside the user preset folder.
    const QFileInfo info(path);
    // The file must exist, carry the user prefix and lie directly in the user folder, not in one
    // below it. canonicalPath() resolves links and "..", so two spellings of the same folder
    // compare equal. It is empty for a missing folder; the exists() test rules that out for the
    // file's side.
    const bool inUserFolder = info.exists() && info.fileName().startsWith(QLatin1String("pp_vu_")) &&
                              info.absoluteDir().canonicalPath() ==
                                  QDir(HDRFolders::UserDataFolder()).canonicalPath();
    if (!inUserFolder)
    {
        reportFileError(tr("Voreinstellung löschen"),
                        tr("Nur eigene Voreinstellungen im Benutzerordner können gelöscht werden:\n%1").arg(path));
        return;
    }
    // The file goes first: if it cannot be removed, the tile stays and still matches what is on
    // disk.
    if (!QFile::remove(path))
    {
        reportFileError(tr("Voreinstellung löschen"),
                        tr("Die Voreinstellung konnte nicht gelöscht werden:\n%1").arg(path));
        return;
    }
    // Asked while the tile is still in place; the answer is needed further down, after the tile
    // has been taken out.
    const bool wasSelected = GetSelectedPresetGroupBox() == pPresetGroupBox;
    m_vTiles.removeAll(pPresetGroupBox);
    m_pTileGrid->removeWidget(pPresetGroupBox);
    pPresetGroupBox->hide();
    // The tile is the sender of the signal being handled.
    pPresetGroupBox->deleteLater();
    // The deleted preset may have been the last user preset or the last favourite, so the buttons
    // must be refreshed before the tests below read isEnabled().
    EnableFilterButtons();
    HDRCategoryButton* favourites = m_vCategoryButtons[m_iFavouritesIndex];
    HDRCategoryButton* user = m_vCategoryButtons[iBUTTON_USER];
    // A button that is checked but disabled means that the active filter has nothing left to show,
    // so the dock falls back to all presets. Otherwise the filter stays, and layout and selection
    // are repaired here instead.
    if (!favourites->isEnabled() && favourites->isChecked())
        SelectFilterButton(iBUTTON_ALL);
    else if (!user->isEnabled() && user->isChecked())
        SelectFilterButton(iBUTTON_ALL);
    else
    {
        ReLayout();
        if (wasSelected)
            SelectFirstVisiblePreset();
    }
    FillFilterTagComboBoxFromPresets();
}

void HDRPresetsDockWidget::favouritePresetClicked(HDRPresetGroupBox* pPresetGroupBox)
{
    Q_UNUSED(pPresetGroupBox);
    EnableFilterButtons();
    HDRCategoryButton* favourites = m_vCategoryButtons[m_iFavouritesIndex];
    if (!favourites->isEnabled() && favourites->isChecked())
        SelectFilterButton(iBUTTON_ALL);
    // Tested afresh, because the fallback above may have changed the button. If favourites is
    // still the active filter it is applied again, so that a tile just unmarked leaves the view.
    if (favourites->isChecked() && favourites->isEnabled())
    {
        favourites->setChecked(false);
        SelectFilterButton(m_iFavouritesIndex);
    }
}
