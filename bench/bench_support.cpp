/*
 * Supplies the benchmarks with repeatable pictures, a thread count and the processor time used so
 * far. Pictures are computed from a seed, or scaled up from PNG files for the camera series, so
 * that separate runs work on the same input. Apart from the cached large picture the functions
 * keep no state of their own and can be called in any order.
 */
#include "bench/bench_support.h"

#include "tests/support/wholeroad.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <FreeImage.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>

namespace hdrbench
{
double processSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return (double)use.ru_utime.tv_sec + (double)use.ru_stime.tv_sec +
           ((double)use.ru_utime.tv_usec + (double)use.ru_stime.tv_usec) * 1e-6;
}

std::vector<uint16_t> seededImage(int width, int height, uint32_t seed)
{
    std::vector<uint16_t> img((size_t)width * height * 3);
    uint32_t s = seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The state runs on from pixel to pixel and wraps modulo 2^32, so visiting the pixels
            // in another order, or in parallel, would give a different picture.
            s = s * 214013u + 2531011u;
            const uint32_t noise = (s >> 16) & 0x0fff;
            const uint32_t base = (uint32_t)(((x * 37 + y * 13) % 4096) * 12);
            uint16_t* p = &img[((size_t)y * width + x) * 3];
            p[0] = (uint16_t)((base + noise * 2) & 0xffff);
            // Only this channel can pass 65535: 49140 + 4095 * 3 + 9000 = 70425 wraps to 4889,
            // which leaves hard edges in the picture.
            p[1] = (uint16_t)((base + noise * 3 + 9000) % 65536);
            p[2] = (uint16_t)((base / 2 + noise) & 0xffff);
        }
    return img;
}

const std::vector<uint16_t>& image24MP()
{
    // Built on the first call and kept until exit, about 144 MB.
    static const std::vector<uint16_t> img = seededImage(kWidth, kHeight, 1234);
    return img;
}

int threadsFor(long arg)
{
    if (arg > 0)
        return (int)arg;
    // HDR_BENCH_THREADS stands for "all threads" on a share of the machine
    // (a run pinned to a few cores).
    if (const char* env = std::getenv("HDR_BENCH_THREADS"))
        if (const int n = std::atoi(env); n > 0)
            return n;
    // May be 0 when the count is unknown, hence the fallback to 1.
    const unsigned n = std::thread::hardware_concurrency();
    return n ? (int)n : 1;
}

void drawBatchScene(FIBITMAP* bitmap, int scene, float factor)
{
    // The factor stays out of the seed, so one scene drawn at several factors keeps the same grid,
    // like an exposure series.
    std::mt19937 random((unsigned)scene * 7919u + 1u);
    std::uniform_int_distribution<int> level(20, 120);
    int grid[6][8];
    for (auto& row : grid)
        for (int& v : row)
            v = level(random);
    const int width = (int)FreeImage_GetWidth(bitmap), height = (int)FreeImage_GetHeight(bitmap);
    for (int y = 0; y < height; ++y)
    {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x)
        {
            // Multiplying before dividing keeps the indices in range: at width 800, x = 799 gives
            // 6392 / 800 = 7, the last column.
            const int base = grid[y * 6 / height][x * 8 / width] + ((x ^ y) & 15);
            const int v = std::min(255, (int)((float)base * factor));
            row[3 * x] = (BYTE)v;
            row[3 * x + 1] = (BYTE)std::min(255, v + 8);
            row[3 * x + 2] = (BYTE)std::max(0, v - 8);
        }
    }
}
QStringList writeCameraJpegSeries(const QString& folder)
{
    struct Source
    {
        const char* name;
        uint32_t numerator, denominator;
    };
    const Source sources[] = {{"DSC_0108", 2, 1}, {"DSC_0110", 1, 2}, {"DSC_0112", 1, 8}};
    QStringList list;
    for (const Source& source : sources)
    {
        const QByteArray input = QByteArray(HDR_SHARED_DATA_DIR "/brackets/desktop/") + source.name + QByteArray(".png");
        FIBITMAP* small = FreeImage_Load(FIF_PNG, input.constData(), PNG_DEFAULT);
        if (!small)
            return QStringList();
        FIBITMAP* large = FreeImage_Rescale(small, kWidth, kHeight, FILTER_BICUBIC);
        // Released before the check below, so a failed rescale doesn't leak it.
        FreeImage_Unload(small);
        if (!large)
            return QStringList();
        const QString path = QDir(folder).filePath(QStringLiteral("%1.jpg").arg(QLatin1String(source.name)));
        const bool saved = hdrtest::saveCameraJpeg(large, path, source.numerator, source.denominator);
        FreeImage_Unload(large);
        if (!saved)
            return QStringList();
        list << path;
    }
    return list;
}
}  // namespace hdrbench
