// The export plug-in driven by a fake host: the file it writes, the names it
// chooses, the chunks it asks for, the codes the host sees, the folder it
// keeps private and the program it starts.
#include "tests/plugin/fakehost.h"

#include "plugin/convertbuffer.h"
#include "plugin/pluginhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

using namespace plugintest;

namespace
{
// Sets an environment variable for one scope.
class CEnv
{
public:
    CEnv(const char* name, const QString& value) : m_sName(name)
    {
        if (const char* old = std::getenv(name))
            m_sOld = old, m_bHad = true;
        setenv(name, value.toLocal8Bit().constData(), 1);
    }
    ~CEnv()
    {
        if (m_bHad)
            setenv(m_sName.c_str(), m_sOld.c_str(), 1);
        else
            unsetenv(m_sName.c_str());
    }

private:
    std::string m_sName, m_sOld;
    bool m_bHad = false;
};

// A private runtime folder and a stand-in program that records its
// arguments, so that no test starts the real program by accident.
struct SExportFixture
{
    QTemporaryDir runtime;
    QTemporaryDir scratch;
    CEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path()};
    QString argsFile = scratch.filePath("args.txt");
    QString program = scratch.filePath("fakeprogram.sh");
    std::unique_ptr<CEnv> programEnv = std::make_unique<CEnv>("HDR_TESSALY_PROGRAM", QStringLiteral("/bin/true"));
    CFakeHost host{HDR_TEST_PLUGIN_MODULE};

    // Starts a stand-in that records its arguments in argsFile instead.
    void RecordStart()
    {
        QFile f(program);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(argsFile).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        programEnv.reset();
        programEnv = std::make_unique<CEnv>("HDR_TESSALY_PROGRAM", program);
    }
    QString folder() const { return runtime.filePath("HDRTessalyImport"); }
    QByteArray file(const QString& name) const
    {
        QFile f(QDir(folder()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The stand-in program's arguments, once it has run (it is started
    // detached, so the test waits for the file it writes).
    QStringList startedWith() const
    {
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(argsFile); }, 60000))
            return {};
        QFile f(argsFile);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

QByteArray Bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b.append(char(x));
    return b;
}
}  // namespace

TEST(ExportPlugin, PPMHeaderAndSixteenBitSamples)
{
    SExportFixture f;
    ASSERT_TRUE(f.host.ok()) << f.host.loadError();
    // 640 x 480 RGB, 16-bit host samples (0..32768): the first row's first
    // five samples carry the conversion's edge values.
    SImage image = SImage::Make<uint16_t>(3, 16, 3, 640, 480);
    const uint16_t host[] = {0, 1, 16384, 32768, 40000};
    for (int i = 0; i < 5; ++i)
        image.Set<uint16_t>(i / 3, 0, i % 3, host[i]);
    image.Set<uint16_t>(639, 479, 2, 1000);  // bottom right: rows top first
    f.host.SetImage(image, "Holiday.psd");
    f.RecordStart();
    ASSERT_EQ(f.host.Export(), 0);

    const QByteArray file = f.file("Holiday.ppm");
    const QByteArray header = "P6\n640\n480\n65535\n";
    ASSERT_EQ(header.size(), 17);
    ASSERT_EQ(file.size(), 17 + 640 * 480 * 6);
    EXPECT_EQ(file.left(17), header);
    EXPECT_EQ(file.mid(17, 10), Bytes({0, 0, 0, 1, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff}));
    EXPECT_EQ(file.right(2), Bytes({(2 * 1000 - 1) >> 8, (2 * 1000 - 1) & 0xff}));
    // One request per row (640 pixels fit one chunk), all planes, progress per row.
    EXPECT_EQ(f.host.m_vRegions.size(), 480u);
    EXPECT_EQ(f.host.m_vPlanes.front().first, 0);
    EXPECT_EQ(f.host.m_vPlanes.front().second, 2);
    ASSERT_EQ(f.host.m_vProgress.size(), 480u);
    EXPECT_EQ(f.host.m_vProgress.back().first, 479);
    EXPECT_EQ(f.host.m_vProgress.back().second, 480);
    // Prepare caps what the host may hand over at once.
    EXPECT_EQ(f.host.record().maxData, 524288);
    EXPECT_EQ(f.host.record().PluginUsing32BitCoordinates, 1);
    // Start ends with the empty rectangle; the program got the file.
    EXPECT_EQ(f.host.record().theRect32.right, 0);
    EXPECT_EQ(f.startedWith(), QStringList{QDir(f.folder()).filePath("Holiday.ppm")});
    struct stat st;
    ASSERT_EQ(stat(QDir(f.folder()).filePath("Holiday.ppm").toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(f.folder().toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(ExportPlugin, EightBitGreyAndFloatFiles)
{
    {
        // Grey with alpha, 8-bit: each grey value three times as v x 257, alpha dropped.
        SExportFixture f;
        SImage grey = SImage::Make<uint8_t>(1, 8, 2, 3, 1);
        const uint8_t v[] = {10, 128, 255};
        for (int x = 0; x < 3; ++x)
        {
            grey.Set<uint8_t>(x, 0, 0, v[x]);
            grey.Set<uint8_t>(x, 0, 1, 77);
        }
        f.host.SetImage(grey, "grey");
        ASSERT_EQ(f.host.Export(), 0);
        const QByteArray file = f.file("grey.ppm");
        EXPECT_EQ(file, QByteArray("P6\n3\n1\n65535\n") + Bytes({10, 10, 10, 10, 10, 10, 0x80, 0x80, 0x80, 0x80, 0x80,
                                                                  0x80, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
    }
    {
        // RGBA float: little-endian floats, unchanged, alpha dropped, top row first.
        SExportFixture f;
        SImage rgba = SImage::Make<float>(16, 32, 4, 2, 2);
        rgba.Set<float>(0, 0, 0, 2.5f);
        rgba.Set<float>(0, 0, 1, -1.0f);
        rgba.Set<float>(0, 0, 3, 9.0f);
        rgba.Set<float>(1, 1, 2, 0.25f);
        f.host.SetImage(rgba, "float.tif");
        ASSERT_EQ(f.host.Export(), 0);
        const QByteArray file = f.file("float.pfm");
        const QByteArray header = "PF\n2\n2\n-1.0000\n";
        ASSERT_EQ(file.size(), header.size() + 4 * 3 * 4);
        EXPECT_EQ(file.left(header.size()), header);
        EXPECT_EQ(file.mid(header.size(), 8), Bytes({0x00, 0x00, 0x20, 0x40, 0x00, 0x00, 0x80, 0xbf}));
        EXPECT_EQ(file.right(4), Bytes({0x00, 0x00, 0x80, 0x3e}));
    }
}

TEST(ExportPlugin, FileNamesFromTheDocumentName)
{
    const struct
    {
        const char* document;
        const char* file;  // null: no file, start fails with -50
    } cases[] = {
        {"Beach.final.tif", "Beach_final.ppm"},
        {"Mein Bild.psd", "Mein_Bild.ppm"},
        {"/Users/x/Night (2).psd", "Night_(2).ppm"},
        {"NoDot", "NoDot.ppm"},
        {"Grüße.psd", "Gr____e.ppm"},
        {".psd", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.document);
        SExportFixture f;
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 4, 2), c.document);
        const int16_t code = f.host.Export();
        const QStringList files = QDir(f.folder()).entryList(QDir::Files);
        if (c.file)
        {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(files, QStringList{QLatin1String(c.file)});
        }
        else
        {
            EXPECT_EQ(code, -50);
            EXPECT_TRUE(files.isEmpty());
        }
    }
}

TEST(ExportPlugin, ChunksFollowThePlaneCount)
{
    const struct
    {
        int16_t mode, planes;
        int32_t first, second;
    } cases[] = {{3, 3, 10000, 1}, {3, 4, 7500, 2501}, {3, 5, 6000, 4001}, {1, 1, 10000, 1}, {1, 2, 10000, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.planes);
        SExportFixture f;
        f.host.SetImage(SImage::Make<uint8_t>(c.mode, 8, c.planes, 10001, 2), "wide");
        ASSERT_EQ(f.host.Export(), 0);
        ASSERT_EQ(f.host.m_vRegions.size(), 4u);
        EXPECT_EQ(f.host.m_vRegions[0].right - f.host.m_vRegions[0].left, c.first);
        EXPECT_EQ(f.host.m_vRegions[1].left, c.first);
        EXPECT_EQ(f.host.m_vRegions[1].right - f.host.m_vRegions[1].left, c.second);
        EXPECT_EQ(f.host.m_vPlanes[0].second, c.planes - 1);
        EXPECT_EQ(f.file("wide.ppm").size(), 17 + 10001 * 2 * 6);
        EXPECT_EQ(f.host.m_vProgress.size(), 2u);
    }
}

TEST(ExportPlugin, CodesTheHostSees)
{
    {
        // Unsupported images and hosts: prepare refuses, maxData unchanged.
        const struct
        {
            int16_t mode, depth, planes;
            HostBoolean coords;
            int16_t code;
        } cases[] = {{2, 8, 1, 1, -30201},  {3, 1, 3, 1, -30201}, {3, 8, 2, 1, -30201},
                     {9, 16, 4, 1, -30201}, {3, 8, 3, 0, -50},    {17, 32, 1, 1, 0}};
        for (const auto& c : cases)
        {
            SExportFixture f;
            f.host.SetImage(SImage::Make<uint8_t>(c.mode, c.depth == 1 ? 8 : c.depth, c.planes, 2, 2), "x");
            f.host.record().depth = c.depth;
            f.host.record().HostSupports32BitCoordinates = c.coords;
            f.host.record().maxData = 1000000;
            EXPECT_EQ(f.host.Call(iSELECTOR_PREPARE), c.code) << c.mode << "/" << c.depth;
            EXPECT_EQ(f.host.record().maxData, c.code ? 1000000 : 524288);
        }
    }
    {
        // A small maxData stays; continue is refused; an unknown selector does nothing.
        SExportFixture f;
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 2, 2), "x");
        f.host.record().maxData = 1000;
        EXPECT_EQ(f.host.Call(iSELECTOR_PREPARE), 0);
        EXPECT_EQ(f.host.record().maxData, 1000);
        EXPECT_EQ(f.host.Call(iSELECTOR_CONTINUE), -50);
        EXPECT_EQ(f.host.Call(99), 0);
        EXPECT_EQ(f.host.m_iAllocations, 1);  // one state block for every call
    }
    {
        // No memory for the state block.
        SExportFixture f;
        f.host.m_bNoMemory = true;
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 2, 2), "x");
        EXPECT_EQ(f.host.Call(iSELECTOR_PREPARE), -108);
    }
    {
        // No advanceState: -50, no file left behind, nothing started.
        SExportFixture f;
        f.RecordStart();
        f.host.m_bNoAdvance = true;
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 2, 2), "x");
        EXPECT_EQ(f.host.Export(), -50);
        EXPECT_TRUE(QDir(f.folder()).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(f.argsFile));
    }
    {
        // The file cannot be opened: -23.
        SExportFixture f;
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 2, 2), "x");
        ASSERT_TRUE(QDir().mkpath(QDir(f.folder()).filePath("x.ppm")));
        EXPECT_EQ(f.host.Export(), -23);
    }
    {
        // A FIFO under the export name, with and without a reader: -23 at
        // once instead of a host that hangs in open().
        SExportFixture f;
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 2, 2), "pipe");
        ASSERT_TRUE(QDir().mkpath(f.folder()));
        const QByteArray fifo = QDir(f.folder()).filePath("pipe.ppm").toLocal8Bit();
        ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
        EXPECT_EQ(f.host.Export(), -23);
        const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        EXPECT_EQ(f.host.Export(), -23);
        close(reader);
    }
    {
        // A short write: -20, the partial file removed.
        SExportFixture f;
        f.RecordStart();
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 200, 200), "big");
        ASSERT_EQ(f.host.Call(iSELECTOR_PREPARE), 0);
        struct rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        const int16_t code = f.host.Call(iSELECTOR_START);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(code, -20);
        EXPECT_TRUE(QDir(f.folder()).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(f.argsFile));
    }
    {
        // Cancel during row 5: progress for rows 0..5, partial file removed, nothing started.
        SExportFixture f;
        f.RecordStart();
        f.host.m_iCancelAtRow = 5;
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 20, 10), "cancel");
        EXPECT_EQ(f.host.Export(), -128);
        ASSERT_EQ(f.host.m_vProgress.size(), 6u);
        EXPECT_EQ(f.host.m_vProgress.back().first, 5);
        EXPECT_TRUE(QDir(f.folder()).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(f.argsFile));
    }
    {
        // The program cannot be started: -30901, the complete file stays.
        SExportFixture f;
        CEnv missing("HDR_TESSALY_PROGRAM", f.scratch.filePath("no-such-program"));
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 2, 2), "x");
        EXPECT_EQ(f.host.Export(), -30901);
        EXPECT_EQ(f.file("x.ppm").size(), 13 + 2 * 2 * 6);
    }
}

TEST(ExportPlugin, AboutAndNullArguments)
{
    SExportFixture f;
    EXPECT_EQ(f.host.About(), 0);
    EXPECT_EQ(f.host.dataWord(), 0);  // no state block for the about box
    ASSERT_EQ(f.host.m_vAboutTexts.size(), 1u);
    EXPECT_EQ(f.host.m_vAboutTexts[0].rfind("HDRTessalyImport|", 0), 0u);
    f.host.m_bUIHooks = false;
    EXPECT_EQ(f.host.About(), 0);
}

TEST(ExportPlugin, ExportFolderStaysPrivateAndOnlyOwnFilesGo)
{
    {
        // The folder is made 0700; an earlier export file goes, other files stay.
        SExportFixture f;
        ASSERT_TRUE(QDir().mkpath(f.folder()));
        ASSERT_TRUE(QFile::setPermissions(f.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        for (const char* name : {"old.ppm", "older.pfm", "keep.txt"})
        {
            QFile file(QDir(f.folder()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 2, 2), "new");
        ASSERT_EQ(f.host.Export(), 0);
        QStringList files = QDir(f.folder()).entryList(QDir::Files);
        files.sort();
        EXPECT_EQ(files, (QStringList{"keep.txt", "new.ppm"}));
    }
    {
        // The export folder is a link to another folder: refused, the target untouched.
        SExportFixture f;
        QTemporaryDir elsewhere;
        QFile victim(elsewhere.filePath("victim.ppm"));
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("precious");
        victim.close();
        ASSERT_TRUE(QFile::link(elsewhere.path(), f.folder()));
        f.host.SetImage(SImage::Make<uint8_t>(3, 8, 3, 2, 2), "victim");
        EXPECT_EQ(f.host.Export(), -50);
        QFile check(elsewhere.filePath("victim.ppm"));
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        EXPECT_EQ(check.readAll(), QByteArray("precious"));
    }
    {
        // A runtime folder open to others is not used: the fallback is a
        // private folder of our own under TMPDIR.
        QTemporaryDir open, temp;
        chmod(open.path().toLocal8Bit().constData(), 0777);
        CEnv runtime("XDG_RUNTIME_DIR", open.path());
        CEnv tmp("TMPDIR", temp.path());
        std::string folder;
        ASSERT_TRUE(_sys::GetTempFolder(folder));
        EXPECT_EQ(QString::fromStdString(folder), temp.filePath(QStringLiteral("hdrtessaly-%1").arg(getuid())));
        struct stat st;
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}

TEST(ExportPlugin, ConvertersAndPathHelpers)
{
    // Guards: nothing but Create before a successful Create.
    CConvertBuffer<unsigned short, unsigned char> eight;
    EXPECT_THROW(eight.GetMaxPixel(), EError);
    EXPECT_THROW(eight.Create(eInputNone, 3), EError);
    EXPECT_FALSE(eight.Create(eInputRGB, 30001));
    ASSERT_TRUE(eight.Create(eInputRGB, 4));
    EXPECT_EQ(eight.GetMaxPixel(), 7500u);
    // Four planes: the fourth of each pixel is skipped.
    const unsigned char in[8] = {1, 2, 3, 99, 4, 5, 6, 99};
    ASSERT_TRUE(eight.SetData(in, sizeof(in), 2));
    EXPECT_FALSE(eight.SetData(in, 7, 2));  // fewer bytes than two pixels need
    ASSERT_TRUE(eight.ConvertData(2));
    void* out = nullptr;
    unsigned bytes = 0;
    ASSERT_TRUE(eight.GetData(&out, &bytes, 2));
    ASSERT_EQ(bytes, 12u);
    const auto* o = static_cast<const unsigned char*>(out);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(o), 12), Bytes({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
    EXPECT_THROW(eight.ConvertData(0), EError);
    eight.Destroy();
    EXPECT_THROW(eight.ConvertData(1), EError);

    // 16-bit host values: 0 -> 0, v -> 2v - 1, from 32768 on 65535 (every value).
    for (unsigned v = 0; v <= 65535; ++v)
    {
        const unsigned short file = _hlp::MapTo16Bit((float)v / 32768.f);
        const unsigned expected = v == 0 ? 0 : (v >= 32768 ? 65535 : 2 * v - 1);
        ASSERT_EQ(file, expected) << v;
    }

    EXPECT_EQ(_hlp::CreatePath("/tmp", "a.ppm"), "/tmp/a.ppm");
    EXPECT_EQ(_hlp::CreatePath("/tmp/", "a.ppm"), "/tmp/a.ppm");
    EXPECT_EQ(_hlp::CreatePath("", "a.ppm"), "a.ppm");
    EXPECT_EQ(_hlp::RemoveSeparator("/tmp//"), "/tmp/");
    char small[4];
    _hlp::StrCopy(small, sizeof(small), "abcdef");
    EXPECT_STREQ(small, "abc");
    int32_t closed = -1;
    EXPECT_TRUE(_sys::CloseFile(closed));
    EXPECT_THROW(_sys::CleanFolder(""), EError);
}
