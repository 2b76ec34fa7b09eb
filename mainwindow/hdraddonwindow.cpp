/*
 * Runs the dialogs for importing, removing and describing add-on packages, while the add-on table
 * behind m_pAddons does the file work. A menu action collects the user's choice through
 * HDRDialogService, passes it to the table and turns the outcome into a showBox call; a chosen
 * import file and a directly given path meet in AddonImport. A completed import or removal first
 * shows its restart box and only then tells the table through NoteImported or NoteRemoved. The
 * texts are German literals marked with QT_TRANSLATE_NOOP and translated when a box is built.
 */
#include "mainwindow/hdraddonwindow.h"

#include "model/addons.h"
#include "settings/hdroptionswindow.h"
#include "services/hdrsafefile.h"
#include "widgets/hdrdialogservice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace
{
// Must stay equal to the context named in the QT_TRANSLATE_NOOP marks below: a translation is
// found only under the context it was extracted with, and tr() of this class would look under the
// class's own name.
const char* const kContext = "HDRMainWindow";
const char* const kCrLf = "\r\n";

QString mainWindowText(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

QString productAndEdition()
{
    // Both texts are keys of the "Program" context. Without a loaded translation, translate()
    // returns the key itself and the box shows it.
    return QCoreApplication::translate("Program", "VERSION_NAME") + QLatin1Char(' ') +
           QCoreApplication::translate("Program", "VERSION_VIREO");
}

// The refused import's box: the files that are there already, each with the
// add-ons that list it (none: the user's own), the first ten of them.
QString clashText(const QVector<CAddons::SClash>& clashes)
{
    // With 12 clashes the box lists ten files and closes with "und 2 weitere"; with exactly ten
    // that last line is left out.
    constexpr int kShown = 10;
    QString text = mainWindowText(QT_TRANSLATE_NOOP(
        "HDRMainWindow", "Dieses Addon wurde nicht importiert: Es würde diese vorhandenen Dateien anderer Addons oder "
                         "eigene Dateien ersetzen:"));
    // Each entry below brings its own leading line break, so this one leaves a blank line between
    // the sentence and the list.
    text += QString::fromLatin1(kCrLf);
    const QString nobody = mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "keinem Addon zugeordnet"));
    for (int i = 0; i < clashes.size() && i < kShown; ++i)
        text += QString::fromLatin1(kCrLf) + clashes[i].sFile + QStringLiteral(" (") +
                (clashes[i].vOwners.isEmpty() ? nobody : clashes[i].vOwners.join(QStringLiteral(", "))) +
                QLatin1Char(')');
    if (clashes.size() > kShown)
        text += QString::fromLatin1(kCrLf) +
                mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "und %1 weitere")).arg(clashes.size() - kShown);
    return text;
}

// Expects the German literals untranslated and translates them here, so callers pass them through
// QT_TRANSLATE_NOOP and not through mainWindowText. Three line breaks leave two blank lines before
// the restart notice, two leave one after it.
QString restartText(const char* first, const char* last)
{
    return mainWindowText(first) + QString::fromLatin1(kCrLf).repeated(3) + mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "NEUSTART erforderlich:")) +
           QString::fromLatin1(kCrLf).repeated(2) + mainWindowText(last);
}
}  // namespace

HDRAddonWindow::HDRAddonWindow(QWidget* parent, CAddons* addons, const HDROptionsWindow* options)
    : QObject(parent), m_pParent(parent), m_pAddons(addons), m_pOptions(options)
{
}

QString HDRAddonWindow::FileFilter()
{
    return QStringLiteral("tessaly Addon (*.tsaddon)");
}

// One function serves both notices and questions. A notice gives no button texts and no yes
// pointer: its "no" button becomes "Ok" and the answer is dropped. A question gives both texts and
// receives the answer through yes. The icon must be a value of QMessageBox::Icon, since it is cast
// without a check.
void HDRAddonWindow::showBox(int icon, const QString& title, const QString& text, const QString& yesText,
                             const QString& noText, bool* yes)
{
    HDRDialogService::SQuestionRequest q;
    q.parent = m_pParent;
    q.icon = (QMessageBox::Icon)icon;
    q.title = title;
    q.text = text;
    q.yesText = yesText;
    q.noText = noText.isEmpty() ? mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Ok")) : noText;
    q.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
    const bool answer = HDRDialogService::Ask(q);
    if (yes)
        *yes = answer;
}

QString HDRAddonWindow::importStartFolder() const
{
    if (m_pOptions && !m_pOptions->GetPath(HDROptionsWindow::PATH_RESULTS).isEmpty())
        return m_pOptions->GetPath(HDROptionsWindow::PATH_PRESETS);
    const QString ini = m_pAddons->UserDataFolder() + QStringLiteral("lastsaveformat.ini");
    // A missing file and a missing key both end in an empty string, so the caller gets no start
    // folder instead of an error.
    if (!QFileInfo::exists(ini))
        return QString();
    return QSettings(ini, QSettings::IniFormat).value(QStringLiteral("lastDialogPath")).toString();
}

void HDRAddonWindow::importAddonClicked()
{
    HDRDialogService::SFileRequest f;
    f.parent = m_pParent;
    f.kind = HDRDialogService::EFileKind::OpenFile;
    f.caption = mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon importieren"));
    f.directory = importStartFolder();
    f.filter = FileFilter();
    const QStringList chosen = HDRDialogService::GetFileNames(f);
    // A cancelled dialog becomes an empty path, which AddonImport ignores.
    AddonImport(chosen.isEmpty() ? QString() : chosen.first());
}

void HDRAddonWindow::AddonImport(const QString& path)
{
    if (path.isEmpty())
        return;
    const CAddons::SImportResult r = m_pAddons->Import(path);
    // Every case except Imported returns, so the code after the switch is the success path. A new
    // outcome needs its own returning case: a value without one would reach the success box.
    switch (r.result)
    {
    case CAddons::EImport::Nothing:
        return;
    case CAddons::EImport::Incompatible:
        showBox(QMessageBox::Warning, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung")),
                mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Dieses Addon ist nicht kompatibel zu")) + QLatin1Char(' ') + productAndEdition());
        return;
    case CAddons::EImport::TooNew:
        // Each arg() fills the lowest numbered placeholder left, so the order of the calls
        // matters: 2, 5 and 1 give " V2.5.1".
        showBox(QMessageBox::Warning, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung")),
                mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Dieses Addon benötigt mindestens die Programmversion")) +
                    QStringLiteral(" V%1.%2.%3")
                        .arg(r.record.iMajorVersion)
                        .arg(r.record.iMinorVersion)
                        .arg(r.record.iBuildVersion) +
                    QString::fromLatin1(kCrLf).repeated(2) + mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Ihre Programmversion ist")) + QLatin1Char(' ') +
                    QLatin1String(HDRAddons::pcPROGRAM_VERSION_TEXT));
        return;
    case CAddons::EImport::Refused:
        showBox(QMessageBox::Warning, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung")),
                mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Dieses Addon enthält ungültige Datei- oder Ordnernamen und wurde nicht importiert.")));
        return;
    case CAddons::EImport::LinkedFolder:
        showBox(QMessageBox::Warning, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung")),
                mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Der Addon-Ordner oder einer seiner Unterordner ist eine Verknüpfung. Aus Sicherheitsgründen wurde nichts importiert:")) +
                    QLatin1Char(' ') + m_pAddons->LinkedFolders().join(QStringLiteral(", ")));
        return;
    case CAddons::EImport::WriteFailed:
        // Files the package brought stay listed for removal; the one that
        // failed is named with its reason.
        showBox(QMessageBox::Warning, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung")),
                HDRSafeFile::FileErrorText(r.sFailedPath, r.iError));
        return;
    case CAddons::EImport::Clash:
        showBox(QMessageBox::Warning, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung")),
                clashText(r.vClashes));
        return;
    case CAddons::EImport::Imported:
        break;
    }
    showBox(QMessageBox::Information, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon importiert")),
            restartText(QT_TRANSLATE_NOOP("HDRMainWindow", "Das Addon wurde erfolgtreich importiert."),
                        QT_TRANSLATE_NOOP("HDRMainWindow", "Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.")));
    m_pAddons->NoteImported(r.packageFileName);
}

void HDRAddonWindow::removeAddonClicked()
{
    // Asked before the file dialog, so the user is not sent to choose from a folder with nothing
    // to remove.
    if (!m_pAddons->HasRemovableAddons())
    {
        showBox(QMessageBox::Warning, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung")), mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Es konnten keine importierten Addons gefunden werden.")));
        return;
    }
    HDRDialogService::SFileRequest f;
    f.parent = m_pParent;
    f.kind = HDRDialogService::EFileKind::OpenFile;
    f.caption = mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon entfernen"));
    f.directory = m_pAddons->AddonFolder();
    f.filter = FileFilter();
    const QStringList chosen = HDRDialogService::GetFileNames(f);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    QString path = chosen.first();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the name goes on to the table; the chosen folder is dropped. "D:/packs/x.tsaddon" gives
    // "x.tsaddon". Without a slash lastIndexOf() returns -1, the start becomes 0 and the whole
    // text is kept.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    bool yes = false;
    showBox(QMessageBox::Question, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon entfernen")),
            name + QString::fromLatin1(kCrLf).repeated(2) + mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Wollen Sie das Addon wirklich entfernen?")), mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Ja")),
            mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Nein")), &yes);
    if (!yes)
        return;
    m_pAddons->RemoveFiles(name);  // deletes nothing for a name that is no plain file name
    showBox(QMessageBox::Information, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon entfernt")),
            restartText(QT_TRANSLATE_NOOP("HDRMainWindow", "Das Addon wurde erfolgtreich entfernt."),
                        QT_TRANSLATE_NOOP("HDRMainWindow", "Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.")));
    // Takes the same name as RemoveFiles, so the deletion and the pending list speak of one
    // package.
    m_pAddons->NoteRemoved(name);
}

void HDRAddonWindow::infoAddonClicked()
{
    showBox(QMessageBox::Information, mainWindowText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon Information")),
            m_pAddons->InfoText(QCoreApplication::translate("Program", "VERSION_NAME"),
                                QCoreApplication::translate("Program", "VERSION_VIREO")));
}
