#include "model/addons.h"
#include "engine/core/RV_diagnostics.h"
#include "model/cataloguedocument.h"
#include "model/outsidexml.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using hdrtest::readFile;
using hdrtest::writeFile;

namespace
{
QString userData()
{
    return QDir::homePath() + QStringLiteral("/.local/share/HDR Tessaly 3/");
}

// A package text from "key=value" lines below [Addon].
QByteArray package(const QByteArray& keys)
{
    return "[Addon]\n" + keys + "\n";
}

QByteArray goodKeys(const QByteArray& name = "Test")
{
    return "name=" + name + "\nfamily=0\nhash=" + QByteArray::number(HDRAddons::kAddonMarker) +
           "\nmajorversion=3\nminorversion=34\nbuildversion=2375\n";
}

// A package folder: the package, a catalogue, two presets and two textures.
QString makePackageFolder(const QString& root, const QByteArray& extraKeys = QByteArray(),
                          const QString& fileName = QStringLiteral("pack.tsaddon"))
{
    writeFile(root + QLatin1Char('/') + fileName,
              package(goodKeys() + "ppxml=pack.xml\nxml=xml\nsettings=presets\ntextures=tex\npresets=pk\n"
                                   "textures_an=true\n" + extraKeys));
    writeFile(root + QStringLiteral("/xml/pack.xml"), "<operators/>");
    writeFile(root + QStringLiteral("/presets/pk_a.ini"), "[a]\n");
    writeFile(root + QStringLiteral("/presets/pk_b.ini"), "[b]\nx=1\n");
    writeFile(root + QStringLiteral("/tex/an_paper01.dat"), QByteArray(60, 'p'));
    writeFile(root + QStringLiteral("/tex/an_paper02.dat"), QByteArray(66, 'q'));
    return root + QLatin1Char('/') + fileName;
}

class AddonsTest : public ::testing::Test
{
protected:
    hdrtest::TempHome home;
    QStringList lines() const
    {
        QStringList l;
        for (const std::string& t : capture.texts())
            l.append(QString::fromLocal8Bit(t.c_str()));
        return l;
    }
    hdrtest::DiagnosticsCapture capture{RV_DIAG_TIMING};
};

TEST_F(AddonsTest, PackageKeysAndDefaults)
{
    sAddon a;
    a.bValid = true;
    a.iState = 2;
    CAddons::LoadToStructure(QStringLiteral("/nonexistent/x.tsaddon"), &a);
    EXPECT_FALSE(a.bValid);
    EXPECT_EQ(a.iState, 0);
    EXPECT_EQ(a.iFamily, -1);
    EXPECT_EQ(a.iAddonVersion, -1);
    EXPECT_EQ(a.iMajorVersion, -1);
    EXPECT_EQ(a.iMinorVersion, -1);
    EXPECT_EQ(a.iBuildVersion, -1);
    EXPECT_EQ(a.iHash, 0);
    EXPECT_TRUE(a.sName.isEmpty() && a.sPPXml.isEmpty() && a.sPresets.isEmpty());
    EXPECT_FALSE(a.bTextures2d || a.bTextures3d || a.bTexturesAn || a.bTexturesLi || a.bTexturesNat ||
                 a.bTexturesCd0 || a.bTexturesCd2);

    const QString path = home.path() + QStringLiteral("/k.tsaddon");
    writeFile(path, package("name=Kit\ntextures_2d=true\ntextures_3d=true\ntextures_an=false\ntextures_li=true\n"
                            "textures_nat=true\ntextures_cd0=true\ntextures_cd2=true\nppxml=k.xml\nsettings=s\n"
                            "textures=t\nxml=x\npresets=kp\nhash=77\naddonversion=4\nfamily=0\nmajorversion=3\n"
                            "minorversion=1\nbuildversion=9\n[Other]\nname=ignored\n"));
    CAddons::LoadToStructure(path, &a);
    EXPECT_EQ(a.sName, QStringLiteral("Kit"));
    EXPECT_TRUE(a.bTextures2d && a.bTextures3d && a.bTexturesLi && a.bTexturesNat && a.bTexturesCd0 &&
                a.bTexturesCd2);
    EXPECT_FALSE(a.bTexturesAn);
    EXPECT_EQ(a.sPPXml, QStringLiteral("k.xml"));
    EXPECT_EQ(a.sSettings, QStringLiteral("s"));
    EXPECT_EQ(a.sTextures, QStringLiteral("t"));
    EXPECT_EQ(a.sXml, QStringLiteral("x"));
    EXPECT_EQ(a.sPresets, QStringLiteral("kp"));
    EXPECT_EQ(a.iHash, 77);
    EXPECT_EQ(a.iAddonVersion, 4);
    EXPECT_EQ(HDRAddons::RequiredVersion(a), 30100009);

    // Out-of-range slots answer with defaults.
    CAddons addons(userData());
    EXPECT_FALSE(addons.IsValid(-1));
    EXPECT_FALSE(addons.IsValid(128));
    EXPECT_TRUE(addons.GetXmlName(200).isEmpty());
    EXPECT_TRUE(addons.GetPresetPrefix(-5).isEmpty());
}

// Start-up verdicts: family and version (no file list needed for state 1),
// missing file list, size check.
TEST_F(AddonsTest, StartupVerdicts)
{
    const QString addonsDir = userData() + QStringLiteral("Addons/");
    struct Case
    {
        const char* file;
        QByteArray keys;
        bool withList;
        bool valid;
        int state;
    };
    const QByteArray marker = "hash=" + QByteArray::number(HDRAddons::kAddonMarker) + "\n";
    const Case cases[] = {
        {"a_noversion.tsaddon", "name=a\nfamily=0\n", true, true, 0},
        {"b_equal.tsaddon", "name=b\nfamily=0\nmajorversion=3\nminorversion=34\nbuildversion=2375\n", true, true, 0},
        {"c_newer.tsaddon", "name=c\nfamily=0\nmajorversion=3\nminorversion=34\nbuildversion=2376\n", true, false, 1},
        {"d_nofamily.tsaddon", "name=d\n" + marker, true, false, 1},
        {"e_nolist.tsaddon", "name=e\nfamily=0\n", false, false, 0},
    };
    for (const Case& c : cases)
    {
        const QString path = addonsDir + QLatin1String(c.file);
        writeFile(path, package(c.keys));
        if (c.withList)
        {
            QSettings list(path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".ini"),
                           QSettings::IniFormat);
            list.setValue("Amount", 1);
            list.setValue("name0", path);
            list.setValue("size0", (int)QFileInfo(path).size());
            list.setValue("remove0", true);
            list.setValue("checksize0", true);
        }
    }
    CAddons addons(userData());
    addons.LoadAllInformation();
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); ++i)
    {
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(addons.IsValid(i), cases[i].valid);
        EXPECT_EQ(addons.Slot(i).iState, cases[i].state);
    }
    EXPECT_EQ(lines().first(), QStringLiteral("Loading Addons..."));
    EXPECT_TRUE(lines().contains(QStringLiteral(" Addon 'a' accepted")));
    EXPECT_TRUE(lines().contains(QStringLiteral(" Addon 'c' rejected")));
    EXPECT_EQ(lines().last(), QString(61, QLatin1Char('_')));
}

TEST_F(AddonsTest, MoreThan128PackagesFillTheFirst128InNameOrder)
{
    const QString addonsDir = userData() + QStringLiteral("Addons/");
    for (int i = 129; i >= 0; --i)
        writeFile(addonsDir + QStringLiteral("p%1.tsaddon").arg(i, 3, 10, QLatin1Char('0')),
                  package("name=n" + QByteArray::number(i) + "\nfamily=5\nppxml=x" + QByteArray::number(i)));
    CAddons addons(userData());
    addons.LoadAllInformation();
    EXPECT_EQ(addons.Slot(0).sName, QStringLiteral("n0"));
    EXPECT_EQ(addons.Slot(127).sName, QStringLiteral("n127"));
    EXPECT_EQ(addons.Slot(127).iState, 1);
    // A rejected slot still names its catalogue; readers combine it with IsValid.
    EXPECT_EQ(addons.GetXmlName(5), QStringLiteral("x5"));
    EXPECT_FALSE(addons.IsValid(5));
    EXPECT_FALSE(lines().contains(QStringLiteral(" Addon 'n128' rejected")));
}

TEST_F(AddonsTest, ImportWritesTheFileListAndStartupChecksSizes)
{
    QTemporaryDir src;
    const QString pkg = makePackageFolder(src.path());
    CAddons addons(userData());
    const CAddons::SImportResult r = addons.Import(pkg);
    ASSERT_EQ(r.result, CAddons::EImport::Imported);
    EXPECT_EQ(r.packageFileName, QStringLiteral("pack.tsaddon"));

    const QString a = userData() + QStringLiteral("Addons/");
    QSettings list(a + QStringLiteral("pack.ini"), QSettings::IniFormat);
    ASSERT_EQ(list.value("Amount").toInt(), 6);
    const QString names[] = {a + "pack.tsaddon", a + "xml/pack.xml", a + "settings/pk_a.ini",
                             a + "settings/pk_b.ini", a + "textures/an_paper01.dat", a + "textures/an_paper02.dat"};
    const bool checked[] = {true, true, false, false, true, true};
    for (int d = 0; d < 6; ++d)
    {
        SCOPED_TRACE(d);
        EXPECT_EQ(list.value(QStringLiteral("name%1").arg(d)).toString(), names[d]);
        EXPECT_EQ(list.value(QStringLiteral("size%1").arg(d)).toInt(), QFileInfo(names[d]).size());
        EXPECT_GT(QFileInfo(names[d]).size(), 0);
        EXPECT_EQ(list.value(QStringLiteral("remove%1").arg(d)).toBool(), d < 2);
        EXPECT_EQ(list.value(QStringLiteral("checksize%1").arg(d)).toBool(), checked[d]);
    }
    EXPECT_EQ(readFile(a + "textures/an_paper02.dat"), QByteArray(66, 'q'));

    // A preset may change; a texture may not.
    writeFile(a + "settings/pk_b.ini", "[b]\nchanged=very much\n");
    CAddons second(userData());
    second.LoadAllInformation();
    EXPECT_TRUE(second.IsValid(0));
    EXPECT_TRUE(second.TextureFamilies()[3]);  // an

    writeFile(a + "textures/an_paper01.dat", QByteArray(61, 'p'));
    CAddons third(userData());
    third.LoadAllInformation();
    EXPECT_FALSE(third.IsValid(0));
    EXPECT_EQ(third.Slot(0).iState, 2);
    EXPECT_TRUE(lines().contains(QStringLiteral(" Addon File ") + a + "textures/an_paper01.dat" +
                               QStringLiteral(" -> wrong size: 60/61")));
    EXPECT_FALSE(third.TextureFamilies()[3]);
}

TEST_F(AddonsTest, CleanupKeepsListedFilesByTheirNameBelowAddons)
{
    const QString a = userData() + QStringLiteral("Addons/");
    writeFile(a + "textures/listed.dat", "1");
    writeFile(a + "textures/unlisted.dat", "2");
    writeFile(a + "settings/listed_moved.ini", "3");
    writeFile(a + "settings/unlisted.ini", "4");
    writeFile(a + "old.tsaddon", package("name=old\nfamily=9\n"));  // incompatible: its files stay all the same
    {
        QSettings list(a + "old.ini", QSettings::IniFormat);
        list.setValue("Amount", 2);
        list.setValue("name0", a + "textures/listed.dat");
        // Written before the home folder moved.
        list.setValue("name1", QStringLiteral("/home/elsewhere/HDR Tessaly 3/Addons/settings/listed_moved.ini"));
    }
    CAddons addons(userData());
    addons.CleanupFiles();
    EXPECT_TRUE(QFileInfo::exists(a + "textures/listed.dat"));
    EXPECT_TRUE(QFileInfo::exists(a + "settings/listed_moved.ini"));
    EXPECT_FALSE(QFileInfo::exists(a + "textures/unlisted.dat"));
    EXPECT_FALSE(QFileInfo::exists(a + "settings/unlisted.ini"));
    EXPECT_TRUE(lines().contains(QStringLiteral(" Removing: ") + a + "textures/unlisted.dat"));

    // Without the list every file goes, then the empty folders; Addons/ only
    // once it holds nothing.
    QFile::remove(a + "old.ini");
    QDir().mkpath(a + "xml");
    addons.CleanupFiles();
    EXPECT_FALSE(QFileInfo::exists(a + "textures"));
    EXPECT_FALSE(QFileInfo::exists(a + "settings"));
    EXPECT_FALSE(QFileInfo::exists(a + "xml"));
    EXPECT_TRUE(QFileInfo::exists(a + "old.tsaddon"));
    QFile::remove(a + "old.tsaddon");
    addons.CleanupFiles();
    EXPECT_FALSE(QFileInfo::exists(a));
}

TEST_F(AddonsTest, ImportVerdictsAndReimport)
{
    QTemporaryDir src;
    CAddons addons(userData());
    struct Case
    {
        QByteArray keys;
        CAddons::EImport result;
    };
    const Case cases[] = {
        {"family=0\n", CAddons::EImport::Incompatible},  // no marker
        {"hash=" + QByteArray::number(HDRAddons::kAddonMarker) + "\n", CAddons::EImport::Incompatible},
        {goodKeys() + "buildversion=2376\n", CAddons::EImport::TooNew},
        {goodKeys() + "xml=../up\nppxml=p.xml\n", CAddons::EImport::Refused},
        {goodKeys() + "textures=/abs\n", CAddons::EImport::Refused},
    };
    for (const Case& c : cases)
    {
        writeFile(src.path() + "/v.tsaddon", package(c.keys));
        EXPECT_EQ(addons.Import(src.path() + "/v.tsaddon").result, c.result) << c.keys.toStdString();
        EXPECT_FALSE(QFileInfo::exists(userData() + "Addons/v.tsaddon"));
    }
    EXPECT_EQ(addons.Import(QString()).result, CAddons::EImport::Nothing);
    writeFile(src.path() + "/v.tsaddon", package(goodKeys() + "buildversion=2376\n"));
    const CAddons::SImportResult tooNew = addons.Import(src.path() + "/v.tsaddon");
    EXPECT_EQ(tooNew.record.iBuildVersion, 2376);

    // Importing again replaces the files and rewrites the list.
    const QString pkg = makePackageFolder(src.path());
    ASSERT_EQ(addons.Import(pkg).result, CAddons::EImport::Imported);
    QFile::remove(src.path() + "/presets/pk_b.ini");
    writeFile(src.path() + "/tex/an_paper01.dat", QByteArray(10, 'n'));
    ASSERT_EQ(addons.Import(pkg).result, CAddons::EImport::Imported);
    QSettings list(userData() + "Addons/pack.ini", QSettings::IniFormat);
    EXPECT_EQ(list.value("Amount").toInt(), 5);
    EXPECT_EQ(readFile(userData() + "Addons/textures/an_paper01.dat"), QByteArray(10, 'n'));

    // A package chosen from the add-on folder itself stays intact.
    ASSERT_EQ(addons.Import(userData() + "Addons/pack.tsaddon").result, CAddons::EImport::Imported);
    EXPECT_EQ(readFile(userData() + "Addons/pack.tsaddon"), readFile(pkg));
}

TEST_F(AddonsTest, RemovalDeletesOnlyTheMarkedEntries)
{
    QTemporaryDir src;
    const QString pkg = makePackageFolder(src.path());
    CAddons addons(userData());
    ASSERT_EQ(addons.Import(pkg).result, CAddons::EImport::Imported);
    EXPECT_FALSE(addons.HasRemovableAddons());  // nothing loaded at this start
    CAddons next(userData());
    next.LoadAllInformation();
    EXPECT_TRUE(next.HasRemovableAddons());
    EXPECT_TRUE(next.RemoveFiles(QStringLiteral("pack.tsaddon")));
    const QString a = userData() + QStringLiteral("Addons/");
    EXPECT_FALSE(QFileInfo::exists(a + "pack.tsaddon"));
    EXPECT_FALSE(QFileInfo::exists(a + "xml/pack.xml"));
    EXPECT_FALSE(QFileInfo::exists(a + "pack.ini"));
    EXPECT_TRUE(QFileInfo::exists(a + "settings/pk_a.ini"));
    EXPECT_TRUE(QFileInfo::exists(a + "textures/an_paper01.dat"));
    // ... which the next start's clean-up deletes.
    next.CleanupFiles();
    EXPECT_FALSE(QFileInfo::exists(a + "textures/an_paper01.dat"));
}

// Names from a package or a file list never reach outside the add-on folder.
TEST_F(AddonsTest, TraversalAndLinksStayInsideAddons)
{
    QTemporaryDir outside;
    const QString victim = outside.path() + QStringLiteral("/victim.dat");
    writeFile(victim, "keep");
    const QString a = userData() + QStringLiteral("Addons/");

    // A file list naming files outside, with ".." and absolute paths.
    writeFile(a + "evil.tsaddon", package(goodKeys()));
    {
        QSettings list(a + "evil.ini", QSettings::IniFormat);
        list.setValue("Amount", 3);
        list.setValue("name0", victim);
        list.setValue("name1", a + "../../victim.dat");
        list.setValue("name2", a + "textures/../../../" + QFileInfo(outside.path()).fileName() + "/victim.dat");
        for (int d = 0; d < 3; ++d)
            list.setValue(QStringLiteral("remove%1").arg(d), true);
    }
    CAddons addons(userData());
    addons.RemoveFiles(QStringLiteral("evil.tsaddon"));
    EXPECT_EQ(readFile(victim), QByteArray("keep"));
    EXPECT_FALSE(addons.RemoveFiles(QStringLiteral("..")));

    // A linked texture folder in the package and in Addons: nothing is copied
    // through it, nothing deleted through it.
    QTemporaryDir src;
    const QString pkg = makePackageFolder(src.path());
    QDir(src.path() + "/tex").removeRecursively();
    ASSERT_TRUE(QFile::link(outside.path(), src.path() + "/tex"));
    QDir(a + "textures").removeRecursively();
    ASSERT_TRUE(QFile::link(outside.path(), a + "textures"));
    ASSERT_EQ(addons.Import(pkg).result, CAddons::EImport::LinkedFolder);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{QStringLiteral("victim.dat")});
    addons.CleanupFiles();
    EXPECT_EQ(readFile(victim), QByteArray("keep"));
    QFile::remove(a + "textures");
    ASSERT_EQ(addons.Import(pkg).result, CAddons::EImport::Imported);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{QStringLiteral("victim.dat")});

    // A link in place of an installed file is replaced, its target untouched.
    QFile::remove(a + "xml/pack.xml");
    ASSERT_TRUE(QFile::link(victim, a + "xml/pack.xml"));
    ASSERT_EQ(addons.Import(pkg).result, CAddons::EImport::Imported);
    EXPECT_EQ(readFile(victim), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(a + "xml/pack.xml").isSymLink());
}

TEST_F(AddonsTest, InformationText)
{
    CAddons empty(userData());
    EXPECT_EQ(empty.InfoText("P", "E"), QStringLiteral("Es konnten keine importierten Addons gefunden werden."));

    const QString a = userData() + QStringLiteral("Addons/");
    writeFile(a + "1.tsaddon", package("name=One\nfamily=0\n"));
    writeFile(a + "2.tsaddon", package("name=Two\nfamily=3\n"));
    writeFile(a + "3.tsaddon", package("name=Three\nfamily=0\n"));
    writeFile(a + "4.tsaddon", package("name=Four\nfamily=0\n"));  // no file list: not listed
    for (const char* n : {"1", "3"})
    {
        QSettings list(a + n + ".ini", QSettings::IniFormat);
        list.setValue("Amount", 1);
        list.setValue("name0", a + "missing.dat");
        list.setValue("size0", n[0] == '1' ? 0 : 5);
        list.setValue("checksize0", true);
    }
    CAddons addons(userData());
    addons.LoadAllInformation();
    addons.NoteImported("x.tsaddon");
    addons.NoteRemoved("1.tsaddon");
    addons.NoteImported("y.tsaddon");
    addons.NoteImported("x.tsaddon");
    const QString expected =
        QStringLiteral("<font color=\"#5fbf5f\">Addon -> One -  aktiv</font><br/><br/>"
                       "<font color=\"#bf5f5f\">Addon -> Two -  deaktiviert - erfordert P E V3.34.02375</font><br/><br/>"
                       "<font color=\"#bf5f5f\">Addon -> Three -  deaktiviert - veränderte Dateien wurden festgestellt."
                       "</font><br/><br/>"
                       "<br/><font color=\"#bfbf5f\">NEUSTART erforderlich</font><br/><br/>"
                       "<font color=\"#5fbf5f\">y.tsaddon - Aktivierung</font><br/><br/>"
                       "<font color=\"#5fbf5f\">x.tsaddon - Aktivierung</font><br/><br/>"
                       "<font color=\"#bf5f5f\">1.tsaddon - Deaktivierung</font><br/><br/>");
    EXPECT_EQ(addons.InfoText("P", "E"), expected);
}
}  // namespace

// A link in place of the add-on folder or of one of its sub-folders (written
// by hand or by another program): start-up, import and removal touch nothing
// in the folder it points to, and an import is refused with the linked folder
// named.
TEST_F(AddonsTest, LinkedFoldersTouchNothingOutside)
{
    // Below the user data folder.
    for (const char* linked : {"Addons", "Addons/textures", "Addons/settings", "Addons/xml"})
    {
        SCOPED_TRACE(linked);
        QDir(userData()).removeRecursively();
        QTemporaryDir outside;
        // What a start-up clean-up, an import or a removal would delete or
        // overwrite if it followed the link.
        const QStringList victims = {"pack.tsaddon", "pack.ini", "pack.xml", "pk_a.ini", "an_paper01.dat",
                                     "stray.dat", "stray.ini"};
        for (const QString& v : victims)
            writeFile(outside.path() + "/" + v, "outside " + v.toUtf8());
        {
            QSettings list(outside.path() + "/pack.ini", QSettings::IniFormat);
            list.setValue("Amount", 1);
            list.setValue("name0", userData() + "Addons/pack.tsaddon");
            list.setValue("remove0", true);
        }
        auto checksum = [&] {
            QByteArray all;
            for (const QString& v : QDir(outside.path()).entryList(QDir::Files, QDir::Name))
                all += v.toUtf8() + ':' + readFile(outside.path() + "/" + v) + '\n';
            return all;
        };
        const QByteArray before = checksum();

        QDir().mkpath(userData() + "Addons");
        const QString linkPath = userData() + QLatin1String(linked);
        QDir(linkPath).removeRecursively();
        ASSERT_TRUE(QFile::link(outside.path(), linkPath));

        CAddons addons(userData());
        addons.CleanupFiles();
        addons.LoadAllInformation();
        EXPECT_EQ(checksum(), before);
        EXPECT_TRUE(lines().join('\n').contains(QStringLiteral(" is a link or no folder")));

        QTemporaryDir src;
        const CAddons::SImportResult r = addons.Import(makePackageFolder(src.path()));
        EXPECT_EQ(r.result, CAddons::EImport::LinkedFolder);
        EXPECT_EQ(addons.LinkedFolders(), QStringList{linkPath});
        addons.RemoveFiles(QStringLiteral("pack.tsaddon"));
        addons.CleanupFiles();
        EXPECT_EQ(checksum(), before);
        EXPECT_TRUE(QFileInfo(linkPath).isSymLink());
    }

    // A linked source folder of the package: its files are not copied, the
    // rest of the package is.
    QDir(userData()).removeRecursively();
    QTemporaryDir outside, src;
    writeFile(outside.path() + "/pk_z.ini", "[z]\n");
    const QString pkg = makePackageFolder(src.path());
    QDir(src.path() + "/presets").removeRecursively();
    ASSERT_TRUE(QFile::link(outside.path(), src.path() + "/presets"));
    CAddons addons(userData());
    ASSERT_EQ(addons.Import(pkg).result, CAddons::EImport::Imported);
    EXPECT_FALSE(QFileInfo::exists(userData() + "Addons/settings/pk_z.ini"));
    EXPECT_TRUE(QFileInfo::exists(userData() + "Addons/textures/an_paper01.dat"));
}

// A second add-on whose files have the names of the first one's, or of the
// user's own files in the add-on folder: the import is refused with the
// files and their owners named and changes nothing; a file of the same bytes
// is shared, and removing the second add-on leaves it to the first.
TEST_F(AddonsTest, ClashingFilesOfAnotherAddonOrTheUserAreNeverReplaced)
{
    const QString a = userData() + QStringLiteral("Addons/");
    QTemporaryDir first;
    CAddons addons(userData());
    ASSERT_EQ(addons.Import(makePackageFolder(first.path())).result, CAddons::EImport::Imported);
    writeFile(a + "settings/mine.ini", "[mine]\n");  // the user's, no add-on lists it
    auto snapshot = [&a] {
        QByteArray all;
        QDirIterator it(a, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString& f : files)
            all += f.toUtf8() + ':' + readFile(f) + '\n';
        return all;
    };
    const QByteArray before = snapshot();

    const struct
    {
        const char* what;
        const char* file;  // in the second package's folder
        QByteArray bytes;
        const char* clash;
        const char* owner;  // empty: no add-on's
    } cases[] = {
        {"a preset", "presets/pk_a.ini", "[other]\n", "settings/pk_a.ini", "pack.tsaddon"},
        {"a texture", "tex/an_paper02.dat", QByteArray(66, 'X'), "textures/an_paper02.dat", "pack.tsaddon"},
        {"the catalogue", "xml/pack.xml", "<operators><!-- other --></operators>", "xml/pack.xml", "pack.tsaddon"},
        // A link is not copied, and the file of its name deleted.
        {"a linked catalogue", "xml/pack.xml", "->link", "xml/pack.xml", "pack.tsaddon"},
        {"the user's own preset", "presets/mine.ini", "[b]\n", "settings/mine.ini", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QTemporaryDir second;
        writeFile(second.path() + "/b.tsaddon",
                  package(goodKeys("B") + "ppxml=b.xml\nxml=xml\nsettings=presets\ntextures=tex\n"));
        writeFile(second.path() + "/xml/b.xml", "<operators/>");
        writeFile(second.path() + "/presets/b_own.ini", "[own]\n");
        if (c.bytes == "->link")
        {
            ASSERT_TRUE(QFile::link(second.path() + "/presets/b_own.ini", second.path() + "/" + c.file));
        }
        else
            writeFile(second.path() + "/" + c.file, c.bytes);
        if (QByteArray(c.file) == "xml/pack.xml")
            writeFile(second.path() + "/b.tsaddon",
                      package(goodKeys("B") + "ppxml=pack.xml\nxml=xml\nsettings=presets\ntextures=tex\n"));
        const CAddons::SImportResult r = addons.Import(second.path() + "/b.tsaddon");
        ASSERT_EQ(r.result, CAddons::EImport::Clash);
        ASSERT_EQ(r.vClashes.size(), 1);
        EXPECT_EQ(r.vClashes[0].sFile, QLatin1String(c.clash));
        EXPECT_EQ(r.vClashes[0].vOwners, *c.owner ? QStringList{QLatin1String(c.owner)} : QStringList());
        EXPECT_EQ(snapshot(), before) << "nothing written or deleted";
    }

    // The same bytes as the first add-on's are shared; removing the second
    // add-on, and the next start's clean-up, leave them to the first.
    QTemporaryDir second;
    writeFile(second.path() + "/b.tsaddon",
              package(goodKeys("B") + "ppxml=pack.xml\nxml=xml\ntextures=tex\ntextures_an=true\n"));
    writeFile(second.path() + "/xml/pack.xml", readFile(a + "xml/pack.xml"));
    writeFile(second.path() + "/tex/an_paper01.dat", readFile(a + "textures/an_paper01.dat"));
    writeFile(second.path() + "/tex/an_b.dat", "b");
    ASSERT_EQ(addons.Import(second.path() + "/b.tsaddon").result, CAddons::EImport::Imported);
    EXPECT_EQ(readFile(a + "textures/an_b.dat"), QByteArray("b"));
    CAddons next(userData());
    next.LoadAllInformation();
    ASSERT_TRUE(next.IsValid(0) && next.IsValid(1));
    next.RemoveFiles(QStringLiteral("b.tsaddon"));
    EXPECT_TRUE(lines().contains(QStringLiteral(" Kept: ") + a + "xml/pack.xml (listed by pack.ini)"));
    CAddons restarted(userData());
    restarted.CleanupFiles();
    restarted.LoadAllInformation();
    EXPECT_FALSE(QFileInfo::exists(a + "textures/an_b.dat"));
    EXPECT_TRUE(restarted.IsValid(0));
    EXPECT_EQ(restarted.Slot(0).sName, QStringLiteral("Test"));
    EXPECT_FALSE(restarted.IsValid(1));
    EXPECT_EQ(readFile(a + "xml/pack.xml"), QByteArray("<operators/>"));
    EXPECT_EQ(readFile(a + "textures/an_paper01.dat"), QByteArray(60, 'p'));
}

// The check of outside XML before Qt's reader (model/outsidexml.h) and the
// add-on catalogue reader that uses it: document types and entities are
// refused before any reader runs, in whatever encoding and wherever the
// reader would read them; what the reader would not read as markup
// (comments, CDATA sections, processing instructions) and what it reads
// without a document type (the five predefined entities, character
// references) is read.
namespace outsidexmltest
{
QByteArray encoded(QStringConverter::Encoding encoding, const QByteArray& text, bool bom)
{
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder(QString::fromUtf8(text));
}

// Every text that passes the check: Qt's reader, given the checked text,
// meets no document type and no entity reference.
void expectNothingDeclared(const QString& text)
{
    QXmlStreamReader xml;
    HDROutsideXml::Open(&xml, text);
    while (!xml.atEnd())
    {
        const QXmlStreamReader::TokenType token = xml.readNext();
        EXPECT_NE(token, QXmlStreamReader::EntityReference) << xml.name().toString().toStdString();
        EXPECT_NE(token, QXmlStreamReader::DTD) << xml.text().toString().toStdString();
    }
}
}  // namespace outsidexmltest

TEST(OutsideXml, DocumentTypesAndEntitiesAreFoundWhereverTheReaderWouldReadThem)
{
    using K = HDROutsideXml::SRefusal::EKind;
    const QByteArray declared = "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>";
    const struct
    {
        const char* what;
        QByteArray bytes;
        K kind;
        const char* name;
        qsizetype offset;
    } cases[] = {
        {"a declared entity", declared, K::eDocumentType, "a", 0},
        // Nothing the reader would read whole before a limit: attribute and
        // element declarations, an external document type.
        {"declared elements and attributes",
         "<!DOCTYPE a [<!ELEMENT a EMPTY><!ATTLIST a x (0|1) \"1\" y CDATA #IMPLIED>]><a/>", K::eDocumentType, "a",
         0},
        {"an external document type", "<!DOCTYPE a PUBLIC \"-//x\" \"http://example.invalid/a.dtd\"><a/>",
         K::eDocumentType, "a", 0},
        {"after the declaration, a comment and an instruction",
         "<?xml version=\"1.0\"?>\n<!-- <a/> --><?p <a/>?><!DOCTYPE a><a/>", K::eDocumentType, "a", 45},
        {"after the root", "<a/><!DOCTYPE b>", K::eDocumentType, "b", 4},
        {"an entity declaration without one", "<!ENTITY % p \"x\"><a/>", K::eEntityDeclaration, "p", 0},
        {"an undeclared reference in a text", "<a>&nbsp;</a>", K::eEntityReference, "nbsp", 3},
        {"a reference in an attribute", "<a x=\"1&ref.x;\"/>", K::eEntityReference, "ref.x", 7},
        {"a long name", "<!DOCTYPE " + QByteArray(100, 'n') + "><a/>", K::eDocumentType,
         "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\u2026", 0},
        {"UTF-16 with a byte order mark", outsidexmltest::encoded(QStringConverter::Utf16LE, declared, true),
         K::eDocumentType, "a", 0},
        {"UTF-16 without one", outsidexmltest::encoded(QStringConverter::Utf16BE, declared, false), K::eDocumentType,
         "a", 0},
        {"UTF-32", outsidexmltest::encoded(QStringConverter::Utf32LE, declared, true), K::eDocumentType, "a", 0},
        // Read, as the reader reads them.
        {"the five and character references", "<a x=\"&amp;&lt;\">&gt;&quot;&apos;&#65;&#x42;</a>", K::eNone,
         nullptr, -1},
        {"comments", "<a><!-- &e; <!DOCTYPE a> <!ENTITY e \"x\"> --></a>", K::eNone, nullptr, -1},
        {"a comment that opens with its end", "<!-->&e;<!DOCTYPE a>--><a/>", K::eNone, nullptr, -1},
        {"a CDATA section", "<a><![CDATA[&e; <!DOCTYPE a> <!ENTITY e \"x\">]]></a>", K::eNone, nullptr, -1},
        {"a processing instruction", "<?p &e; <!DOCTYPE a> <!ENTITY e \"x\"?><a/>", K::eNone, nullptr, -1},
        // The reader takes only "<!DOCTYPE" for a document type.
        {"a document type in small letters", "<!doctype a [<!ATTLIST a x CDATA \"1\">]><a/>", K::eNone, nullptr, -1},
        {"a lone ampersand", "<a>fish & chips; &#; &;</a>", K::eNone, nullptr, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QString error;
        bool cut = false;
        const QString text = HDROutsideXml::Decode(c.bytes, &error, &cut);
        ASSERT_TRUE(error.isEmpty() && !cut) << error.toStdString();
        const HDROutsideXml::SRefusal refusal = HDROutsideXml::FirstRefusal(text);
        EXPECT_EQ(refusal.eKind, c.kind) << refusal.sName.toStdString();
        if (c.kind == K::eNone)
        {
            outsidexmltest::expectNothingDeclared(text);
            continue;
        }
        EXPECT_EQ(refusal.sName, QString::fromUtf8(c.name));
        EXPECT_EQ(refusal.iOffset, c.offset);
    }
}

// The bytes are decoded as Qt's reader decodes them: an encoding that hides
// the markup from a byte scan (UTF-7) is read through, a declared 8-bit
// encoding is honoured, content that cannot be decoded ends the text.
TEST(OutsideXml, TheTextIsDecodedAsTheReaderDecodesIt)
{
    QString error;
    bool cut = false;
    const QString latin1 =
        HDROutsideXml::Decode("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>gro\xdf</a>", &error, &cut);
    EXPECT_TRUE(latin1.endsWith(QStringLiteral("<a>gro\u00df</a>"))) << latin1.toStdString();
    EXPECT_TRUE(error.isEmpty());

    // "+ADw-" is "<" and "+ACY-" is "&" in UTF-7.
    const QByteArray utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE a>+ADw-a>+ACY-e;+ADw-/a>";
    const QString text = HDROutsideXml::Decode(utf7, &error, &cut);
    if (error.isEmpty())
        EXPECT_EQ(HDROutsideXml::FirstRefusal(text).eKind, HDROutsideXml::SRefusal::eDocumentType);
    else
        EXPECT_EQ(error, QStringLiteral("Encoding UTF-7 is unsupported"));  // a Qt without it refuses it too

    EXPECT_TRUE(HDROutsideXml::Decode("<?xml version=\"1.0\" encoding=\"no-such-set\"?><a/>", &error, &cut).isEmpty());
    EXPECT_EQ(error, QStringLiteral("Encoding no-such-set is unsupported"));

    EXPECT_EQ(HDROutsideXml::Decode("<a>ok\xff&e;</a>", &error, &cut), QStringLiteral("<a>ok"));
    EXPECT_TRUE(cut);
    EXPECT_TRUE(error.isEmpty());
}

// What once cost minutes or gigabytes at every start: the catalogue is
// refused with one message naming the document type or the entity and its
// place, before the reader is handed a single character.
TEST(OutsideXml, CataloguesWithADocumentTypeOrAnEntityAreRefusedBeforeTheReaderRuns)
{
    const QByteArray entity = "<!DOCTYPE operators [\n<!ENTITY e \"" + QByteArray(4000, 'x') + "\">\n]>\n";
    const char* const doctype = "declares the document type \"operators\" at line 1 column 1: no document type is read";
    // Attribute declarations only, up to the byte limit: the reader gives the
    // operator every attribute declared, comparing each with every other
    // one (242 s once).
    QByteArray attributes = "<?xml version=\"1.0\"?>\n<!DOCTYPE operators [\n";
    for (int i = 0; attributes.size() + 80 < HDRCatalogueDocument::kMaxBytes; ++i)
        attributes += "<!ATTLIST operator a" + QByteArray::number(i) + " CDATA \"1\">\n";
    attributes += "]>\n<operators><operator name=\"A\"/></operators>";
    const struct
    {
        const char* what;
        QByteArray text;
        const char* error;
    } cases[] = {
        {"4 MiB of attribute declarations", attributes,
         "declares the document type \"operators\" at line 2 column 1: no document type is read"},
        // 3 MB: a million references in one text, 4 GB once expanded.
        {"a million references", entity + "<operators><operator name=\"" + QByteArray("&e;").repeated(4) + "\">" +
                                     QByteArray("&e;").repeated(1000000) + "</operator></operators>",
         doctype},
        // A byte scan would see no "<!DOCTYPE" here.
        {"UTF-16",
         outsidexmltest::encoded(QStringConverter::Utf16LE,
                                 entity + "<operators>" + QByteArray("&e;").repeated(1000) + "</operators>", true),
         doctype},
        {"an undeclared reference", "<operators>\n  <operator name=\"A &auml;\"/></operators>",
         "refers to the entity \"auml\" at line 2 column 21: no entity but amp, lt, gt, quot and apos is read"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.text.size(), HDRCatalogueDocument::kMaxBytes);
        const qint64 before = HDROutsideXml::CharactersOpened();
        QString error;
        const QDomDocument doc = HDRCatalogueDocument::Parse(c.text, &error);
        EXPECT_EQ(HDROutsideXml::CharactersOpened(), before) << "the reader saw the text";
        EXPECT_EQ(error.toStdString(), c.error);
        EXPECT_FALSE(doc.hasChildNodes());
    }
    QString error;
    // A catalogue in UTF-16 or with its encoding declared reads as before;
    // one cut by undecodable content keeps what came before it.
    const QByteArray good = "<operators><operator name=\"Gr\xc3\xbc\x6e\"/></operators>";
    for (const QByteArray& text :
         {outsidexmltest::encoded(QStringConverter::Utf16LE, good, true),
          QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><operators><operator name=\"Gr\xfcn\"/>"
                     "</operators>")})
    {
        const QDomDocument doc = HDRCatalogueDocument::Parse(text, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(doc.documentElement().firstChildElement().attribute(QStringLiteral("name")),
                  QStringLiteral("Gr\u00fcn"));
    }
    const QDomDocument cut =
        HDRCatalogueDocument::Parse("<operators><operator name=\"A\"/><operator name=\"\xff\"/></operators>", &error);
    EXPECT_EQ(error.toStdString(), "Encountered incorrectly encoded content. at line 1 column 47");
    EXPECT_EQ(cut.documentElement().firstChildElement().attribute(QStringLiteral("name")), QStringLiteral("A"));
}
