/*
 * Supplies the tests with generated pictures, file reading and writing, scoped changes of engine
 * and process settings, and a few measurements. The pictures are interleaved 16-bit buffers with
 * rows top-down, and the file functions translate between that layout and FreeImage bitmaps. The
 * scope classes read the current setting, change it and put it back in the destructor, so nested
 * scopes must end in reverse order. Those settings belong to the whole process, so code on other
 * threads sees them too.
 */
#include "tests/support/harness.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_vector.h"
#include "model/mainwindowservices.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <numeric>
#include <thread>

namespace hdrtest
{
// unique_ptr calls its deleter only for a non-null pointer, so no check is needed here.
void FreeImageUnload::operator()(FIBITMAP* bitmap) const
{
    FreeImage_Unload(bitmap);
}

Image makeImage(int width, int height, int channels)
{
    Image img;
    img.width = width;
    img.height = height;
    img.channels = channels;
    // Widening the first factor makes the whole product size_t: 40000 x 20000 x 3 is 2.4 billion,
    // more than an int holds. All samples start at 0.
    img.pixels.assign((size_t)width * height * channels, 0);
    return img;
}

Image pixelRow(std::initializer_list<std::array<uint16_t, 3>> values)
{
    Image img = makeImage((int)values.size(), 1);
    int x = 0;
    for (const auto& v : values)
    {
        for (int c = 0; c < 3; ++c)
            img.at(x, 0, c) = v[c];
        ++x;
    }
    return img;
}

Image makeConstant(int width, int height, uint16_t r, uint16_t g, uint16_t b)
{
    Image img = makeImage(width, height);
    for (size_t i = 0; i < (size_t)width * height; ++i)
    {
        img.pixels[i * 3] = r;
        img.pixels[i * 3 + 1] = g;
        img.pixels[i * 3 + 2] = b;
    }
    return img;
}

Image makeGradient(int width, int height, float r, float g, float b)
{
    Image img = makeImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // A picture one column wide would divide by zero, so it gets t = 0 and is black. With
            // width 5, column 2 has t = 0.5, and a factor of 1 gives 32767, as the cast drops the
            // fraction.
            const float t = width > 1 ? (float)x / (float)(width - 1) : 0.0f;
            img.at(x, y, 0) = (uint16_t)std::clamp(t * r * 65535.0f, 0.0f, 65535.0f);
            img.at(x, y, 1) = (uint16_t)std::clamp(t * g * 65535.0f, 0.0f, 65535.0f);
            img.at(x, y, 2) = (uint16_t)std::clamp(t * b * 65535.0f, 0.0f, 65535.0f);
        }
    return img;
}

namespace
{
// Turns a lattice point and a seed into a repeatable value from 0 to 1, both included. The
// arithmetic is unsigned, so overflow wraps in a defined way, and only the low 16 bits of the
// mixed result are used.
float hashNoise(int x, int y, uint32_t seed)
{
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (float)(h & 0xffff) / 65535.0f;
}

// Blends the hashed values of the four lattice points around (x, y). The weights follow 3f² - 2f³,
// which is flat at both ends, so neighbouring cells join without a visible crease; f = 0.25 gives
// a weight of 0.15625.
float valueNoise(float x, float y, uint32_t seed)
{
    const int x0 = (int)std::floor(x), y0 = (int)std::floor(y);
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = hashNoise(x0, y0, seed), b = hashNoise(x0 + 1, y0, seed);
    const float c = hashNoise(x0, y0 + 1, seed), d = hashNoise(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
}  // namespace

Image makeTexture(int width, int height, uint32_t seed)
{
    Image img = makeImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Four octaves are added, with cells 32, 16, 8 and 4 pixels wide and half the strength
            // each time. Each takes its own seed, so the octaves do not repeat one pattern.
            float v = 0.0f, amp = 0.5f, freq = 1.0f / 32.0f;
            for (int o = 0; o < 4; ++o)
            {
                v += amp * valueNoise(x * freq, y * freq, seed + o);
                amp *= 0.5f;
                freq *= 2.0f;
            }
            // The strengths add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that
            // brings the sum back to 0..1.
            v = std::clamp(v / 0.9375f, 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c)
            {
                // A slow tint between 0.8 and 1.0 per channel keeps the picture from being pure
                // grey. Seeds from seed + 17 on stay clear of the octaves' seed to seed + 3.
                const float tint = 0.8f + 0.2f * valueNoise(x / 64.0f, y / 64.0f, seed + 17 + c);
                img.at(x, y, c) = (uint16_t)std::clamp(v * tint * 65535.0f, 0.0f, 65535.0f);
            }
        }
    return img;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening a QFile for writing does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT returns from this function only; the calling test carries on unless it
    // checks for the failure itself.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

bool finishesWithoutBlocking(const std::function<void()>& work, const QString& fifo)
{
    std::packaged_task<void()> task(work);
    // The future has to be taken before the task is moved into the thread.
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    const bool finished = done.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!finished)
    {
        // Both ends, so that a reader or a writer waiting on it goes on.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        // A non-blocking open for writing fails when the FIFO has no reader, so the read end is
        // opened first. That open succeeds at once even without a writer.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        // Both ends stay open until the work is done. This wait has no time limit, so the work
        // must be held up by nothing but this FIFO.
        done.wait();
        if (reader >= 0)
            ::close(reader);
        if (writer >= 0)
            ::close(writer);
    }
    thread.join();
    return finished;
}

// An empty result stands for an unreadable file and for an empty one alike.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// With width 5 and k = 2, column 4 lands in column (4 + 2) % 5 = 1. k must not be negative,
// because % keeps the sign and would give an index before the row.
Image rolled(const Image& img, int k)
{
    Image out = makeImage(img.width, img.height, img.channels);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            for (int c = 0; c < img.channels; ++c)
                out.at((x + k) % img.width, y, c) = img.at(x, y, c);
    return out;
}

Image zoomedPiece(const Image& img, int x0, int y0)
{
    // In a picture 600 wide, x0 = 500 is moved back to 440, the last start that leaves 160
    // columns. The picture must be at least 160 x 120 with three channels, as the loops below read
    // that much.
    x0 = std::max(0, std::min(x0, img.width - 160));
    y0 = std::max(0, std::min(y0, img.height - 120));
    Image out = makeImage(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            for (int c = 0; c < 3; ++c)
                out.at(x, y, c) = img.at(x0 + x / 4, y0 + y / 4, c);
    return out;
}

Image shifted(const Image& src, int dx, int dy)
{
    Image out = makeImage(src.width, src.height, src.channels);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
        {
            // Works backwards from the output pixel: with dx = 3, column 10 reads column 7, while
            // column 1 would read -2 and is clamped to the edge column 0.
            const int sx = std::clamp(x - dx, 0, src.width - 1);
            const int sy = std::clamp(y - dy, 0, src.height - 1);
            for (int c = 0; c < src.channels; ++c)
                out.at(x, y, c) = src.at(sx, sy, c);
        }
    return out;
}

Image rotatedZoomed(const Image& src, float radians, float zoom)
{
    Image out = makeImage(src.width, src.height, src.channels);
    const float cx = src.width * 0.5f, cy = src.height * 0.5f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
        {
            // Each output pixel is mapped back into the source, so the result has no holes. With
            // zoom 2 and no rotation, a pixel 10 right of the centre reads 5 right of it; zoom
            // must not be 0.
            const float rx = (x - cx) / zoom, ry = (y - cy) / zoom;
            // Stopping just short of the last column leaves a right-hand neighbour to blend with:
            // for width 600, sx ends at 598.999, so x0 is 598 and x1 is 599.
            const float sx = std::clamp(cs * rx + sn * ry + cx, 0.0f, (float)src.width - 1.001f);
            const float sy = std::clamp(-sn * rx + cs * ry + cy, 0.0f, (float)src.height - 1.001f);
            const int x0 = (int)sx, y0 = (int)sy;
            const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
            const float fx = sx - x0, fy = sy - y0;
            for (int c = 0; c < src.channels; ++c)
            {
                const float v = (src.at(x0, y0, c) * (1 - fx) + src.at(x1, y0, c) * fx) * (1 - fy) +
                                (src.at(x0, y1, c) * (1 - fx) + src.at(x1, y1, c) * fx) * fy;
                // Adding 0.5 makes the cast round to the nearest value: 99.6 becomes 100 instead
                // of 99.
                out.at(x, y, c) = (uint16_t)std::clamp(v + 0.5f, 0.0f, 65535.0f);
            }
        }
    return out;
}

bool writeImageFile(const Image& img, const QString& path, int bitsPerChannel)
{
    const QByteArray file = HDRMainWindowServices::FreeImagePath(path);
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(file.constData());
    if (fif == FIF_UNKNOWN || img.channels != 3)
        return false;
    // Any depth other than 8 is written as 16 bits. The bitmap is freed below whether or not the
    // save succeeds.
    FIBITMAP* bmp = HDRMainWindowServices::CreateBitmapFromRGB16(img.data(), img.width, img.height,
                                                                bitsPerChannel == 8 ? 8 : 16);
    if (!bmp)
        return false;
    const BOOL ok = FreeImage_Save(fif, bmp, file.constData(), 0);
    FreeImage_Unload(bmp);
    return ok != 0;
}

namespace
{
// Loads an image file and converts it with `convert`; null on failure.
FIBITMAP* loadConverted(const QString& path, FIBITMAP* (*convert)(FIBITMAP*))
{
    const QByteArray file = QFile::encodeName(path);
    // The file's content decides the format; the name's extension is tried only when the content
    // is not recognised.
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(file.constData(), 0);
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(file.constData());
    FIBITMAP* loaded = fif == FIF_UNKNOWN ? nullptr : FreeImage_Load(fif, file.constData(), 0);
    if (!loaded)
        return nullptr;
    // The conversion returns a bitmap of its own, so the loaded one is freed here and the caller
    // must unload the result.
    FIBITMAP* converted = convert(loaded);
    FreeImage_Unload(loaded);
    return converted;
}
FIBITMAP* toRGB16(FIBITMAP* b) { return FreeImage_ConvertToRGB16(b); }
FIBITMAP* toRGBF(FIBITMAP* b) { return FreeImage_ConvertToRGBF(b); }
}  // namespace

Image readImageFile(const QString& path)
{
    FIBITMAP* rgb = loadConverted(path, toRGB16);
    if (!rgb)
        return Image();
    Image img = makeImage((int)FreeImage_GetWidth(rgb), (int)FreeImage_GetHeight(rgb));
    for (int y = 0; y < img.height; ++y)
    {
        const FIRGB16* line = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(rgb, img.height - 1 - y));
        for (int x = 0; x < img.width; ++x)
        {
            img.at(x, y, 0) = line[x].red;
            img.at(x, y, 1) = line[x].green;
            img.at(x, y, 2) = line[x].blue;
        }
    }
    FreeImage_Unload(rgb);
    return img;
}

// Rows are flipped as in readImageFile, but the samples are copied as floats, with no scaling or
// clamping here.
FloatImage readFloatImageFile(const QString& path)
{
    FloatImage img;
    FIBITMAP* rgbf = loadConverted(path, toRGBF);
    if (!rgbf)
        return img;
    img.width = (int)FreeImage_GetWidth(rgbf);
    img.height = (int)FreeImage_GetHeight(rgbf);
    img.pixels.resize((size_t)img.width * img.height * 3);
    for (int y = 0; y < img.height; ++y)
    {
        const FIRGBF* line = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(rgbf, img.height - 1 - y));
        for (int x = 0; x < img.width; ++x)
        {
            float* p = &img.pixels[((size_t)y * img.width + x) * 3];
            p[0] = line[x].red;
            p[1] = line[x].green;
            p[2] = line[x].blue;
        }
    }
    FreeImage_Unload(rgbf);
    return img;
}

// The initialiser list reads the old count before the body sets the new one; the other scope
// classes rely on the same order.
ThreadCount::ThreadCount(int count) : m_previous(RV_UI_GetIdealThreadCount())
{
    RV_UI_SetIdealThreadCount(count);
}

ThreadCount::~ThreadCount()
{
    RV_UI_SetIdealThreadCount(m_previous);
}

// The result for the first count is the reference for all later ones. `tc` ends with each turn, so
// the previous count is back before the next is set. EXPECT lets the remaining counts run after a
// mismatch, and comparing with == keeps whole buffers out of the message.
void expectSameForThreadCounts(const std::function<std::vector<uint8_t>()>& produce,
                               const std::vector<int>& counts)
{
    std::vector<uint8_t> reference;
    for (size_t i = 0; i < counts.size(); ++i)
    {
        ThreadCount tc(counts[i]);
        std::vector<uint8_t> result = produce();
        if (i == 0)
            reference = std::move(result);
        else
        {
            EXPECT_TRUE(result == reference) << "result differs with " << counts[i]
                                             << " threads from " << counts[0] << " threads";
        }
    }
}

LuminanceWeights::LuminanceWeights(float red, float green, float blue)
{
    RV_UI_GetLuminanzConvRGB(&m_previous[0], &m_previous[1], &m_previous[2]);
    RV_UI_SetLuminanzConvRGB(red, green, blue);
}

LuminanceWeights::~LuminanceWeights()
{
    RV_UI_SetLuminanzConvRGB(m_previous[0], m_previous[1], m_previous[2]);
}

PanoramaMode::PanoramaMode(unsigned int mode) : m_previous(RV_UI_GetPanoramaMode())
{
    RV_UI_SetPanoramaMode(mode);
}

PanoramaMode::~PanoramaMode()
{
    RV_UI_SetPanoramaMode(m_previous);
}

WideLanesMode::WideLanesMode(unsigned int mode) : m_previous(RV_UI_GetWideLanesMode())
{
    RV_UI_SetWideLanesMode(mode);
}

WideLanesMode::~WideLanesMode()
{
    RV_UI_SetWideLanesMode(m_previous);
}

// The target is set before each run of `body`, and passing 0 at the end lifts the restriction. It
// does not return to an earlier target, so a call must not be made from inside another's `body`.
void forEachVectorTarget(const std::function<void(const char* target)>& body)
{
    for (const int64_t target : RV_VectorTargets())
    {
        const char* name = RV_VectorTargetNameOf(target);
        SCOPED_TRACE(std::string("vector target ") + name);
        RV_SetVectorTargetForTest(target);
        body(name);
    }
    RV_SetVectorTargetForTest(0);
}

MultithreadingMode::MultithreadingMode(unsigned int mode) : m_previous(RV_UI_GetUseMultithreadingMode())
{
    RV_UI_SetUseMultithreadingMode(mode);
}

MultithreadingMode::~MultithreadingMode()
{
    RV_UI_SetUseMultithreadingMode(m_previous);
}

// Both old values are read before either setting changes.
BufferCompression::BufferCompression(int mode, int level)
    : m_mode(RV_UI_GetBufferCompressionMode()), m_level(RV_UI_GetCompressionLevel())
{
    RV_UI_SetBufferCompressionMode(mode);
    RV_UI_SetCompressionLevel(level);
}

BufferCompression::~BufferCompression()
{
    RV_UI_SetBufferCompressionMode(m_mode);
    RV_UI_SetCompressionLevel(m_level);
}

AdaptiveLumMode::AdaptiveLumMode(int mode) : m_previous(RV_UI_GetAdaptiveLumPerPixelMode())
{
    RV_UI_SetAdaptiveLumPerPixelMode(mode);
}

AdaptiveLumMode::~AdaptiveLumMode()
{
    RV_UI_SetAdaptiveLumPerPixelMode(m_previous);
}

void adviseSmallPages(void* block, size_t bytes)
{
    // The start is rounded up and the end down, so only whole pages are touched. With 4096-byte
    // pages, a block at 5000 of 10000 bytes spans 5000..15000 and leaves 8192..12288, one page.
    // The masks rely on the page size being a power of two.
    const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    const uintptr_t first = ((uintptr_t)block + page - 1) & ~(page - 1);
    const uintptr_t last = ((uintptr_t)block + bytes) & ~(page - 1);
    // A small block may hold no whole page: 100 bytes at 5000 give first = 8192 and last = 4096,
    // and the unsigned difference would wrap to a huge length.
    if (block && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_NOHUGEPAGE);
}

size_t residentBytes(const void* block, size_t bytes)
{
    const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    const uintptr_t first = ((uintptr_t)block + page - 1) & ~(page - 1);
    const uintptr_t last = ((uintptr_t)block + bytes) & ~(page - 1);
    if (!block || last <= first)
        return 0;
    std::vector<unsigned char> flags((last - first) / page);
    // If the query fails, every page counts as resident, so a test that expects memory to have
    // been given back does not pass by accident.
    if (mincore(reinterpret_cast<void*>(first), last - first, flags.data()) != 0)
        return last - first;
    size_t count = 0;
    // Only the lowest bit of each mincore entry is defined; the others must be masked off.
    for (const unsigned char flag : flags)
        count += flag & 1;
    return count * page;
}

// The count is set for the engine as a whole and the destructor always sets -1, not an earlier
// value, so an inner scope ending also ends the outer one's effect.
FailAllocations::FailAllocations(int successes)
{
    RV_TestFailAllocationsAfter(successes);
}

FailAllocations::~FailAllocations()
{
    RV_TestFailAllocationsAfter(-1);
}

// Each sample is judged alone, so exact and round-tripped samples may be mixed. The round trip is
// applied to `a` only, so the order of the arguments matters.
bool sameUpToFloatRoundTrip(const uint16_t* a, const uint16_t* b, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (b[i] != a[i] && b[i] != floatRoundTrip(a[i]))
            return false;
    return true;
}

namespace
{
// XDG_DATA_HOME of the scopes around each TempHome (empty: unset).
std::vector<QByteArray>& savedDataHomes()
{
    // Used as a stack, with the innermost scope's value at the back.
    static std::vector<QByteArray> s_saved;
    return s_saved;
}
}  // namespace

TempHome::TempHome()
{
    // Kept apart from the value, so that an unset HOME is later unset again and not set to an
    // empty string. The folder m_dir already exists here, as members are constructed before the
    // body, and it is removed only after the destructor's body has restored HOME.
    m_hadPrevious = qEnvironmentVariableIsSet("HOME");
    m_previous = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    // The data folder is the temporary home's ".local/share" meanwhile.
    if (qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        // Either branch pushes exactly one entry, which the matching destructor pops.
        savedDataHomes().push_back(qgetenv("XDG_DATA_HOME"));
        qunsetenv("XDG_DATA_HOME");
    }
    else
        savedDataHomes().push_back(QByteArray());
}

TempHome::~TempHome()
{
    if (m_hadPrevious)
        qputenv("HOME", m_previous);
    else
        qunsetenv("HOME");
    if (!savedDataHomes().empty())
    {
        // Copied out first, since pop_back destroys the entry. An empty one leaves the variable
        // unset.
        const QByteArray data = savedDataHomes().back();
        savedDataHomes().pop_back();
        if (!data.isEmpty())
            qputenv("XDG_DATA_HOME", data);
    }
}

// The result is empty both when the shared folder is absent and when it lacks this series, so a
// caller needs only one check.
QString sharedSeriesDir(const QString& series)
{
    const QString base = sharedDataDir();
    if (base.isEmpty())
        return QString();
    const QString dir = QDir(base).filePath(QStringLiteral("brackets/") + series);
    return QDir(dir).exists() ? dir : QString();
}

QStringList missingPrograms(const QStringList& programs)
{
    QStringList missing;
    for (const QString& program : programs)
        if (QStandardPaths::findExecutable(program).isEmpty())
            missing << program;
    return missing;
}

// An existing folder is kept with its contents, so files from an earlier run may still be there.
QString artefactDir(const QString& testName)
{
    const QString root = qEnvironmentVariable("HDR_TEST_ARTEFACT_DIR");
    const QString dir = root.isEmpty() ? QDir::temp().filePath(QStringLiteral("hdrtessaly-tests/") + testName)
                                       : QDir(root).filePath(testName);
    QDir().mkpath(dir);
    return dir;
}

namespace
{
class EngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RV_UI_Init("", QThread::idealThreadCount()); }
    void TearDown() override { RV_UI_Release(); }
};
}  // namespace

// GoogleTest takes ownership of the environment and deletes it, so it must not be freed here. This
// has to be called before the tests are run.
void installEngineEnvironment()
{
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);
}
namespace
{
// Sorts indices instead of values, so each rank can be written back to its value's original place.
// Ranks start at 0, and equal values share their mean rank: {10, 20, 20, 30} gives {0, 1.5, 1.5,
// 3}.
std::vector<double> ranksWithTies(const std::vector<double>& v)
{
    std::vector<size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < order.size();)
    {
        size_t j = i;
        // Extends j to the last element of the run equal to element i; the run i..j then shares
        // the rank (i + j) / 2.
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]])
            ++j;
        for (size_t k = i; k <= j; ++k)
            r[order[k]] = 0.5 * (double)(i + j);
        i = j + 1;
    }
    return r;
}
}  // namespace

// Computes the ordinary correlation of the two rank lists. For {1, 2, 3} and {1, 3, 2} the ranks
// are {0, 1, 2} and {0, 2, 1}, so num is 1, da and db are 2 and the result is 0.5.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b)
{
    const std::vector<double> ra = ranksWithTies(a), rb = ranksWithTies(b);
    const double mean = ((double)ra.size() - 1.0) / 2.0;  // the mean of 0 .. n-1, ties included
    double num = 0.0, da = 0.0, db = 0.0;
    for (size_t i = 0; i < ra.size(); ++i)
    {
        num += (ra[i] - mean) * (rb[i] - mean);
        da += (ra[i] - mean) * (ra[i] - mean);
        db += (rb[i] - mean) * (rb[i] - mean);
    }
    // A series whose values are all equal has no spread, so this becomes 0 / 0 and the result is
    // NaN.
    return num / std::sqrt(da * db);
}
}  // namespace hdrtest
