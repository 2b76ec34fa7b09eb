// Stacking light, dark and flat frames into a master frame: the main window
// asks what the frames are and which files, stacks them off the GUI thread
// (model/framestack.h), offers the master for saving and, once it is
// written, to load it as a single picture. Everything is chosen and checked
// before a new project replaces the current series, so cancelling any of the
// dialogs keeps it.
#include "mainwindow/hdrmainwindow.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_runlock.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_system.h"
#include "engine/fusion/RV_fusion.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "model/framestack.h"
#include "model/mainwindowservices.h"
#include "model/seriesalignment.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/hdrprogressthread.h"
#include "services/hdrtheme.h"
#include "settings/hdroptionswindow.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace
{
// Collects the user's choices in a FrameStack::SSettings, runs FrameStack::Stack on them and
// receives pixels, size and reference path in a local FrameStack::SMaster. The two short overloads
// end in the long one, which does all the work and returns early when a dialog yields nothing.
// Folders set in the options go before the remembered one stored under this key, and a choice is
// remembered only where the matching option is empty.
const char* const kDialogPathKey = "lastDialogPath";

// Placeholders such as #STYLE_TEXTCOLOR are not Qt style sheet syntax; GUI::ReplaceStyleSheetCodes
// has to replace them before the sheet reaches the dialog.
const char* const kKindQuestionStyle =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:100px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, y2: "
    "1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; color: "
    "#STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: "
    "0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px solid "
    "#STYLE_MAINCOLOR+3; }";

// Looks the text up in the context CExposureSeries, not in the window's own context that tr()
// would use. Callers wrap each literal in QT_TRANSLATE_NOOP with the same context, because the
// translation tools cannot extract a text that arrives here as a variable.
QString seriesText(const char* text)
{
    return QCoreApplication::translate("CExposureSeries", text);
}
}  // namespace

QString HDRMainWindow::StackSaveFilter()
{
    return QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)");
}

void HDRMainWindow::loadAndStackImages()
{
    loadAndStackImages(QStringList(), true);
}

void HDRMainWindow::loadAndStackImages(QStringList FilePaths)
{
    loadAndStackImages(std::move(FilePaths), true);
}

// An empty list makes the method ask for files; a filled one skips that dialog but not the
// question about the kind of frames. With bForceNewProject false the current series is left alone
// until the master is loaded.
void HDRMainWindow::loadAndStackImages(QStringList FilePaths, bool bForceNewProject)
{
    // The lambda captures the list and the flag by value, since the parameters are gone when it
    // runs later.
    if (m_recompute.Defer(QString(), [this, FilePaths, bForceNewProject] { loadAndStackImages(FilePaths, bForceNewProject); }))
        return;

    // What the frames are.
    HDRDialogService::SChoiceRequest kind;
    kind.icon = QMessageBox::Question;
    kind.text = seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Bildsequenz stapeln"));
    kind.informativeText = seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Welche Art von Bildern wollen Sie stapeln?"));
    kind.choices << seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Lightframes"))
                 << seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Darkframes"))
                 << seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Flatframes"));
    kind.cancelText = seriesText(QT_TRANSLATE_NOOP("CExposureSeries", "Abbrechen"));
    kind.styleSheet = GUI::ReplaceStyleSheetCodes(QLatin1String(kKindQuestionStyle), 0x7fffffff);
    const int chosenKind = HDRDialogService::Choose(kind);
    // The index is cast straight to EFrameKind below, so the three choices have to stay in the
    // order of that enum; a value outside 0 to 2 ends the command.
    if (chosenKind < 0 || chosenKind > 2)
        return;
    FrameStack::SSettings settings;
    settings.eKind = static_cast<FrameStack::EFrameKind>(chosenKind);

    // Which files.
    if (FilePaths.isEmpty())
    {
        const QString singles = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::PATH_SINGLE) : QString();
        const QString series = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::PATH_SERIES) : QString();
        // The folder for single pictures from the options wins, then the remembered folder, then
        // the system's pictures folder.
        QString folder = pathfromFolderSettings(QLatin1String(kDialogPathKey));
        if (!singles.isEmpty())
            folder = singles;
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        HDRDialogService::SFileRequest open;
        open.parent = this;
        open.kind = HDRDialogService::EFileKind::OpenFiles;
        open.caption = tr("Belichtungsreihe laden");
        open.directory = folder;
        open.filter = m_sImageFileFilter;
        FilePaths = HDRDialogService::GetFileNames(open);
        if (!FilePaths.isEmpty() && series.isEmpty())
            pathToFolderSettings(FilePaths.first(), QLatin1String(kDialogPathKey), true);
    }
    if (FilePaths.isEmpty())
        return;
    // Makes the order independent of how the files were picked. The comparison is by character,
    // not by number: "IMG_10" comes before "IMG_2".
    FilePaths.sort(Qt::CaseSensitive);

    // Only now does the current work make way.
    if (bForceNewProject && m_pExposureSeries && !newProject())
        return;

    const HDRRAWDevelopmentWindow* raw = m_pRAWDevelopmentWindow;
    // Without the RAW window or its slider, 0.5 goes through the same conversion as a slider value
    // would.
    settings.fSearchRadius = HDRSeriesAlignment::DialogSliderValue(
        raw && raw->m_pAlignmentSearchRadiusSlider ? raw->m_pAlignmentSearchRadiusSlider->GetValueF() : 0.5f);
    settings.fAccuracy = HDRSeriesAlignment::DialogSliderValue(
        raw && raw->m_pAlignmentAccuracySlider ? raw->m_pAlignmentAccuracySlider->GetValueF() : 0.5f);
    // Read here, before the run, because the work below may leave the GUI thread and must not
    // touch widgets.
    const int quality = raw ? raw->GetAlignQualityByCheckdState() : 1;
    settings.iThreads = RV_UI_GetIdealThreadCount();
    settings.sTitle = QCoreApplication::translate("ProgressWindowTitle", "Bildsequenz Stapeln");

    FrameStack::SMaster master;
    {
        // Lives until the closing brace, so the progress object is gone before the save dialog
        // opens.
        HDRProgressThread progress(1, getProgressThreadDelay());
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::SetTitle(settings.sTitle);
        HDRProgressThread::AddMessage(1, 0.0f);
        const double start = RV_UI_GetActualTime();
        // The scratch buffer and the alignment tuning values belong to the
        // calculation that holds the run lock: the stack sets them for its
        // run and gives them back under the same hold.
        auto work = [&master, &FilePaths, &settings, quality] {
            // The lambda refers to locals and the master is read right after the run, so this
            // relies on Run returning only once the work is done.
            const RV_EngineRunLock lock;
            RV_ClearBuffer();
            RV_UI_SetAlignQualityValues(1);
            master = FrameStack::Stack(FilePaths, settings);
            RV_ClearBuffer();
            RV_UI_SetAlignQualityValues(quality);
        };
        // Without a runner the work is done on the calling thread, which blocks until the stack is
        // finished.
        if (m_recompute.Runner())
            m_recompute.Runner()->Run(work, false);
        else
            work();
        std::printf("%6.2f ms Stacking Time\n", RV_UI_GetActualTime() - start);
    }
    // Empty pixels are the one sign that no master came out; the command then ends without a
    // message.
    if (master.vPixels.empty())
        return;

    // Saving the master.
    QString folder = pathfromFolderSettings(QLatin1String(kDialogPathKey));
    const QString results = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::PATH_RESULTS) : QString();
    if (!results.isEmpty())
        folder = results;
    std::printf("%s\n", folder.toLocal8Bit().constData());
    HDRDialogService::SFileRequest save;
    save.parent = this;
    save.kind = HDRDialogService::EFileKind::SaveFile;
    save.caption = tr("gestapeltes Bild speichern");
    save.directory = HDRDialogService::ProposedPath(
        folder, FrameStack::MasterName(master.sReferencePath, master.iFrames, settings.eKind));
    save.filter = StackSaveFilter();
    save.selectedFilter = QStringLiteral("TIFF 16-Bit (*.tiff)");
    // value(0) gives an empty string for an empty list, so a cancelled dialog needs no separate
    // size check.
    const QString path = HDRDialogService::GetFileNames(save).value(0);
    if (path.isEmpty())
        return;
    if (results.isEmpty())
        pathToFolderSettings(path, QLatin1String(kDialogPathKey), true);
    const bool written =
        HDRMainWindowServices::SaveImageFile(path, master.vPixels.data(), 100, false, master.iWidth, master.iHeight,
                                             master.sReferencePath, nullptr, SImageSaveSettings::Current());
    master.vPixels = {};

    // The master is offered for loading only once it reads back.
    if (!written || !QFileInfo(path).isFile() ||
        HDRMainWindowServices::ReadableImageFormat(HDRMainWindowServices::FreeImagePath(path)) == FIF_UNKNOWN)
    {
        // Only noText is set, and the answer is ignored: the dialog merely informs.
        HDRDialogService::SQuestionRequest failed;
        failed.parent = this;
        failed.icon = QMessageBox::Warning;
        failed.title = tr("Warnung");
        failed.text = tr("Das gestapelte Bild konnte nicht gespeichert werden:") + QLatin1Char(' ') +
                      QDir::toNativeSeparators(path);
        failed.noText = tr("Ok");
        failed.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        HDRDialogService::Ask(failed);
        return;
    }
    // The picture is loaded from the written file, not from the pixels in memory, so after saving
    // as an 8-bit Jpeg it is the 8-bit picture that appears.
    HDRDialogService::SQuestionRequest load;
    load.parent = this;
    load.icon = QMessageBox::Question;
    load.title = tr("Gestapeltes Bild einladen");
    load.text = tr("Wollen Sie das gestapelte Ergebnisbild einladen?");
    load.yesText = tr("Ja");
    load.noText = tr("Nein");
    load.yesIsDefault = true;
    load.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
    if (HDRDialogService::Ask(load))
        loadImage(path, true);
}
