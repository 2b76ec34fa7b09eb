// The animation frames and both animation exports below the main window:
// the wipe across the exposures and the result frames, the 3-D pass table,
// the channel clearing, the frame sizes of both exports, the movie's atoms
// (checked byte by byte and by Debian's ffprobe/ffmpeg), the web page's
// lines and its escaping, distinct folders for exports in the same second,
// and failed writes that leave the earlier file as it was.
#include "model/animationexport.h"

#include "engine/core/RV_memory.h"
#include "services/hdrprogressthread.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace HDRAnimation;

namespace
{
// Three exposures of distinct constant colours and a result of a fourth.
struct AnimationSeries
{
    std::vector<hdrtest::Image> exposures;
    hdrtest::Image result;
    // Holds bare pointers into the pictures above, so the series must outlive the renderer's use
    // of it. A copy of the struct would still point at the original's pixels.
    SAnimationSource source;

    AnimationSeries(int width, int height, int count)
    {
        // The pictures are all made before a pointer is taken, since push_back may move them. Red
        // is 10000, 20000, 30000 and so on, which fits 16 bits for up to six exposures.
        for (int i = 0; i < count; ++i)
            exposures.push_back(hdrtest::makeConstant(width, height, uint16_t(10000 * (i + 1)), uint16_t(1000 + i),
                                                      uint16_t(2000 + i)));
        result = hdrtest::makeConstant(width, height, 65000, 500, 600);
        source.sResult = {result.data(), width, height};
        for (const hdrtest::Image& e : exposures)
            source.vExposures.push_back({e.data(), e.width, e.height});
        source.iFullWidth = width;
        source.iFullHeight = height;
    }
};

// Reads four bytes, the highest first; the caller must make sure that they exist. The step through
// uchar prevents a negative char from spreading its sign: 00 00 0E 18 gives 3608.
quint32 BigEndian(const QByteArray& b, int at)
{
    return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) | (quint32(uchar(b[at + 2])) << 8) |
           quint32(uchar(b[at + 3]));
}

// Offset of the first atom of `type` inside [from, to) walking nested atoms.
int FindAtom(const QByteArray& b, const char* type, int from, int to)
{
    // Atoms whose content is nothing but further atoms. stsd and dref also have entries, but other
    // fields come first, so walking them from byte 8 would misread those fields as an atom head.
    static const QByteArray containers[] = {"moov", "trak", "edts", "mdia", "minf", "dinf", "stbl", "udta"};
    // An atom head is four bytes of size and four of type, so at least eight bytes must be left to
    // read one.
    for (int at = from; at + 8 <= to;)
    {
        const quint32 size = BigEndian(b, at);
        // The size includes the head, so less than 8 is invalid. Size 0 would also keep the walk
        // on the same spot forever.
        if (size < 8)
            return -1;
        const QByteArray t = b.mid(at + 4, 4);
        if (t == type)
            return at;
        for (const QByteArray& c : containers)
            if (t == c)
            {
                // Children are searched before the next sibling, so the match that comes first in
                // the file wins.
                const int inner = FindAtom(b, type, at + 8, at + (int)size);
                if (inner >= 0)
                    return inner;
            }
        at += (int)size;
    }
    return -1;
}

// Returns what the tool printed, or a null string if it did not start or did not finish within
// 300000 ms, five minutes. err is filled only after a finished run.
QString RunTool(const QString& program, const QStringList& args, QByteArray* err = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(300000))
        return QString();
    if (err)
        *err = p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the page's lines without their line feeds. It expects the UTF-8 byte order mark in front
// and a line feed at the end.
QStringList PageLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    bytes.remove(0, 3);
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.last(), QString());
    // The final line feed leaves an empty piece after it; dropping that makes size() the true
    // number of lines.
    lines.removeLast();
    return lines;
}
}  // namespace

TEST(AnimationFrames, WipeAcrossThreeExposuresThenFiveResultFrames)
{
    AnimationSeries s(100, 4, 3);
    CFrameRenderer r;
    ASSERT_TRUE(r.Prepare(s.source, 100, 4, SourceRect(100, 4, false)));
    const int n = FrameCount(3);
    // Three exposures plus five result frames.
    ASSERT_EQ(n, 8);
    SAnimationArguments args;
    // Which picture frame f shows in column x: exposure index, or 3 for the result.
    auto expected = [](int f, int x) {
        if (f >= 3)
            return 3;
        int shown = 0;
        // The edge of exposure k lies at 100 * k / 3, cut to 33 and 66, and the last k that
        // reaches x wins. In frame 2, column 32 shows exposure 0, column 33 exposure 1 and column
        // 66 exposure 2.
        for (int k = 0; k <= f; ++k)
            if (x >= (int)(100.0f * (float)k / 3.0f))
                shown = k;
        return shown;
    };
    for (int f = 0; f < n; ++f)
    {
        // The frames must be rendered in order, because a wipe frame draws its new part over what
        // the frames before it left.
        r.Render(f, n, args);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 100; ++x)
            {
                const int k = expected(f, x);
                const uint16_t red = k == 3 ? 65000 : uint16_t(10000 * (k + 1));
                // Three values per pixel with red first. Red alone tells the four pictures apart.
                ASSERT_EQ(r.Scaled()[((size_t)y * 100 + x) * 3], red) << "frame " << f << " x " << x;
            }
    }
    // Frame 1's edge: exposure 0 left of w/3 (33), exposure 1 from there on.
    r.Render(0, n, args);
    // The loop above ended on the result picture; frame 0 has just replaced it with exposure 0
    // again, so frame 1 starts from the right background.
    r.Render(1, n, args);
    EXPECT_EQ(r.Scaled()[32 * 3], 10000);
    EXPECT_EQ(r.Scaled()[33 * 3], 20000);

    // One exposure: six frames, exposure 0 then the result.
    AnimationSeries one(20, 2, 1);
    CFrameRenderer r1;
    ASSERT_TRUE(r1.Prepare(one.source, 20, 2, SourceRect(20, 2, false)));
    // One exposure plus five result frames.
    EXPECT_EQ(FrameCount(1), 6);
    r1.Render(0, 6, args);
    EXPECT_EQ(r1.Scaled()[0], 10000);
    r1.Render(1, 6, args);
    EXPECT_EQ(r1.Scaled()[0], 65000);
}

TEST(AnimationFrames, StereoModesClearGreenOrBlueAndClearedColumnsStayCleared)
{
    AnimationSeries s(90, 3, 3);
    SAnimationArguments args;
    args.iStereoMode = 2;
    CFrameRenderer r;
    ASSERT_TRUE(r.Prepare(s.source, 90, 3, SourceRect(90, 3, false)));
    r.Render(0, 8, args);
    r.Render(1, 8, args);
    // Frame 1 redraws from column 30 on, so this covers both the columns kept from frame 0 and the
    // new ones.
    for (int x = 0; x < 90; ++x)
    {
        EXPECT_EQ(r.Working()[x * 3 + 1], 0) << x;
        EXPECT_NE(r.Working()[x * 3 + 2], 0) << x;
    }
    args.iStereoMode = 3;
    // The edge of frame 2 is at column 60. Columns 60 to 89 are drawn in the new mode, while
    // column 0 still comes from frame 0.
    r.Render(2, 8, args);
    // Columns left of the edge keep their cleared green; the new part has green and no blue.
    EXPECT_EQ(r.Working()[0 * 3 + 1], 0);
    // Exposure 2 has green 1000 + 2, which mode 3 leaves alone while it clears blue.
    EXPECT_EQ(r.Working()[89 * 3 + 1], 1002);
    EXPECT_EQ(r.Working()[89 * 3 + 2], 0);
    args.iStereoMode = 1;
    // Frame 3 is the first result frame and replaces the whole width, so nothing cleared earlier
    // remains; mode 1 keeps green 500 and blue 600.
    r.Render(3, 8, args);
    EXPECT_EQ(r.Working()[1], 500);
    EXPECT_EQ(r.Working()[2], 600);
}

TEST(AnimationFrames, PassTableChoosesKernelsAndMovesTheirSlots)
{
    struct Case
    {
        int light, focal, rotation, stereo;
        std::vector<EPass> passes;
    };
    // Light flag 8 selects ray tracing instead of the light pass, even together with flag 1 (the 9
    // in the last row). A rotation pass takes the place of the separate stereo pass, but 0x20 or
    // 0x40 alone starts no rotation, so stereo 3 with 0x40 still gets its own pass.
    const Case cases[] = {
        {0, 0, 0, 0, {}},
        {1, 0, 0, 0, {ePassLight}},
        {8, 0, 0, 0, {ePassRayTrace}},
        {0, 4, 0, 0, {ePassFocalLength}},
        {0, 0, 0, 1, {ePassStereo}},
        {0, 0, 1, 2, {ePassRotation}},
        {0, 0, 0x20, 0, {}},
        {0, 0, 0x40, 3, {ePassStereo}},
        {9, 2, 8, 1, {ePassRayTrace, ePassFocalLength, ePassRotation}},
    };
    for (const Case& c : cases)
    {
        SAnimationArguments a;
        a.iLightFlags = c.light;
        a.iFocalFlags = c.focal;
        a.iRotationFlags = c.rotation;
        a.iStereoMode = c.stereo;
        EXPECT_EQ(FramePasses(a), c.passes) << c.light << " " << c.focal << " " << c.rotation << " " << c.stereo;
    }
    EXPECT_STREQ(PassKernel(ePassRotation), "RV_calcPixel3drotation");

    SAnimationArguments a;
    a.iLightFlags = 1 | 2 | 4;
    // Cleared anew for each pass, so a value left by another pass cannot satisfy a check.
    RV_Params p{};
    // Position 0.25 is a quarter of a full turn, so the angle in the formulas below is pi/2.
    FillPassSlots(ePassLight, a, 0.25f, p);
    EXPECT_FLOAT_EQ(RV_Slot(p, 1), 0.5f);          // 0.5 sin(pi/2 - pi/2) + 0.5
    EXPECT_FLOAT_EQ(RV_Slot(p, 3), 1.5f);          // 0.75 sin(pi/2) + 0.75
    // In floating point cos(pi/2) is tiny but not exactly 0, hence a tolerance instead of the
    // stricter comparison.
    EXPECT_NEAR(RV_Slot(p, 3, 1), 0.75f, 1e-6f);   // 0.75 cos(pi/2) + 0.75
    EXPECT_FLOAT_EQ(RV_Slot(p, 4, 3), 1.0f);
    RV_Params q{};
    a.iLightFlags = 8 | 4;
    // At position 0 the angle is 0, so slot 1 is 0.5 sin(0 - pi/2) = -0.5, without the 0.5 that
    // was added for the light pass.
    FillPassSlots(ePassRayTrace, a, 0.0f, q);
    EXPECT_FLOAT_EQ(RV_Slot(q, 1), -0.5f);  // no offset
    EXPECT_FLOAT_EQ(RV_Slot(q, 6), 0.5f);
    a.iRotationFlags = 1 | 0x20;
    a.iStereoMode = 2;
    RV_Params t{};
    FillPassSlots(ePassRotation, a, 0.25f, t);
    // Must equal the position passed in.
    EXPECT_FLOAT_EQ(RV_Slot(t, 0), 0.25f);
    EXPECT_FLOAT_EQ(RV_Slot(t, 1), 0.5f);
    EXPECT_FLOAT_EQ(RV_Slot(t, 3), 0.1f);
    EXPECT_FLOAT_EQ(RV_Slot(t, 5), 1.0f);
    EXPECT_FLOAT_EQ(RV_Slot(t, 6), 0.5f);
    EXPECT_FLOAT_EQ(RV_Slot(t, 7), 0.0f);
}

TEST(AnimationFrames, PreparationFailsWithoutPicturesOrMemory)
{
    AnimationSeries s(10, 10, 2);
    CFrameRenderer r;
    SAnimationSource none = s.source;
    // Changes a copy, so s.source stays complete for the calls that follow.
    none.sResult.pusImage = nullptr;
    EXPECT_FALSE(r.Prepare(none, 10, 10, SourceRect(10, 10, false)));
    EXPECT_FALSE(r.Prepare(s.source, 0, 10, SourceRect(10, 10, false)));
    // Makes an allocation fail while Prepare is under way, so the case of a half-finished
    // preparation is met.
    RV_TestFailAllocationsAfter(1);
    EXPECT_FALSE(r.Prepare(s.source, 10, 10, SourceRect(10, 10, false)));
    // Switches the failing off again before the last Prepare and before other tests need memory.
    RV_TestFailAllocationsAfter(-1);
    // A failed Prepare must leave no buffer behind, and the same renderer must still be usable
    // afterwards.
    EXPECT_EQ(r.Working(), nullptr);
    EXPECT_TRUE(r.Prepare(s.source, 10, 10, SourceRect(10, 10, false)));
}

TEST(AnimationExport, FrameSizesOfBothExports)
{
    struct Size
    {
        // Source width and height, the requested width (0 when none is asked for), and the
        // expected frame size.
        int w, h, rw, tw, th;
    };
    // Without a request, landscape and square pictures are limited to 1280 wide and portrait ones
    // to 1024 high: 1280 x 1300 becomes 1280 * 1024 / 1300 = 1008 wide. Smaller pictures are not
    // enlarged. A requested width of 2000 may exceed the limit and gives 2000 x 1500.
    const Size web[] = {{4000, 3000, 0, 1280, 960}, {3000, 4000, 0, 768, 1024}, {1920, 1080, 0, 1280, 720},
                        {1000, 800, 0, 1000, 800},  {2000, 2000, 0, 1280, 1280}, {1280, 1300, 0, 1008, 1024},
                        {4000, 3000, 640, 640, 480}, {4000, 3000, 2000, 2000, 1500}};
    for (const Size& s : web)
    {
        int tw = 0, th = 0;
        WebFrameSize(s.w, s.h, s.rw, &tw, &th);
        EXPECT_EQ(tw, s.tw) << s.w << "x" << s.h << " " << s.rw;
        EXPECT_EQ(th, s.th) << s.w << "x" << s.h << " " << s.rw;
    }
    // Movie frames fit into 800 x 600: 6000 x 4000 gives 800 x 533, a fraction being cut off. A
    // requested width of 1000 is held to 800, unlike in the web export.
    const Size video[] = {{4000, 3000, 0, 800, 600}, {1920, 1080, 0, 800, 450}, {3000, 4000, 0, 450, 600},
                          {6000, 4000, 0, 800, 533}, {4000, 3000, 640, 640, 480}, {4000, 3000, 1000, 800, 600}};
    for (const Size& s : video)
    {
        int tw = 0, th = 0;
        VideoFrameSize(s.w, s.h, s.rw, &tw, &th);
        EXPECT_EQ(tw, s.tw) << s.w << "x" << s.h << " " << s.rw;
        EXPECT_EQ(th, s.th) << s.w << "x" << s.h << " " << s.rw;
    }
    // The offsets centre the picture in the 800 x 600 frame: (600 - 450) / 2 = 75, (800 - 450) / 2
    // = 175, and (600 - 533) / 2 = 33.5 is cut to 33.
    EXPECT_EQ(VideoRow(450), 75);
    EXPECT_EQ(VideoColumn(800), 0);
    EXPECT_EQ(VideoColumn(450), 175);
    EXPECT_EQ(VideoRow(600), 0);
    EXPECT_EQ(VideoRow(533), 33);
    // With true, three percent is left off on every side: 30 of 1000 columns and 15 of 500 rows.
    const SAnimationRect inner = SourceRect(1000, 500, true);
    EXPECT_EQ(inner.iLeft, 30);
    EXPECT_EQ(inner.iTop, 15);
    EXPECT_EQ(inner.iRight, 970);
    EXPECT_EQ(inner.iBottom, 485);
    // The extension is added when it is missing and compared without regard to case, so .MoV is
    // kept as typed.
    EXPECT_EQ(MoviePath(QStringLiteral("/a/film")), QStringLiteral("/a/film.mov"));
    EXPECT_EQ(MoviePath(QStringLiteral("/a/film.MoV")), QStringLiteral("/a/film.MoV"));
}

TEST(AnimationExport, MovieAtomsHaveTheirSizesAndPlaces)
{
    // The sizes add up to 3600, the value given to MovieHead, and differ from one another so that
    // a mixed-up entry would show.
    const QVector<quint32> sizes = {100, 200, 300, 400, 500, 600, 700, 800};
    const QByteArray head = MovieHead(3600);
    ASSERT_EQ(head.size(), 36);
    EXPECT_EQ(head.mid(4, 4), QByteArray("ftyp"));
    EXPECT_EQ(head.mid(24, 4), QByteArray("wide"));
    // The atom's size counts its own 8-byte head: 3600 + 8.
    EXPECT_EQ(BigEndian(head, 28), 3608u);  // mdat head at 28
    EXPECT_EQ(head.mid(32, 4), QByteArray("mdat"));
    const QByteArray moov = MovieIndex(sizes);
    // 680 fixed bytes plus four bytes per frame in the sample size table: 680 + 8 * 4.
    ASSERT_EQ(moov.size(), 712);
    EXPECT_EQ(BigEndian(moov, 0), 712u);
    struct Atom
    {
        const char* type;
        quint32 size;
    };
    // A container's size is its 8-byte head plus its children: trak is 8 + 92 + 36 + 427 = 563,
    // and moov is 8 + 108 + 563 + 33 = 712. Changing one atom therefore changes the sizes of those
    // around it.
    const Atom atoms[] = {{"mvhd", 108}, {"trak", 563}, {"tkhd", 92}, {"edts", 36}, {"elst", 28},
                          {"mdia", 427}, {"mdhd", 32},  {"hdlr", 45}, {"minf", 342}, {"vmhd", 20},
                          {"dinf", 36},  {"dref", 28},  {"stbl", 234}, {"stsd", 102}, {"stts", 24},
                          {"stsc", 28},  {"stsz", 52},  {"stco", 20},  {"udta", 33}};
    for (const Atom& a : atoms)
    {
        // Starts at 8 to step over moov's own head and search its children.
        const int at = FindAtom(moov, a.type, 8, moov.size());
        ASSERT_GE(at, 0) << a.type;
        EXPECT_EQ(BigEndian(moov, at), a.size) << a.type;
    }
    const int stsd = FindAtom(moov, "stsd", 8, moov.size());
    // The entry follows 16 bytes of head, version and count. Its size is at 16 and its format at
    // 20.
    EXPECT_EQ(moov.mid(stsd + 20, 4), QByteArray("jpeg"));
    // Width and height are 16-bit fields next to each other, so one 32-bit read gives the width in
    // the upper half and the height in the lower.
    EXPECT_EQ((BigEndian(moov, stsd + 48) >> 16), 800u);
    EXPECT_EQ((BigEndian(moov, stsd + 48) & 0xFFFF), 600u);
    const int stco = FindAtom(moov, "stco", 8, moov.size());
    EXPECT_EQ(BigEndian(moov, stco + 16), 36u);  // the samples start at byte 36
    const int stsz = FindAtom(moov, "stsz", 8, moov.size());
    // The frame count is at 16 and the sizes follow from 20, four bytes apart, so the last of
    // eight is at 20 + 7 * 4 = 48.
    EXPECT_EQ(BigEndian(moov, stsz + 16), 8u);
    EXPECT_EQ(BigEndian(moov, stsz + 20), 100u);
    EXPECT_EQ(BigEndian(moov, stsz + 48), 800u);
    // One second per frame everywhere: 8 x 1000 in time scale 1000.
    const int mvhd = FindAtom(moov, "mvhd", 8, moov.size());
    EXPECT_EQ(BigEndian(moov, mvhd + 20), 1000u);
    EXPECT_EQ(BigEndian(moov, mvhd + 24), 8000u);
    const int mdhd = FindAtom(moov, "mdhd", 8, moov.size());
    EXPECT_EQ(BigEndian(moov, mdhd + 20), 1000u);
    EXPECT_EQ(BigEndian(moov, mdhd + 24), 8000u);
    const int stts = FindAtom(moov, "stts", 8, moov.size());
    // One entry serves the whole movie: 8 frames with a duration of 1000 units each.
    EXPECT_EQ(BigEndian(moov, stts + 16), 8u);
    EXPECT_EQ(BigEndian(moov, stts + 20), 1000u);
    const int udta = FindAtom(moov, "udta", 8, moov.size());
    // The hex escape ends at the s, which is no hex digit, so this is the byte A9 followed by swr.
    EXPECT_EQ(moov.mid(udta + 12, 4), QByteArray("\xA9swr"));
    EXPECT_EQ(moov.mid(udta + 20, 13), QByteArray("Lavf55.16.102"));
}

TEST(AnimationExport, MovieOfThreeExposuresPlaysInFfmpeg)
{
    QTemporaryDir dir;
    AnimationSeries s(640, 360, 3);
    // A gradient result, so that the frames are not all flat.
    s.result = hdrtest::makeGradient(640, 360);
    // The assignment replaced the picture's pixels, so the pointer taken in the constructor must
    // be renewed before Prepare reads it.
    s.source.sResult.pusImage = s.result.data();
    int tw = 0, th = 0;
    VideoFrameSize(640, 360, 0, &tw, &th);
    // The movie size enlarges a small picture to fill the frame: 360 * 800 / 640 = 450.
    ASSERT_EQ(tw, 800);
    ASSERT_EQ(th, 450);
    CFrameRenderer r;
    ASSERT_TRUE(r.Prepare(s.source, tw, th, SourceRect(640, 360, true)));
    SVideoJob job;
    job.sArgs.iQuality = 80;
    job.sArgs.sTitle = QStringLiteral("Abend");
    job.sWorkFolder = dir.filePath(QStringLiteral("work"));
    job.sMoviePath = dir.filePath(QStringLiteral("film.mov"));
    ASSERT_TRUE(RunVideoAnimation(job, r));
    // The frame files are gone.
    EXPECT_TRUE(QDir(job.sWorkFolder).entryList(QDir::Files).isEmpty());

    QFile f(job.sMoviePath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray movie = f.readAll();
    // The size field of mdat includes its 8-byte head, which is taken off to get the length of the
    // samples.
    const quint32 dataSize = BigEndian(movie, 28) - 8;
    // 36 bytes of head, the samples, then the index of 680 bytes plus four for each of the 8
    // frames.
    EXPECT_EQ((quint64)movie.size(), 36u + dataSize + 4u * 8u + 680u);
    // Every sample is a whole JPEG file, back to back from byte 36.
    EXPECT_EQ(movie.mid(36, 2), QByteArray("\xFF\xD8"));
    // A JPEG file starts with FF D8 and ends with FF D9, so the last two sample bytes close the
    // last frame.
    EXPECT_EQ(movie.mid(36 + (int)dataSize - 2, 2), QByteArray("\xFF\xD9"));

    // Counting frames makes ffprobe decode the stream, so nb_read_frames tells what can be played
    // and not merely what the index claims.
    const QString probe = RunTool(QStringLiteral("ffprobe"),
                              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                               QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                               QStringLiteral("stream=codec_name,width,height,nb_read_frames"), QStringLiteral("-of"),
                               QStringLiteral("default=noprint_wrappers=1"), job.sMoviePath});
    EXPECT_TRUE(probe.contains(QStringLiteral("codec_name=mjpeg"))) << qPrintable(probe);
    EXPECT_TRUE(probe.contains(QStringLiteral("width=800"))) << qPrintable(probe);
    EXPECT_TRUE(probe.contains(QStringLiteral("height=600"))) << qPrintable(probe);
    EXPECT_TRUE(probe.contains(QStringLiteral("nb_read_frames=8"))) << qPrintable(probe);
    QByteArray errors;
    // Decodes the whole movie and discards the pictures. At this log level ffmpeg prints errors
    // only, so silence is the expected result.
    RunTool(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), job.sMoviePath, QStringLiteral("-f"),
         QStringLiteral("null"), QStringLiteral("-")},
        &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.constData();

    // The picture lies between 75 black rows above and below.
    const QString png = dir.filePath(QStringLiteral("f7.png"));
    // Frames count from 0, so 7 is the last one, a plain result frame. The backslash keeps the
    // comma from ending the filter.
    RunTool(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), job.sMoviePath,
                                   QStringLiteral("-vf"), QStringLiteral("select=eq(n\\,7)"), QStringLiteral("-frames:v"),
                                   QStringLiteral("1"), png});
    const hdrtest::Image last = hdrtest::readImageFile(png);
    ASSERT_EQ(last.width, 800);
    // Rows 40 and 560 lie in the bars, since the picture covers rows 75 to 524. The limit is 3000
    // and not 0 because JPEG and the colour conversion do not return exact black.
    EXPECT_LT(last.at(400, 40, 0), 3000);
    EXPECT_LT(last.at(400, 560, 0), 3000);
    EXPECT_GT(last.at(780, 300, 0), 50000);  // the bright right end of the gradient
}

TEST(AnimationExport, FailedMovieWriteKeepsTheEarlierFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("film.mov"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier movie");
    }
    const QString frame = dir.filePath(QStringLiteral("0000.jpg"));
    {
        QFile f(frame);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Four times the size limit set below, so the write starts and is then refused on the way.
        f.write(QByteArray(200000, 'x'));
    }
    HDRProgressThread::SetWindowFactory(nullptr);
    HDRProgressThread display(1, 0);
    // The spy catches the messages sent while the movie is written, so the test can check what the
    // user is told.
    QSignalSpy messages(&display, &HDRProgressThread::sendMessage);
    // The file system refuses the write half-way (a file size limit).
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when the limit is exceeded. Ignored, it lets the
    // write return an error that the code under test can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered; an unprivileged process may raise that again up to the
    // unchanged hard limit.
    small.rlim_cur = 50000;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = WriteMovie(target, {frame});
    // The limit holds for the whole process, so it is restored before the first check, where a
    // failing assertion could leave the test early.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier movie"));
    // The two files are the earlier movie and the frame.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
    ASSERT_GE(messages.count(), 1);
    const SMessage last = messages.last().first().value<SMessage>();
    EXPECT_EQ(last.uiType, 2u);
    EXPECT_TRUE(last.sText.contains(target));
    // A folder that does not exist: nothing written, said so.
    EXPECT_FALSE(WriteMovie(dir.filePath(QStringLiteral("fehlt/film.mov")), {frame}));
}

TEST(AnimationExport, WebPageLinesEscapingAndHeading)
{
    SWebPageTexts t;
    t.sPageTitle = QStringLiteral("HDR Tessaly 3 Studio - V3.34.02375");
    // Markup characters, quotes and umlauts together: on the page the first two kinds must become
    // entities, while the umlauts stay as they are in UTF-8.
    t.sHeading = Heading(QStringLiteral("<b>Brücke & Fluss</b>"), QStringLiteral("Zoë \"Z\""));
    t.sDate = QStringLiteral("Mon Dec 14 2026");
    t.sTime = QStringLiteral("16:05:03");
    t.sMadeWith = QStringLiteral("Erstellt mit");
    t.sHomepage = QStringLiteral("www.example.org");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Web.html"));
    ASSERT_TRUE(WriteTextFileSafely(path, WebPage(t, 8)));
    const QStringList lines = PageLines(path);
    ASSERT_EQ(lines.size(), 84);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"")));
    EXPECT_EQ(lines[3], QStringLiteral(" <title>HDR Tessaly 3 Studio - V3.34.02375</title>"));
    EXPECT_EQ(lines[5], QStringLiteral("var DelayMs = 1000;"));
    // The frame count passed to WebPage reaches the script here, where it must match the number of
    // images in the list below.
    EXPECT_EQ(lines[8], QStringLiteral("    AnimationArr[0][1] = 8;"));
    EXPECT_EQ(lines[59], QStringLiteral(" <font size=\"6\" color=\"#cfcfcf\"> &lt;b&gt;Brücke &amp; Fluss&lt;/b&gt; - "
                                        "Zoë &quot;Z&quot;</br>"));
    // The images stand on a single line, with ids FP0 to FP7 that match their file names 0000.jpg
    // to 0007.jpg.
    QString images = QStringLiteral("<div id=\"LoadAllImages\">");
    for (int k = 0; k < 8; ++k)
        images += QStringLiteral(" <img src=\"ImageSequence/000%1.jpg\" id=\"FP%1\"/>").arg(k);
    EXPECT_EQ(lines[73], images + QStringLiteral("</div>"));
    EXPECT_EQ(lines[74], QStringLiteral(" <font size=\"4\" color=\"#cfcfcf\">Mon Dec 14 2026, 16:05:03</font></br></br>"));
    EXPECT_EQ(lines[75], QStringLiteral(" <font size=\"5\" color=\"#cfcfcf\">Erstellt mit <a href=\"http://www.example.org\">"
                                        "HDR Tessaly 3 Studio - V3.34.02375</a></font></br>"));
    EXPECT_EQ(lines[79], QStringLiteral("    window.onload = function() \t{"));
    EXPECT_EQ(lines[13], QStringLiteral("        AnimationArr[i][3] = window.setTimeout('Next(' + i + ')', DelayMs);"));
    EXPECT_EQ(lines[83], QStringLiteral("</html>"));

    // Only an author: the author alone; neither: no heading line.
    EXPECT_EQ(Heading(QString(), QStringLiteral("Ana")), QStringLiteral("Ana"));
    EXPECT_EQ(Heading(QStringLiteral("Titel"), QString()), QStringLiteral("Titel"));
    t.sHeading.clear();
    // Split directly, without PageLines, so the empty piece after the last line feed is counted
    // here.
    const QStringList bare = WebPage(t, 6).split(QLatin1Char('\n'));
    EXPECT_EQ(bare.size(), 84);  // 83 lines and the empty rest after the last line feed
    EXPECT_EQ(bare[59], QStringLiteral("<div id=\"frame\">"));
    EXPECT_EQ(bare[4], QStringLiteral("<SCRIPT language=\"JavaScript\">;"));
}

TEST(AnimationExport, WebAnimationWritesFramesAndPageIntoItsOwnFolder)
{
    QTemporaryDir dir;
    // Two exports in the same second get two folders.
    const QString name = QStringLiteral("HDR Tessaly 3_html_") + TimeStamp(QDateTime(QDate(2026, 12, 14), QTime(16, 5, 3)));
    // Date and time are padded with zeros to a fixed width, so 16:05:03 becomes 160503.
    EXPECT_TRUE(name.endsWith(QStringLiteral("_html_20261214_160503")));
    const QString first = ClaimFolder(dir.path(), name);
    // The first claim has already created the folder, so the same name is taken and the second
    // gets a suffix.
    const QString second = ClaimFolder(dir.path(), name);
    EXPECT_EQ(first, dir.filePath(name));
    EXPECT_EQ(second, dir.filePath(name + QStringLiteral("_2")));
    EXPECT_TRUE(ClaimFolder(dir.filePath(QStringLiteral("fehlt")), name).isEmpty());

    AnimationSeries s(300, 200, 3);
    int tw = 0, th = 0;
    // 300 x 200 is below the limits, so the frames keep the source size.
    WebFrameSize(300, 200, 0, &tw, &th);
    CFrameRenderer r;
    ASSERT_TRUE(r.Prepare(s.source, tw, th, SourceRect(300, 200, false)));
    SWebJob job;
    job.sArgs.iQuality = 80;
    job.sFolder = first;
    job.sTexts.sPageTitle = QStringLiteral("Titel");
    const QString page = RunWebAnimation(job, r);
    EXPECT_EQ(page, first + QStringLiteral("/Web.html"));
    // Sorted by name, which is also the playing order because the numbers have four digits.
    const QStringList frames = QDir(first + QStringLiteral("/ImageSequence")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(frames.size(), 8);
    EXPECT_EQ(frames.last(), QStringLiteral("0007.jpg"));
    const hdrtest::Image f0 = hdrtest::readImageFile(first + QStringLiteral("/ImageSequence/0000.jpg"));
    EXPECT_EQ(f0.width, 300);
    EXPECT_EQ(f0.height, 200);
    // JPEG is lossy and has 8 bits per channel, where one step is about 257 on the 16-bit scale,
    // so an exact 10000 cannot be expected.
    EXPECT_NEAR(f0.at(150, 100, 0), 10000, 800);  // exposure 0
    const QStringList lines = PageLines(page);
    // One line less than the 84 of a page with a heading.
    ASSERT_EQ(lines.size(), 83);  // no heading
    EXPECT_EQ(lines[8], QStringLiteral("    AnimationArr[0][1] = 8;"));

    // The page cannot be written: the frames stay, no page is named, said so.
    ASSERT_TRUE(QDir(second).mkpath(QStringLiteral("Web.html")));
    HDRProgressThread::SetWindowFactory(nullptr);
    HDRProgressThread display(1, 0);
    QSignalSpy messages(&display, &HDRProgressThread::sendMessage);
    // Here Web.html is a folder, so writing the page must fail. The renderer is used again as it
    // is, because frame 0 redraws the full width.
    job.sFolder = second;
    EXPECT_TRUE(RunWebAnimation(job, r).isEmpty());
    EXPECT_EQ(QDir(second + QStringLiteral("/ImageSequence")).entryList(QDir::Files).size(), 8);
    // Looks through all messages for one of type 2 that names the page, so other messages before
    // or after it do not matter.
    bool error = false;
    for (const QList<QVariant>& m : messages)
        error = error || (m.first().value<SMessage>().uiType == 2 &&
                          m.first().value<SMessage>().sText.contains(QStringLiteral("Web.html")));
    EXPECT_TRUE(error);
}
