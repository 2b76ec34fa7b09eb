// The RAW adjust values: the record's clamping, memory order, comparison and
// validity; camera-profile files (keys, salted file-name hash, round trip,
// renames, missing and damaged keys, unsafe file names); and the slider and
// spin-box description tables.
#include "raw/rawmoduledata.h"
#include "raw/rawmoduledesc.h"
#include "raw/rawmoduleprofile.h"
#include "raw/rawmoduleprofilecontrols.h"

#include "services/TW_Helper.h"
#include "services/hdrfolders.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
using D = SRawModuleData;

// The default record of the window's slider panel: every value at its
// descriptor's default.
SRawModuleData panelDefaults()
{
    // Neither table holds the two flags, so autofit is set by hand below and panorama mode keeps
    // what a fresh record has. The order of the two loops doesn't matter, because no value has a
    // row in both tables; the last test of this file checks that.
    SRawModuleData d;
    const CRawModuleSliderDescContainer sliders;
    const CRawModuleSpinBoxDescContainer spins;
    for (int i = 0; i < sliders.GetCount(); ++i)
        d.SetValue(sliders.GetDesc(i).eValue, sliders.GetDesc(i).GetDefaultRel());
    for (int i = 0; i < spins.GetCount(); ++i)
        d.SetValue(spins.GetDesc(i).eValue, spins.GetDesc(i).GetDefaultRel());
    d.SetValue(D::eDISTORTION_AUTOFIT, true);
    return d;
}

// Reads the stored array directly, past the mapping from enumerator to slot that GetValue applies,
// so a test can see where a value really lies. The pointer is good only as long as the record
// passed in, so don't hand it a temporary.
const float* rawFloats(const SRawModuleData& d)
{
    return d.m_sAdjust.values;
}
}  // namespace

TEST(RawModuleData, ValuesClampAndFollowTheMemoryOrder)
{
    SRawModuleData d;
    // A value beyond 0 to 1 is not refused but stored as the nearest bound: 1.5 becomes 1.0 and,
    // below, -0.2 becomes 0.0.
    d.SetValue(D::eEXPOSE_GAMMA, 1.5f);
    EXPECT_EQ(d.GetValue(D::eEXPOSE_GAMMA), 1.0f);
    d.SetValue(D::eEXPOSE_GAMMA, -0.2f);
    EXPECT_EQ(d.GetValue(D::eEXPOSE_GAMMA), 0.0f);

    // Enumerator 4 (quality) is the ninth float, 5 (noise) the fifth.
    d.SetValue(D::eDENOISE_QUALITY, 0.7f);
    d.SetValue(D::eDENOISE_NOISE, 0.2f);
    // Slot and enumerator differ here: quality has enumerator 4 but index 8, noise enumerator 5
    // but index 4. Code that indexes the array by enumerator would mix up the two.
    EXPECT_EQ(rawFloats(d)[8], 0.7f);
    EXPECT_EQ(rawFloats(d)[4], 0.2f);
    EXPECT_EQ(d.GetAdjustData().values[8], 0.7f);
    d.SetValue(D::ePANORAMA_MODE, true);
    EXPECT_EQ(d.m_sAdjust.flags[1], 1);
    // Holds only while the adjust block is the first member. A member placed before it would shift
    // the values for code that reads the record from its start.
    EXPECT_EQ((const void*)&d, (const void*)&d.m_sAdjust);  // the record's first 200 bytes

    // Outside the enumerations: nothing is read or written.
    const auto outside = (D::EValueFloat)48;
    // The float enumerators run from 0 to 47, so 48 is the first number past the end.
    d.SetValue(outside, 0.9f);
    EXPECT_EQ(d.GetValue(outside), 0.0f);
    EXPECT_EQ(d.GetValuePtr(outside), nullptr);
    // The lower bound needs its own case, since a check for "too large" alone would let -1 through
    // as an index.
    EXPECT_EQ(d.GetValuePtr((D::EValueFloat)-1), nullptr);
    EXPECT_EQ(D::GetValueName(outside), QStringLiteral("___UNKNOWN___"));
    EXPECT_EQ(D::GetValueName((D::EValueBool)2), QStringLiteral("___UNKNOWN___"));
    // The flags have indexes 0 and 1; 2 is the first one outside and reads as false.
    EXPECT_FALSE(d.GetValue((D::EValueBool)2));
    EXPECT_EQ(D::GetValueName(D::eDETAIL_CLARITY_MIDTONES), QStringLiteral("eDETAIL_CLARITY_MIDTONES"));
    EXPECT_EQ(D::GetValueName(D::eDENOISE_QUALITY), QStringLiteral("eDENOISE_QUALITY"));
    EXPECT_EQ(D::GetValueName(D::ePANORAMA_MODE), QStringLiteral("ePANORAMA_MODE"));
}

TEST(RawModuleData, EqualityCopyAndValidity)
{
    SRawModuleData a, b;
    a.SetValue(D::eEXPOSE_CONTRAST, 0.3f);
    b.SetValue(D::eEXPOSE_CONTRAST, 0.3f);
    b.strName = QStringLiteral("Other Camera - ISO 100");
    EXPECT_TRUE(a.IsEqual(b));  // the name is not compared
    // Near 0.3 neighbouring floats lie about 3e-8 apart, so the added 1e-5 survives rounding. The
    // comparison must not have a tolerance that wide.
    b.SetValue(D::eEXPOSE_CONTRAST, 0.3f + 1e-5f);
    EXPECT_FALSE(a.IsEqual(b));
    // Contrast goes back to the common value first, so that the flag alone makes the records
    // differ.
    b.SetValue(D::eEXPOSE_CONTRAST, 0.3f);
    b.SetValue(D::eDISTORTION_AUTOFIT, true);
    EXPECT_FALSE(a.IsEqual(b));

    // Copy takes values and flags only.
    a.strName = QStringLiteral("Mine");
    a.Copy(b);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(a.strName, QStringLiteral("Mine"));

    // A fresh record has no name: invalid whatever the hash; each failed test prints its line.
    {
        // The capture has to exist before IsValid runs. The block ends it, so the next case starts
        // with its own capture and the check there that a line is absent isn't spoiled by this
        // output.
        hdrtest::DiagnosticsCapture console;
        EXPECT_FALSE(SRawModuleData().IsValid(QStringLiteral("0123")));
        EXPECT_TRUE(console.has("strName isn't valid: ___EMPTY___"));
        EXPECT_TRUE(console.has("strHash isn't valid: ___EMPTY___"));
    }
    {
        hdrtest::DiagnosticsCapture console;
        // A fresh record's hash is the same placeholder text as this argument, so the hash test
        // passes and only the name is reported.
        EXPECT_FALSE(SRawModuleData().IsValid(QStringLiteral("___EMPTY___")));
        EXPECT_TRUE(console.has("strName isn't valid: ___EMPTY___"));
        EXPECT_FALSE(console.has("strHash isn't valid: ___EMPTY___"));
    }
    SRawModuleData named;
    named.strName = QStringLiteral("Cam");
    named.strHash = QStringLiteral("abc");
    // Name and hash were the only things set, so a fresh record's version already passes. The next
    // step changes the version alone, to show that it is tested too.
    EXPECT_TRUE(named.IsValid(QStringLiteral("abc")));
    named.iVersionMajor = 0;
    hdrtest::DiagnosticsCapture console;
    EXPECT_FALSE(named.IsValid(QStringLiteral("abc")));
    EXPECT_TRUE(console.has("iVersionMajor isn't valid: 0"));
}

TEST(RawModuleProfile, FileKeysHashAndRoundTrip)
{
    hdrtest::TempHome home;
    const QString name = QStringLiteral("Nikon D7000 - ISO 100");
    const QString fileName = CRawModuleProfile::FileNameFor(name);
    EXPECT_EQ(fileName, QStringLiteral("Nikon D7000 - ISO 100.prf"));

    // The hash covers the file name with its extension, not the camera name stored in the profile.
    const QString hash = CRawModuleProfileControls::HashFilename(fileName);
    // Worked out here independently, with the salt written as a literal. A changed salt in the
    // program then fails the test; it would also make every stored profile fail IsValid, as their
    // hashes were made with the old one.
    const QByteArray expected =
        QCryptographicHash::hash((fileName + QStringLiteral("5a3c9e71")).toUtf8(), QCryptographicHash::Md5).toHex();
    EXPECT_EQ(hash, QString::fromLatin1(expected));
    EXPECT_EQ(hash.size(), 32);
    EXPECT_EQ(hash, hash.toLower());
    EXPECT_EQ(QString::fromLatin1(CRawModuleProfileControls::pcFILENAME_SALT).size(), 8);

    CRawModuleProfile profile;
    profile.m_strFileName = fileName;
    profile.m_Data = panelDefaults();
    profile.m_Data.strName = name;
    // The hash must belong to the very file name the profile is stored under, since that is what
    // IsValid is given after reading back.
    profile.m_Data.strHash = hash;
    profile.m_Data.SetValue(D::eEXPOSE_GAMMA, 0.75f);
    profile.m_Data.SetValue(D::eDENOISE_QUALITY, 0.9f);
    profile.m_Data.SetValue(D::ePANORAMA_MODE, true);
    profile.Store();

    const QString path = CRawModuleProfile::GetDirName() + fileName;
    EXPECT_EQ(CRawModuleProfile::GetDirName(), HDRFolders::FamilyFolder() + QStringLiteral("Camera Profiles/"));
    ASSERT_TRUE(QFile::exists(path));
    {
        // The settings object lives only in this block and is gone before the file is renamed
        // further down.
        QSettings file(path, QSettings::IniFormat);
        EXPECT_EQ(file.value(QStringLiteral("Header/iVersionMajor")).toInt(), 1);
        EXPECT_EQ(file.value(QStringLiteral("Header/iVersionMinor")).toInt(), 0);
        EXPECT_EQ(file.value(QStringLiteral("Header/strName")).toString(), name);
        EXPECT_EQ(file.value(QStringLiteral("Header/strHash")).toString(), hash);
        // From here on keys are relative to the group, which is why the header was read by full
        // path before. The 50 keys are 48 floats and 2 flags.
        file.beginGroup(QStringLiteral("Param"));
        EXPECT_EQ(file.childKeys().size(), 50);
        for (int i = 0; i < D::eVALUE_FLOAT_COUNT; ++i)
            EXPECT_TRUE(file.contains(D::GetValueName((D::EValueFloat)i))) << i;
        EXPECT_TRUE(file.contains(QStringLiteral("eDISTORTION_AUTOFIT")));
        EXPECT_TRUE(file.contains(QStringLiteral("ePANORAMA_MODE")));
        EXPECT_FLOAT_EQ(file.value(QStringLiteral("eEXPOSE_GAMMA")).toFloat(), 0.75f);
    }

    // Read back: equal, with name and hash; valid under its own file name.
    SRawModuleData read;
    // The defaults stand in for keys that can't be read. Quality was stored as 0.9 while its
    // default is about 0.2222, so a key lost on the way would break the equality below.
    read.Restore(QSettings(path, QSettings::IniFormat), panelDefaults());
    EXPECT_TRUE(read.IsEqual(profile.m_Data));
    EXPECT_EQ(read.strName, name);
    EXPECT_EQ(read.strHash, hash);
    EXPECT_TRUE(read.IsValid(CRawModuleProfileControls::HashFilename(fileName)));

    // Renamed, the same content no longer passes.
    const QString renamed = CRawModuleProfile::GetDirName() + QStringLiteral("Copy.prf");
    // Renaming leaves the content alone, so the file still carries the hash of its old name, while
    // the check below computes one for Copy.prf.
    ASSERT_TRUE(QFile::rename(path, renamed));
    SRawModuleData moved;
    moved.Restore(QSettings(renamed, QSettings::IniFormat), panelDefaults());
    hdrtest::DiagnosticsCapture console;
    EXPECT_FALSE(moved.IsValid(CRawModuleProfileControls::HashFilename(QStringLiteral("Copy.prf"))));
    // The line printed shows the hash found in the record, not the one expected.
    EXPECT_TRUE(console.has("strHash isn't valid: " + hash.toStdString()));
}

TEST(RawModuleProfile, MissingAndDamagedKeysTakeDefaultsOrClamp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cam.prf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each key is a case: quality lies above the range, shadows below it, contrast is no number
    // and panorama is a proper flag. All other values are left out on purpose.
    f.write(
        "[Header]\niVersionMajor=1\niVersionMinor=0\nstrName=Cam\nstrHash=x\n"
        "[Param]\neDENOISE_QUALITY=2.5\neCOLOR_SHADOWS=-3\neEXPOSE_CONTRAST=oops\nePANORAMA_MODE=true\n");
    // Closing writes out the buffered bytes; QSettings opens the file by path and could otherwise
    // find it incomplete.
    f.close();
    const SRawModuleData defaults = panelDefaults();
    SRawModuleData d;
    d.Restore(QSettings(path, QSettings::IniFormat), defaults);
    // A number out of range is clamped, 2.5 to 1.0 and -3 to 0.0, whereas text that is no number
    // falls back to the default.
    EXPECT_EQ(d.GetValue(D::eDENOISE_QUALITY), 1.0f);
    EXPECT_EQ(d.GetValue(D::eCOLOR_SHADOWS), 0.0f);
    EXPECT_EQ(d.GetValue(D::eEXPOSE_GAMMA), defaults.GetValue(D::eEXPOSE_GAMMA));        // absent
    EXPECT_EQ(d.GetValue(D::eEXPOSE_CONTRAST), defaults.GetValue(D::eEXPOSE_CONTRAST));  // unreadable
    EXPECT_FLOAT_EQ(d.GetValue(D::eWHITEBALANCE_TEMPERATURE), 4700.0f / 13500.0f);
    EXPECT_TRUE(d.GetValue(D::eDISTORTION_AUTOFIT));  // the defaults' flag
    EXPECT_TRUE(d.GetValue(D::ePANORAMA_MODE));
    EXPECT_EQ(d.strName, QStringLiteral("Cam"));

    // Without a header: version 0 and no name, so never valid.
    QFile g(dir.filePath(QStringLiteral("Bare.prf")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("[Param]\neEXPOSE_GAMMA=0.5\n");
    g.close();
    SRawModuleData bare;
    bare.Restore(QSettings(g.fileName(), QSettings::IniFormat), defaults);
    // A fresh record has a valid version, so Restore must overwrite it with 0 when the header is
    // absent. Leaving the field alone would let a file without a version pass that test.
    EXPECT_EQ(bare.iVersionMajor, 0);
    EXPECT_EQ(bare.strName, QStringLiteral("___EMPTY___"));
    // This capture stays alive to the end of the test and also collects the message about the long
    // name further down.
    hdrtest::DiagnosticsCapture console;
    EXPECT_FALSE(bare.IsValid(CRawModuleProfileControls::HashFilename(QStringLiteral("Bare.prf"))));

    // A name of a megabyte (it once made showing the window take 19 s and
    // 3 GB) is not taken: the profile is not valid.
    QFile h(dir.filePath(QStringLiteral("Long.prf")));
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    // Version and hash are right for this file name, so the name of 1 << 20 = 1048576 characters
    // is the only reason left for the profile to be invalid.
    h.write("[Header]\niVersionMajor=1\nstrName=" + QByteArray(1 << 20, 'N') + "\nstrHash=" +
            CRawModuleProfileControls::HashFilename(QStringLiteral("Long.prf")).toLatin1() + "\n");
    h.close();
    SRawModuleData longName;
    longName.Restore(QSettings(h.fileName(), QSettings::IniFormat), defaults);
    EXPECT_EQ(longName.strName, QStringLiteral("___EMPTY___"));
    EXPECT_TRUE(console.has("strName is longer than 256 characters: 1048576"));
    EXPECT_FALSE(longName.IsValid(CRawModuleProfileControls::HashFilename(QStringLiteral("Long.prf"))));
}

TEST(RawModuleProfile, OnlyPlainFileNamesInsideTheFolderAreWritten)
{
    hdrtest::TempHome home;
    // File names made from EXIF names stay one plain component.
    const struct
    {
        // Input name and the file name expected from it. Leading dots and slashes go, an inner
        // slash or a line break becomes an underscore, and a name with nothing left becomes
        // Unknown.
        const char* name;
        const char* file;
    } names[] = {{"../../etc/passwd", "etc_passwd.prf"},
                 {".hidden", "hidden.prf"},
                 {"", "Unknown.prf"},
                 {"..", "Unknown.prf"},
                 {"Canon EOS 5D\n - ISO 400", "Canon EOS 5D_ - ISO 400.prf"}};
    for (const auto& n : names)
    {
        const QString file = CRawModuleProfile::FileNameFor(QString::fromUtf8(n.name));
        EXPECT_EQ(file, QString::fromUtf8(n.file)) << n.name;
        // The two functions have to agree: a name that FileNameFor makes but IsSafeFileName
        // refuses would give a profile that Store never writes.
        EXPECT_TRUE(CRawModuleProfile::IsSafeFileName(file)) << n.name;
    }
    // 300 characters are cut to 100, and the extension adds 4.
    EXPECT_EQ(CRawModuleProfile::FileNameFor(QString(300, QLatin1Char('a'))).size(), 104);

    // Store writes nothing for an unset or unsafe file name.
    const QString base = HDRFolders::FamilyFolder();
    for (const char* unsafe : {"___EMPTY___", "", "../escape.prf", "sub/dir.prf", ".prf", "..prf", "noext"})
    {
        CRawModuleProfile profile;
        profile.m_strFileName = QString::fromUtf8(unsafe);
        profile.m_Data.strName = QStringLiteral("x");
        profile.Store();
        EXPECT_FALSE(CRawModuleProfile::IsSafeFileName(profile.m_strFileName)) << unsafe;
    }
    // Seen from the profile folder, "../escape.prf" would land one level up, directly in the
    // family folder, so that place is checked separately.
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("escape.prf")));
    // Without the Hidden filter, files such as ".prf" would be missing from the list on Unix and
    // the check would pass even if they had been written.
    EXPECT_TRUE(QDir(CRawModuleProfile::GetDirName()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    CRawModuleProfile unset;
    EXPECT_FALSE(unset.IsSet());
    EXPECT_EQ(unset.m_strFileName, QStringLiteral("___EMPTY___"));
}

TEST(RawModuleDescriptions, SliderTable)
{
    const CRawModuleSliderDescContainer table;
    ASSERT_EQ(table.GetCount(), 45);

    // Every value but the three colour values, once each, ascending.
    int previous = -1, perMille = 0;
    for (int i = 0; i < table.GetCount(); ++i)
    {
        const SRawModuleSliderDesc& row = table.GetDesc(i);
        // Strictly ascending numbers rule out duplicates as well as a wrong order. Starting from
        // -1 lets the first row be enumerator 0.
        EXPECT_GT((int)row.eValue, previous) << i;
        EXPECT_FALSE(row.eValue >= D::eWHITEBALANCE_RED && row.eValue <= D::eWHITEBALANCE_BLUE) << i;
        EXPECT_LT(row.uiGroup, 8u) << i;
        EXPECT_LT(row.iMin, row.iMax) << i;
        EXPECT_FALSE(row.strTitle.isEmpty()) << i;
        EXPECT_TRUE(row.strStyle.startsWith(QStringLiteral("stop:0 "))) << i;
        previous = row.eValue;
        if (row.strUnit == QStringLiteral("\u2030"))
            ++perMille;
    }
    // The loop leaves the last row's value here, so the table has to end with this enumerator.
    EXPECT_EQ(previous, (int)D::eDISTORTION_SCROLLV);
    EXPECT_EQ(perMille, 12);

    // Outside the rows: the empty description.
    for (int i : {-1, 45})
    {
        const SRawModuleSliderDesc& empty = table.GetDesc(i);
        EXPECT_EQ((int)empty.eValue, -1);
        EXPECT_EQ(empty.iMin, 0);
        EXPECT_EQ(empty.iMax, 0);
        EXPECT_EQ(empty.iDefault, 0);
        // All bits set, far above the real groups 0 to 7, so the empty row can't be taken for a
        // member of a group.
        EXPECT_EQ(empty.uiGroup, 0xFFFFFFFFu);
        EXPECT_TRUE(empty.strTitle.isEmpty() && empty.strUnit.isEmpty() && empty.strToolTip.isEmpty());
        // Minimum and maximum are both 0 here, so the relative default must come out as 0 without
        // a division by the empty range.
        EXPECT_EQ(empty.GetDefaultRel(), 0.0f);
    }

    // Finds a row by value, as row index and enumerator part ways after the colour values. The
    // return type is spelled out because a lambda would otherwise return a copy. A value without a
    // row yields the empty description, so the expectations fail instead of reading outside the
    // table.
    auto row = [&](D::EValueFloat v) -> const SRawModuleSliderDesc&
    {
        for (int i = 0; i < table.GetCount(); ++i)
            if (table.GetDesc(i).eValue == v)
                return table.GetDesc(i);
        return table.GetDesc(-1);
    };
    EXPECT_NEAR(row(D::eWHITEBALANCE_TEMPERATURE).GetDefaultRel(), 0.348148f, 1e-6f);
    // This is 2/9: with the minimum of 1 checked below, a default of 3 in a range up to 10 would
    // give (3 - 1) / (10 - 1).
    EXPECT_NEAR(row(D::eDENOISE_QUALITY).GetDefaultRel(), 0.2222f, 1e-4f);
    EXPECT_EQ(row(D::eEXPOSE_WHITEPOINT).GetDefaultRel(), 1.0f);
    EXPECT_EQ(row(D::eDETAIL_CLARITY).GetDefaultRel(), 0.25f);
    EXPECT_EQ(row(D::eDETAIL_MICRODETAIL).GetDefaultRel(), 0.25f);
    EXPECT_EQ(row(D::eCOLOR_INTENSITY).GetDefaultRel(), 0.5f);
    EXPECT_EQ(row(D::eDISTORTION_ZOOM).GetDefaultRel(), 0.5f);
    // A record value puts the slider at iMin + f x (iMax - iMin), rounded.
    const SRawModuleSliderDesc& temperature = row(D::eWHITEBALANCE_TEMPERATURE);
    // Halfway is 7750. With a span of 13500 that means a range from 1000 to 14500, and a default
    // of 5700 gives the 4700 / 13500 = 0.348148 seen above.
    EXPECT_EQ(Helper::MathLerp<int>(temperature.iMin, temperature.iMax, 0.5f), 7750);
    EXPECT_EQ(Helper::MathLerp<int>(row(D::eDENOISE_QUALITY).iMin, row(D::eDENOISE_QUALITY).iMax, 0.0f), 1);

    // Units and captions: the quality row has none, rotation is in minutes;
    // two right captions end in a blank of their own.
    EXPECT_TRUE(row(D::eDENOISE_QUALITY).strUnit.isEmpty());
    EXPECT_EQ(row(D::eDISTORTION_ROTATE).strUnit, QStringLiteral("'"));
    EXPECT_EQ(row(D::eDENOISE_QUALITY).strRight, QStringLiteral("hoch "));
    EXPECT_EQ(row(D::eDISTORTION_SCROLLH).strRight, QStringLiteral("rechts "));
    EXPECT_EQ(row(D::eDETAIL_MICRODETAIL).iSpacing, 20);
    EXPECT_EQ(row(D::eDISTORTION_ZOOM).uiGroup, 7u);
    // Without a translation the texts are the German sources and the keys.
    EXPECT_EQ(temperature.strTitle, QStringLiteral("Temperatur"));
    EXPECT_EQ(temperature.strToolTip, QStringLiteral("tooltip Raw Adjust Window Weißabgleich Temperatur"));
}

TEST(RawModuleDescriptions, SpinBoxTableAndPanelDefaults)
{
    const CRawModuleSpinBoxDescContainer spins;
    ASSERT_EQ(spins.GetCount(), 3);
    // Must stay in the order of the enumerators, because the same index picks the colour word and
    // the value counted up from red.
    const char* colours[] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i)
    {
        const SRawModuleSpinBoxDesc& row = spins.GetDesc(i);
        EXPECT_EQ(row.eValue, (D::EValueFloat)(D::eWHITEBALANCE_RED + i));
        EXPECT_EQ(row.iMin, 0);
        EXPECT_EQ(row.iMax, 255);
        EXPECT_EQ(row.uiGroup, 0u);
        // A relative default of 1.0 is the top of the range, 255 in the box.
        EXPECT_EQ(row.GetDefaultRel(), 1.0f);
        EXPECT_TRUE(row.strStyle.contains(QStringLiteral("border-color: %1;").arg(QLatin1String(colours[i]))));
        EXPECT_EQ(row.strToolTip, QStringLiteral("tooltip Raw Adjust Window Weißabgleich Farbe"));
    }
    EXPECT_EQ(spins.GetDesc(3).uiGroup, 0xFFFFFFFFu);

    // Together the two tables give every value exactly one control.
    const CRawModuleSliderDescContainer sliders;
    // One counter per float value, all starting at zero. A 0 at the end means a value the panel
    // can't set, a 2 means two controls for one value; 45 sliders and 3 spin boxes make up the 48.
    int controls[D::eVALUE_FLOAT_COUNT] = {};
    for (int i = 0; i < sliders.GetCount(); ++i)
        ++controls[sliders.GetDesc(i).eValue];
    for (int i = 0; i < spins.GetCount(); ++i)
        ++controls[spins.GetDesc(i).eValue];
    for (int v = 0; v < D::eVALUE_FLOAT_COUNT; ++v)
        EXPECT_EQ(controls[v], 1) << v;
}
