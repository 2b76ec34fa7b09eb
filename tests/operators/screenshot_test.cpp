// Pictures of a few operator pages for a person to look at, under the
// offscreen platform or Xvfb (<temp>/hdrtessaly-tests/operators/*.png).
#include "operators/hdroperatorcatalogue.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "widgets/hdricons.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QGroupBox>
#include <QImage>
#include <QStackedWidget>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Builds the pages from the shipped catalogue into a stack, brings up four of them by name and
// saves each as a picture. Beyond the width check and the saving, judging the look is left to the
// viewer.
TEST(OperatorPagesScreenshot, FattalVignetteAndPageWithoutParameters)
{
    hdrtest::TempHome home;
    HDRIcons::InitTheme();
    QTranslator german;
    // If the translation does not load, the test goes on with untranslated texts.
    if (german.load(QStringLiteral("hdrtessaly_de_DE"), COptions::TranslationFolder()))
        QCoreApplication::installTranslator(&german);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Operator pages"));
    auto* layout = new QVBoxLayout(&window);
    auto* stack = new QStackedWidget(&window);
    layout->addWidget(stack);
    HDROperatorCatalogue catalogue(&window, stack, nullptr);
    catalogue.AddToStackedWidgetFromDoc(HDROperatorCatalogue::ShippedCatalogue());
    window.resize(300, 200);
    window.show();

    const QDir dir(hdrtest::artefactDir(QStringLiteral("operators")));
    const struct
    {
        const char* name;
        const char* file;
    } pages[] = {{"Tonemapping Fattal", "page_fattal.png"},
                 {"Vignettierung", "page_vignettierung.png"},
                 {"Negativ", "page_negativ.png"},
                 {"Tilt Shift", "page_tiltshift.png"}};
    for (const auto& p : pages)
    {
        // The position in the catalogue serves as the page index in the stack, so both must keep
        // the same order. An unknown name leaves -1, which the assertion stops before it reaches
        // the stack; of equal names the last one wins.
        int index = -1;
        for (int i = 0; i < catalogue.m_CatalogueOperators.size(); ++i)
            if (catalogue.m_CatalogueOperators[i].sDisplayName == QString::fromUtf8(p.name))
                index = i;
        ASSERT_GE(index, 0) << p.name;
        stack->setCurrentIndex(index);
        // Lets pending layout and show events run, so the grab sees the page at its final size.
        QApplication::processEvents();
        const QImage image = stack->currentWidget()->grab().toImage();
        EXPECT_GT(image.width(), 250) << p.name;
        ASSERT_TRUE(image.save(dir.filePath(QLatin1String(p.file))));
    }
}
