// The shared test harness: image builders, thread-count determinism,
// allocation-failure injection, the float round-trip predicate, a temporary
// HOME and the location of the real sample series.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct FIBITMAP;
struct RV_Params;

namespace hdrtest
{
// A FreeImage bitmap owned by a scope.
struct FreeImageUnload
{
    void operator()(FIBITMAP* bitmap) const;
};
using BitmapPtr = std::unique_ptr<FIBITMAP, FreeImageUnload>;

// An RGB16 (or one-channel) engine buffer with its size.
struct Image
{
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<uint16_t> pixels;

    uint16_t* data() { return pixels.data(); }
    const uint16_t* data() const { return pixels.data(); }
    uint16_t& at(int x, int y, int c = 0) { return pixels[((size_t)y * width + x) * channels + c]; }
    uint16_t at(int x, int y, int c = 0) const { return pixels[((size_t)y * width + x) * channels + c]; }
    size_t bytes() const { return pixels.size() * sizeof(uint16_t); }
};

Image makeImage(int width, int height, int channels = 3);
// One row of RGB pixels, left to right.
Image pixelRow(std::initializer_list<std::array<uint16_t, 3>> values);
Image makeConstant(int width, int height, uint16_t r, uint16_t g, uint16_t b);
// Horizontal ramp 0..65535 per channel, scaled per channel by (r, g, b) factors.
Image makeGradient(int width, int height, float r = 1.0f, float g = 1.0f, float b = 1.0f);
// Smooth-ish textured noise (value noise with several octaves), repeatable by seed.
Image makeTexture(int width, int height, uint32_t seed);
// A copy of src shifted by (dx, dy) pixels; uncovered pixels repeat the edge.
Image shifted(const Image& src, int dx, int dy);
// A copy of img with its columns moved k pixels right; those that leave on
// the right come back on the left.
Image rolled(const Image& img, int k);
// A 160 x 120 piece from (x0, y0), each pixel drawn 4 x 4, for looking at;
// a piece that would leave the picture is moved inside it.
Image zoomedPiece(const Image& img, int x0, int y0);
// A copy of src rotated by `radians` about its centre and zoomed by `zoom` (bilinear).
Image rotatedZoomed(const Image& src, float radians, float zoom);

// Writes bytes to path, making its folder first; a file that cannot be
// written fails the test.
void writeFile(const QString& path, const QByteArray& bytes);
// Runs `work` on a thread of its own and tells whether it finished by
// itself. A call that blocks on the FIFO (an open that waits for the other
// end) is released by opening both of its ends once a generous guard has
// passed, so that the test fails instead of hanging.
bool finishesWithoutBlocking(const std::function<void()>& work, const QString& fifo);
// The bytes of the file at path; empty when it cannot be read.
QByteArray readFile(const QString& path);

// Writes an image through FreeImage (type chosen by bits: 8 or 16 per channel)
// into `path`, format from the extension. Returns false on failure.
bool writeImageFile(const Image& img, const QString& path, int bitsPerChannel = 16);

// Reads an image file through FreeImage into an RGB16 engine buffer (rows
// top-down, 8-bit channels lifted by 257); an image of width 0 when the file
// cannot be read.
Image readImageFile(const QString& path);
// Reads an image file through FreeImage as float RGB, rows top-down; empty
// when the file cannot be read.
struct FloatImage
{
    int width = 0;
    int height = 0;
    std::vector<float> pixels;  // r, g, b per pixel
};
FloatImage readFloatImageFile(const QString& path);

// Runs `produce` with the engine's thread count set to 1, 3 and 8 and expects
// byte-identical results. Restores the previous thread count.
void expectSameForThreadCounts(const std::function<std::vector<uint8_t>()>& produce,
                               const std::vector<int>& counts = {1, 3, 8});

template <class T>
std::vector<uint8_t> asBytes(const std::vector<T>& v)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(v.data());
    return std::vector<uint8_t>(p, p + v.size() * sizeof(T));
}

// Sets the engine thread count for a scope.
class ThreadCount
{
public:
    explicit ThreadCount(int count);
    ~ThreadCount();

private:
    int m_previous;
};

// Makes every engine allocation after `successes` fail, for a scope.
class FailAllocations
{
public:
    explicit FailAllocations(int successes);
    ~FailAllocations();
};

// Bytes of the whole memory pages inside [block, block + bytes) that are in
// memory (a page the process never wrote, or gave back, is not; on some
// systems a page that was only read is).
size_t residentBytes(const void* block, size_t bytes);
// Asks the system for small pages for the whole pages inside
// [block, block + bytes), so that writing one byte brings in one page.
void adviseSmallPages(void* block, size_t bytes);

// A channel value passed through float and back.
inline uint16_t floatRoundTrip(uint16_t v)
{
    return (uint16_t)(int)((float)v * 1.5259022e-5f * 65535.f);
}
// True when b equals a, or equals a's float round trip, for every sample.
bool sameUpToFloatRoundTrip(const uint16_t* a, const uint16_t* b, size_t count);

// HOME pointed at a fresh temporary folder for a scope.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

// Sets the engine's luminance weights for a scope and restores them after.
class LuminanceWeights
{
public:
    LuminanceWeights(float red, float green, float blue);
    ~LuminanceWeights();

private:
    float m_previous[3];
};

// Sets the engine's panorama mode for a scope and restores it after.
class PanoramaMode
{
public:
    explicit PanoramaMode(unsigned int mode);
    ~PanoramaMode();

private:
    unsigned int m_previous;
};

// Sets the engine's WideLanesMode (the vector paths, engine/core/RV_vector.h;
// 0 takes the one-pixel loops) for a scope and restores it after.
class WideLanesMode
{
public:
    explicit WideLanesMode(unsigned int mode);
    ~WideLanesMode();
    WideLanesMode(const WideLanesMode&) = delete;
    WideLanesMode& operator=(const WideLanesMode&) = delete;

private:
    unsigned int m_previous;
};

// Runs `body` once for every vector target this processor runs (best
// first), with the engine's dispatch restricted to it and its name in the
// failure messages (SCOPED_TRACE); the dispatch chooses freely again after.
// Compare what body computes with the vector paths on against the one-pixel
// paths (WideLanesMode off) to check every target's bits.
void forEachVectorTarget(const std::function<void(const char* target)>& body);

// Sets the engine's multithreading switch for a scope and restores it after.
class MultithreadingMode
{
public:
    explicit MultithreadingMode(unsigned int mode);
    ~MultithreadingMode();

private:
    unsigned int m_previous;
};

// Sets the engine's buffer compression switch and level for a scope.
class BufferCompression
{
public:
    BufferCompression(int mode, int level);
    ~BufferCompression();

private:
    int m_mode, m_level;
};

// Sets the adaptive per-pixel luminance mode for a scope and restores it after.
class AdaptiveLumMode
{
public:
    explicit AdaptiveLumMode(int mode);
    ~AdaptiveLumMode();

private:
    int m_previous;
};

// The source tree's root folder (resources/, tests/ and tools/ lie below it)
// and a path below it.
QString sourceRoot();
QString sourcePath(const QString& relativePath);

// The folder of the real sample series, or an empty string when absent.
QString sharedDataDir();
QString sharedSeriesDir(const QString& series);  // empty when absent
// The programs of `programs` that are not found on the search path.
QStringList missingPrograms(const QStringList& programs);

// Spearman's rank correlation of two equally long series (ties take the mean
// of their ranks).
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

// Starts the engine as the program does (RV_UI_Init with the ideal thread
// count) before the first test runs and releases it after the last; the test
// mains install it.
void installEngineEnvironment();

// A folder for files a person may want to look at after the test:
// <temp>/hdrtessaly-tests/<testName>, or below HDR_TEST_ARTEFACT_DIR when that
// is set. ctest sets it to <build>/tests/artefacts, so that two builds whose
// tests run at the same time on one machine (two clones, two work trees)
// never write, or read back, each other's files.
QString artefactDir(const QString& testName);

// Running an operator by kernel name through the dispatcher
// (RV_UI_executeKernel), with the parameter block completed the way the
// kernel manager completes it: luminance weights, loop step, preview scale 1
// and kernel exponent from the engine settings (only when the runner builds
// the block), then panorama mode, edge protection, image size, the unit
// kernel multiplier, both loop-step multipliers (the kernel's factor x the
// kernel sample rate x 17.5, at least 1) and the kernel row widths `lx` for
// the registry's kernel size. Unlike the kernel manager it runs the kernel
// even when the registry calls it unnecessary. Pixel sizes follow the images'
// channel counts (6 for RGB16, 2 for a one-channel map); src and dst may be
// the same image.
struct KernelRunOptions
{
    float unitKernelMultiplier = 1.0f;  // the kernel manager uses the calculation quality
    int progressCategory = -1;
    float progressStart = 0.0f;
    float progressRange = 1.0f;
};

// Builds a zeroed block whose slot k, element 0 is the k-th slider value.
int runKernel(const char* kernel, const Image& src, Image& dst,
              std::initializer_list<float> sliderValues = {}, const KernelRunOptions& options = {});
// Uses the caller's block (slots and builder fields as the caller set them)
// and completes it in place.
int runKernel(const char* kernel, const Image& src, Image& dst, RV_Params& params,
              const KernelRunOptions& options = {});
// The kernel manager's completion of a block for `kernel` on a width x height image.
void prepareKernelParams(const char* kernel, int width, int height, RV_Params& params,
                         float unitKernelMultiplier = 1.0f);
// A zeroed block with the builder's fields from the engine settings.
RV_Params makeKernelParams(std::initializer_list<float> sliderValues = {});
}  // namespace hdrtest

#define HDR_SKIP_WITHOUT_SERIES(series)                                             \
    do                                                                              \
    {                                                                               \
        if (hdrtest::sharedSeriesDir(series).isEmpty())                             \
            GTEST_SKIP() << "sample series " << (series) << " is not available";    \
    } while (0)

// Skips a test that needs outside programs (given as a QStringList) when any
// of them is not installed; scripts/setup installs them.
#define HDR_SKIP_WITHOUT_PROGRAMS(programs)                                                          \
    do                                                                                               \
    {                                                                                                \
        const QStringList hdrMissingPrograms = hdrtest::missingPrograms(programs);                   \
        if (!hdrMissingPrograms.isEmpty())                                                           \
            GTEST_SKIP() << "not installed: " << qPrintable(hdrMissingPrograms.join(QStringLiteral(", "))); \
    } while (0)
