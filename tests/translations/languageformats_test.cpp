// The program's language, chosen at start as the program chooses it, reaches
// what is not a translated text: window titles name what the menu entries
// that open them name, the style menu speaks the language, and dates and
// numbers are written the language's way whatever the system's locale is
// (the tests run under the system's, which is not German or French); the
// menus and tool-bar tips of German sources and English names speak it too.
#include "batch/hdrbenchmarkwindow.h"
#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrmainwindowactions.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "tests/support/testwindow.h"
#include "views/hdrimagepreview.h"
#include "views/hdrtimelinedockwidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QLocale>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <utility>

namespace
{
// A menu entry's text without its mnemonic and its trailing dots.
QString entryText(const QAction* a)
{
    QString text = a->text().remove(QLatin1Char('&')).trimmed();
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text.trimmed();
}
}  // namespace

TEST(LanguageFormats, TitlesStyleNamesDatesAndNumbersFollowTheProgramsLanguage)
{
    struct SCase
    {
        const char* locale;
        const char* style1;
        const char* styleFree;
        const char* gamma;
        const char* caption;  // of an undo point made on Fri Dec 18 2026 at 14:03:22
        const char* styles;   // the style menu, before the current style
        const char* hideInterface;
        const char* compare;   // tool-bar tips
        const char* panorama;
        const char* size;      // the status bar's size of an 800 x 490 picture
    } cases[] = {
        {"de_DE", "Stil 1", "Freier Stil", "2,2", "18.12.26 - 14:03:22", "Stile...", "Oberfläche ein-/ausblenden",
         "Vergleichsfenster", "Panorama-Betrachter", "800x490 Pixel (0,39 MP)"},
        {"en_GB", "Style 1", "Free style", "2.2", "18/12/2026 - 14:03:22", "Styles...", "Show/hide interface",
         "Compare Window", "Panorama Viewer", "800x490 pixels (0.39 MP)"},
        {"fr_FR", "Style 1", "Style libre", "2,2", "18/12/2026 - 14:03:22", "Styles...",
         "Afficher/masquer l’interface", "Fenêtre de comparaison", "Visionneuse panoramique",
         "800x490 pixels (0,39 Mpx)"},
    };
    const QLocale before;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.locale);
        hdrtest::TempHome home;
        QTemporaryDir dir;
        // A first start on a system of that language, as main() starts.
        COptions* options = COptions::getInstance();
        options->init(QString::fromLatin1(c.locale));
        QCoreApplication::installTranslator(&options->m_QtTranslator);
        QCoreApplication::installTranslator(&options->m_Translator);
        {
            std::unique_ptr<HDRMainWindow> w = hdrtest::makeTestWindow(dir, true);
            const SMainWindowActions& act = w->Actions();
            EXPECT_EQ(act.styleSheetAct[0]->text(), QString::fromUtf8(c.style1));
            EXPECT_EQ(act.styleSheetFreeAct->text(), QString::fromUtf8(c.styleFree));
            // The menus and the tool bar's tips in the language, not the source's.
            QString current;
            for (const QAction* style : act.styleSheetAct)
                if (style->isChecked())
                    current = style->text();
            EXPECT_EQ(act.styleMenu->title().toStdString(),
                      (QString::fromUtf8(c.styles) + QStringLiteral(" (") + current + QLatin1Char(')')).toStdString());
            EXPECT_EQ(act.showFullscreenAct->text().toStdString(), c.hideInterface);
            w->setupToolBar(true);
            for (const auto& [action, tip] : {std::pair<QAction*, const char*>{act.compareWindowAct, c.compare},
                                              {act.panoramaViewAct, c.panorama}})
            {
                const QWidget* button = act.toolBar->widgetForAction(action);
                ASSERT_NE(button, nullptr) << tip;
                EXPECT_EQ(button->toolTip().toStdString(), tip);
            }
            w->setupToolBar(false);

            // Each window as its menu entry names it.
            EXPECT_EQ(w->OptionsWindow()->windowTitle(), entryText(act.propertiesAct));
            EXPECT_TRUE(w->TimelineWindow()->windowTitle().startsWith(entryText(act.timelineWindowAct)))
                << w->TimelineWindow()->windowTitle().toStdString() << " / " << entryText(act.timelineWindowAct).toStdString();
            EXPECT_EQ(QCoreApplication::translate("CRawModule", "Raw Adjust Window"), entryText(act.rawModuleAct));

            // Numbers and dates in the program's language.
            QDoubleSpinBox* gamma = w->OptionsWindow()->m_pGammaSpinBox;
            ASSERT_NE(gamma, nullptr);
            gamma->setValue(2.2);
            EXPECT_EQ(gamma->text(), QString::fromLatin1(c.gamma));
            EXPECT_EQ(HDRTimelineDockWidget::ShownCaption(QStringLiteral("Fri Dec 18 2026 - 14:03:22")),
                      QString::fromLatin1(c.caption));
            EXPECT_EQ(HDRTimelineDockWidget::ShownCaption(QStringLiteral("Sicherung 3")), QStringLiteral("Sicherung 3"));
            {
                hdrtest::TestSeries series(800, 490);
                w->SetExposureSeries(&series);
                w->ImagePreview()->updateStatusBar(QPoint(0, 0), qRgb(0, 0, 0));
                EXPECT_EQ(w->ImagePreview()->StatusLabel(0)->text().toStdString(), c.size);
                w->SetExposureSeries(nullptr);
            }
            HDRBenchmarkWindow* bench = w->BenchmarkWindow();
            ASSERT_NE(bench, nullptr);
            bench->SetText();
            const QString month = QLocale(QString::fromLatin1(c.locale)).monthName(QDate::currentDate().month());
            EXPECT_TRUE(bench->m_sResultHtml.contains(QStringLiteral(".") + month + QLatin1Char(' ')))
                << bench->m_sResultHtml.toStdString();
        }
        QCoreApplication::removeTranslator(&options->m_Translator);
        QCoreApplication::removeTranslator(&options->m_QtTranslator);
    }
    QLocale::setDefault(before);
}
