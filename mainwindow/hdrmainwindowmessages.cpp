// Files handed to the program from outside: the received-message grammar
// (hdrreceivedmessage.h) turned into one action of the main window — open a
// project, import a list-import file, load one picture or a series.
//
// A message changes the engine's ask-to-save, suppress-synthetics and
// show-RAW-development switches and the RAW development dialog's option
// groups only for its own load; they are restored before it returns.
// Messages that arrive while the batch window is open are refused with a
// box and kept; they are handled once the batch window has closed.
#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrunsavedwork.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrreceivedmessage.h"
#include "batch/hdrbatchwindow.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/hdrstatistic.h"
#include "settings/hdroptionswindow.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_system.h"

#include <QDialog>
#include <QVector>
#include <QCheckBox>
#include <QTimer>

// Turns text or file paths handed to the window into one load, passing two gates first: a running
// calculation puts the request off, and a visible batch window has it held. Text enters through
// InterpretReceivedMessage and plain paths through InterpretReceivedPaths; both end in
// interpretMessage, which does the load. Held entries re-enter by the function they came through,
// so both gates are tested again. interpretMessage saves the engine switches, changes them, loads,
// and puts them back last, so the order inside it matters.
QStringList HDRMainWindow::s_vStartPaths;

// Replaces the whole list, so a second call discards the paths of the first. The list is static
// and therefore shared by every instance of the class.
void HDRMainWindow::SetStartPaths(const QStringList& paths)
{
    s_vStartPaths = paths;
}

void HDRMainWindow::receiveMessage(QString message)
{
    // The text is passed as an argument for %s, so percent signs in a received message are not
    // read as format directives.
    RV_Diag(RV_DIAG_INFO, "Message received: %s\n", qPrintable(message));
    InterpretReceivedMessage(message);
}

// Returns true when the request was refused and held; the caller must then stop. The flag records
// which entry function the request came through, so that handleHeldMessages can replay it the same
// way.
bool HDRMainWindow::refuseWhileBatch(const QStringList& paths, bool grammar)
{
    // A batch window that exists but is hidden refuses nothing.
    if (!m_pBatchWindow || !m_pBatchWindow->isVisible())
        return false;
    // Stored and connected before the box is shown, so the request is already held should the
    // batch window finish while the box is open.
    m_vHeldMessages << SHeldMessage{paths, grammar};
    // The unique connection keeps several refusals from adding several calls: three refused
    // messages still give one replay per finished signal. The queued connection runs the replay
    // from the event loop, after the code that emitted the signal has returned. The cast is needed
    // because combining the two enum values gives an integer.
    connect(m_pBatchWindow, &QDialog::finished, this, &HDRMainWindow::handleHeldMessages,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    HDRDialogService::SQuestionRequest box;
    box.parent = this;
    box.icon = QMessageBox::Information;
    box.title = tr("Ladevorgang abgelehnt");
    box.text = tr("Der Ladevorgang konnte nicht während des Batch ausgeführt werden.");
    box.noText = tr("Ok");
    box.styleSheet = QStringLiteral("QPushButton {min-width:60px; min-height: 25px}");
    HDRDialogService::Ask(box);
    return true;
}

void HDRMainWindow::InterpretReceivedMessage(const QString& path)
{
    // Set before both gates, so it names the latest arrival even when its load is put off. A
    // replay sets it again.
    m_sLastReceived = path;
    // A message that arrives while a calculation runs waits for it.
    if (m_recompute.Defer(QString(), [=] { InterpretReceivedMessage(path); }))
        return;
    // The text is held as a one-element list and not split; handleHeldMessages takes it out again
    // as element 0.
    if (refuseWhileBatch(QStringList{path}, true))
        return;
    interpretMessage(path, HDRReceivedMessage::Interpret(path, true));
}

void HDRMainWindow::InterpretReceivedPaths(const QStringList& paths)
{
    // Must come first, because last() below needs a list that is not empty.
    if (paths.isEmpty())
        return;
    m_sLastReceived = paths.last();
    // The lambda captures the list by value, so the paths outlive the caller's reference. The
    // whole function runs again later, including the batch test.
    if (m_recompute.Defer(QString(), [=] { InterpretReceivedPaths(paths); }))
        return;
    // The paths are held as one entry, so a later replay loads them together as one series and not
    // as separate loads.
    if (refuseWhileBatch(paths, false))
        return;
    // A single path can be a project, a list file or a picture and is classified by Interpret. Two
    // or more are taken as pictures without classifying them.
    if (paths.size() == 1)
    {
        interpretMessage(paths.first(), HDRReceivedMessage::Interpret(paths.first(), false));
        return;
    }
    SReceivedMessage several;
    several.m_eKind = SReceivedMessage::ePictures;
    // The joined text, for example "a.tif b.tif", serves the log and the test for empty text. The
    // load takes m_vPaths, so spaces inside a name do not matter.
    several.m_sText = paths.join(QLatin1Char(' '));
    several.m_vPaths = paths;
    interpretMessage(several.m_sText, several);
}

void HDRMainWindow::handleHeldMessages()
{
    // The window may have been shown again before this queued call ran. The entries then stay
    // held.
    if (m_pBatchWindow && m_pBatchWindow->isVisible())
        return;
    // Copied and cleared before the loop, because a replayed entry can be refused again and
    // appended to the member. Clearing afterwards would lose it.
    const QVector<SHeldMessage> held = m_vHeldMessages;
    m_vHeldMessages.clear();
    for (const SHeldMessage& m : held)
    {
        if (m.bMessage)
            InterpretReceivedMessage(m.vPaths.value(0));
        else
            InterpretReceivedPaths(m.vPaths);
    }
}

// The text parameter is only tested for being empty; what is loaded comes from the message. A
// project, a list import and a single picture need at least one entry in m_vPaths, since first()
// is called on it.
void HDRMainWindow::interpretMessage(const QString& text, const SReceivedMessage& message)
{
    // Taken before the question about unsaved work, so the time the user needs to answer counts in
    // the logged duration.
    const double start = RV_UI_GetActualTime();
    // Pictures handed over replace the series: unsaved work is asked about
    // first, and "Abbrechen" keeps it (a project asks when it opens).
    const bool replaces = message.m_eKind == SReceivedMessage::ePicture ||
                          message.m_eKind == SReceivedMessage::ePictures ||
                          message.m_eKind == SReceivedMessage::eListImport;
    // Leaves before any switch has been changed, so nothing has to be restored here.
    if (!text.isEmpty() && replaces && !HDRMayLeaveUnsavedWork(*this))
        return;

    const unsigned int rawDevOnLoad = RV_UI_GetRawDevOnLoadMode();
    const unsigned int askForSave = RV_UI_GetAskForSaveProjectMode();
    // Pictures have had their question above, so asking is off while they load. The project branch
    // switches it on again.
    RV_UI_SetAskForSaveProjectMode(0);
    auto timing = [start] {
        RV_Diag(RV_DIAG_TIMING, "InterpretReceivedMessage: %d ms\n", (int)RV_UI_CalcTimeDifference(start));
    };
    // Restores just the two settings saved so far; the synthetics switch is first touched below.
    if (text.isEmpty())
    {
        RV_UI_SetRawDevOnLoadMode(rawDevOnLoad);
        RV_UI_SetAskForSaveProjectMode(askForSave);
        timing();
        return;
    }

    const unsigned int suppressSynthetics = RV_UI_GetSuppressAutoSyntheticsMode();
    RV_UI_SetSuppressAutoSyntheticsMode(1);
    const bool preparation = m_pOptionsWindow && m_pOptionsWindow->m_pImportPreparationCheckBox &&
                             m_pOptionsWindow->m_pImportPreparationCheckBox->isChecked();
    HDRRAWDevelopmentWindow* raw = m_pRAWDevelopmentWindow;
    // The states must be remembered before disableAllGroupboxStates changes them. With the
    // preparation option on, the groups are neither remembered nor recovered.
    if (!preparation && raw)
        raw->rememberGroupboxStates();
    bool restoreGroups = false;
    // Three cases: with the preparation option, mode 1 and the groups untouched; with
    // m_bRawDevelopment alone, mode 1 and the groups remembered but left enabled; with neither,
    // mode 0, the groups disabled and restoreGroups set for the end.
    if (message.m_bRawDevelopment || preparation)
        RV_UI_SetRawDevOnLoadMode(1);
    else
    {
        RV_UI_SetRawDevOnLoadMode(0);
        if (raw)
            raw->disableAllGroupboxStates();
        restoreGroups = true;
    }
    // List imports and series call this before loading, so they run with the remembered groups. A
    // single picture does not, and keeps the groups as set above until the end.
    auto recoverGroups = [&] {
        if (!preparation && raw)
            raw->recoverGroupboxStates();
    };

    RV_Diag(RV_DIAG_INFO, "%s\n", qPrintable(message.m_sText));
    const QString loadText = message.m_eKind == SReceivedMessage::eProject ? QString() : message.m_sText;
    if (message.m_eKind == SReceivedMessage::eProject)
    {
        // Projects skipped the question at the top, so asking must be on while this one opens. The
        // saved value returns at the end.
        RV_UI_SetAskForSaveProjectMode(1);
        const QString path = message.m_vPaths.first();
        RV_Diag(RV_DIAG_INFO, "OpenProject: %s\n", qPrintable(path));
        pushToFront();
        m_iWelcomeWindowShown = 1;
        openProjectPath(path);
    }
    RV_Diag(RV_DIAG_INFO, "Command Line Load:%s\n", qPrintable(loadText));
    RV_Diag(RV_DIAG_INFO, "Command Line Lower:%s\n", qPrintable(loadText.toLower()));

    const QString separator(63, QLatin1Char('-'));
    switch (message.m_eKind)
    {
    case SReceivedMessage::eListImport:
    {
        const QString path = message.m_vPaths.first();
        RV_Diag(RV_DIAG_INFO, "%s\nOpen .lif File: %s\n", qPrintable(separator), qPrintable(path));
        recoverGroups();
        const SListImport list = HDRReceivedMessage::ReadListImport(path);
        // A refusal is logged but does not leave the function: the path list decides below whether
        // anything is loaded.
        if (!list.m_sRefusal.isEmpty())
            RV_Diag(RV_DIAG_ERROR, "ERROR in %s: %s\n", qPrintable(path), qPrintable(list.m_sRefusal));
        if (list.m_bInvalidToken)
            RV_Diag(RV_DIAG_INFO, "Invalid token found\n");
        for (const QString& refused : list.m_vRefused)
            RV_Diag(RV_DIAG_WARNING, "Refused image name: %s\n", qPrintable(refused));
        if (list.m_bRelativeImportPath)
            RV_Diag(RV_DIAG_WARNING, "Refused relative import folder: %s\n", qPrintable(list.m_sRefusedImportPath));
        for (const QString& ignored : list.m_vIgnoredHeader)
            RV_Diag(RV_DIAG_WARNING, "Ignored repeated or late element: %s\n", qPrintable(ignored));
        if (list.m_bTooLarge)
            RV_Diag(RV_DIAG_WARNING, "List file larger than %lld bytes: only its beginning was read\n",
                    (long long)HDRReceivedMessage::kMaxListImportBytes);
        if (list.m_iCutAtLine > 0)
            RV_Diag(RV_DIAG_WARNING,
                    "List file beyond the reader's limits at line %d: only what comes before was read\n",
                    list.m_iCutAtLine);
        RV_Diag(RV_DIAG_INFO, "SourceApplication: %s\nImageCount: %d\nImportPath: %s\nSourcePath: %s\n",
                qPrintable(list.m_sSourceApplication), list.m_iImageCount, qPrintable(list.m_sImportPath),
                qPrintable(list.m_sSourcePath));
        for (int i = 0; i < list.m_vPaths.size(); ++i)
            RV_Diag(RV_DIAG_INFO, "Path of Image %d: %s\n", i, qPrintable(list.m_vPaths[i]));
        RV_Diag(RV_DIAG_INFO, "%s\n", qPrintable(separator));
        pushToFront();
        m_iWelcomeWindowShown = 1;
        // What the list could not give is said; a list without a picture
        // loads nothing (it never opens the picture dialog instead).
        QStringList problems;
        if (list.m_bRefusedDocumentType)
            problems << tr("Die Listendatei hat eine Dokumenttypdeklaration und wurde nicht gelesen.");
        if (!list.m_sRefusedEntity.isEmpty())
            problems << tr("Die Listendatei verwendet die Entität \"%1\" und wurde nicht gelesen.")
                            .arg(list.m_sRefusedEntity);
        // The shift by 20 turns bytes into units of 1048576, so 8388608 bytes would be shown as 8.
        if (list.m_bTooLarge)
            problems << tr("Die Listendatei ist größer als %1 MB: nur ihr Anfang wurde gelesen.")
                            .arg(HDRReceivedMessage::kMaxListImportBytes >> 20);
        if (list.m_iCutAtLine > 0)
            problems << tr("Die Listendatei überschreitet in Zeile %1 die Grenzen des Lesers: nur, was davor steht, "
                           "wurde gelesen.")
                            .arg(list.m_iCutAtLine);
        if (list.m_bRelativeImportPath)
        {
            const QString folder = list.m_sRefusedImportPath;
            // Limits the folder to 80 characters in the box: 80 are shown whole, 81 or more become
            // the first 79 and an ellipsis. The log above has the full text.
            problems << tr("Der Importordner ist kein absoluter Pfad und wurde abgelehnt: \"%1\"")
                            .arg(folder.size() > 80 ? folder.left(79) + QChar(0x2026) : folder);
        }
        if (!list.m_vIgnoredHeader.isEmpty())
            problems << tr("Nur die erste Angabe vor den Bildern zählt; nicht beachtet: %1")
                            .arg(list.m_vIgnoredHeader.join(QStringLiteral(", ")));
        if (!list.m_vRefused.isEmpty())
        {
            QStringList names;
            for (const QString& refused : list.m_vRefused)
                names << (refused.size() > 80 ? refused.left(79) + QChar(0x2026) : refused);
            problems << tr("Bilder ohne Importordner oder außerhalb davon wurden nicht geladen: %1")
                            .arg(names.join(QStringLiteral(", ")));
        }
        // Added only without a refusal, because an empty list then has another cause, which has
        // been logged.
        if (list.m_vPaths.isEmpty() && list.m_sRefusal.isEmpty())
            problems << tr("Die Listendatei nennt kein Bild, das geladen werden kann.");
        // All findings share one box. It does not stop the import: pictures that were accepted
        // still load afterwards.
        if (!problems.isEmpty())
        {
            HDRDialogService::SQuestionRequest box;
            box.parent = this;
            box.icon = QMessageBox::Warning;
            box.title = tr("Listenimport");
            box.text = problems.join(QLatin1Char('\n'));
            box.noText = tr("Ok");
            box.styleSheet = QStringLiteral("QPushButton {min-width:60px; min-height: 25px}");
            HDRDialogService::Ask(box);
        }
        // The break leaves only the switch, so the settings are still restored below.
        if (list.m_vPaths.isEmpty())
            break;
        // A list with five pictures passes 1 for the import and 5 for the images.
        CountUsage(QStringLiteral("m_iLIFImports"), 1);
        CountUsage(QStringLiteral("m_iLIFImagesLoaded"), list.m_vPaths.size());
        loadExposureLatitude(list.m_vPaths, true);
        // After the load: its new project clears both.
        m_project.SetLastSendToPath(list.m_sSourcePath);
        SetImportApplication(list.m_sSourceApplication);
        break;
    }
    case SReceivedMessage::ePicture:
        pushToFront();
        m_iWelcomeWindowShown = 1;
        loadImage(message.m_vPaths.first(), true);
        // The comparison includes the dot and is case-sensitive.
        if (message.m_sExtension == QLatin1String(".ppm") || message.m_sExtension == QLatin1String(".pfm"))
            CountUsage(QStringLiteral("m_iImagesFromPlugin"), 1);
        break;
    case SReceivedMessage::ePictures:
        recoverGroups();
        pushToFront();
        m_iWelcomeWindowShown = 1;
        loadExposureLatitude(message.m_vPaths, true);
        break;
    // The project has already been opened before the switch, and a message of kind eNothing loads
    // nothing; both still reach the restoring lines.
    case SReceivedMessage::eProject:
    case SReceivedMessage::eNothing:
        break;
    }

    // Every case ends in a break so that it gets here. A return added between the changes above
    // and these lines would leave the switches altered for later loads.
    RV_UI_SetSuppressAutoSyntheticsMode(suppressSynthetics);
    if (!preparation && restoreGroups && raw)
        raw->recoverGroupboxStates();
    RV_UI_SetAskForSaveProjectMode(askForSave);
    RV_UI_SetRawDevOnLoadMode(rawDevOnLoad);
    timing();
}
