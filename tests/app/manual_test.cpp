// The user manuals: the help command opens the manual of the interface's
// locale from the "help" folder of the application base folder, and each
// shipped manual is a readable PDF in its language with the program's own
// pictures in it.
#include "mainwindow/hdrmainwindow.h"
#include "services/hdrfolders.h"
#include "services/options.h"
#include "tests/support/harness.h"
#include "tests/support/testwindow.h"
#include "widgets/hdrdialogservice.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{
// Runs a command line tool, which has to be installed, and returns its standard output as UTF-8
// text. A tool that is missing, takes longer than 120 seconds or exits with another code than 0 is
// recorded as a failure, but the caller still gets whatever was printed.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << " " << arguments.join(' ').toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
}  // namespace

TEST(Manual, TheHelpCommandOpensTheManualOfTheLocaleAndEachIsAReadablePdfInItsLanguage)
{
    hdrtest::TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> w = hdrtest::makeTestWindow(dir, true);
    QList<QUrl> opened;
    // Records each URL and answers true, so the test can compare what help() asked to open.
    HDRDialogService::SetUrlAnswerer([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QStringList messages;
    HDRDialogService::SetMessageAnswerer([&](const HDRDialogService::SMessageRequest& m) {
        messages << m.text;
        return QMessageBox::Ok;
    });
    // The options object is shared by the whole process, so the locale changed in the loop is put
    // back at the end.
    const QString saved = COptions::getInstance()->m_sLocale;

    // The titles are searched case-sensitively, so they have to follow the wording and capitals of
    // the manuals. A heading renamed in a manual has to be renamed here too.
    const struct
    {
        const char* locale;
        QStringList titles;
    } manuals[] = {
        {"de_DE",
         {"Was das Programm macht", "Eine Belichtungsreihe laden", "Ausrichtung und Geisterbilder", "Die HDR-Operatoren",
          "Presets", "Post-Processing", "Speichern und Projekte", "Stapelverarbeitung", "Tastenkürzel"}},
        {"en_GB",
         {"What the program does", "Loading a series", "Alignment and de-ghosting", "The merge operators", "Presets",
          "Post-processing", "Saving and projects", "Batch processing", "Shortcuts"}},
        {"fr_FR",
         {"Ce que fait le programme", "Charger une série", "Alignement et suppression des fantômes",
          "Les opérateurs de fusion", "Préréglages", "Post-traitement", "Enregistrement et projets",
          "Traitement par lots", "Raccourcis clavier"}},
    };
    for (const auto& m : manuals)
    {
        SCOPED_TRACE(m.locale);
        opened.clear();
        // One window serves all three rounds: help() has to look at the locale on each call, not
        // just when the window is made.
        COptions::getInstance()->m_sLocale = QLatin1String(m.locale);
        w->help();
        const QString path =
            HDRFolders::ApplicationBaseFolder() + QStringLiteral("/help/help2_%1.pdf").arg(QLatin1String(m.locale));
        // For "de_DE" the path ends in "/help/help2_de_DE.pdf". The list comparison also demands
        // exactly one opened URL, and an assertion is used because the tools below would otherwise
        // examine a file that help() did not open.
        ASSERT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(path)}));

        const QString info = run(QStringLiteral("pdfinfo"), {path});
        // The tool pads the number with spaces, so a line like "Pages:      12" yields 12.
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
        EXPECT_GE(pages.captured(1).toInt(), 8);
        // Words broken across lines by the layout are joined again.
        const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
        for (const QString& title : m.titles)
            EXPECT_TRUE(text.contains(title)) << title.toStdString();
        // The seven pictures of the program (one line each after the two
        // header lines of the list).
        const QStringList images =
            run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split('\n', Qt::SkipEmptyParts);
        // Nine lines mean seven pictures. Empty parts are skipped above because the newline at the
        // end of the output would otherwise count as one more line.
        EXPECT_GE(images.size() - 2, 7) << images.join('\n').toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    COptions::getInstance()->m_sLocale = saved;
    // Both answerers hold references to local variables of this test, so they are removed before
    // those variables go out of scope.
    HDRDialogService::SetUrlAnswerer(nullptr);
    HDRDialogService::SetMessageAnswerer(nullptr);
}
