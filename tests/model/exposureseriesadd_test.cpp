#include "services/hdrprogressthread.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/mainwindowservices.h"
#include "model/memorybudget.h"
#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"
#include "tests/support/rawdevelopment_scope.h"
#include "tests/support/wholeroad.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace
{
// Pretends that this much memory is available, for a scope.
struct MemoryOverride
{
    explicit MemoryOverride(uint64_t bytes) { MemoryBudget::SetAvailableOverride(bytes); }
    ~MemoryOverride() { MemoryBudget::SetAvailableOverride(0); }
    MemoryOverride(const MemoryOverride&) = delete;
    MemoryOverride& operator=(const MemoryOverride&) = delete;
};

// A series under a progress display that records what it posts; the
// preparation operators are only recorded.
struct SeriesFixture
{
    hdrtest::RAWDevelopmentScope dialog;
    hdrtest::KernelRecorder recorder;
    std::unique_ptr<HDRProgressThread> display;
    std::unique_ptr<QSignalSpy> spy;
    CExposureSeries series;
    QTemporaryDir dir;

    SeriesFixture()
    {
        HDRProgressThread::SetWindowFactory(nullptr);
        display = std::make_unique<HDRProgressThread>(3, 0);
        spy = std::make_unique<QSignalSpy>(display.get(), &HDRProgressThread::sendMessage);
    }

    QString write(const QString& name, const hdrtest::Image& img)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(hdrtest::writeImageFile(img, path, 8));
        return path;
    }
    QString writeTexture(const QString& name, int w, int h, uint32_t seed = 1)
    {
        return write(name, hdrtest::makeTexture(w, h, seed));
    }

    void add(const QStringList& paths)
    {
        QVector<SExposure> files;
        for (const QString& p : paths)
        {
            SExposure e;
            e.m_sFilePath = p;
            files << e;
        }
        series.AddSeries(files);
    }

    QList<SMessage> messages() const
    {
        QList<SMessage> list;
        for (const QList<QVariant>& m : *spy)
            list << m.first().value<SMessage>();
        return list;
    }
    bool posted(const QString& text, unsigned int type) const
    {
        for (const SMessage& m : messages())
            if (m.sText == text && m.uiType == type)
                return true;
        return false;
    }

    int fileExposures() const
    {
        return (int)std::count_if(series.m_vExposures.begin(), series.m_vExposures.end(),
                                  [](const CExposure* e) { return !e->m_bSynthetic; });
    }
};
}  // namespace

TEST(SeriesAdding, OnePictureGetsTwoSyntheticExposuresOnTheFirstLoadOnly)
{
    SeriesFixture f;
    f.add({f.writeTexture(QStringLiteral("einzel.jpg"), 640, 520)});
    ASSERT_EQ(f.series.m_vExposures.size(), 3);
    const CExposure* dark = f.series.m_vExposures[0];
    const CExposure* file = f.series.m_vExposures[1];
    const CExposure* bright = f.series.m_vExposures[2];
    EXPECT_TRUE(dark->m_bSynthetic);
    EXPECT_EQ(dark->m_fExposureValue, 0.0f);
    EXPECT_FALSE(file->m_bSynthetic);
    EXPECT_EQ(file, f.series.m_pMaster);
    EXPECT_EQ(file->m_sFileName, QStringLiteral("einzel.jpg"));
    EXPECT_TRUE(bright->m_bSynthetic);
    EXPECT_EQ(bright->m_fExposureValue, 0.75f);
    EXPECT_FALSE(f.series.m_bFirstLoad);
    EXPECT_EQ(f.series.m_uiWidth, 640u);
    EXPECT_EQ(f.series.m_uiDummyBufferRefs, 0u);
    EXPECT_EQ(f.series.m_pbDummyBuffer, nullptr);
    EXPECT_TRUE(f.posted(QStringLiteral("einzel.jpg: Bild wird vorbereitet"), 0));

    // A second call adds the file and no synthetic exposures.
    f.add({f.writeTexture(QStringLiteral("zweit.jpg"), 640, 520, 2)});
    EXPECT_EQ(f.series.m_vExposures.size(), 4);
    EXPECT_EQ(f.fileExposures(), 2);
}

TEST(SeriesAdding, TwoPicturesGetOneSyntheticOnTheSideAwayFromTheMaster)
{
    struct Case
    {
        uint16_t darkValue;
        uint16_t brightValue;
        float syntheticValue;
        int syntheticIndex;
    } cases[] = {
        // Both inside 0.07..0.9: the master is the one nearest min x 0.7 + max x 0.3, the darker.
        {13000, 40000, 0.0f, 0},
        // The dark one is below 0.07 and does not count: the brighter becomes the master.
        {1500, 33000, 0.75f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.syntheticValue);
        SeriesFixture f;
        f.add({f.write(QStringLiteral("hell.png"), hdrtest::makeConstant(600, 500, c.brightValue, c.brightValue,
                                                                         c.brightValue)),
               f.write(QStringLiteral("dunkel.png"),
                       hdrtest::makeConstant(600, 500, c.darkValue, c.darkValue, c.darkValue))});
        ASSERT_EQ(f.series.m_vExposures.size(), 3);
        const CExposure* synthetic = f.series.m_vExposures[c.syntheticIndex];
        EXPECT_TRUE(synthetic->m_bSynthetic);
        EXPECT_EQ(synthetic->m_fExposureValue, c.syntheticValue);
        // Sorted by brightness, the dark file first.
        const int firstFile = c.syntheticIndex == 0 ? 1 : 0;
        EXPECT_EQ(f.series.m_vExposures[firstFile]->m_sFileName, QStringLiteral("dunkel.png"));
        EXPECT_EQ(f.series.m_vExposures[firstFile + 1]->m_sFileName, QStringLiteral("hell.png"));
    }
}

TEST(SeriesAdding, AtMostNineteenPictures)
{
    SeriesFixture f;
    const QString first = f.writeTexture(QStringLiteral("b00.jpg"), 512, 512);
    QStringList paths{first};
    for (int i = 1; i < 25; ++i)
    {
        const QString p = f.dir.filePath(QStringLiteral("b%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::copy(first, p));
        paths << p;
    }
    f.add(paths);
    EXPECT_EQ(f.series.m_vExposures.size(), 19);
    EXPECT_EQ(f.fileExposures(), 19);
    EXPECT_TRUE(f.posted(QStringLiteral("Die maximale Anzahl ladbarer Bilddateien ist erreicht."), 1));
    EXPECT_TRUE(f.posted(QStringLiteral("Es konnten nicht alle Bilder geladen werden."), 2));

    // A full series refuses the next file and releases its bitmap.
    SExposure extra;
    extra.m_sFilePath = first;
    extra.m_pBitmap = HDRMainWindowServices::LoadImageToFiBitmap(first, nullptr);
    EXPECT_TRUE(f.series.Add(extra));
    EXPECT_EQ(f.series.m_vExposures.size(), 19);
}

TEST(SeriesAdding, SizesAreMatchedToTheFirstPicture)
{
    struct Case
    {
        const char* name;
        int w, h;
        int files;  // file exposures afterwards
        const char* refusal;
        const char* warning;  // posted before a picture of another aspect ratio is stretched
    } cases[] = {
        {"portrait after landscape", 600, 800, 1, "hoch.jpg: Die geladene Bilddatei hat nicht die passene Auflösung.",
         nullptr},
        {"one per cent larger", 808, 606, 2, nullptr, nullptr},
        {"about half the area, the same aspect", 570, 428, 2, nullptr, nullptr},
        {"3:2 into 4:3", 780, 520, 2, nullptr,
         "hoch.jpg: Anderes Seitenverhältnis als das erste Bild (780 × 520 statt 800 × 600): das Bild wird "
         "verzerrt angepasst."},
        {"far smaller", 400, 300, 1, "hoch.jpg: Die geladene Bilddatei hat nicht die passene Auflösung.", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SeriesFixture f;
        f.add({f.writeTexture(QStringLiteral("quer.jpg"), 800, 600, 3),
               f.writeTexture(QStringLiteral("hoch.jpg"), c.w, c.h, 4)});
        EXPECT_EQ(f.fileExposures(), c.files);
        EXPECT_EQ(f.series.m_uiWidth, 800u);
        EXPECT_EQ(f.series.m_uiHeight, 600u);
        for (const CExposure* e : f.series.m_vExposures)
        {
            EXPECT_EQ(e->m_uiWidth, 800u);
            EXPECT_EQ(e->m_uiHeight, 600u);
        }
        if (c.refusal)
        {
            EXPECT_TRUE(f.posted(QString::fromUtf8(c.refusal), 2));
        }
        int warnings = 0;
        for (const SMessage& m : f.messages())
            warnings += m.sText.contains(QStringLiteral("Seitenverhältnis")) ? 1 : 0;
        EXPECT_EQ(warnings, c.warning ? 1 : 0);
        if (c.warning)
        {
            EXPECT_TRUE(f.posted(QString::fromUtf8(c.warning), 1));
        }
    }
}

TEST(SeriesAdding, ATruncatedJpegIsRefusedByNameAndTheOthersLoad)
{
    // A JPEG cut off halfway decodes its missing rows grey: refused, by name,
    // alone or in a series.
    SeriesFixture f;
    g_sRAWDevelopmentState.m_bAlignmentGroupBox = false;
    const QString a = f.writeTexture(QStringLiteral("a.jpg"), 700, 520, 1);
    const QString b = f.writeTexture(QStringLiteral("b.jpg"), 700, 520, 2);
    const QString c = f.writeTexture(QStringLiteral("c.jpg"), 700, 520, 3);
    QFile cut(b);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    cut.close();
    f.add({a, b, c});
    EXPECT_EQ(f.fileExposures(), 2);
    for (const CExposure* e : f.series.m_vExposures)
        EXPECT_NE(e->m_sFileName, QStringLiteral("b.jpg"));
    const QString refusal =
        QStringLiteral("b.jpg: Die Bilddatei ist beschädigt oder unvollständig und wird nicht geladen.");
    EXPECT_TRUE(f.posted(refusal, 2));

    SeriesFixture alone;
    alone.add({b});
    EXPECT_TRUE(alone.series.m_vExposures.isEmpty());
    EXPECT_TRUE(alone.posted(refusal, 2));
}

TEST(SeriesAdding, SmallPicturesAreScaledUpAndTooSmallOnesRefused)
{
    SeriesFixture f;
    f.add({f.writeTexture(QStringLiteral("klein.jpg"), 400, 300)});
    ASSERT_EQ(f.fileExposures(), 1);
    EXPECT_EQ(f.series.m_uiWidth, 667u);
    EXPECT_EQ(f.series.m_uiHeight, 500u);

    // Handed over without scaling, a first picture below 500 x 500 is refused.
    SeriesFixture g;
    SExposure small;
    small.m_sFilePath = g.writeTexture(QStringLiteral("winzig.jpg"), 400, 300);
    small.m_pBitmap = HDRMainWindowServices::LoadImageToFiBitmap(small.m_sFilePath, nullptr);
    EXPECT_FALSE(g.series.Add(small));
    EXPECT_TRUE(g.series.m_vExposures.isEmpty());
    EXPECT_TRUE(g.posted(QStringLiteral("winzig.jpg: Die geladene Bilddatei hat eine zu geringe Auflösung."), 2));
}

// Pictures one pixel wide that the minimum side would make strips of
// hundreds of megapixels (1 x 2000 to 500 x 1 000 500) are refused as too
// small without being enlarged, even where the memory would take them: the
// load ends at once, with a few megabytes.
TEST(SeriesAdding, TinyStripsAreRefusedWithoutBeingEnlarged)
{
    const MemoryOverride plenty((uint64_t)256 << 30);
    const std::vector<std::vector<int>> cases = {{2000, 2000}, {700, 700, 2000}};
    for (const std::vector<int>& heights : cases)
    {
        SCOPED_TRACE(heights.size());
        SeriesFixture f;
        QStringList files;
        for (size_t i = 0; i < heights.size(); ++i)
            files << f.writeTexture(QStringLiteral("streifen%1.png").arg(i), 1, heights[i], (uint32_t)i + 1);
        hdrtest::resetPeakResident();
        const uint64_t before = hdrtest::peakResidentBytes();
        f.add(files);
        EXPECT_LT(hdrtest::peakResidentBytes() - before, (uint64_t)300 << 20);
        EXPECT_TRUE(f.series.m_vExposures.isEmpty());
        for (size_t i = 0; i < heights.size(); ++i)
            EXPECT_TRUE(f.posted(
                QStringLiteral("streifen%1.png: Die geladene Bilddatei hat eine zu geringe Auflösung.").arg(i), 2));
    }
}

// The memory a series needs is checked at the size its pictures will have
// once enlarged to the minimum side, before they are: a 400 x 300 picture,
// 667 x 500 once enlarged, with the two synthetic exposures of a first load.
TEST(SeriesAdding, TheSeriesMemoryIsCheckedAtTheEnlargedSize)
{
    {
        // Room for the picture alone (the loader's and the scaling's own
        // checks pass), not for the series.
        const MemoryOverride tight((uint64_t)16 << 20);
        SeriesFixture f;
        f.add({f.writeTexture(QStringLiteral("klein.png"), 400, 300)});
        EXPECT_TRUE(f.series.m_vExposures.isEmpty());
        EXPECT_TRUE(f.posted(QStringLiteral("klein.png: Für die Belichtungsreihe in 667 × 500 Pixeln reicht der "
                                            "Arbeitsspeicher nicht."),
                             2));
    }
    const MemoryOverride room((uint64_t)64 << 20);
    SeriesFixture f;
    f.add({f.writeTexture(QStringLiteral("klein.png"), 400, 300)});
    EXPECT_EQ(f.fileExposures(), 1);
    EXPECT_EQ(f.series.m_uiWidth, 667u);
}

TEST(SeriesAdding, UnreadableFilesAddNothing)
{
    SeriesFixture f;
    QFile text(f.dir.filePath(QStringLiteral("notiz.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();
    f.add({text.fileName(), QString(), f.dir.filePath(QStringLiteral("fehlt.png"))});
    EXPECT_TRUE(f.series.m_vExposures.isEmpty());
    EXPECT_TRUE(f.series.m_bFirstLoad);
    EXPECT_TRUE(f.posted(QStringLiteral("notiz.jpg: Datei ist kein Bild"), 2));
    EXPECT_TRUE(f.posted(QStringLiteral("notiz.jpg: Datei konnte nicht geladen werden."), 2));
    EXPECT_EQ(f.series.m_pbDummyBuffer, nullptr);
    EXPECT_TRUE(f.recorder.kernels().empty());

    // An unreadable first file does not fix the size: the next readable one does
    // (alignment off, so that no border crop changes the size).
    g_sRAWDevelopmentState.m_bAlignmentGroupBox = false;
    f.add({f.dir.filePath(QStringLiteral("fehlt.png")), f.writeTexture(QStringLiteral("a.jpg"), 700, 520),
           f.writeTexture(QStringLiteral("b.jpg"), 707, 525)});
    EXPECT_EQ(f.fileExposures(), 2);
    EXPECT_EQ(f.series.m_uiWidth, 700u);
}

TEST(SeriesAdding, RescaleLimitsAndExplicitSizes)
{
    hdrtest::RAWDevelopmentScope dialog;
    CExposureSeries series;
    struct Case
    {
        int w, h;
        double spin;
        float scale;
        int explicitW, explicitH;
        int expectW, expectH;
    } cases[] = {
        {400, 300, 100.0, -1.0f, -1, -1, 667, 500},     // shorter side up to 500.25
        {1000, 800, 25.0, -1.0f, -1, -1, 625, 500},     // the area halved per side, then lifted
        {2000, 1000, 100.0, 0.5f, -1, -1, 1000, 500},   // an explicit factor
        {808, 606, 100.0, -1.0f, 800, 600, 800, 600},   // an explicit size wins
        {900, 600, 100.0, -1.0f, -1, -1, 900, 600},     // nothing to do: the same bitmap
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        dialog.state().m_dScaleSpinBox = c.spin;
        const hdrtest::Image img = hdrtest::makeTexture(c.w, c.h, 9);
        FIBITMAP* bitmap = HDRMainWindowServices::CreateBitmapFromRGB16(img.data(), c.w, c.h, 8);
        FIBITMAP* result = series.RescaleFreeImage(bitmap, c.scale, c.explicitW, c.explicitH);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ((int)FreeImage_GetWidth(result), c.expectW);
        EXPECT_EQ((int)FreeImage_GetHeight(result), c.expectH);
        EXPECT_EQ(result == bitmap, c.expectW == c.w && c.expectH == c.h);
        FreeImage_Unload(result);
    }
    EXPECT_EQ(series.RescaleFreeImage(nullptr, -1.0f, 800, 600), nullptr);
}

namespace
{
// File names of a sample series from its list, shortest shutter time first.
QStringList namesDarkestFirst(const QString& folder)
{
    QFile list(QDir(folder).filePath(QStringLiteral("image_list.txt")));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    std::multimap<double, QString> byTime;
    QTextStream in(&list);
    while (!in.atEnd())
    {
        const QStringList parts = in.readLine().simplified().split(QLatin1Char(' '));
        if (parts.size() < 2 || parts[0].startsWith(QLatin1Char('#')))
            continue;
        byTime.emplace(parts[1].toDouble(), parts[0]);
    }
    QStringList names;
    for (const auto& entry : byTime)
        names << entry.second;
    return names;
}
}  // namespace

TEST(SeriesAdding, RealBracketedSeries)
{
    for (const char* name : {"desktop", "living_room1"})
    {
        SCOPED_TRACE(name);
        const QString folder = hdrtest::sharedSeriesDir(QString::fromLatin1(name));
        if (folder.isEmpty())
            continue;
        const QStringList expectedOrder = namesDarkestFirst(folder);
        QStringList paths;
        for (const QString& file : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
            paths << QDir(folder).filePath(file);
        ASSERT_EQ(paths.size(), expectedOrder.size());

        hdrtest::RAWDevelopmentScope dialog;
        HDRProgressThread::SetWindowFactory(nullptr);
        HDRProgressThread display(3, 0);
        CExposureSeries series;
        QVector<SExposure> files;
        for (const QString& p : paths)
            files << SExposure{p, nullptr, -1.0f};
        series.AddSeries(files);

        ASSERT_EQ(series.m_vExposures.size(), paths.size());
        // The alignment crops the borders its moves left empty: a few pixels at most.
        EXPECT_LE(series.m_uiWidth, 1024u);
        EXPECT_LE(series.m_uiHeight, 680u);
        EXPECT_GE(series.m_uiWidth, 1024u * 95 / 100);
        EXPECT_GE(series.m_uiHeight, 680u * 95 / 100);
        QStringList order;
        float previous = -1.0f;
        for (const CExposure* e : series.m_vExposures)
        {
            order << e->m_sFileName;
            EXPECT_FALSE(e->m_bSynthetic);
            // No EXIF and no RAW preview: every picture counts as shot.
            EXPECT_EQ(e->m_fExposureValue, 0.5f);
            EXPECT_GE(e->m_fAvgLuminance, previous);
            previous = e->m_fAvgLuminance;
        }
        // Sorted by brightness, which follows the shutter times. Each picture's
        // luminance uses weights taken from that picture, so neighbours among
        // the bright, partly clipped pictures may change places.
        ASSERT_EQ(order.size(), expectedOrder.size());
        EXPECT_EQ(order.first(), expectedOrder.first());
        EXPECT_EQ(order.last(), expectedOrder.last());
        double squares = 0.0;
        for (int i = 0; i < order.size(); ++i)
            squares += std::pow(expectedOrder.indexOf(order[i]) - i, 2.0);
        const double n = order.size();
        const double rankCorrelation = 1.0 - 6.0 * squares / (n * (n * n - 1.0));
        EXPECT_GT(rankCorrelation, 0.8);
        ASSERT_NE(series.m_pMaster, nullptr);
        EXPECT_GT(series.m_pMaster->m_fAvgLuminance, 0.07f);
        EXPECT_LT(series.m_pMaster->m_fAvgLuminance, 0.6f);
        const int master = series.m_vExposures.indexOf(series.m_pMaster);
        EXPECT_GT(master, 0);
        EXPECT_LT(master, series.m_vExposures.size() - 1);
        std::printf("%s: master %s, luminance %f\n", name, qPrintable(series.m_pMaster->m_sFileName),
                    (double)series.m_pMaster->m_fAvgLuminance);
    }
    if (hdrtest::sharedSeriesDir(QStringLiteral("desktop")).isEmpty() &&
        hdrtest::sharedSeriesDir(QStringLiteral("living_room1")).isEmpty())
        GTEST_SKIP() << "sample series are not available";
}
