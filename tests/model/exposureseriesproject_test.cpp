// Project sections: the registry and the exposure series' section with its
// buffer files.
#include "services/hdrprogressthread.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_zoom.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/memorybudget.h"
#include "model/project.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Not multiples of 8, so that the block transform's edge strips are covered.
constexpr unsigned kProjectW = 44, kProjectH = 26, kProjectPW = 22, kProjectPH = 13;

// Scope guard for the process-wide save mode. The destructor restores the old value even when a
// failed ASSERT leaves the test early, so one test's mode can't leak into the next. Nested guards
// unwind in reverse order, as with mode and changedMode in the round trip test.
class SaveMode
{
public:
    explicit SaveMode(int mode) : m_previous(g_sMainWindowState.m_iSaveMode) { g_sMainWindowState.m_iSaveMode = mode; }
    ~SaveMode() { g_sMainWindowState.m_iSaveMode = m_previous; }

private:
    int m_previous;
};

// Builds an exposure whose image, map, names and numbers all derive from the seed, so two
// exposures swapped by a save or load show up in the comparisons. Seed 2 is inactive and seed 3 is
// dark, so a series of seeds 1 to 3 holds both values of both flags.
CExposure* makeExposure(uint32_t seed, bool master = false)
{
    auto* e = new CExposure();
    // CreateBuffer takes no arguments, so the four sizes have to be in place before it is called.
    e->m_uiWidth = kProjectW;
    e->m_uiHeight = kProjectH;
    e->m_uiWidthPrev = kProjectPW;
    e->m_uiHeightPrev = kProjectPH;
    EXPECT_TRUE(e->CreateBuffer());
    const hdrtest::Image img = hdrtest::makeTexture(kProjectW, kProjectH, seed);
    std::memcpy(e->m_pusBuffer, img.data(), img.bytes());
    // The largest index is 44 * 26 - 1 = 1143, giving 1143 * 37 = 42291 before the seed's share.
    // From seed 24 on the sum can pass 65535 and the cast wraps it, which does no harm: the map
    // only has to be repeatable and differ between seeds.
    for (unsigned i = 0; i < kProjectW * kProjectH; ++i)
        e->m_pusMWeight[i] = (unsigned short)(i * 37 + seed * 1000);
    e->m_sFileName = QStringLiteral("Bild%1.tif").arg(seed);
    e->m_sFilePath = QStringLiteral("/fotos/Bild%1.tif").arg(seed);
    e->m_bActive = seed != 2;
    e->m_bMaster = master;
    e->m_bDark = seed == 3;
    // 0.1f and 0.2f have no exact binary form, so the exact comparisons after a round trip also
    // check that the text in the project file keeps enough digits to restore the same float. The
    // exposure value is exact instead, for example 0.5 for seed 2.
    e->m_fGlobalWeight = 0.1f * (float)seed;
    e->m_fExposureValue = 0.25f + 0.125f * (float)seed;
    e->m_fAvgLuminance = 0.2f * (float)seed;
    return e;
}

// A series with the sizes of the test exposures already set, which can be filled without reading
// picture files.
struct ProjectSeries : CExposureSeries
{
    ProjectSeries()
    {
        m_uiWidth = kProjectW;
        m_uiHeight = kProjectH;
        m_uiWidthPrev = kProjectPW;
        m_uiHeightPrev = kProjectPH;
    }
    // Appends without comparing sizes, so a test can also add an exposure of another size if it
    // sets the series' sizes itself. The master pointer follows the exposure's flag at the time of
    // the call: a flag changed later does not move it, and of several masters the last one added
    // wins.
    CExposure* add(CExposure* e)
    {
        m_vExposures.append(e);
        if (e->m_bMaster)
            m_pMaster = e;
        return e;
    }
};

// Copies the 44 * 26 * 3 = 3432 values, so the result can serve as a snapshot taken before a save.
// The length comes from the constants and not from the exposure, so the exposure must have a
// buffer of at least that size.
std::vector<unsigned short> image(const CExposure* e)
{
    return std::vector<unsigned short>(e->m_pusBuffer, e->m_pusBuffer + kProjectW * kProjectH * 3);
}
// As image(), but with one value per pixel: 1144 in all.
std::vector<unsigned short> map(const CExposure* e)
{
    return std::vector<unsigned short>(e->m_pusMWeight, e->m_pusMWeight + kProjectW * kProjectH);
}

// A project file with its data folder in a temporary folder.
struct Project
{
    // Removes the folder with everything in it when the Project goes, so each Project starts with
    // no files from an earlier one.
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("p.hdrTessaly")); }
    QString data() const { return dir.filePath(QStringLiteral("p.data")); }
    // Asks the series for the path instead of building it here, so the tests look where the save
    // writes. Pattern "CMap%04i.dat" with 1 gives CMap0001.dat in the data folder.
    QString buffer(const char* pattern, int i) const { return CExposureSeries::BufferFilePath(data(), pattern, i); }
    Project() { QDir(dir.path()).mkdir(QStringLiteral("p.data")); }

    // The settings object lives only for this call. Its destructor writes pending keys to the
    // file, so a later setKey() or load() works on the finished project.
    void save(const CExposureSeries& series)
    {
        QSettings settings(file(), QSettings::IniFormat);
        series.SaveProject(settings, data());
    }
    void load(CExposureSeries& series)
    {
        QSettings settings(file(), QSettings::IniFormat);
        series.LoadProject(settings, data());
    }
    // Overwrites a single key of a saved project and leaves the buffer files alone. The tests use
    // it to make the keys and the files disagree.
    void setKey(const QString& key, const QVariant& value)
    {
        QSettings settings(file(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
};

// Messages posted while it lives.
struct Messages
{
    // Has to be declared before the spy, which connects to it on construction; members are built
    // in declaration order and destroyed in reverse.
    HDRProgressThread display{2, 0};
    QSignalSpy spy{&display, &HDRProgressThread::sendMessage};
    Messages() { HDRProgressThread::SetWindowFactory(nullptr); }
    // Returns the texts of one type in the order they were posted. In these tests type 0 carries
    // the success notices, 1 the repairs made while loading and 2 the errors. Nothing clears the
    // spy, so after a save and a load the list covers both.
    QStringList texts(unsigned int type) const
    {
        QStringList out;
        for (const auto& args : spy)
        {
            const SMessage m = args.first().value<SMessage>();
            if (m.uiType == type)
                out << m.sText;
        }
        return out;
    }
};
}  // namespace

// Each section logs its id when saved and the negated id when loaded, so a single list shows who
// was called, in which order and in which of the two passes.
TEST(ProjectRegistry, SectionsRegisterInFreeSlotsAndAreCalledInSlotOrder)
{
    struct Section : IProject
    {
        std::vector<int>* log;
        int id;
        Section(std::vector<int>* l, int i) : log(l), id(i) {}
        void SaveProject(QSettings&, const QString&) const override
        {
            EXPECT_TRUE(IProject::s_bSaving);
            log->push_back(id);
        }
        void LoadProject(QSettings&, const QString&) override
        {
            EXPECT_TRUE(IProject::s_bLoading);
            log->push_back(-id);
        }
    };
    // Run on an empty registry, whatever other tests left registered.
    IProject* before[IProject::iMAX_SECTIONS];
    // The registry is shared by the whole process. The checks below are EXPECTs, which carry on
    // after a failure, so the copy back at the end is reached even when one of them fails.
    std::copy(std::begin(IProject::s_ppPtr), std::end(IProject::s_ppPtr), before);
    std::fill(std::begin(IProject::s_ppPtr), std::end(IProject::s_ppPtr), nullptr);
    std::vector<int> log;
    std::vector<std::unique_ptr<Section>> sections;
    // One section more than the eight slots that the expected list shows. The ninth still
    // constructs normally; it is just never called.
    for (int i = 1; i <= 9; ++i)
        sections.push_back(std::make_unique<Section>(&log, i));
    // The reset must come first. A plain assignment would construct the new section while the old
    // one still held its slot, and with all slots taken the new one would get none.
    sections[2].reset();  // frees slot 2 ...
    sections[2] = std::make_unique<Section>(&log, 10);  // ... which the next section takes
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("x.ini")), QSettings::IniFormat);
    IProject::Save(settings, dir.path());
    IProject::Load(settings, dir.path());
    EXPECT_FALSE(IProject::s_bSaving);
    EXPECT_FALSE(IProject::s_bLoading);
    // The ninth section never got a slot.
    const std::vector<int> expected = {1, 2, 10, 4, 5, 6, 7, 8, -1, -2, -10, -4, -5, -6, -7, -8};
    // Id 10 stands third although it was created last, so the order is that of the slots and not
    // of creation. Section 9 is missing even though a slot became free after it was created: a
    // section left out is not registered later.
    EXPECT_EQ(log, expected);
    // The sections must go before the old registry is copied back. Their destructors empty the
    // slots, which the loop checks, and they would otherwise run against the restored entries.
    sections.clear();
    for (IProject* slot : IProject::s_ppPtr)
        EXPECT_EQ(slot, nullptr);
    std::copy(std::begin(before), std::end(before), IProject::s_ppPtr);
}

TEST(ExposureSeriesProject, RoundTripOfThreeExposures)
{
    struct Case
    {
        const char* name;
        int compression;
        int saveMode;
        // Whether the image comes back bit for bit. It concerns the image alone: the weight maps
        // are compared exactly in every case.
        bool lossless;
    };
    const Case cases[] = {
        {"raw", 0, 8, true},
        {"compressed, byte planes", 1, 1, true},
        {"compressed, block transform", 1, 8, false},
        {"compressed, row delta and byte planes", 1, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        hdrtest::BufferCompression compression(c.compression, 3);
        SaveMode mode(c.saveMode);
        Project project;
        ProjectSeries saved;
        saved.add(makeExposure(1));
        saved.add(makeExposure(2, true));
        saved.add(makeExposure(3));
        // Taken before the save, because they serve two checks: that the save leaves the buffers
        // in memory unchanged, and what the load has to bring back.
        std::vector<std::vector<unsigned short>> images, maps;
        for (const CExposure* e : saved.m_vExposures)
        {
            images.push_back(image(e));
            maps.push_back(map(e));
        }
        Messages messages;
        project.save(saved);
        EXPECT_TRUE(messages.texts(2).isEmpty());
        EXPECT_TRUE(messages.texts(0).contains(QStringLiteral("Projekt gespeichert")));
        // The save leaves the exposures in memory as they were.
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(image(saved.m_vExposures[i]), images[(size_t)i]) << i;
            EXPECT_EQ(map(saved.m_vExposures[i]), maps[(size_t)i]) << i;
        }
        // A raw image file holds three 16-bit values per pixel and nothing else: 44 * 26 * 6 =
        // 6864 bytes. With compression on, the size has to differ, which shows that the option
        // took effect.
        EXPECT_EQ(QFileInfo(project.buffer("CMap%04i.dat", 0)).size() == (qint64)kProjectW * kProjectH * 6, c.compression == 0);

        // A later change of the options does not disturb loading.
        hdrtest::BufferCompression changed(1 - c.compression, 5);
        // Both options now differ from those of the save, for instance raw with mode 8 becomes
        // compressed with mode 3. The load can only succeed if it follows what the project has
        // stored.
        SaveMode changedMode(c.saveMode == 8 ? 3 : 8);
        ProjectSeries loaded;
        // Clears the sizes that the constructor set, so the values checked below can only come
        // from the project.
        loaded.m_uiWidth = loaded.m_uiHeight = loaded.m_uiWidthPrev = loaded.m_uiHeightPrev = 0;
        project.load(loaded);
        EXPECT_TRUE(messages.texts(2).isEmpty());
        EXPECT_TRUE(messages.texts(0).contains(QStringLiteral("Projekt geladen")));
        ASSERT_EQ(loaded.m_vExposures.size(), 3);
        EXPECT_EQ(loaded.m_uiWidth, kProjectW);
        EXPECT_EQ(loaded.m_uiHeight, kProjectH);
        EXPECT_EQ(loaded.m_uiWidthPrev, kProjectPW);
        EXPECT_EQ(loaded.m_uiHeightPrev, kProjectPH);
        EXPECT_EQ(loaded.m_pMaster, loaded.m_vExposures[1]);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const CExposure* a = saved.m_vExposures[i];
            const CExposure* b = loaded.m_vExposures[i];
            EXPECT_EQ(b->m_sFileName, a->m_sFileName);
            EXPECT_EQ(b->m_sFilePath, a->m_sFilePath);
            EXPECT_EQ(b->m_bActive, a->m_bActive);
            EXPECT_EQ(b->m_bMaster, a->m_bMaster);
            EXPECT_EQ(b->m_bDark, a->m_bDark);
            EXPECT_EQ(b->m_bFlat, a->m_bFlat);
            EXPECT_FALSE(b->m_bSynthetic);
            EXPECT_EQ(b->m_fGlobalWeight, a->m_fGlobalWeight);
            EXPECT_EQ(b->m_fExposureValue, a->m_fExposureValue);
            EXPECT_EQ(b->m_fAvgLuminance, a->m_fAvgLuminance);
            EXPECT_EQ(map(b), maps[(size_t)i]);
            if (c.lossless)
            {
                EXPECT_EQ(image(b), images[(size_t)i]);
            }
            else
            {
                // What the transform keeps: exactly the engine's own round trip.
                std::vector<unsigned short> expected = images[(size_t)i];
                // The engine converts in place, so the same vector goes through both directions
                // and ends up as the image a load should give.
                ASSERT_EQ(RV_UI_ConvertToCompress(expected.data(), kProjectW, kProjectH, (unsigned)c.saveMode), RV_OK);
                ASSERT_EQ(RV_UI_ConvertFromCompress(expected.data(), kProjectW, kProjectH, (unsigned)c.saveMode), RV_OK);
                EXPECT_EQ(image(b), expected);
                // Makes sure the mode really changes this texture. If it didn't, the comparison
                // above would also pass for a save that skipped the transform.
                EXPECT_NE(image(b), images[(size_t)i]);
            }
            // The preview was rebuilt from the loaded image.
            std::vector<unsigned short> preview(kProjectPW * kProjectPH * 3);
            // Scales the whole image, from 0, 0 to full width and height, down to the preview
            // size. makeExposure() copies no picture into the preview buffer, so a match shows
            // that the load computed it.
            RV_UI_zoomPreviewPicture(b->m_pusBuffer, preview.data(), kProjectPW, kProjectPH, kProjectPW, kProjectW, kProjectH, 0, 0, kProjectW, kProjectH);
            EXPECT_EQ(std::vector<unsigned short>(b->m_pusBufferPrev, b->m_pusBufferPrev + kProjectPW * kProjectPH * 3), preview);
        }
    }
}

TEST(ExposureSeriesProject, WritesTheKeysAndRemovesFilesOfAnEarlierLargerSave)
{
    hdrtest::BufferCompression compression(0, 1);
    Project project;
    {
        // The larger save happens in its own scope, so the smaller one that follows comes from a
        // separate series and shares only the project folder with it.
        ProjectSeries five;
        for (uint32_t s = 1; s <= 5; ++s)
            five.add(makeExposure(s, s == 1));
        project.save(five);
    }
    // Without this check, the later finding that files 3 and 4 are gone would also hold if they
    // had never been written.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(QFileInfo::exists(project.buffer("CMap%04i.dat", i))) << i;
    ProjectSeries three;
    three.add(makeExposure(1));
    three.add(makeExposure(2, true));
    three.add(makeExposure(3));
    // makeExposure() does not set this flag, so it is set here to have the Flat key checked with a
    // value other than the default.
    three.m_vExposures[2]->m_bFlat = true;
    // The factor belongs to the engine and not to the series, so it outlives this test unless it
    // is set back, as the last line does.
    RV_UI_SetPreviewScalingFactor(0.5f);
    project.save(three);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(QFileInfo::exists(project.buffer("CMap%04i.dat", i)), i < 3) << i;
        EXPECT_EQ(QFileInfo::exists(project.buffer("MWMap%04i.dat", i)), i < 3) << i;
    }

    QSettings ini(project.file(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("ExposureSeries/Size")).toInt(), 3);
    EXPECT_EQ(ini.value(QStringLiteral("ExposureSeries/Width")).toUInt(), kProjectW);
    EXPECT_EQ(ini.value(QStringLiteral("ExposureSeries/Height")).toUInt(), kProjectH);
    EXPECT_EQ(ini.value(QStringLiteral("ExposureSeries/WidthPrev")).toUInt(), kProjectPW);
    EXPECT_EQ(ini.value(QStringLiteral("ExposureSeries/HeightPrev")).toUInt(), kProjectPH);
    EXPECT_FLOAT_EQ(ini.value(QStringLiteral("ExposureSeries/ScalingFactor")).toFloat(), 0.5f);
    const CExposure* e = three.m_vExposures[2];
    // Group names carry the index in four digits, counted from 0, so this is the third exposure,
    // made with seed 3. That is why Dark is expected to be true below.
    const QString g = QStringLiteral("Exposure0002/");
    EXPECT_EQ(ini.value(g + "FileName").toString(), e->m_sFileName);
    EXPECT_EQ(ini.value(g + "FilePath").toString(), e->m_sFilePath);
    EXPECT_EQ(ini.value(g + "Active").toBool(), e->m_bActive);
    EXPECT_EQ(ini.value(g + "Master").toBool(), false);
    // The earlier save had its master at index 0 and wrote false here. Reading true shows that the
    // smaller save rewrote the key.
    EXPECT_EQ(ini.value(QStringLiteral("Exposure0001/Master")).toBool(), true);
    EXPECT_EQ(ini.value(g + "Dark").toBool(), true);
    EXPECT_EQ(ini.value(g + "Flat").toBool(), true);
    EXPECT_EQ(ini.value(g + "Synthetic").toBool(), false);
    EXPECT_FLOAT_EQ(ini.value(g + "GlobalWeight").toFloat(), e->m_fGlobalWeight);
    EXPECT_FLOAT_EQ(ini.value(g + "ExposureValue").toFloat(), e->m_fExposureValue);
    EXPECT_FLOAT_EQ(ini.value(g + "AvgLuminance").toFloat(), e->m_fAvgLuminance);
    // Groups of the earlier save beyond the present count may stay; they are not read.
    RV_UI_SetPreviewScalingFactor(1.0f);
}

TEST(ExposureSeriesProject, SyntheticExposureStoresOnlyItsWeightMap)
{
    for (int compression : {0, 1})
    {
        SCOPED_TRACE(compression);
        hdrtest::BufferCompression scope(compression, 2);
        Project project;
        ProjectSeries saved;
        saved.add(makeExposure(1, true));
        CExposure* synthetic = saved.add(makeExposure(2));
        // Replaces the image from makeExposure() with one computed from the master. The snapshots
        // below have to be taken after this call.
        ASSERT_TRUE(synthetic->Synthetic(saved.m_pMaster, 0.75f));
        const std::vector<unsigned short> syntheticImage = image(synthetic);
        const std::vector<unsigned short> syntheticMap = map(synthetic);
        project.save(saved);
        EXPECT_EQ(image(synthetic), syntheticImage);
        EXPECT_TRUE(QFileInfo::exists(project.buffer("CMap%04i.dat", 0)));
        // No image file, since the image can be computed again from the master. The weight map
        // can't be derived that way and is stored like any other.
        EXPECT_FALSE(QFileInfo::exists(project.buffer("CMap%04i.dat", 1)));
        EXPECT_TRUE(QFileInfo::exists(project.buffer("MWMap%04i.dat", 1)));

        ProjectSeries loaded;
        project.load(loaded);
        ASSERT_EQ(loaded.m_vExposures.size(), 2);
        EXPECT_TRUE(loaded.m_vExposures[1]->m_bSynthetic);
        EXPECT_EQ(map(loaded.m_vExposures[1]), syntheticMap);
        // Computed again from the loaded master (which a lossy save mode changed).
        if (compression == 0)
        {
            EXPECT_EQ(image(loaded.m_vExposures[1]), syntheticImage);
        }
        // Repeats the computation from the loaded master with the exposure value used before
        // saving. This holds for both compression settings, because both sides start from the same
        // master, whether or not its image changed on the way.
        CExposure again;
        ASSERT_TRUE(again.Synthetic(loaded.m_pMaster, 0.75f));
        EXPECT_EQ(image(loaded.m_vExposures[1]), image(&again));
    }
}

// The limit cuts off the stored exposures but not the count: 21 are saved, Size says 21, and
// groups and files exist for indices 0 to 18. A load has to accept that mismatch and bring in 19.
TEST(ExposureSeriesProject, MoreThan19ExposuresKeepTheCountButStoreAndLoad19)
{
    hdrtest::BufferCompression compression(1, 1);
    Project project;
    {
        ProjectSeries batch;
        for (uint32_t s = 0; s < 21; ++s)
            batch.add(makeExposure(s + 10, s == 0));
        project.save(batch);
    }
    // Index 19 is the first one past the limit.
    EXPECT_FALSE(QFileInfo::exists(project.buffer("CMap%04i.dat", 19)));
    {
        QSettings ini(project.file(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("ExposureSeries/Size")).toInt(), 21);
        EXPECT_FALSE(ini.contains(QStringLiteral("Exposure0019/FileName")));
    }
    ProjectSeries loaded;
    project.load(loaded);
    EXPECT_EQ(loaded.m_vExposures.size(), 19);
}

TEST(ExposureSeriesProject, OlderSectionsWithoutTheStoredModesLoadWithTheSettingsInForce)
{
    // As earlier versions wrote them: no encoding keys, no "Dark" and "Flat".
    hdrtest::BufferCompression compression(1, 4);
    // Stays in force for both the save and the load. Once the stored mode is removed, the load has
    // to fall back to this value, and the expected image is computed with the same 3.
    SaveMode mode(3);
    Project project;
    ProjectSeries saved;
    saved.add(makeExposure(1, true));
    // Set to true before the save, so the false found after loading comes from the missing keys
    // and not from the saved values.
    saved.m_vExposures[0]->m_bDark = saved.m_vExposures[0]->m_bFlat = true;
    project.save(saved);
    {
        QSettings ini(project.file(), QSettings::IniFormat);
        for (const char* key : {"ExposureSeries/CompressionMode", "ExposureSeries/SaveMode", "Exposure0000/Dark",
                                "Exposure0000/Flat"})
        {
            // Removing a key that isn't there does nothing, so a misspelt name would leave the
            // project complete and the test would pass without testing anything.
            ASSERT_TRUE(ini.contains(QString::fromLatin1(key))) << key;
            ini.remove(QString::fromLatin1(key));
        }
    }
    ProjectSeries loaded;
    project.load(loaded);
    ASSERT_EQ(loaded.m_vExposures.size(), 1);
    std::vector<unsigned short> expected = image(saved.m_vExposures[0]);
    RV_UI_ConvertToCompress(expected.data(), kProjectW, kProjectH, 3);
    RV_UI_ConvertFromCompress(expected.data(), kProjectW, kProjectH, 3);
    EXPECT_EQ(image(loaded.m_vExposures[0]), expected);
    EXPECT_FALSE(loaded.m_vExposures[0]->m_bDark);
    EXPECT_FALSE(loaded.m_vExposures[0]->m_bFlat);
}

// Each case saves a good project of three exposures, damages one thing and loads it into a series
// that already holds an exposure. The load has to report an error and leave that series as it was,
// so everything must be checked before the series is touched.
TEST(ExposureSeriesProject, DamagedSectionsAreRefusedAndLoseNothing)
{
    struct Case
    {
        const char* name;
        int compression;
        // Runs after the save has finished and before the load. An ASSERT inside it leaves only
        // the lambda, not the test.
        std::function<void(Project&)> damage;
        const char* named = nullptr;  // the file the error names
    };
    auto truncate = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
    };
    // Starts behind the four length bytes at the front of the stream, so the stated length stays
    // right and the damage lies in the compressed data itself.
    auto corrupt = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(12));
        f.write(QByteArray(40, '\x5a'));
    };
    // A stream that states the expected length but inflates to far more.
    auto inflatesTooMuch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // A map takes 44 * 26 * 2 = 2288 bytes. The stream is made from 64 times as many zeros,
        // 146432 bytes, which pack into very little.
        const qint64 expected = (qint64)kProjectW * kProjectH * 2;
        QByteArray packed = qCompress(QByteArray(expected * 64, '\0'));
        // qCompress puts the unpacked length in front as four bytes, highest first. They are
        // overwritten with 2288, that is 00 00 08 F0, so a check of the stated length alone would
        // accept the stream.
        packed[0] = (char)(expected >> 24);
        packed[1] = (char)(expected >> 16);
        packed[2] = (char)(expected >> 8);
        packed[3] = (char)expected;
        ASSERT_TRUE(f.resize(0));
        f.write(packed);
    };
    const Case cases[] = {
        {"wrong width", 0, [](Project& p) { p.setKey(QStringLiteral("ExposureSeries/Width"), kProjectW + 1); }},
        {"huge size", 0, [](Project& p) {
             // 200000 * 200000 is 4 * 10^10 pixels, more than 32 bits can count. A product formed
             // in 32 bits would wrap to a smaller number.
             p.setKey(QStringLiteral("ExposureSeries/Width"), 200000);
             p.setKey(QStringLiteral("ExposureSeries/Height"), 200000);
         }},
        {"preview larger than the image", 0, [](Project& p) {
             p.setKey(QStringLiteral("ExposureSeries/WidthPrev"), 16000);
             p.setKey(QStringLiteral("ExposureSeries/HeightPrev"), 16000);
         }},
        {"no preview size", 1, [](Project& p) { p.setKey(QStringLiteral("ExposureSeries/WidthPrev"), 0); }},
        {"size not a number", 0, [](Project& p) { p.setKey(QStringLiteral("ExposureSeries/Height"), "viele"); }},
        {"truncated image", 0, [&](Project& p) { truncate(p.buffer("CMap%04i.dat", 1)); }, "CMap0001.dat"},
        {"truncated compressed image", 1, [&](Project& p) { truncate(p.buffer("CMap%04i.dat", 1)); }},
        {"truncated compressed map", 1, [&](Project& p) { truncate(p.buffer("MWMap%04i.dat", 2)); }},
        {"missing map", 0, [](Project& p) { QFile::remove(p.buffer("MWMap%04i.dat", 2)); }},
        {"Size 25 with three stored", 1, [](Project& p) { p.setKey(QStringLiteral("ExposureSeries/Size"), 25); }},
        {"negative size", 0, [](Project& p) { p.setKey(QStringLiteral("ExposureSeries/Size"), -3); }},
        {"corrupt compressed stream", 1, [&](Project& p) { corrupt(p.buffer("CMap%04i.dat", 0)); }, "CMap0000.dat"},
        {"corrupt compressed map", 1, [&](Project& p) { corrupt(p.buffer("MWMap%04i.dat", 2)); }, "MWMap0002.dat"},
        {"map that inflates past its size", 1, [&](Project& p) { inflatesTooMuch(p.buffer("MWMap%04i.dat", 1)); },
         "MWMap0001.dat"},
        {"unknown save mode", 1, [](Project& p) { p.setKey(QStringLiteral("ExposureSeries/SaveMode"), 99); }},
        {"negative save mode", 1, [](Project& p) { p.setKey(QStringLiteral("ExposureSeries/SaveMode"), -1); }},
        {"only synthetic exposures", 0, [](Project& p) {
             // With all three marked as synthetic, no stored image remains from which they could
             // be computed.
             for (int i = 0; i < 3; ++i)
                 p.setKey(QStringLiteral("Exposure%1/Synthetic").arg(i, 4, 10, QLatin1Char('0')), true);
         }},
        {"buffer file linked from outside the folder", 0, [](Project& p) {
             // The file is moved out and linked back under its old name, so its content and length
             // are still right. The link itself is the only ground for refusing it.
             const QString outside = p.dir.filePath(QStringLiteral("outside.dat"));
             ASSERT_TRUE(QFile::rename(p.buffer("CMap%04i.dat", 0), outside));
             ASSERT_TRUE(QFile::link(outside, p.buffer("CMap%04i.dat", 0)));
         }, "CMap0000.dat"},
        {"more than the memory can hold", 0, [](Project&) { MemoryBudget::SetAvailableOverride(4096); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        hdrtest::BufferCompression compression(c.compression, 3);
        Project project;
        {
            ProjectSeries saved;
            saved.add(makeExposure(1));
            saved.add(makeExposure(2, true));
            saved.add(makeExposure(3));
            project.save(saved);
        }
        c.damage(project);

        // A series that already holds an exposure keeps it and its sizes.
        ProjectSeries series;
        // Seed 7 does not occur in the saved project, so an image taken over from there would be
        // noticed.
        CExposure* kept = series.add(makeExposure(7, true));
        const std::vector<unsigned short> keptImage = image(kept);
        RV_UI_SetPreviewScalingFactor(1.0f);
        Messages messages;
        project.load(series);
        // Takes back the memory limit that the last case sets. It stands before the first ASSERT,
        // which could leave the test with the limit still in force.
        MemoryBudget::SetAvailableOverride(0);
        const QStringList errors = messages.texts(2);
        ASSERT_FALSE(errors.isEmpty());
        // The general error comes last. If a particular file is at fault, a message naming it
        // comes before, so those cases need at least two.
        EXPECT_EQ(errors.last(), QStringLiteral("Projekt konnte nicht geladen werden"));
        if (c.named)
        {
            ASSERT_GE(errors.size(), 2);
            EXPECT_TRUE(errors[0].endsWith(QString::fromLatin1(c.named))) << errors[0].toStdString();
        }
        EXPECT_FALSE(messages.texts(0).contains(QStringLiteral("Projekt geladen")));
        ASSERT_EQ(series.m_vExposures.size(), 1);
        // Compares the pointers: the series must still hold the very same object, not an equal
        // copy that was loaded or rebuilt.
        EXPECT_EQ(series.m_vExposures[0], kept);
        EXPECT_EQ(series.m_pMaster, kept);
        EXPECT_EQ(image(kept), keptImage);
        EXPECT_EQ(series.m_uiWidth, kProjectW);
        EXPECT_EQ(series.m_uiHeight, kProjectH);
        EXPECT_EQ(series.m_uiWidthPrev, kProjectPW);
        EXPECT_EQ(series.m_uiHeightPrev, kProjectPH);
    }
}

// A project of 1.3 KB may declare a 10 000 x 10 000 picture: its buffer file
// is a short stream that states the full length and passes the compression
// ratio. It is found short before a byte is allocated for the series (every
// allocation fails here, so an allocation first would name no file).
TEST(ExposureSeriesProject, AShortStreamIsFoundBeforeTheBuffersAreAllocated)
{
    hdrtest::BufferCompression compression(1, 3);
    Project project;
    {
        ProjectSeries saved;
        saved.add(makeExposure(1));
        saved.add(makeExposure(2, true));
        project.save(saved);
    }
    project.setKey(QStringLiteral("ExposureSeries/Width"), 10000);
    project.setKey(QStringLiteral("ExposureSeries/Height"), 10000);
    // 10000 * 10000 * 6 = 600,000,000 bytes, which still fits the four length bytes of the stream.
    const quint64 declared = 10000ull * 10000ull * 6ull;
    // Noise hardly compresses, so the packed stream stays near 600 KB. The declared length is then
    // roughly 980 times the file size, just below the ratio of about 1030 that deflate can reach,
    // so the ratio alone does not give the stream away.
    QByteArray noise(600 * 1024, '\0');
    quint32 state = 12345;
    // A simple generator with a fixed start, so each run gets the same bytes. The top byte is used
    // because the low bits of such a generator repeat after short periods.
    for (char& c : noise)
        c = (char)((state = state * 1664525u + 1013904223u) >> 24);
    QByteArray packed = qCompress(noise, 1);
    // Writes the declared length over the real one, highest byte first: 600,000,000 becomes 23 C3
    // 46 00.
    for (int k = 0; k < 4; ++k)
        packed[k] = (char)(declared >> (24 - 8 * k));
    QFile f(project.buffer("CMap%04i.dat", 0));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(packed);
    // The data has to reach the disk before the load opens the file by its path.
    f.close();

    // 64 GiB, far more than the declared sizes need, so that the memory budget does not refuse the
    // project before its streams are looked at.
    MemoryBudget::SetAvailableOverride((uint64_t)64 << 30);
    ProjectSeries series;
    Messages messages;
    {
        // Limited to the load, so the messages and checks afterwards can allocate again.
        hdrtest::FailAllocations fail(0);
        project.load(series);
    }
    MemoryBudget::SetAvailableOverride(0);
    const QStringList errors = messages.texts(2);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("CMap0000.dat"))) << errors[0].toStdString();
    EXPECT_TRUE(series.m_vExposures.isEmpty());
}

// A file that fails must not stop the keys from being saved, but it does suppress the success
// message and has to be reported exactly once.
TEST(ExposureSeriesProject, FilesThatCannotBeWrittenAreReported)
{
    hdrtest::BufferCompression compression(0, 1);
    Project project;
    ProjectSeries series;
    series.add(makeExposure(1, true));
    series.add(makeExposure(2));
    // A folder where the second image file should go.
    ASSERT_TRUE(QDir(project.data()).mkdir(QStringLiteral("CMap0001.dat")));
    Messages messages;
    project.save(series);
    const QStringList errors = messages.texts(2);
    ASSERT_EQ(errors.size(), 1);
    // The message names the file and the reason.
    EXPECT_EQ(errors[0], QStringLiteral("Dateifehler: Eine Datei konnte nicht geschrieben werden: ") +
                             QDir::toNativeSeparators(project.buffer("CMap%04i.dat", 1)) +
                             QStringLiteral(": an dieser Stelle steht ein Ordner"));
    EXPECT_FALSE(messages.texts(0).contains(QStringLiteral("Projekt gespeichert")));
    // The keys are written regardless.
    QSettings ini(project.file(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("ExposureSeries/Size")).toInt(), 2);
}

TEST(ExposureSeriesProject, ALoadReplacesTheSeries)
{
    hdrtest::BufferCompression compression(1, 2);
    Project project;
    {
        ProjectSeries saved;
        saved.add(makeExposure(1));
        saved.add(makeExposure(2, true));
        project.save(saved);
    }
    // A series of another size that already holds a merged result.
    ProjectSeries series;
    // The series and its one exposure are 8 x 8, unlike the project, so sizes left over from
    // before the load would show up below.
    series.m_uiWidth = series.m_uiWidthPrev = 8;
    series.m_uiHeight = series.m_uiHeightPrev = 8;
    auto* other = new CExposure();
    other->m_uiWidth = other->m_uiWidthPrev = other->m_uiHeight = other->m_uiHeightPrev = 8;
    ASSERT_TRUE(other->CreateBuffer());
    other->m_bMaster = true;
    series.add(other);
    // The qualified name calls the base class version directly. It gives the series buffers of its
    // own, as a merge result would have, so the checks at the end have something to see disappear.
    ASSERT_TRUE(series.IExposure::CreateBuffer());
    // Loading again and again never grows the series.
    for (int round = 0; round < 8; ++round)
        project.load(series);
    ASSERT_EQ(series.m_vExposures.size(), 2);
    EXPECT_EQ(series.m_pMaster, series.m_vExposures[1]);
    EXPECT_EQ(series.m_uiWidth, kProjectW);
    EXPECT_EQ(series.m_uiHeightPrev, kProjectPH);
    for (const CExposure* e : series.m_vExposures)
        EXPECT_EQ(e->m_uiWidth, kProjectW);
    // The earlier result of another size is gone; the next merge makes its own.
    EXPECT_EQ(series.m_pusBuffer, nullptr);
    EXPECT_EQ(series.m_pusBufferPrev, nullptr);
}

// Unlike the damage that makes a load fail, these values can be replaced. The load has to succeed
// with all three exposures, post no error and name the repair in a message of type 1.
TEST(ExposureSeriesProject, UnusableValuesAreRepairedWithAMessage)
{
    hdrtest::BufferCompression compression(0, 1);
    // A picture outside the project that a synthetic exposure names.
    QTemporaryDir outside;
    const QString picture = outside.filePath(QStringLiteral("outside.tif"));
    const hdrtest::Image texture = hdrtest::makeTexture(kProjectW, kProjectH, 9);
    // A real picture of the project's size, so that reading it would succeed. If the load followed
    // the path, the image would differ from the one computed from the master.
    ASSERT_TRUE(hdrtest::writeImageFile(texture, picture));

    struct Case
    {
        const char* name;
        std::function<void(Project&)> damage;
        const char* message;
        std::function<void(const ProjectSeries&)> check;
    };
    const Case cases[] = {
        {"scaling factor not a number",
         [](Project& p) { p.setKey(QStringLiteral("ExposureSeries/ScalingFactor"), "nan"); },
         "Der Skalierungsfaktor der Vorschau im Projekt ist ungültig und wurde nicht übernommen",
         [](const ProjectSeries&) { EXPECT_EQ(RV_UI_GetPreviewScalingFactor(), 0.5f); }},
        {"two masters",
         [](Project& p) { p.setKey(QStringLiteral("Exposure0000/Master"), true); },
         "Das Projekt nennt mehrere Masterbilder: das erste bleibt Master",
         [](const ProjectSeries& s) {
             // The project was saved with its master at index 1. With index 0 marked as well, the
             // lower index wins and the other exposure has to lose its flag, so that flag and
             // pointer agree.
             EXPECT_EQ(s.m_pMaster, s.m_vExposures[0]);
             EXPECT_FALSE(s.m_vExposures[1]->m_bMaster);
         }},
        {"huge exposure value of a synthetic exposure",
         [](Project& p) { p.setKey(QStringLiteral("Exposure0002/ExposureValue"), 3.0e38); },
         "Ungültige Werte der Belichtungen im Projekt wurden ersetzt",
         [](const ProjectSeries& s) { EXPECT_EQ(s.m_vExposures[2]->m_fExposureValue, 1.0f); }},
        {"file names with folders, absolute paths and backslashes",
         [](Project& p) {
             // Three forms of folder part: relative, absolute and with backslashes, which have to
             // count as separators on every platform. The third ends in a separator, so no name is
             // left and the result is empty.
             p.setKey(QStringLiteral("Exposure0000/FileName"), QStringLiteral("../../somewhere/holiday.x"));
             p.setKey(QStringLiteral("Exposure0001/FileName"), QStringLiteral("/etc/passwd"));
             p.setKey(QStringLiteral("Exposure0002/FileName"), QStringLiteral("..\\..\\"));
         },
         "Dateinamen im Projekt enthielten Ordnerangaben; nur die Namen wurden übernommen",
         [](const ProjectSeries& s) {
             EXPECT_EQ(s.m_vExposures[0]->m_sFileName, QStringLiteral("holiday.x"));
             EXPECT_EQ(s.m_vExposures[1]->m_sFileName, QStringLiteral("passwd"));
             EXPECT_EQ(s.m_vExposures[2]->m_sFileName, QString());
             // The merged name is built from the cleaned names without their extensions. The
             // exposure whose name became empty adds neither text nor a separator.
             EXPECT_EQ(s.GetMergedFilename(100), QStringLiteral("holiday_passwd"));
         }},
        {"synthetic exposure without a master",
         [&](Project& p) {
             // Takes the master mark from the only exposure that has it, while the exposure at
             // index 2 still needs a master to be computed from.
             p.setKey(QStringLiteral("Exposure0001/Master"), false);
             p.setKey(QStringLiteral("Exposure0002/FilePath"), picture);
         },
         "Das Projekt nennt kein Masterbild: ein Masterbild wurde gewählt",
         [](const ProjectSeries& s) {
             // The series chose a master and computed the synthetic exposure from
             // it; nothing was read from outside the project.
             ASSERT_NE(s.m_pMaster, nullptr);
             // The chosen master must have an image of its own, since a synthetic exposure has
             // none stored.
             EXPECT_FALSE(s.m_pMaster->m_bSynthetic);
             EXPECT_TRUE(s.m_vExposures[2]->m_bSynthetic);
             CExposure again;
             ASSERT_TRUE(again.Synthetic(s.m_pMaster, 0.75f));
             EXPECT_EQ(image(s.m_vExposures[2]), image(&again));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Project project;
        {
            ProjectSeries saved;
            saved.add(makeExposure(1));
            saved.add(makeExposure(2, true));
            // Index 2 is synthetic in every case, because several of the damages and checks count
            // on it being there.
            CExposure* synthetic = saved.add(makeExposure(3));
            ASSERT_TRUE(synthetic->Synthetic(saved.m_pMaster, 0.75f));
            project.save(saved);
        }
        c.damage(project);
        // Set after the save and before the load, so the case with the unusable factor can tell
        // that the value in force was kept.
        RV_UI_SetPreviewScalingFactor(0.5f);
        ProjectSeries series;
        Messages messages;
        project.load(series);
        EXPECT_TRUE(messages.texts(2).isEmpty());
        if (c.message)
        {
            EXPECT_TRUE(messages.texts(1).contains(QString::fromUtf8(c.message))) << messages.texts(1).join('|').toStdString();
        }
        // Has to be an ASSERT: the checks index the list up to 2.
        ASSERT_EQ(series.m_vExposures.size(), 3);
        c.check(series);
    }
}
