/*
 * Checks how CShortcutHelper turns the entries of an ini file into key sequences: standard key
 * names, single key names and written combinations, with or without an added modifier. A lookup
 * works in the section chosen last with SetCategory, so the tests set that first. The entries come
 * from a small file written to a temporary folder and from the shipped file; the static
 * translation tables are asked directly.
 */
#include "appwindows/ShortcutHelper.h"
#include "tests/support/harness.h"

#include <QFile>
#include <QShortcut>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
QString writeIni(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("shortcuts.ini"));
    // The file is flushed and closed when this object goes out of scope, before a helper reads it.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("[Menu]\nsaveProjectAct=QKeySequence::Save\nopenProjectAct=QKeySequence::save\n"
            "exitAct=\n\n[Other]\nzoomActualSize=Ctrl+0\nzoomIn=qt::Key_Left\nzoomOut=Qt::Key_Unknown\n\n"
            "[StencilPainter]\nmoveLeft=Qt::Key_Left\nsizePlus=Qt::Key_Plus\n");
    return path;
}
}  // namespace

TEST(Shortcuts, NotationsAndModifiers)
{
    QTemporaryDir dir;
    CShortcutHelper helper(writeIni(dir));

    EXPECT_TRUE(helper.GetShortcut(QStringLiteral("saveProjectAct")).isEmpty()) << "no category yet";

    helper.SetCategory(QStringLiteral("Menu"));
    const QKeySequence save(QKeySequence::Save);
    EXPECT_EQ(helper.GetShortcut(QStringLiteral("saveProjectAct")), save);
    // A standard key ignores the modifier; moveLeft below, a single key, takes it.
    EXPECT_EQ(helper.GetShortcut(QStringLiteral("saveProjectAct"), CShortcutHelper::eSHIFT), save);
    // Names are case-sensitive: the entry says "save", not "Save".
    EXPECT_TRUE(helper.GetShortcut(QStringLiteral("openProjectAct")).isEmpty());
    EXPECT_TRUE(helper.GetShortcut(QStringLiteral("exitAct")).isEmpty());
    EXPECT_TRUE(helper.GetShortcut(QStringLiteral("missingAct")).isEmpty());

    helper.SetCategory(QStringLiteral("StencilPainter"));
    EXPECT_EQ(helper.GetShortcut(QStringLiteral("moveLeft")), QKeySequence(Qt::Key_Left));
    EXPECT_EQ(helper.GetShortcut(QStringLiteral("moveLeft"), CShortcutHelper::eSHIFT),
              QKeySequence(Qt::SHIFT | Qt::Key_Left));
    EXPECT_EQ(helper.GetShortcut(QStringLiteral("moveLeft"), CShortcutHelper::eCONTROL),
              QKeySequence(Qt::CTRL | Qt::Key_Left));

    helper.SetCategory(QStringLiteral("Other"));
    EXPECT_EQ(helper.GetShortcut(QStringLiteral("zoomActualSize")), QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_TRUE(helper.GetShortcut(QStringLiteral("zoomOut")).isEmpty());
    // The unknown key adds nothing, so only the modifier is left, where the lookup without one was
    // empty.
    EXPECT_EQ(helper.GetShortcut(QStringLiteral("zoomOut"), CShortcutHelper::eSHIFT).toString(),
              QKeySequence(Qt::SHIFT).toString());

    QWidget w;
    EXPECT_EQ(helper.CreateShortcut(&w, QStringLiteral("nothing")), nullptr);
    QShortcut* s = helper.CreateShortcut(&w, QStringLiteral("zoomActualSize"));
    ASSERT_NE(s, nullptr);
    // The widget is the parent and deletes the shortcut, so the test does not.
    EXPECT_EQ(s->parent(), &w);
    EXPECT_EQ(s->context(), Qt::WindowShortcut);
}

TEST(Shortcuts, TranslationTables)
{
    EXPECT_EQ(CShortcutHelper::TranslateStandardKey(QStringLiteral("HelpContents")), 1);
    EXPECT_EQ(CShortcutHelper::TranslateStandardKey(QStringLiteral("Quit")), 65);
    // 0 is the answer for a name the table does not hold. It does not mean that Qt lacks the key,
    // as Key_Tab below shows.
    EXPECT_EQ(CShortcutHelper::TranslateStandardKey(QStringLiteral("Cancel")), 0);
    EXPECT_EQ(CShortcutHelper::TranslateKey(QStringLiteral("Key_Enter")), 0x1000005);
    EXPECT_EQ(CShortcutHelper::TranslateKey(QStringLiteral("Key_Plus")), 43);
    EXPECT_EQ(CShortcutHelper::TranslateKey(QStringLiteral("Key_Tab")), 0);

    // A missing file is no error at construction; the lookups just come back empty.
    CShortcutHelper missing(QStringLiteral("/nonexistent/shortcuts.ini"));
    missing.SetCategory(QStringLiteral("Menu"));
    EXPECT_TRUE(missing.GetShortcut(QStringLiteral("saveProjectAct")).isEmpty());
}

TEST(Shortcuts, ShippedFileHasAnEntryForEveryMenuAction)
{
    CShortcutHelper helper(hdrtest::sourcePath(QStringLiteral("resources/settings/shortcuts.ini")));
    helper.SetCategory(QStringLiteral("Menu"));
    for (const char* name : {"newProjectAct", "saveProjectAct", "exitAct", "showFullscreenAct"})
        EXPECT_FALSE(helper.GetShortcut(QLatin1String(name)).isEmpty()) << name;
    helper.SetCategory(QStringLiteral("StencilPainter"));
    EXPECT_EQ(helper.GetShortcut(QStringLiteral("moveUp"), CShortcutHelper::eCONTROL),
              QKeySequence(Qt::CTRL | Qt::Key_Up));
}
