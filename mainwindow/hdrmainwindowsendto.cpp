// The main window's save-result command, printing, sending the result to
// other programs and the product family's programs.
//
// Sending saves into a private folder of the user data folder (not a fixed
// name in the shared temporary folder, where a planted link could redirect
// the clean-up) and starts the program with an argument list through the
// platform launcher, only after the save succeeded.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrsaveformats.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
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

QString formatFromBox(const QComboBox* box)
{
    const int i = box ? box->currentIndex() : -1;
    return i == 0 ? QStringLiteral(".tif") : i == 1 ? QStringLiteral(".jpg") : QStringLiteral(".tiff");
}
}  // namespace

QString HDRMainWindow::SendToFolder() const
{
    return m_sUserDataPath + QStringLiteral("HDRTessalyExport/");
}

QString HDRMainWindow::mergedNameOrDefault() const
{
    const QString name = m_pExposureSeries ? m_pExposureSeries->GetMergedFilename(100) : QString();
    return name.isEmpty() ? tr("MyImage") : name;
}

QString HDRMainWindow::askResultSavePath(const QString& caption, const QString& filter, const QString& selectedFilter,
                                         const QString& nameSuffix, bool rememberFolder)
{
    const QString results = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::PATH_RESULTS) : QString();
    const QString folder = results.isEmpty() ? pathfromFolderSettings(QStringLiteral("lastDialogPath")) : results;
    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::SaveFile;
    request.caption = caption;
    request.directory = folder + QLatin1Char('/') + mergedNameOrDefault() + nameSuffix;
    request.filter = filter;
    request.selectedFilter = selectedFilter;
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    const QString path = chosen.isEmpty() ? QString() : chosen.first();
    if (!path.isEmpty() && results.isEmpty() && rememberFolder)
        pathToFolderSettings(path, QStringLiteral("lastDialogPath"), true);
    return path;
}

void HDRMainWindow::saveResultImage()
{
    saveResultImage(QString(), false);
}

void HDRMainWindow::saveResultImage(const QString& path, bool sendTo)
{
    // The result buffers belong to a running calculation until it ends.
    if (m_recompute.Defer(QStringLiteral("saveResultImage"), [=] { saveResultImage(path, sendTo); }))
        return;
    if (!m_pExposureSeries)
        return;
    endPaintMode();
    // The optimizer learns from the offsets in force at every saving.
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->OptimizerDataToSettings();
    QString filePath = path;
    const QString ini = m_sUserDataPath + QStringLiteral("lastsaveformat.ini");
    const int remembered = HDRSaveFormats::RememberedIndex(ini);
    if (filePath.isEmpty())
    {
        filePath = askResultSavePath(tr("Ergebnisbild speichern"), HDRSaveFormats::DialogFilters(),
                                     HDRSaveFormats::FilterText(remembered), QString(), !sendTo);
        if (filePath.isEmpty())
            return;
    }
    if (!sendTo)
    {
        const int index = HDRSaveFormats::IndexForPath(filePath, -1);
        if (index >= 0)
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("lastSavedFormat"), index);
        }
    }

    bool leftPreview = false;
    if (COptions::getInstance()->m_bPreviewMode && RV_UI_GetPreviewScalingFactor() < 1.0f)
    {
        HDRDialogService::SQuestionRequest question;
        question.parent = this;
        question.icon = QMessageBox::Question;
        question.title = tr("Warnung");
        question.text = sendTo ? tr("Preview-Modus! Neu berechnen für SendTo?") : tr("Preview-Modus! Neu berechnen?");
        question.yesText = tr("Ja");
        question.noText = tr("Nein");
        question.yesIsDefault = true;
        question.styleSheet = QLatin1String(kButtonStyle);
        if (HDRDialogService::Ask(question) && m_pImagePreview)
        {
            m_pImagePreview->PreviewModeButton()->toggle();
            leftPreview = true;
        }
    }
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(4, false);
        HDRProgressThread::AddMessage(4, tr("Speichern wird vorbereitet."), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild speichern"));
        int width = 0, height = 0;
        const unsigned short* buffer = GetActualResultBuffer(&width, &height);
        if (m_pStatistic)
            m_pStatistic->HandleValue(QStringLiteral("m_iImagesSaved"), 1);
        if (buffer && width > 0 && height > 0)
            SaveImageFile(filePath, buffer, 100, IsExposureStage(), width, height,
                          m_pExposureSeries->m_pMaster ? m_pExposureSeries->m_pMaster->m_sFilePath : QString(),
                          nullptr);
        if (leftPreview && m_pImagePreview)
            m_pImagePreview->PreviewModeButton()->toggle();
    }
}

bool HDRMainWindow::PrintResultImageOn(QPrinter& printer)
{
    int width = 0, height = 0;
    const unsigned short* buffer = GetActualResultBuffer(&width, &height);
    if (!buffer || width < 1 || height < 1)
        return false;
    if (width > height)
        printer.setPageOrientation(QPageLayout::Landscape);
    QPixmap pixmap;
    CreatePixmap(pixmap, buffer, width, height);
    if (pixmap.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect area = painter.viewport();
    const QSize size = pixmap.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.setViewport(area.x() + 15, area.y() + 15, size.width() - 30, size.height() - 30);
    painter.setWindow(pixmap.rect());
    painter.drawPixmap(0, 0, pixmap);
    return painter.end();
}

void HDRMainWindow::printResultImage()
{
    if (m_recompute.Defer(QStringLiteral("printResultImage"), [this] { printResultImage(); }))
        return;
    int width = 0, height = 0;
    const unsigned short* buffer = GetActualResultBuffer(&width, &height);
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
        warning.parent = this;
        warning.icon = QMessageBox::Warning;
        warning.title = tr("Warnung");
        warning.text = tr("Nicht genug Arbeitsspeicher vorhanden.");
        warning.noText = tr("Ok");
        warning.styleSheet = QLatin1String(kButtonStyle);
        HDRDialogService::Ask(warning);
    }
}

namespace
{
// Whether the last startExternalProgram started something.
bool s_bLastLaunchStarted = false;
}  // namespace

void HDRMainWindow::saveResultImageAndSendTo(const QString& program, bool useOriginalPath, const QString& format)
{
    if (m_recompute.Defer(QStringLiteral("saveResultImageAndSendTo"),
                             [=] { saveResultImageAndSendTo(program, useOriginalPath, format); }))
        return;
    if (!m_pExposureSeries)
        return;
    QString name = mergedNameOrDefault();
    QString folder = SendToFolder();
    if (!useOriginalPath)
    {
        QDir dir(folder);
        if (!dir.exists())
        {
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        else
        {
            // Only the earlier pictures: regular files, never what a link points to.
            const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ti*"), QStringLiteral("*.jp*")},
                                                          QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            for (const QFileInfo& f : files)
            {
                if (QFile::remove(f.absoluteFilePath()))
                    RV_Diag(RV_DIAG_INFO, "Remove File: %s\n", qPrintable(f.absoluteFilePath()));
            }
        }
    }
    else if (m_pExposureSeries->m_pMaster)
    {
        QString master = m_pExposureSeries->m_pMaster->m_sFilePath;
        master.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Only the folder of an absolute path without ".." (a project may
        // name anything): otherwise the picture goes to the private folder.
        // Beside the original only where its folder exists and still holds
        // the exposure's file (a project may name any folder, also one that
        // was never the pictures'): otherwise the private folder, with a note.
        const QFileInfo original(master);
        const bool plain = QDir::isAbsolutePath(master) && QDir::cleanPath(master) == master;
        if (!plain || !original.isFile() || original.isSymLink() || !QFileInfo(original.absolutePath()).isDir())
        {
            RV_Diag(RV_DIAG_WARNING, "SendTo: the original %s is not there: the export folder is used\n",
                    qPrintable(master));
            HDRDialogService::SQuestionRequest note;
            note.parent = this;
            note.icon = QMessageBox::Information;
            note.title = tr("Hinweis");
            note.text = tr("Der Ordner des Originalbilds ist nicht vorhanden oder enthält das Bild nicht mehr. Das "
                           "Bild wird im Exportordner gespeichert.");
            note.noText = tr("Ok");
            note.styleSheet = QLatin1String(kButtonStyle);
            HDRDialogService::Ask(note);
            saveResultImageAndSendTo(program, false, format);
            return;
        }
        folder = master.left(master.lastIndexOf(QLatin1Char('/')) + 1);
        RV_Diag(RV_DIAG_INFO, "MasterPath: %s\n", qPrintable(folder));
        // Prefix and suffix are parts of the name, never folders.
        auto namePart = [](QString text) {
            return text.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
        };
        const QString prefix = m_pOptionsWindow ? namePart(m_pOptionsWindow->m_pExportPrefixLineEdit->text()) : QString();
        const QString suffix = m_pOptionsWindow ? namePart(m_pOptionsWindow->m_pExportSuffixLineEdit->text()) : QString();
        if (!prefix.isEmpty())
            name = prefix + QLatin1Char('_') + name;
        if (!suffix.isEmpty())
            name = name + QLatin1Char('_') + suffix;
        RV_Diag(RV_DIAG_INFO, "MasterName: %s\n", qPrintable(name));
    }
    // One plain name inside the folder: nothing is deleted or written elsewhere.
    name = CExposureSeries::PlainFileName(name);
    if (name.isEmpty())
        name = tr("MyImage");
    const QString path = folder + name + format;
    if (QFileInfo(path).absolutePath() != QFileInfo(folder + QStringLiteral("x")).absolutePath())
    {
        RV_Diag(RV_DIAG_WARNING, "SendTo: %s lies outside %s: not written\n", qPrintable(path), qPrintable(folder));
        return;
    }
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        QFile::remove(path);
    saveResultImage(path, true);
    if (m_pStatistic)
        m_pStatistic->HandleValue(QStringLiteral("m_iImagesExported"), 1);
    // Only a written file goes to the other program.
    if (!QFileInfo(path).isFile())
        return;
    // A program that cannot start leaves no picture behind that was written for it.
    startExternalProgram(program, {QDir::toNativeSeparators(path)}, true);
    if (!s_bLastLaunchStarted)
        QFile::remove(path);
}

void HDRMainWindow::startExternalProgram(const QString& program, const QStringList& files, bool writtenForIt)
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
            QPointer<HDRMainWindow> window(this);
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
        warnExternalProgramFailed(program);
    s_bLastLaunchStarted = started;
}

void HDRMainWindow::warnExternalProgramFailed(const QString& program)
{
    HDRDialogService::SQuestionRequest warning;
    warning.parent = this;
    warning.icon = QMessageBox::Warning;
    warning.title = tr("Warnung");
    warning.text = program + QStringLiteral(": ") + tr("App konnte nicht gestartet werden.");
    warning.noText = tr("Ok");
    warning.styleSheet = QLatin1String(kButtonStyle);
    HDRDialogService::Ask(warning);
}

void HDRMainWindow::sendResultImageTo()
{
    if (!m_pOptionsWindow)
        return;
    const auto which = (HDROptionsWindow::EExternals)std::min<unsigned int>(m_pOptionsWindow->m_uiExternalIndex, 3u);
    saveResultImageAndSendTo(m_pOptionsWindow->GetExternal(which),
                             m_pOptionsWindow->m_pUseOriginalPathCheckBox->isChecked(),
                             formatFromBox(m_pOptionsWindow->m_pExportFormatComboBox));
}

void HDRMainWindow::sendResultImageToNo1()
{
    if (m_pOptionsWindow)
        m_pOptionsWindow->SetExternalCheckboxByIndex(0);
    sendResultImageTo();
}

void HDRMainWindow::sendResultImageToNo2()
{
    if (m_pOptionsWindow)
        m_pOptionsWindow->SetExternalCheckboxByIndex(1);
    sendResultImageTo();
}

void HDRMainWindow::sendResultImageToNo3()
{
    if (m_pOptionsWindow)
        m_pOptionsWindow->SetExternalCheckboxByIndex(2);
    sendResultImageTo();
}

void HDRMainWindow::sendResultImageToNo4()
{
    if (m_pOptionsWindow)
        m_pOptionsWindow->SetExternalCheckboxByIndex(3);
    sendResultImageTo();
}

void HDRMainWindow::sendResultImageToTessaly()
{
    if (!m_act.selectedTessalyComboBox || !m_pOptionsWindow)
        return;
    const int i = m_act.selectedTessalyComboBox->currentIndex();
    if (i < 0 || i >= m_vTessalyApplications.size())
        return;
    saveResultImageAndSendTo(m_vTessalyApplications.at(i), m_pOptionsWindow->m_pUseOriginalPathCheckBox->isChecked(),
                             formatFromBox(m_pOptionsWindow->m_pExportFormatComboBox));
}

void HDRMainWindow::SendToImportApplication()
{
    const QString app = m_sImportApplication;
    if (app != QLatin1String("Lightroom") && app != QLatin1String("Photoshop") &&
        app != QLatin1String("Photoshop Elements"))
        return;
    if (COptions::getInstance()->m_bPreviewMode && m_pImagePreview)
        m_pImagePreview->PreviewModeButton()->toggle();
    if (app == QLatin1String("Photoshop"))
        sendResultImageToNo2();
    else if (app == QLatin1String("Lightroom"))
        sendResultImageToNo3();
    else
        sendResultImageToNo4();
    const unsigned int ask = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(0);
    newProject();
    RV_UI_SetAskForSaveProjectMode(ask);
}

void HDRMainWindow::LoadAllTessalySeriesIniInformation()
{
    m_vTessalyNames.clear();
    m_vTessalyPaths.clear();
    m_vTessalyApplications.clear();
    const QVector<SFamilyProgram> programs = HDRFamilyPrograms::Load(HDRFolders::FamilyFolder());
    const QString line(61, QLatin1Char('_'));
    RV_Diag(RV_DIAG_INFO, "%s\nLooking for installed Tessaly products\n", qPrintable(line));
    for (const SFamilyProgram& p : programs)
    {
        m_vTessalyNames << p.displayName;
        m_vTessalyApplications << p.application;
        RV_Diag(RV_DIAG_INFO, "%s\n", qPrintable(p.displayName));
    }
    RV_Diag(RV_DIAG_INFO, "%s\n", qPrintable(line));
}

void HDRMainWindow::LoadSelectedTessalyVersionFromIni()
{
    if (!m_act.selectedTessalyComboBox)
        return;
    QSettings settings(m_sUserDataPath + QStringLiteral("selectedexternal.ini"), QSettings::IniFormat);
    if (!settings.contains(QStringLiteral("Selected")))
        return;
    const QString stored = settings.value(QStringLiteral("Selected")).toString();
    for (int i = 0; i < m_act.selectedTessalyComboBox->count(); ++i)
        if (m_act.selectedTessalyComboBox->itemText(i) == stored)
            m_act.selectedTessalyComboBox->setCurrentIndex(i);
}

void HDRMainWindow::SelectedTessalyComboBoxChanged(int index)
{
    Q_UNUSED(index);
    if (!m_act.selectedTessalyComboBox || m_vTessalyNames.isEmpty())
        return;
    const int i = m_act.selectedTessalyComboBox->currentIndex();
    if (i < 0 || i >= m_vTessalyNames.size())
        return;
    QSettings settings(m_sUserDataPath + QStringLiteral("selectedexternal.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Selected"), m_vTessalyNames.at(i));
}
