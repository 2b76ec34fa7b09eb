// The shipped example projects: each opens through its tool bar button of
// the real main window, merges its series and shows the stage it was saved
// in with its preset; "Projekt speichern" on it refuses and writes nothing.
// A changed example is asked about before every way of leaving it, like any
// project, and "Ja" saves it under a new name.
// The three results go to <temp>/hdrtessaly-tests/examples/ for a person to
// look at.
#include "batch/hdrbatchwindow.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "engine/core/RV_settings.h"
#include "tests/support/harness.h"
#include "tests/support/modal.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "views/hdrexposuredockwidget.h"
#include "widgets/hdrdialogservice.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
QString examplesFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../examples/hdr"));
}

// Every file below the folder with a hash of its bytes and its time stamp.
QStringList snapshot(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        out << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') +
                   QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()) +
                   QLatin1Char(' ') + QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

bool idle(HDRMainWindow* w)
{
    return !w->CalculationRunner()->IsBusy() && w->CalculationRunner()->PendingCount() == 0;
}
}  // namespace

TEST(ExampleProjects, EachOpensFromItsButtonMergesShowsItsSavedStageAndIsNeverOverwritten)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    hdrtest::RAWDevelopmentScope raw;
    std::unique_ptr<HDRMainWindow> w = hdrtest::makeTestWindow(dir, true);
    raw.state().m_bShowAgainCheckBox = false;
    QStringList questions;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& q) {
        questions << q.text;
        return false;
    });
    QStringList messages;
    HDRDialogService::SetMessageAnswerer([&](const HDRDialogService::SMessageRequest& m) {
        messages << m.text;
        return QMessageBox::Ok;
    });
    w->resize(1280, 800);
    w->show();
    QCoreApplication::processEvents();

    const QStringList before = snapshot(examplesFolder());
    ASSERT_FALSE(before.isEmpty()) << qPrintable(examplesFolder());
    const QString art = hdrtest::artefactDir(QStringLiteral("examples"));

    const struct
    {
        QAction* action;
        int exposures;
        const char* preset;
    } examples[] = {
        {w->Actions().example1Act, 5, "pp_v2_402_architecture_interior.ini"},
        {w->Actions().example2Act, 3, "pp_v2_304_landscape_drama.ini"},
        {w->Actions().example3Act, 4, "pp_v2_403_architecture_night.ini"},
    };
    int n = 0;
    for (const auto& e : examples)
    {
        ++n;
        SCOPED_TRACE(n);
        // The buttons are on the tool bar only while no series is loaded.
        if (w->ExposureSeries())
        {
            ASSERT_TRUE(w->newProject());
            messages.clear();
        }
        QWidget* button = w->Actions().toolBar->widgetForAction(e.action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        int width = 0, height = 0;
        const unsigned short* result = nullptr;
        hdrtest::waitUntil([&] { return idle(w.get()) && (result = w->GetActualResultBuffer(&width, &height)); },
                           QStringLiteral("the example's result"));
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

        // The series came back and was merged; the saved stage is the
        // tone-mapping stage with the project's preset applied.
        EXPECT_EQ(w->ProjectFilePath(), examplesFolder() + QStringLiteral("/%1.hdrTessaly").arg(n));
        EXPECT_TRUE(w->IsExampleProject());
        ASSERT_NE(w->ExposureSeries(), nullptr);
        EXPECT_EQ(w->ExposureSeries()->m_vExposures.size(), e.exposures);
        EXPECT_TRUE(QSettings(w->ProjectFilePath(), QSettings::IniFormat).value("PostProcessing").toBool());
        EXPECT_FALSE(w->IsExposureStage());
        EXPECT_FALSE(w->ExposureSeriesDock()->isVisible());
        EXPECT_TRUE(w->PresetsDock()->isVisible());
        HDRPresetGroupBox* selected = w->PresetsDock()->GetSelectedPresetGroupBox();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(QFileInfo(selected->PostProcessing()->m_sSettingsPath).fileName(), QLatin1String(e.preset));
        EXPECT_FALSE(w->Actions().saveProjectAct->isEnabled());

        // A photograph, not a flat or clipped plate: a mid-toned picture
        // with a real spread from shadows to lights.
        QImage picture(width, height, QImage::Format_RGB888);
        double sum = 0.0;
        int clipped = 0;
        std::vector<double> luminances;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const unsigned short* p = result + ((size_t)y * width + x) * 3;
                const double l = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 65535.0;
                sum += l;
                luminances.push_back(l);
                clipped += p[0] > 65000 && p[1] > 65000 && p[2] > 65000;
                for (int c = 0; c < 3; ++c)
                    picture.scanLine(y)[x * 3 + c] = (uchar)(p[c] >> 8);
            }
        const double pixels = (double)width * height;
        picture.save(QDir(art).filePath(QStringLiteral("example%1.png").arg(n)));
        EXPECT_GT(sum / pixels, 0.12);
        EXPECT_LT(sum / pixels, 0.7);
        std::sort(luminances.begin(), luminances.end());
        EXPECT_GT(luminances[luminances.size() * 95 / 100] - luminances[luminances.size() * 5 / 100], 0.25);
        EXPECT_LT(clipped / pixels, 0.05);

        // A change enables saving; saving the example refuses and writes nothing.
        questions.clear();
        w->EnableSaveProjectAction();
        ASSERT_TRUE(w->Actions().saveProjectAct->isEnabled());
        w->Actions().saveProjectAct->trigger();
        EXPECT_EQ(questions, QStringList({QStringLiteral("Beispielprojekte können nicht überschrieben werden.")}));
        EXPECT_EQ(snapshot(examplesFolder()), before);
    }
    w->newProject();
    w.reset();
    HDRDialogService::SetQuestionAnswerer(nullptr);
    HDRDialogService::SetMessageAnswerer(nullptr);
}

namespace
{
// Waits until the window's calculations are done and a result is shown.
bool waitForResult(HDRMainWindow* w)
{
    int width = 0, height = 0;
    return hdrtest::waitUntil([&] { return idle(w) && w->GetActualResultBuffer(&width, &height); },
                              QStringLiteral("the window's result"));
}

QString writePicture(const QDir& dir, const char* name, float gain)
{
    hdrtest::Image img = hdrtest::makeTexture(520, 520, 11);
    for (uint16_t& v : img.pixels)
        v = (uint16_t)std::min(65535.0f, v * gain);
    const QString path = dir.filePath(QLatin1String(name));
    EXPECT_TRUE(hdrtest::writeImageFile(img, path, 8));
    return path;
}
}  // namespace

TEST(ExampleProjects, AChangedExampleIsAskedAboutBeforeItIsLeftAndJaSavesItUnderANewName)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    hdrtest::RAWDevelopmentScope raw;
    std::unique_ptr<HDRMainWindow> w = hdrtest::makeTestWindow(dir, true);
    raw.state().m_bShowAgainCheckBox = false;
    const unsigned int askMode = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(1);

    QStringList boxes;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    HDRDialogService::SetMessageAnswerer([&](const HDRDialogService::SMessageRequest& m) {
        boxes << m.text;
        return answer;
    });
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& q) {
        boxes << q.text;
        return false;
    });
    QString saveAs;
    QStringList saveDialogs;
    HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest& r) {
        saveDialogs << r.caption;
        return r.kind == HDRDialogService::EFileKind::SaveFile ? QStringList{saveAs} : QStringList();
    });
    // The batch window is modal: it is closed as soon as it shows. The RAW
    // development dialog of a hand-over is confirmed as it is.
    int modalWindows = 0;
    hdrtest::ModalAnswerer closer([&modalWindows, &w](QWidget* window) {
        auto* dialog = static_cast<QDialog*>(window);
        if (dialog != w->BatchWindow())
        {
            // The RAW development dialog lets a load go on only when it is
            // confirmed by its button (a plain accept is no confirmation).
            if (auto* raw = qobject_cast<HDRRAWDevelopmentWindow*>(dialog))
                raw->confirmClicked();
            else
                dialog->accept();
            return;
        }
        ++modalWindows;
        dialog->reject();
    });
    w->resize(1280, 800);
    w->show();
    QCoreApplication::processEvents();

    const QStringList before = snapshot(examplesFolder());
    ASSERT_FALSE(before.isEmpty()) << qPrintable(examplesFolder());
    const QString example = examplesFolder() + QStringLiteral("/2.hdrTessaly");
    const QDir folder(dir.path());
    const QStringList handedOver = {writePicture(folder, "a.png", 0.6f), writePicture(folder, "b.png", 1.4f)};
    const QString question = QStringLiteral("Projekt nicht gespeichert. Speichern?");
    bool closed = false;

    const struct
    {
        const char* name;
        std::function<void()> leave;
        // After "Ja": the example's work is gone from the window.
        std::function<bool()> left;
    } actions[] = {
        {"new project", [&] { w->newProject(); }, [&] { return !w->ExposureSeries(); }},
        {"batch processing (HDR)",
         [&] { w->Actions().batchProcessingHDR32Act->trigger(); },
         [&] { return !w->ExposureSeries() && modalWindows > 0; }},
        {"hand-over",
         [&] { w->InterpretReceivedPaths(handedOver); },
         // The handed-over pictures are the series now.
         [&] {
             if (!waitForResult(w.get()) || !w->ExposureSeries())
                 return false;
             QStringList loaded;
             for (const CExposure* e : w->ExposureSeries()->m_vExposures)
                 loaded << e->m_sFilePath;
             loaded.sort();
             return loaded == handedOver;
         }},
        // The project saved in the first row.
        {"open another project",
         [&] { w->openProject(folder.filePath(QStringLiteral("new project.hdrTessaly"))); },
         [&] {
             return waitForResult(w.get()) &&
                    w->ProjectFilePath() == folder.filePath(QStringLiteral("new project.hdrTessaly"));
         }},
        {"quit",
         [&] {
             QCloseEvent close;
             QApplication::sendEvent(w.get(), &close);
             closed = close.isAccepted();
         },
         [&] { return closed; }},
    };
    for (const auto& a : actions)
    {
        SCOPED_TRACE(a.name);
        answer = QMessageBox::No;
        if (w->ExposureSeries())
        {
            ASSERT_TRUE(w->newProject());
        }
        w->Actions().example2Act->trigger();
        ASSERT_TRUE(waitForResult(w.get()));
        ASSERT_TRUE(w->IsExampleProject());
        EXPECT_EQ(w->ProjectFilePath(), example);
        w->EnableSaveProjectAction();
        // The title shows the clean path.
        EXPECT_TRUE(w->windowTitle().endsWith(example)) << qPrintable(w->windowTitle());
        EXPECT_FALSE(w->windowTitle().contains(QStringLiteral("/../"))) << qPrintable(w->windowTitle());
        CExposureSeries* changed = w->ExposureSeries();

        // "Abbrechen" keeps everything.
        answer = QMessageBox::Cancel;
        boxes.clear();
        modalWindows = 0;
        a.leave();
        EXPECT_EQ(boxes, QStringList{question});
        EXPECT_EQ(w->ExposureSeries(), changed);
        EXPECT_TRUE(w->IsExampleProject());
        EXPECT_EQ(w->ProjectFilePath(), example);
        EXPECT_TRUE(w->Actions().saveProjectAct->isEnabled());
        EXPECT_EQ(modalWindows, 0);
        EXPECT_FALSE(closed);

        // "Ja" saves under a new name, and the command goes on.
        answer = QMessageBox::Yes;
        boxes.clear();
        saveDialogs.clear();
        saveAs = folder.filePath(QString::fromLatin1(a.name) + QStringLiteral(".hdrTessaly"));
        a.leave();
        EXPECT_EQ(boxes, QStringList{question});
        EXPECT_EQ(saveDialogs.size(), 1);
        EXPECT_TRUE(w->LastProjectSaveSucceeded());
        EXPECT_TRUE(QFileInfo(saveAs).isFile());
        EXPECT_TRUE(QSettings(saveAs, QSettings::IniFormat).contains(QStringLiteral("Version")));
        EXPECT_FALSE(w->IsExampleProject());
        EXPECT_TRUE(a.left());
        EXPECT_EQ(snapshot(examplesFolder()), before);
    }
    EXPECT_TRUE(closed);
    w.reset();
    RV_UI_SetAskForSaveProjectMode(askMode);
    HDRDialogService::SetQuestionAnswerer(nullptr);
    HDRDialogService::SetMessageAnswerer(nullptr);
    HDRDialogService::SetFileAnswerer(nullptr);
}
