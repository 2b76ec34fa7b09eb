// The selective painter's project section: settings, buffer files and the
// save that swaps a finished folder in.
#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"
#include "painter/sepaprojectfolder.h"

#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>
#include <sys/resource.h>

using D = CSePa_MaskDescription;

namespace sepafolder_test
{
// Stands in for the painter's window: it owns the shared data and a 16-bit picture with three
// samples per pixel, and both containers of a Painter are given its address. A test changes
// pictureSize to alter or remove the picture.
class Window : public ISePa_Window
{
public:
    // The getter is const but hands out a mutable reference; the cast is valid because no Window
    // here is declared const.
    SSePa_Data& GetData() const override { return const_cast<SSePa_Data&>(data); }
    // The picture being painted: 6 x 4 unless a test takes it away.
    Helper::SImageMetric GetSourceImage() const override
    {
        // A width of 0 yields the default, invalid metric, which stands for no picture.
        return pictureSize.Width() > 0 ? Helper::SImageMetric(const_cast<unsigned short*>(picture.data()), pictureSize)
                                       : Helper::SImageMetric();
    }
    Helper::SImageMetric GetHDRImage() const override { return Helper::SImageMetric(); }
    SSePa_Data data{};
    // 6 * 4 * 3 = 72 samples. The buffer does not follow pictureSize: 4 x 6 needs the same 72, but
    // a larger size would describe memory past its end.
    std::vector<unsigned short> picture = std::vector<unsigned short>(6 * 4 * 3);
    Helper::CSize pictureSize{6, 4};
};

const D kStd2(D::eTYPE_STANDARD, 2u);
const D kCom3(D::eTYPE_COMPOSITE, 3u);
const D kTexture15(D::eTYPE_TEXTURE, 15u);

// The model of one painter: masks and composite images of 6 x 4 pixels with
// mask standard 2 and composite image 1 painted.
struct Painter
{
    Painter() : masks(&window, nullptr), images(&window, nullptr) {}
    // Creates the buffers first, since the loops write straight into them. The patterns stay
    // within 16 bits (1000 * 23 + 7 = 23007 and 900 * 71 + 1 = 63901) and contain no 0, so a
    // loaded sample can be told from a cleared one. Texture 15 and composite 3 get settings only
    // and stay unoccupied, which leaves them without a buffer file.
    void paint()
    {
        masks.tCreateMasks(Helper::CSize(6, 4));
        images.tCreateImages(Helper::CSize(6, 4));
        CSePa_MaskBuffer& mask = masks.AccessMask(kStd2);
        for (unsigned i = 0; i < 24; ++i)
            mask.Data()[i] = (unsigned short)(1000 * i + 7);
        mask.Param().bOccupied = true;
        masks.GetParam(kTexture15).iTXT_TextureIdx = 9;
        masks.GetParam(kCom3).strCOM_ImagePath = "/photos/sky.tif";
        CSePa_ImageBuffer& image = images.AccessCompositeImage(1);
        for (unsigned i = 0; i < 72; ++i)
            image.Data()[i] = (unsigned short)(900 * i + 1);
        image.Param().bOccupied = true;
    }
    // Declared before the containers, so it is constructed before them and destroyed after them;
    // both take its address.
    Window window;
    CSePa_MaskContainer masks;
    CSePa_ImageContainer images;
};

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the samples as they lie in memory, two bytes per sample, so the result stays unchanged
// when the buffer is written later.
QByteArray bytesOf(const unsigned short* data, int count)
{
    return QByteArray(reinterpret_cast<const char*>(data), count * 2);
}

// A limit on the size of every file the process writes, for a scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default this signal ends the process. Ignored, it lets the write past the limit fail
        // with an error that the save can report. It is set before the limit is lowered.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit is lowered; an unprivileged process could not raise a lowered hard
        // limit again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first, so the signal is still ignored for as long as the small limit
        // applies.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int);
};
}  // namespace sepafolder_test
using namespace sepafolder_test;

// Runs the whole round trip once with compressed and once with raw buffer files: save, inspect the
// folder on disk, then load into a painter already in use at another size.
TEST(SePaProjectFolder, SavesSettingsAndBufferFilesAndLoadsThemBack)
{
    for (int compression : {1, 0})
    {
        SCOPED_TRACE(compression);
        hdrtest::BufferCompression mode(compression, 1);
        QTemporaryDir dir;
        Painter saved;
        saved.paint();
        ASSERT_TRUE(CSePa_ProjectFolder::tSave(saved.masks, saved.images, dir.path()));

        const QString folder = dir.filePath("SelectivePainter");
        QSettings ini(folder + "/SelectivePainter.ini", QSettings::IniFormat);
        EXPECT_EQ(1, ini.value("VersionMajor").toInt());
        EXPECT_EQ(3, ini.value("VersionMinor").toInt());
        EXPECT_EQ(QSize(6, 4), ini.value("MaskResolution").toSize());
        EXPECT_EQ(QSize(6, 4), ini.value("CompositeImageResolution").toSize());
        const QStringList groups = ini.childGroups();
        for (const char* g : {"Type_Standard_09", "Mask_Composite_03", "Type_Texture_15", "Mask_Texture_15",
                              "Image_Composite_03"})
            EXPECT_TRUE(groups.contains(g)) << g;
        // The 10 standard, 4 composite and 16 texture slots have a Type and a Mask group apiece,
        // and the 4 composite images one group apiece: 64 in all, whether occupied or not.
        EXPECT_EQ(10 + 10 + 4 + 4 + 16 + 16 + 4, groups.size());
        EXPECT_FALSE(groups.contains("FALLBACK"));
        QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        // Only occupied buffers get a file, and paint() marks one mask and one image.
        EXPECT_EQ(QStringList({"CompositeImage01.dat", "SelectivePainter.ini", "StandardMask02.dat"}), files);

        // No header: the bytes themselves, or Qt's framing (4-byte big-endian
        // length, then a zlib stream).
        const QByteArray maskBytes = bytesOf(saved.masks.AccessMask(kStd2).Data(), 24);
        const QByteArray imageBytes = bytesOf(saved.images.AccessCompositeImage(1).Data(), 72);
        const QByteArray maskFile = readAll(folder + "/StandardMask02.dat");
        const QByteArray imageFile = readAll(folder + "/CompositeImage01.dat");
        if (compression)
        {
            // Guards the reads of the first five bytes below.
            ASSERT_GE(maskFile.size(), 6);
            // 24 samples of 2 bytes are 48 bytes, 0x30. The explicit length 4 is needed because
            // the literal starts with zero bytes, where a plain string would end.
            EXPECT_EQ(QByteArray("\x00\x00\x00\x30", 4), maskFile.left(4));
            EXPECT_EQ(0x78, (unsigned char)maskFile[4]);  // zlib header
            EXPECT_EQ(maskBytes, qUncompress(maskFile));
            EXPECT_EQ(imageBytes, qUncompress(imageFile));
        }
        else
        {
            EXPECT_EQ(maskBytes, maskFile);
            EXPECT_EQ(imageBytes, imageFile);
        }

        // Loaded into a painter that is open at a smaller size, with an
        // overlay of that size.
        Painter loaded;
        loaded.masks.tCreateMasks(Helper::CSize(2, 2));
        loaded.masks.tInit();
        loaded.masks.OnSelectMask(kStd2);
        // The saved section has this mask unoccupied, so the load must clear the flag rather than
        // leave or merge it.
        loaded.masks.AccessMask(kTexture15).Param().bOccupied = true;
        ASSERT_TRUE(CSePa_ProjectFolder::tLoad(loaded.masks, loaded.images, dir.path()));
        // A dab after the load regenerates the overlay at the new size
        // instead of writing into the old one.
        const QImage preview(1024, 1024, QImage::Format_ARGB32);
        SSePa_Brush brush;
        // The dab lies at the last image pixel, (5, 3). That is outside a 2 x 2 overlay, so an
        // overlay kept from before the load could not hold it.
        brush.Set(QPoint(0, 0), QPoint(5, 3), 4, 4.0f / 1024.0f, preview);
        EXPECT_TRUE(loaded.masks.AddBrushToSelectedMask(brush));
        EXPECT_EQ(QSize(6, 4), loaded.masks.GetSelectedMaskImage().size());
        // The overlay repeats the high byte of the mask sample in all four channels. A sample of
        // 23007 gives 23007 >> 8 = 89 = 0x59, hence 0x59595959.
        EXPECT_EQ((unsigned)(loaded.masks.AccessMask(kStd2).Data()[23] >> 8) * 0x01010101u,
                  loaded.masks.GetSelectedMaskImage().pixel(5, 3));
        // Pixel (5, 3) is sample 3 * 6 + 5 = 23. Its painted value is put back so that the
        // comparison of the whole buffer below tests the load and not the dab.
        loaded.masks.AccessMask(kStd2).Data()[23] = (unsigned short)(1000 * 23 + 7);  // whatever the stencil did
        EXPECT_EQ(Helper::CSize(6, 4), loaded.masks.Resolution());
        EXPECT_EQ(maskBytes, bytesOf(loaded.masks.AccessMask(kStd2).Data(), 24));
        EXPECT_EQ(imageBytes, bytesOf(loaded.images.AccessCompositeImage(1).Data(), 72));
        EXPECT_TRUE(loaded.masks.AccessMask(kStd2).Param().bOccupied);
        EXPECT_FALSE(loaded.masks.AccessMask(kTexture15).Param().bOccupied);
        EXPECT_EQ(0, loaded.masks.AccessMask(kTexture15).Data()[5]);
        // Settings are restored even for a mask without a buffer file.
        EXPECT_EQ(9, loaded.masks.GetParam(kTexture15).iTXT_TextureIdx);
        EXPECT_EQ("/photos/sky.tif", loaded.masks.GetParam(kCom3).strCOM_ImagePath);
    }
}

// Two kinds of refusal are told apart: buffer data that does not match its size throws
// CExceptionIOFailure, a stored size that does not suit the picture throws
// CExceptionInvalidParameter. An unknown version or a missing section is no error and just returns
// false.
TEST(SePaProjectFolder, ShortMissingOrOversizedDataIsRefused)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("SelectivePainter");
    const QString maskFile = folder + "/StandardMask02.dat";
    for (int compression : {1, 0})
    {
        hdrtest::BufferCompression mode(compression, 1);
        Painter saved;
        saved.paint();
        ASSERT_TRUE(CSePa_ProjectFolder::tSave(saved.masks, saved.images, dir.path()));
        const QByteArray whole = readAll(maskFile);
        struct Case
        {
            const char* name;
            QByteArray content;  // empty: the file is missing
        };
        // In the raw format the short file has 48 - 3 = 45 bytes; in the compressed one the end of
        // the stream is cut off.
        std::vector<Case> cases = {{"missing", QByteArray()}, {"short", whole.left(whole.size() - 3)}};
        if (!compression)
            cases.push_back({"longer", whole + QByteArray(4, '\0')});
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (compression ? " compressed" : " raw"));
            // Clears away what the save or the previous case left; for the missing case it is the
            // whole setup.
            QFile::remove(maskFile);
            if (!c.content.isEmpty())
            {
                QFile f(maskFile);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(c.content);
            }
            Painter loaded;
            EXPECT_THROW(CSePa_ProjectFolder::tLoad(loaded.masks, loaded.images, dir.path()),
                         Helper::CExceptionIOFailure);
            // The mask is created but holds nothing of the refused file.
            EXPECT_EQ(0, loaded.masks.AccessMask(kStd2).Data()[3]);
        }
    }

    // A stored size beyond the picture's is refused before allocating (26000
    // x 27000 in a 74-byte file once allocated 22 GB), and so is any size
    // without a picture; the picture turned round fits.
    struct SizeCase
    {
        const char* name;
        // The one settings key that receives the stored size; the other resolution stays at 6 x 4.
        const char* key;
        QSize stored;
        Helper::CSize picture;
        bool fits;
    };
    const SizeCase sizes[] = {
        {"masks far beyond the picture", "MaskResolution", QSize(26000, 27000), Helper::CSize(6, 4), false},
        {"masks of the buffers' bound", "MaskResolution", QSize(60000, 60000), Helper::CSize(6, 4), false},
        {"one row more", "MaskResolution", QSize(6, 5), Helper::CSize(6, 4), false},
        {"composite images beyond", "CompositeImageResolution", QSize(26000, 27000), Helper::CSize(6, 4), false},
        {"no picture", "MaskResolution", QSize(6, 4), Helper::CSize(0, 0), false},
        {"the picture turned round", "MaskResolution", QSize(6, 4), Helper::CSize(4, 6), true},
    };
    for (const SizeCase& c : sizes)
    {
        SCOPED_TRACE(c.name);
        // With the file gone and both occupied flags cleared below, no buffer is read, so the
        // outcome depends on the sizes alone.
        QFile::remove(maskFile);
        {
            // The inner scope matters: QSettings writes its changes at the latest when destroyed,
            // and tLoad must find them in the file.
            QSettings ini(folder + "/SelectivePainter.ini", QSettings::IniFormat);
            // Both sizes are set anew because the previous case left its own value in the same
            // file.
            ini.setValue("MaskResolution", QSize(6, 4));
            ini.setValue("CompositeImageResolution", QSize(6, 4));
            ini.setValue("Mask_Standard_02/bOccupied", false);
            ini.setValue("Image_Composite_01/bOccupied", false);
            // Has to follow the two defaults, one of which it replaces.
            ini.setValue(c.key, c.stored);
        }
        Painter loaded;
        // Set after the containers were constructed, so the check has to ask the window for its
        // picture at load time.
        loaded.window.pictureSize = c.picture;
        if (c.fits)
        {
            EXPECT_TRUE(CSePa_ProjectFolder::tLoad(loaded.masks, loaded.images, dir.path()));
        }
        else
        {
            EXPECT_THROW(CSePa_ProjectFolder::tLoad(loaded.masks, loaded.images, dir.path()),
                         Helper::CExceptionInvalidParameter);
            // When only the composite image size is wrong, the mask size is valid, so nothing is
            // claimed about the masks.
            if (QLatin1String(c.key) == QLatin1String("MaskResolution"))
            {
                EXPECT_FALSE(loaded.masks.IsCreated());
            }
            EXPECT_FALSE(loaded.images.IsCreated());
        }
    }

    // Another major version, or no section at all, reads nothing.
    {
        QSettings ini(folder + "/SelectivePainter.ini", QSettings::IniFormat);
        ini.setValue("VersionMajor", 2);
    }
    Painter other;
    other.paint();
    EXPECT_FALSE(CSePa_ProjectFolder::tLoad(other.masks, other.images, dir.path()));
    // The refused load leaves the painter's present state alone.
    EXPECT_TRUE(other.masks.AccessMask(kStd2).Param().bOccupied);
    QTemporaryDir empty;
    EXPECT_FALSE(CSePa_ProjectFolder::tLoad(other.masks, other.images, empty.path()));
}

TEST(SePaProjectFolder, FailedSaveKeepsTheEarlierSectionAndSwapKeepsForeignFiles)
{
    // Raw files have known sizes: a mask takes 24 * 2 = 48 bytes and fits the limit of 100 used
    // below, a composite image takes 72 * 2 = 144 and does not.
    hdrtest::BufferCompression raw(0, 1);
    QTemporaryDir dir;
    const QString folder = dir.filePath("SelectivePainter");
    Painter first;
    first.paint();
    ASSERT_TRUE(CSePa_ProjectFolder::tSave(first.masks, first.images, dir.path()));
    const QByteArray earlierMask = readAll(folder + "/StandardMask02.dat");
    const QByteArray earlierIni = readAll(folder + "/SelectivePainter.ini");
    {
        // A file and a folder the painter did not write; the later successful save has to carry
        // both over.
        QFile note(folder + "/notes.txt");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("mine");
    }
    ASSERT_TRUE(QDir(folder).mkdir("sub"));

    // Every composite image now too large to be written.
    Painter second;
    second.paint();
    // Changes the first sample from 7 to 1, so a mask file replaced by the failed save would
    // differ from the earlier one.
    second.masks.AccessMask(kStd2).Data()[0] = 1;
    for (unsigned i = 0; i < 4; ++i)
        second.images.AccessCompositeImage(i).Param().bOccupied = true;
    {
        // The message names the file in the section's own folder and the reason.
        QString message;
        {
            FileSizeLimit limit(100);
            try
            {
                CSePa_ProjectFolder::tSave(second.masks, second.images, dir.path());
            }
            catch (const Helper::CExceptionFileFailure& e)
            {
                message = QString::fromUtf8(e.what());
            }
        }
        // The prefix stops before the last digit, so it does not matter which composite image
        // fails first.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Dateifehler: ") + folder + QStringLiteral("/CompositeImage0")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral(": Datei zu groß"))) << message.toStdString();
    }
    EXPECT_EQ(earlierMask, readAll(folder + "/StandardMask02.dat"));
    EXPECT_EQ(earlierIni, readAll(folder + "/SelectivePainter.ini"));
    // The failed save leaves no working folder beside the section.
    EXPECT_EQ(QStringList({"SelectivePainter"}), QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));

    // A successful save replaces the painter's files (the mask that is no
    // longer occupied loses its file) and keeps every other entry.
    second.masks.AccessMask(kStd2).Param().bOccupied = false;
    ASSERT_TRUE(CSePa_ProjectFolder::tSave(second.masks, second.images, dir.path()));
    EXPECT_EQ(QStringList({"CompositeImage00.dat", "CompositeImage01.dat", "CompositeImage02.dat",
                           "CompositeImage03.dat", "SelectivePainter.ini", "notes.txt", "sub"}),
              QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name));
    EXPECT_EQ(QStringList({"SelectivePainter"}), QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));

    // The section folder, or an entry of it, is a link to a folder outside:
    // the save is refused and nothing there is moved or deleted.
    for (bool linkedFolder : {true, false})
    {
        SCOPED_TRACE(linkedFolder ? "linked folder" : "linked entry");
        QTemporaryDir project, outside;
        // Makes the outside folder look like a section, with a file that a save following the link
        // would replace.
        QFile::copy(folder + "/SelectivePainter.ini", outside.filePath("SelectivePainter.ini"));
        {
            QFile mine(outside.filePath("mine.txt"));
            ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
            mine.write("mine");
        }
        const QString section = project.filePath("SelectivePainter");
        if (linkedFolder)
        {
            ASSERT_TRUE(QFile::link(outside.path(), section));
        }
        else
        {
            // Here the section is a real folder and only an entry in it is the link.
            ASSERT_TRUE(QDir().mkpath(section));
            ASSERT_TRUE(QFile::link(outside.path(), section + "/elsewhere"));
        }
        const QStringList before = QDir(outside.path()).entryList(QDir::Files, QDir::Name);
        EXPECT_THROW(CSePa_ProjectFolder::tSave(second.masks, second.images, project.path()),
                     Helper::CExceptionIOFailure);
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files, QDir::Name), before);
        // The section is still what it was, a link or a real folder; the save has not put a new
        // folder in its place.
        EXPECT_TRUE(QFileInfo(section).isSymLink() == linkedFolder);
        // QDir::System also lists broken links, so a dangling link left behind would show up too.
        EXPECT_EQ(QDir(project.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList({"SelectivePainter"}));
    }

    // A data folder that does not exist: nothing is written.
    EXPECT_FALSE(CSePa_ProjectFolder::tSave(second.masks, second.images, dir.filePath("missing")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}
