// A picture of the RAW development dialog for a person to look at, under the
// offscreen platform or Xvfb (<temp>/hdrtessaly-tests/raw/rawdevelopment.png).
#include "tests/support/harness.h"
#include "tests/support/rawdevelopment_scope.h"

#include "raw/hdrrawdevelopmentwindow.h"
#include "services/options.h"
#include "widgets/TW_Global.h"
#include "widgets/hdricons.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(RAWDevelopmentScreenshot, Dialog)
{
    hdrtest::TempHome home;
    hdrtest::RAWDevelopmentScope record;
    HDRIcons::InitTheme();
    // The German display texts of the translation keys, as the program shows them.
    QTranslator german;
    if (german.load(QStringLiteral("hdrtessaly_de_DE"), COptions::TranslationFolder()))
        QCoreApplication::installTranslator(&german);

    HDRRAWDevelopmentWindow dialog(nullptr, &g_sRAWDevelopmentState);
    dialog.setStyleSheet(GUI::ReplaceStyleSheetCodes(
        QStringLiteral("QDialog { background: #STYLE_BACKGROUND; color: #STYLE_TEXTCOLOR; }"
                       "QGroupBox { color: #STYLE_TEXTCOLOR; }")));
    dialog.show();
    const QDir dir(hdrtest::artefactDir(QStringLiteral("raw")));
    QApplication::processEvents();
    ASSERT_TRUE(dialog.grab().toImage().save(dir.filePath(QStringLiteral("rawdevelopment.png"))));

    // A preset with its marker on the strip.
    dialog.m_pWhiteBalanceGroupBox->setChecked(true);
    dialog.m_pWhiteBalanceListWidget->setCurrentRow(11);
    QApplication::processEvents();
    const QImage preset = dialog.grab().toImage();
    EXPECT_GT(preset.width(), 640);
    ASSERT_TRUE(preset.save(dir.filePath(QStringLiteral("rawdevelopment_nebel.png"))));
    dialog.reject();
    QCoreApplication::removeTranslator(&german);
}
