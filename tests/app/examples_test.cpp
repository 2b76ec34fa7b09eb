// The shipped example projects: each opens through its tool bar button of
// the real main window, merges its series and shows the stage it was saved
// in with its preset; "Projekt speichern" on it refuses and writes nothing.
// The three results go to <temp>/hdrtessaly-tests/examples/ for a person to
// look at.
#include "mainwindow/hdrcalculationrunner.h"
#include "mainwindow/hdrmainwindow.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/testwindow.h"
#include "views/hdrexposuredockwidget.h"
#include "widgets/hdrdialogservice.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
QString examplesFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../examples/hdr");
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
        {w->example1Act, 5, "pp_v2_402_architecture_interior.ini"},
        {w->example2Act, 3, "pp_v2_304_landscape_drama.ini"},
        {w->example3Act, 4, "pp_v2_403_architecture_night.ini"},
    };
    int n = 0;
    for (const auto& e : examples)
    {
        ++n;
        SCOPED_TRACE(n);
        // The buttons are on the tool bar only while no series is loaded.
        if (w->m_pExposureSeries)
        {
            ASSERT_TRUE(w->newProject());
        }
        QWidget* button = w->toolBar->widgetForAction(e.action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        int width = 0, height = 0;
        const unsigned short* result = nullptr;
        for (int i = 0; i < 3000 && !(idle(w.get()) && (result = w->GetActualResultBuffer(&width, &height))); ++i)
            QTest::qWait(100);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

        // The series came back and was merged; the saved stage is the
        // tone-mapping stage with the project's preset applied.
        EXPECT_EQ(w->m_sProjectFilePath, examplesFolder() + QStringLiteral("/%1.hdrTessaly").arg(n));
        EXPECT_TRUE(w->m_bExampleProject);
        ASSERT_NE(w->m_pExposureSeries, nullptr);
        EXPECT_EQ(w->m_pExposureSeries->m_vExposures.size(), e.exposures);
        EXPECT_TRUE(QSettings(w->m_sProjectFilePath, QSettings::IniFormat).value("PostProcessing").toBool());
        EXPECT_FALSE(w->IsExposureStage());
        EXPECT_FALSE(w->m_pExposureSeriesDock->isVisible());
        EXPECT_TRUE(w->m_pPresetsDockWidget->isVisible());
        HDRPresetGroupBox* selected = w->m_pPresetsDockWidget->GetSelectedPresetGroupBox();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(QFileInfo(selected->PostProcessing()->m_sSettingsPath).fileName(), QLatin1String(e.preset));
        EXPECT_FALSE(w->saveProjectAct->isEnabled());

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
        ASSERT_TRUE(w->saveProjectAct->isEnabled());
        w->saveProjectAct->trigger();
        EXPECT_EQ(questions, QStringList({QStringLiteral("Beispielprojekte können nicht überschrieben werden.")}));
        EXPECT_EQ(snapshot(examplesFolder()), before);
    }
    w->newProject();
    w.reset();
    HDRDialogService::SetQuestionAnswerer(nullptr);
    HDRDialogService::SetMessageAnswerer(nullptr);
}
