// Texts fit their controls in the longest of the interface's languages
// (French): the RAW development dialog, the tool bars and the histogram
// dock show every label and box text whole. Pictures of them are kept in
// <temp>/hdrtessaly-tests/frenchlayout/ for a person to look at (run under
// Xvfb with QT_QPA_PLATFORM=xcb for real fonts).
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "raw/hdrrawdevelopmentwindow.h"
#include "tests/support/harness.h"
#include "views/hdrhistogramdockwidget.h"
#include "widgets/hdrdialogservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTranslator>

#include <gtest/gtest.h>

namespace
{
// Visible texts narrower than they need: "class 'text' width < needed".
QStringList clippedTexts(QWidget* root)
{
    // Collects one line for each descendant of root whose width is below what its text needs; an
    // empty list means that everything measured fits.
    QStringList clipped;
    for (QWidget* w : root->findChildren<QWidget*>())
    {
        // isVisibleTo() asks whether the widget would show if root did, so controls hidden on
        // purpose are not measured.
        if (!w->isVisibleTo(root) || w->width() <= 0)
            continue;
        QString text;
        int needed = 0;
        if (auto* label = qobject_cast<QLabel*>(w))
        {
            // A wrapping label can grow in height instead of width, and a picture has no text to
            // measure. The search for '<' also leaves out labels whose markup Qt detects by
            // itself, at the price of skipping plain texts with that character.
            if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull() ||
                label->textFormat() == Qt::RichText || label->text().contains(QLatin1Char('<')))
                continue;
            text = label->text();
            needed = label->minimumSizeHint().width();
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
        {
            if (button->text().isEmpty())
                continue;
            text = button->text();
            // The size hint includes the icon, indicator and margins of the style, not just the
            // text.
            needed = button->sizeHint().width();
        }
        else if (auto* group = qobject_cast<QGroupBox*>(w))
        {
            if (group->title().isEmpty())
                continue;
            text = group->title();
            // The title's width plus room for the frame or check box: a title of 100 pixels needs
            // 108, or 124 when the group is checkable.
            needed = group->fontMetrics().horizontalAdvance(group->title()) + (group->isCheckable() ? 24 : 8);
        }
        else
            continue;
        if (w->width() < needed)
            clipped << QStringLiteral("%1 '%2' %3 < %4")
                           .arg(QLatin1String(w->metaObject()->className()), text)
                           .arg(w->width())
                           .arg(needed);
    }
    return clipped;
}

void keep(QWidget* w, const QString& name)
{
    // Without a directory no picture is kept and the test goes on; the result of save() does not
    // affect it either.
    const QString out = hdrtest::artefactDir(QStringLiteral("frenchlayout"));
    if (!out.isEmpty())
        w->grab().save(QDir(out).filePath(name));
}
}  // namespace

TEST(FrenchLayout, RawDialogToolBarsAndHistogramShowTheirTextsWhole)
{
    QTranslator translator;
    // Without the translation the measurements would pass or fail on the wrong language, so a
    // failed load ends the test here.
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + "/../translations/hdrtessaly_fr_FR.qm"));
    // Installed before the window exists, because texts fetched through tr() during construction
    // use the translators present at that moment.
    QCoreApplication::installTranslator(&translator);
    hdrtest::TempHome home;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
    // Leaves an empty file behind, so the path handed to the window exists but defines no keys.
    QFile(ini).open(QIODevice::WriteOnly);
    HDRMainWindow::SetShortcutsIniPath(ini);
    {
        // The inner scope destroys the window before the shortcuts path is cleared and the
        // translator removed.
        HDRMainWindow window(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        window.resize(1600, 1000);
        window.show();
        window.Actions().toolBarImage->show();
        window.HistogramDock()->show();
        // Qt finishes layouts through posted events; until they are processed, width() can still
        // hold a size from before the layout.
        QApplication::processEvents();

        HDRRAWDevelopmentWindow* raw = window.RAWDevelopmentWindow();
        raw->show();
        QApplication::processEvents();
        // The picture is taken before the check, so a failing run leaves one to look at as well.
        keep(raw, QStringLiteral("raw_dialog_fr.png"));
        // The streamed part is evaluated only on failure, when it lists the clipped texts one per
        // line.
        EXPECT_TRUE(clippedTexts(raw).isEmpty()) << clippedTexts(raw).join(QLatin1Char('\n')).toStdString();
        raw->hide();

        keep(window.Actions().toolBarImage, QStringLiteral("toolbar_fr.png"));
        EXPECT_TRUE(clippedTexts(window.Actions().toolBarImage).isEmpty())
            << clippedTexts(window.Actions().toolBarImage).join(QLatin1Char('\n')).toStdString();
        keep(window.HistogramDock(), QStringLiteral("histogram_fr.png"));
        EXPECT_TRUE(clippedTexts(window.HistogramDock()).isEmpty())
            << clippedTexts(window.HistogramDock()).join(QLatin1Char('\n')).toStdString();
    }
    HDRMainWindow::SetShortcutsIniPath(QString());
    QCoreApplication::removeTranslator(&translator);
}
