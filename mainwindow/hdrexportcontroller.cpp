// The main window's saving and sending of the result (hdrexportcontroller.h):
// the save-result command, printing, sending the result to other programs
// and the product family's programs.
//
// Sending saves into a private folder of the user data folder (not a fixed
// name in the shared temporary folder, where a planted link could redirect
// the clean-up) and starts the program with an argument list through the
// platform launcher, only after the save succeeded.
#include "mainwindow/hdrexportcontroller.h"
#include "services/hdrsafefile.h"

#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrrecomputecontroller.h"

#include "mainwindow/hdrsaveformats.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/imagefilewriter.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "platform/launcher.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_settings.h"

#include <QDialog>
#include <QPixmap>
#include <QVector>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

namespace
{
const char* const kButtonStyle = "QPushButton{min-width:50px; min-height: 20px}";

// The position in the box decides, not its text: 0 is ".tif", 1 is ".jpg", and everything else is
// ".tiff", including a missing box or one without a selection (-1). Reordering the items in the
// settings window means changing this line too.
QString formatFromBox(const QComboBox* box)
{
    const int i = box ? box->currentIndex() : -1;
    return i == 0 ? QStringLiteral(".tif") : i == 1 ? QStringLiteral(".jpg") : QStringLiteral(".tiff");
}
}  // namespace

// The trailing slash is part of the contract: SaveResultImageAndSendTo appends the file name
// directly.
QString CExportController::SendToFolder() const
{
    return m_w.UserDataFolder() + QStringLiteral("HDRTessalyExport/");
}

// Serves as the proposed name in the save dialog and as the base name of a sent picture. Without a
// series, or when the series gives no name, it is the translated "MyImage".
QString CExportController::MergedNameOrDefault() const
{
    CExposureSeries* series = m_w.ExposureSeries();
    const QString name = series ? series->GetMergedFilename(100) : QString();
    return name.isEmpty() ? HDRMainWindow::tr("MyImage") : name;
}

// Tries the exposures in their order and then the master, and returns the first folder that
// exists. The picture itself need not exist any more. Empty when there is no series or no path
// qualifies.
QString CExportController::SeriesFolder() const
{
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return QString();
    QStringList files;
    for (const CExposure* e : series->m_vExposures)
        if (e)
            files << e->m_sFilePath;
    if (series->m_pMaster)
        files << series->m_pMaster->m_sFilePath;
    for (const QString& file : files)
    {
        const QFileInfo info(file);
        // Relative paths are skipped because absolutePath() would complete them with the current
        // directory, which says nothing about where the pictures are.
        if (!file.isEmpty() && info.isAbsolute() && QFileInfo(info.absolutePath()).isDir())
            return info.absolutePath();
    }
    return QString();
}

// Returns the chosen path, or an empty string when the dialog is cancelled. A results folder from
// the settings takes precedence over the remembered one, and rememberFolder has an effect only
// when no results folder is set.
QString CExportController::AskResultSavePath(const QString& caption, const QString& filter,
                                             const QString& selectedFilter, const QString& nameSuffix,
                                             bool rememberFolder, const QStringList& knownEndings,
                                             const std::function<QString(const QString&)>& writtenAs,
                                             QString* chosenFilter)
{
    HDROptionsWindow* options = m_w.OptionsWindow();
    const QString results = options ? options->GetPath(HDROptionsWindow::PATH_RESULTS) : QString();
    QString folder =
        results.isEmpty() ? HDRMainWindow::pathfromFolderSettings(QStringLiteral("lastDialogPath")) : results;
    // Nothing remembered (a series dropped or handed over) or a folder that
    // is gone: where the series' pictures are; the dialog service falls back
    // to the user's folder after that.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = SeriesFolder();
    HDRDialogService::SFileRequest request;
    request.parent = &m_w;
    request.kind = HDRDialogService::EFileKind::SaveFile;
    request.caption = caption;
    request.directory = HDRDialogService::ProposedPath(folder, MergedNameOrDefault() + nameSuffix);
    request.filter = filter;
    request.selectedFilter = selectedFilter;
    request.knownEndings = knownEndings;
    request.writtenAs = writtenAs;
    request.chosenFilter = chosenFilter;
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    const QString path = chosen.isEmpty() ? QString() : chosen.first();
    // With a results folder set, the remembered folder is not what the dialog opened in, so the
    // choice must not overwrite it.
    if (!path.isEmpty() && results.isEmpty() && rememberFolder)
        HDRMainWindow::pathToFolderSettings(path, QStringLiteral("lastDialogPath"), true);
    return path;
}

// An empty path asks the user for one; a given path is written without a file dialog. With sendTo
// the last used format and folder stay as they are, since the user did not choose them. Nothing is
// returned, so a caller that needs to know whether the picture was written has to look for the
// file. The deferred call captures copies, because it can run after the caller's strings are gone.
void CExportController::SaveResultImage(const QString& path, bool sendTo)
{
    // The result buffers belong to a running calculation until it ends.
    if (m_recompute.Defer(QStringLiteral("saveResultImage"), [=] { SaveResultImage(path, sendTo); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return;
    m_w.endPaintMode();
    // The optimizer learns from the offsets in force at every saving.
    if (m_w.PostProcessingDock())
        m_w.PostProcessingDock()->OptimizerDataToSettings();
    QString filePath = path;
    const QString ini = m_w.UserDataFolder() + QStringLiteral("lastsaveformat.ini");
    // Stays empty when the path was given by the caller, so no filter is stored then.
    QString usedFilter;
    if (filePath.isEmpty())
    {
        // A typed name that ends in an ending the image writer knows (the
        // 32-bit ".hdr", ".exr", ".tif32", ".pfm" are offered by no filter)
        // is written in that format; only other names get the chosen
        // filter's ending. The question whether to replace a file is about
        // the file the writer makes of the name ("x.tif32" writes "x.tif").
        const auto writtenAs = [](const QString& name) {
            const HDRMainWindowServices::SImageFileFormat* format = HDRMainWindowServices::ImageFileFormatForPath(name);
            return format ? HDRMainWindowServices::ImageFileTarget(name, *format) : name;
        };
        filePath = AskResultSavePath(HDRMainWindow::tr("Ergebnisbild speichern"), HDRSaveFormats::DialogFilters(),
                                     HDRSaveFormats::PreselectedFilter(ini), QString(), !sendTo,
                                     HDRMainWindowServices::ImageFileEndings(), writtenAs, &usedFilter);
        if (filePath.isEmpty())
            return;
    }
    if (!sendTo)
    {
        // The index is -1 when the path's ending belongs to no listed format. Index and filter are
        // stored independently: a file with such an ending still updates "lastSavedFilter" but
        // leaves the earlier "lastSavedFormat" in place.
        const int index = HDRSaveFormats::IndexForPath(filePath, -1);
        if (index >= 0 || !usedFilter.isEmpty())
            HDRSafeFile::EditSettings(ini, [index, &usedFilter](QSettings& settings) {
                if (index >= 0)
                    settings.setValue(QStringLiteral("lastSavedFormat"), index);
                if (!usedFilter.isEmpty())
                    settings.setValue(QStringLiteral("lastSavedFilter"), usedFilter);
            });
    }

    // Remembers that this call switched the preview mode off, so that only then it is switched on
    // again after saving.
    bool leftPreview = false;
    // Preview mode alone is not enough: at a factor of 0.5 the user is asked, at 1.0 the result is
    // saved without a question.
    if (COptions::getInstance()->m_bPreviewMode && RV_UI_GetPreviewScalingFactor() < 1.0f)
    {
        HDRDialogService::SQuestionRequest question;
        question.parent = &m_w;
        question.icon = QMessageBox::Question;
        question.title = HDRMainWindow::tr("Warnung");
        question.text = sendTo ? HDRMainWindow::tr("Preview-Modus! Neu berechnen für SendTo?")
                               : HDRMainWindow::tr("Preview-Modus! Neu berechnen?");
        question.yesText = HDRMainWindow::tr("Ja");
        question.noText = HDRMainWindow::tr("Nein");
        question.yesIsDefault = true;
        question.styleSheet = QLatin1String(kButtonStyle);
        // Answering no does not cancel: the save goes on with the result as it stands.
        if (HDRDialogService::Ask(question) && m_w.ImagePreview())
        {
            m_w.ImagePreview()->PreviewModeButton()->toggle();
            leftPreview = true;
        }
    }
    {
        // Lives until the end of this block, so the progress display covers both the saving and
        // the switch back to preview mode.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(4, false);
        HDRProgressThread::AddMessage(4, HDRMainWindow::tr("Speichern wird vorbereitet."), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild speichern"));
        int width = 0, height = 0;
        // Has to come after the question above: leaving the preview mode can change the result,
        // and a pointer and size taken earlier would belong to the old one.
        const unsigned short* buffer = m_w.GetActualResultBuffer(&width, &height);
        if (m_w.Statistic())
            m_w.Statistic()->HandleValue(QStringLiteral("m_iImagesSaved"), 1);
        // Without a usable buffer no file appears. The sending path relies on this and checks for
        // the file afterwards.
        if (buffer && width > 0 && height > 0)
            HDRMainWindow::SaveImageFile(filePath, buffer, 100, m_w.IsExposureStage(), width, height,
                                         series->m_pMaster ? series->m_pMaster->m_sFilePath : QString(), nullptr);
        // Comes after the writing, which still reads the buffer fetched in the mode the toggle now
        // leaves.
        if (leftPreview && m_w.ImagePreview())
            m_w.ImagePreview()->PreviewModeButton()->toggle();
    }
}

// Needs no dialog, only a configured printer. Returns false when there is no result, the pixmap
// cannot be made, or the painter cannot start or finish on the printer.
bool CExportController::PrintResultImageOn(QPrinter& printer)
{
    int width = 0, height = 0;
    const unsigned short* buffer = m_w.GetActualResultBuffer(&width, &height);
    if (!buffer || width < 1 || height < 1)
        return false;
    // Set before the painter begins, because the orientation has to be known when the first page
    // starts. Square and upright pictures keep what the printer already has.
    if (width > height)
        printer.setPageOrientation(QPageLayout::Landscape);
    QPixmap pixmap;
    m_w.CreatePixmap(pixmap, buffer, width, height);
    if (pixmap.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect area = painter.viewport();
    // The largest size with the picture's proportions that fits the page. A 3000 x 2000 pixmap on
    // an area of 1500 x 1200 gives 1500 x 1000; the viewport below then starts 15 pixels in and
    // measures 1470 x 970.
    const QSize size = pixmap.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.setViewport(area.x() + 15, area.y() + 15, size.width() - 30, size.height() - 30);
    // Makes one logical unit one pixel of the picture, so drawing at 0, 0 fills the viewport and
    // the painter does the scaling.
    painter.setWindow(pixmap.rect());
    painter.drawPixmap(0, 0, pixmap);
    return painter.end();
}

void CExportController::PrintResultImage()
{
    if (m_recompute.Defer(QStringLiteral("printResultImage"), [this] { PrintResultImage(); }))
        return;
    int width = 0, height = 0;
    // Serves to preset the orientation and to tell whether there is a result at all. The pixels
    // are not read through this pointer: events are handled while the dialog is open, and
    // PrintResultImageOn fetches the buffer again.
    const unsigned short* buffer = m_w.GetActualResultBuffer(&width, &height);
    QPrinter printer(QPrinter::ScreenResolution);
    if (width > height)
        printer.setPageOrientation(QPageLayout::Landscape);
    // The printer keeps its own resolution: a request of a few dots per inch
    // would leave too few device pixels for the picture and its margin.
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!buffer || !PrintResultImageOn(printer))
    {
        HDRDialogService::SQuestionRequest warning;
        warning.parent = &m_w;
        warning.icon = QMessageBox::Warning;
        warning.title = HDRMainWindow::tr("Warnung");
        warning.text = HDRMainWindow::tr("Nicht genug Arbeitsspeicher vorhanden.");
        warning.noText = HDRMainWindow::tr("Ok");
        warning.styleSheet = QLatin1String(kButtonStyle);
        HDRDialogService::Ask(warning);
    }
}

// Picks the folder, builds the name, clears the target, saves, and starts the program only if a
// file exists afterwards. Without useOriginalPath the picture goes to the export folder, which is
// emptied of earlier pictures first; with it, beside the master exposure, with the prefix and
// suffix of the settings.
void CExportController::SaveResultImageAndSendTo(const QString& program, bool useOriginalPath,
                                                 const QString& format)
{
    if (m_recompute.Defer(QStringLiteral("saveResultImageAndSendTo"),
                                  [=] { SaveResultImageAndSendTo(program, useOriginalPath, format); }))
        return;
    CExposureSeries* series = m_w.ExposureSeries();
    if (!series)
        return;
    QString name = MergedNameOrDefault();
    QString folder = SendToFolder();
    if (!useOriginalPath)
    {
        QDir dir(folder);
        if (!dir.exists())
        {
            // The permissions are set only when the folder is created. The execute right is needed
            // as well, since without it the owner could not enter the folder.
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        else
        {
            // Only the earlier pictures: regular files, never what a link points to.
            const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ti*"), QStringLiteral("*.jp*")},
                                                          QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            // "*.ti*" covers ".tif" and ".tiff", "*.jp*" covers ".jpg": the endings formatFromBox
            // can return. A further export format needs its pattern here, or its old files pile
            // up.
            for (const QFileInfo& f : files)
            {
                if (QFile::remove(f.absoluteFilePath()))
                    RV_Diag(RV_DIAG_INFO, "Remove File: %s\n", qPrintable(f.absoluteFilePath()));
            }
        }
    }
    else if (series->m_pMaster)
    {
        QString master = series->m_pMaster->m_sFilePath;
        // One kind of separator is needed before the comparison with cleanPath() and the search
        // for the last slash below.
        master.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Only the folder of an absolute path without ".." (a project may
        // name anything): otherwise the picture goes to the private folder.
        // Beside the original only where its folder exists and still holds
        // the exposure's file (a project may name any folder, also one that
        // was never the pictures'): otherwise the private folder, with a note.
        const QFileInfo original(master);
        // cleanPath() resolves ".." and doubled slashes, so a path that contains them differs from
        // its cleaned form: "/a/../b/x.tif" becomes "/b/x.tif" and is not plain.
        const bool plain = QDir::isAbsolutePath(master) && QDir::cleanPath(master) == master;
        if (!plain || !original.isFile() || original.isSymLink() || !QFileInfo(original.absolutePath()).isDir())
        {
            RV_Diag(RV_DIAG_WARNING, "SendTo: the original %s is not there: the export folder is used\n",
                    qPrintable(master));
            HDRDialogService::SQuestionRequest note;
            note.parent = &m_w;
            note.icon = QMessageBox::Information;
            note.title = HDRMainWindow::tr("Hinweis");
            note.text = HDRMainWindow::tr("Der Ordner des Originalbilds ist nicht vorhanden oder enthält das Bild nicht mehr. Das "
                           "Bild wird im Exportordner gespeichert.");
            note.noText = HDRMainWindow::tr("Ok");
            note.styleSheet = QLatin1String(kButtonStyle);
            HDRDialogService::Ask(note);
            // The second call takes the first branch because useOriginalPath is now false, so this
            // cannot repeat. The prefix and suffix are not applied on that way.
            SaveResultImageAndSendTo(program, false, format);
            return;
        }
        // Keeps the slash at the end, as SendToFolder does: "/p/a/x.tif" gives "/p/a/".
        folder = master.left(master.lastIndexOf(QLatin1Char('/')) + 1);
        RV_Diag(RV_DIAG_INFO, "MasterPath: %s\n", qPrintable(folder));
        // Prefix and suffix are parts of the name, never folders.
        auto namePart = [](QString text) {
            // "web/small" becomes "web_small", so a typed separator cannot turn into a folder.
            return text.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
        };
        HDROptionsWindow* options = m_w.OptionsWindow();
        const QString prefix = options ? namePart(options->m_pExportPrefixLineEdit->text()) : QString();
        const QString suffix = options ? namePart(options->m_pExportSuffixLineEdit->text()) : QString();
        // Prefix "web", name "sky" and suffix "v2" give "web_sky_v2"; an empty part adds no
        // underscore.
        if (!prefix.isEmpty())
            name = prefix + QLatin1Char('_') + name;
        if (!suffix.isEmpty())
            name = name + QLatin1Char('_') + suffix;
        RV_Diag(RV_DIAG_INFO, "MasterName: %s\n", qPrintable(name));
    }
    // One plain name inside the folder: nothing is deleted or written elsewhere.
    name = CExposureSeries::PlainFileName(name);
    // The reduction to a plain name can leave nothing, and the path would then consist of the
    // folder and the ending alone.
    if (name.isEmpty())
        name = HDRMainWindow::tr("MyImage");
    const QString path = folder + name + format;
    // The appended "x" makes absolutePath() return the folder itself in the same form as for the
    // target. For the folder "/p/a/" both sides give "/p/a"; a target "/p/a/b/c.tif" would give
    // "/p/a/b" and is refused.
    if (QFileInfo(path).absolutePath() != QFileInfo(folder + QStringLiteral("x")).absolutePath())
    {
        RV_Diag(RV_DIAG_WARNING, "SendTo: %s lies outside %s: not written\n", qPrintable(path), qPrintable(folder));
        return;
    }
    // exists() follows links and is false for one whose target is gone, hence the second test.
    // remove() deletes the link and not its target. With the old file out of the way, a file found
    // after saving is one that this save wrote.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        QFile::remove(path);
    SaveResultImage(path, true);
    if (m_w.Statistic())
        m_w.Statistic()->HandleValue(QStringLiteral("m_iImagesExported"), 1);
    // Only a written file goes to the other program.
    if (!QFileInfo(path).isFile())
        return;
    // A program that cannot start leaves no picture behind that was written for it.
    StartExternalProgram(program, {QDir::toNativeSeparators(path)}, true);
    // Covers a start that fails at once. A failure of the desktop opener that arrives later is
    // cleaned up by the callback in StartExternalProgram.
    if (!m_bLastLaunchStarted)
        QFile::remove(path);
}

// writtenForIt states that the files were made for this start alone and may be deleted when it
// fails; pass false for files the user wants to keep. An empty or blank program starts nothing and
// ends in the warning.
void CExportController::StartExternalProgram(const QString& program, const QStringList& files, bool writtenForIt)
{
    QString id = program;
    id.replace(QLatin1Char('\\'), QLatin1Char('/'));
    bool started = false;
    if (!id.trimmed().isEmpty())
    {
        Platform::SLaunchRequest request;
        // A program the system can run opens the files; any other identifier
        // (the bundle identifiers of the defaults) hands them to the
        // desktop's image application through xdg-open.
        const bool runnable = Platform::IsExecutableFile(id) || !QStandardPaths::findExecutable(id).isEmpty();
        request.program = runnable ? id : Platform::DesktopOpener();
        request.arguments = files;
        // The desktop opener starts at once and only then looks for an
        // application: its failure arrives later, with the same warning.
        if (!runnable)
        {
            // The callback can run after the window has been destroyed; the QPointer is null then
            // and the warning is skipped, while the files are still removed. It captures copies
            // and not this controller, so it does not depend on the controller's lifetime.
            QPointer<HDRMainWindow> window(&m_w);
            request.onFailedLater = [window, program, files, writtenForIt](int) {
                if (writtenForIt)
                    for (const QString& file : files)
                        QFile::remove(file);
                if (window)
                    window->warnExternalProgramFailed(program);
            };
        }
        started = Platform::Launch(request);
    }
    if (!started)
        WarnExternalProgramFailed(program);
    // Read by SaveResultImageAndSendTo right after the call. True means that the launch began, not
    // that the picture was opened: the desktop opener may still fail later.
    m_bLastLaunchStarted = started;
}

// Shows the program as it was configured, not the form with replaced separators that was used for
// the start.
void CExportController::WarnExternalProgramFailed(const QString& program)
{
    HDRDialogService::SQuestionRequest warning;
    warning.parent = &m_w;
    warning.icon = QMessageBox::Warning;
    warning.title = HDRMainWindow::tr("Warnung");
    warning.text = program + QStringLiteral(": ") + HDRMainWindow::tr("App konnte nicht gestartet werden.");
    warning.noText = HDRMainWindow::tr("Ok");
    warning.styleSheet = QLatin1String(kButtonStyle);
    HDRDialogService::Ask(warning);
}

// An index of 0 or more first becomes the selected program in the settings window; a negative one
// sends to the program already selected there.
void CExportController::SendResultImageTo(int index)
{
    HDROptionsWindow* options = m_w.OptionsWindow();
    if (!options)
        return;
    if (index >= 0)
        options->SetExternalCheckboxByIndex(index);
    // Keeps the value within the four programs 0 to 3: a stored index of 7 is treated as 3.
    const auto which = (HDROptionsWindow::EExternals)std::min<unsigned int>(options->m_uiExternalIndex, 3u);
    SaveResultImageAndSendTo(options->GetExternal(which), options->m_pUseOriginalPathCheckBox->isChecked(),
                             formatFromBox(options->m_pExportFormatComboBox));
}

void CExportController::SendResultImageToFamilyProgram()
{
    HDROptionsWindow* options = m_w.OptionsWindow();
    QComboBox* box = m_w.Actions().selectedTessalyComboBox;
    if (!box || !options)
        return;
    const int i = box->currentIndex();
    // currentIndex() is -1 for an empty box. The position is used directly in
    // m_vFamilyApplications, so the box has to list the programs in the order in which
    // LoadFamilyPrograms read them.
    if (i < 0 || i >= m_vFamilyApplications.size())
        return;
    SaveResultImageAndSendTo(m_vFamilyApplications.at(i), options->m_pUseOriginalPathCheckBox->isChecked(),
                             formatFromBox(options->m_pExportFormatComboBox));
}

// Hands the result back to the application that the pictures came from and then starts a new
// project. For any name other than the three listed it does nothing, and the project stays open.
void CExportController::SendToImportApplication()
{
    const QString app = m_w.ImportApplication();
    if (app != QLatin1String("Lightroom") && app != QLatin1String("Photoshop") &&
        app != QLatin1String("Photoshop Elements"))
        return;
    // Unlike SaveResultImage, this switches the preview mode without asking and does not switch it
    // back afterwards.
    if (COptions::getInstance()->m_bPreviewMode && m_w.ImagePreview())
        m_w.ImagePreview()->PreviewModeButton()->toggle();
    // The numbers are positions in EExternals. SendResultImageTo also makes the position the
    // selected one, so this changes the user's choice in the settings window.
    if (app == QLatin1String("Photoshop"))
        SendResultImageTo(1);
    else if (app == QLatin1String("Lightroom"))
        SendResultImageTo(2);
    else
        SendResultImageTo(3);
    // The mode is set to 0 only for the newProject() call and then put back, so the user's own
    // setting survives.
    const unsigned int ask = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(0);
    m_w.newProject();
    RV_UI_SetAskForSaveProjectMode(ask);
}

// Fills two lists in step: entry i of the names and entry i of the applications describe the same
// program. Both are cleared first, so loading again does not double the entries.
void CExportController::LoadFamilyPrograms()
{
    m_vFamilyNames.clear();
    m_vFamilyApplications.clear();
    const QVector<SFamilyProgram> programs = HDRFamilyPrograms::Load(HDRFolders::FamilyFolder());
    const QString line(61, QLatin1Char('_'));
    RV_Diag(RV_DIAG_INFO, "%s\nLooking for installed Tessaly products\n", qPrintable(line));
    for (const SFamilyProgram& p : programs)
    {
        m_vFamilyNames << p.displayName;
        m_vFamilyApplications << p.application;
        RV_Diag(RV_DIAG_INFO, "%s\n", qPrintable(p.displayName));
    }
    RV_Diag(RV_DIAG_INFO, "%s\n", qPrintable(line));
}

// Needs the box to be filled already. The selection is found by its text and not by its position,
// so it survives programs being added or removed between runs. If the stored name is no longer
// listed, or nothing was stored, the current selection stays.
void CExportController::RestoreSelectedFamilyProgram()
{
    QComboBox* box = m_w.Actions().selectedTessalyComboBox;
    if (!box)
        return;
    QSettings settings(m_w.UserDataFolder() + QStringLiteral("selectedexternal.ini"), QSettings::IniFormat);
    if (!settings.contains(QStringLiteral("Selected")))
        return;
    const QString stored = settings.value(QStringLiteral("Selected")).toString();
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == stored)
            box->setCurrentIndex(i);
}

void CExportController::StoreSelectedFamilyProgram()
{
    QComboBox* box = m_w.Actions().selectedTessalyComboBox;
    if (!box || m_vFamilyNames.isEmpty())
        return;
    const int i = box->currentIndex();
    if (i < 0 || i >= m_vFamilyNames.size())
        return;
    // Stores the display name, which RestoreSelectedFamilyProgram compares with the item texts.
    // The box therefore has to show exactly these names.
    const QString name = m_vFamilyNames.at(i);
    HDRSafeFile::EditSettings(m_w.UserDataFolder() + QStringLiteral("selectedexternal.ini"),
                              [&name](QSettings& settings) { settings.setValue(QStringLiteral("Selected"), name); });
}
