// Every built kernel of the dispatch table (RV_KernelTable) at the defaults
// of its descriptor, run on one generated 256 x 171 picture and compared with
// its stored result, tests/data/expected/kernels/<kernel>.png (16 bit). A
// kernel that keeps its formulas but moves pixels elsewhere fails here; a
// wanted change is stored again with
//   cmake --build <build> --target expected-pictures
// and its diff reviewed like code.
//
// The picture (stored as kernels/input.png) has what operators go wrong on:
// smooth gradients, vertical and horizontal edges, a bright frame, a patch of
// seeded noise and a dark corner. Its rows repeat within bands, so most
// results compress to a few kilobytes.
//
// Each kernel runs at the program's thread count and on one thread; both
// must give the same bytes. Every kernel must equal its picture exactly
// unless kToleranceList names it with the reason.
//
// Stored sizes: a result whose 16-bit picture would take more than
// kPictureBudget bytes (textures, grain, streaks: noise in the low bits that
// no compression removes) is stored with its lowest bits cleared, as few as
// bring it within the budget; kernels/precision.txt lists those kernels with
// the number of bits, and their results are compared with the same bits
// cleared, exactly. A change of rounding still moves thousands of values
// across a step and fails.
#include "engine/RV_engine.h"
#include "engine/core/RV_kerneltable.h"
#include "tests/support/effecttextures.h"
#include "tests/support/enginetextures.h"
#include "tests/support/expectedpictures.h"
#include "tests/support/harness.h"
#include "tests/support/operators.h"
#include "tests/support/operatortextures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using hdrtest::Image;

namespace expectedkernels
{
constexpr int kWidth = 256;
constexpr int kHeight = 171;

// ------------------------------------------------------------- the picture
// Three bands of rows; within a band every row is the same except where the
// frame, the noise patch and the dark corner lie.
//   rows   0..56   gradients: red rising, green falling, blue rising slowly
//   rows  57..113  the same at 60 %, with a dark block between columns 80
//                  and 175 (vertical edges) and a bright bar at 200..215
//   rows 114..170  the gradients in steps of 32 columns
// A bright frame (65535, two pixels wide) from (16, 12) to (239, 158), a
// 32 x 32 patch of seeded noise at (200, 118) and a dark corner (values below
// 256) at the bottom left, 48 x 40.
Image testPicture()
{
    Image img = hdrtest::makeImage(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            int r = 1200 + x * 250, g = 65000 - x * 240, b = 9000 + x * 90;
            if (y >= 57 && y < 114)
            {
                r = r * 3 / 5;
                g = g * 3 / 5;
                b = b * 3 / 5;
                if (x >= 80 && x < 176)
                {
                    r /= 6;
                    g /= 6;
                    b /= 6;
                }
                if (x >= 200 && x < 216)
                    r = g = b = 60000;
            }
            else if (y >= 114)
            {
                const int step = x / 32 * 32;
                r = 1200 + step * 250;
                g = 65000 - step * 240;
                b = 30000;
            }
            img.at(x, y, 0) = (uint16_t)r;
            img.at(x, y, 1) = (uint16_t)g;
            img.at(x, y, 2) = (uint16_t)b;
        }
    // The bright frame.
    for (int y = 12; y <= 158; ++y)
        for (int x = 16; x <= 239; ++x)
        {
            const bool edge = y < 14 || y > 156 || x < 18 || x > 237;
            if (edge)
                for (int c = 0; c < 3; ++c)
                    img.at(x, y, c) = 65535;
        }
    // The noise patch (a linear congruential generator, seed 140).
    uint32_t seed = 140;
    for (int y = 118; y < 150; ++y)
        for (int x = 200; x < 232; ++x)
            for (int c = 0; c < 3; ++c)
            {
                seed = seed * 1664525u + 1013904223u;
                img.at(x, y, c) = (uint16_t)(20000 + (seed >> 16) % 24000);
            }
    // The dark corner.
    for (int y = kHeight - 40; y < kHeight; ++y)
        for (int x = 0; x < 48; ++x)
            for (int c = 0; c < 3; ++c)
                img.at(x, y, c) = (uint16_t)(x * 5 + c * 8);
    return img;
}

// ------------------------------------------------------------- the exceptions
// Kernels that may differ from their stored picture, by at most the given
// value, with the reason. Every other kernel must match exactly.
struct KernelTolerance
{
    const char* kernel;
    int maxDifference;
    const char* reason;
};
const KernelTolerance kToleranceList[] = {
    {"", 0, ""},
};

int toleranceOf(const std::string& kernel)
{
    for (const KernelTolerance& t : kToleranceList)
        if (kernel == t.kernel)
            return t.maxDifference;
    return 0;
}

// ------------------------------------------------------------- stored precision
constexpr qint64 kPictureBudget = 20000;
constexpr int kMostClearedBits = 12;

QString precisionListPath()
{
    return QDir(hdrtest::expectedPicturesDir()).filePath(QStringLiteral("kernels/precision.txt"));
}

// Kernel name to cleared low bits, from kernels/precision.txt.
std::map<std::string, int> readPrecisionList()
{
    std::map<std::string, int> bits;
    QFile file(precisionListPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return bits;
    for (const QByteArray& line : file.readAll().split('\n'))
    {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2 && !fields[0].startsWith('#'))
            bits[fields[0].toStdString()] = fields[1].toInt();
    }
    return bits;
}

void writePrecisionList(const std::map<std::string, int>& bits)
{
    QByteArray out = "# Kernels whose expected pictures keep fewer than 16 bits, with the number of low\n"
                     "# bits cleared (written by the expected-pictures target; see kernels_test.cpp).\n";
    for (const auto& entry : bits)
        if (entry.second > 0)
            out += QByteArray::fromStdString(entry.first) + ' ' + QByteArray::number(entry.second) + '\n';
    QFile file(precisionListPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(precisionListPath());
    file.write(out);
}

Image withClearedBits(Image img, int bits)
{
    const uint16_t mask = (uint16_t)(0xFFFFu << bits);
    for (uint16_t& v : img.pixels)
        v = (uint16_t)(v & mask);
    return img;
}

// The fewest cleared bits that bring the stored picture within the budget.
int bitsToClear(const Image& img)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("try.png"));
    for (int bits = 0; bits < kMostClearedBits; ++bits)
        if (hdrtest::savePicture16(withClearedBits(img, bits), path) && QFileInfo(path).size() <= kPictureBudget)
            return bits;
    return kMostClearedBits;
}

// ------------------------------------------------------------- shapes and blocks
// Channels of source and destination: the weight kernels write a one-channel
// map, the weight-map blur reads and writes one; everything else is RGB16.
struct Shape
{
    int sourceChannels = 3;
    int destinationChannels = 3;
};

Shape shapeOf(const RV_KernelRecord& r)
{
    if (r.has(RV_KERNEL_WEIGHT_BLUR))
        return {1, 1};
    if (r.has(RV_KERNEL_WEIGHT_MAP))
        return {3, 1};
    return {};
}

std::vector<std::string> builtKernels()
{
    std::vector<std::string> names;
    const RV_KernelEntry* table = RV_KernelTable();
    for (size_t i = 0; i < RV_KernelTableSize(); ++i)
        if (table[i].function)
            names.emplace_back(table[i].name);
    return names;
}

// The block of a kernel: the descriptor's defaults (its lines too, which
// RV_OpApplyDefaults leaves to the caller); a kernel without a descriptor
// gets 0.5 in every element of every slot, where each operator acts and none
// is at an end of its ranges.
RV_Params defaultBlock(const RV_KernelRecord& r)
{
    RV_Params p = hdrtest::makeKernelParams({});
    if (!r.descriptor)
    {
        for (int k = 0; k < RV_PARAM_SLOTS; ++k)
            for (int e = 0; e < RV_PARAM_SLOT_SIZE; ++e)
                p.p[k][e] = 0.5f;
        return p;
    }
    RV_OpApplyDefaults(*r.descriptor, &p);
    for (int k = 0; k < r.descriptor->slotCount && k < RV_PARAM_SLOTS; ++k)
    {
        const RV_OpSlot& slot = r.descriptor->slotTable[k];
        if (slot.kind == RV_OPSLOT_LINE)
            for (int e = 0; e < 4; ++e)
                p.p[k][e] = slot.defaultLine[e];
    }
    return p;
}

// The source of a kernel: the picture, or for a weight map its first
// channel halved.
Image sourceFor(const Shape& shape)
{
    const Image picture = testPicture();
    if (shape.sourceChannels == 3)
        return picture;
    Image map = hdrtest::makeImage(kWidth, kHeight, 1);
    for (size_t i = 0; i < map.pixels.size(); ++i)
        map.pixels[i] = (uint16_t)(picture.pixels[i * 3] >> 1);
    return map;
}

// The overlay slots the start-up loader fills from files: a small striped
// picture in each that is still empty.
void installOverlayTextures()
{
    const int ranges[3][2] = {{360, 391}, {420, 429}, {480, 497}};
    for (const auto& range : ranges)
        for (int slot = range[0]; slot <= range[1]; ++slot)
        {
            if (RV_UI_GetTexturePointer(slot))
                continue;
            RV_UI_AllocTextureData(slot, 5, 3, 3, 0);
            uint8_t* t = static_cast<uint8_t*>(RV_UI_GetTexturePointer(slot));
            ASSERT_NE(t, nullptr);
            for (int i = 0; i < 5 * 3 * 3; ++i)
                t[i] = (uint8_t)(i * 37 + slot);
        }
}

class ExpectedKernelPicture : public ::testing::TestWithParam<std::string>
{
public:
    // The texture operators read the registry, filled the same way for every
    // run of this program: the table's stand-ins, the artwork textures, the
    // overlays, then every slot still empty.
    static void SetUpTestSuite()
    {
        hdrtest::fillTableTextures();
        hdrtest::installArtworkTextures();
        installOverlayTextures();
        hdrtest::fillEmptyTextureSlots();
    }

protected:
    // The result at `threads` engine threads, with the result code.
    Image run(int threads, int* result) const
    {
        const RV_KernelRecord* r = RV_FindKernel(GetParam().c_str());
        const Shape shape = shapeOf(*r);
        const Image src = sourceFor(shape);
        // Operators that blend into their destination find the picture there,
        // as in the program, where they run in place.
        Image dst = shape.sourceChannels == shape.destinationChannels
                        ? src
                        : hdrtest::makeImage(kWidth, kHeight, shape.destinationChannels);
        RV_Params params = defaultBlock(*r);
        const hdrtest::ThreadCount count(threads);
        *result = hdrtest::runKernel(r->name, src, dst, params, hdrtest::managerOptions());
        return dst;
    }
};

TEST(ExpectedKernelInput, IsTheStoredPicture)
{
    hdrtest::expectPicture(testPicture(), QStringLiteral("kernels/input.png"), {},
                           QStringLiteral("expected/kernels"));
}

TEST_P(ExpectedKernelPicture, MatchesStoredPicture)
{
    int result = -100;
    const Image all = run(QThread::idealThreadCount(), &result);
    ASSERT_EQ(result, RV_OK);
    std::map<std::string, int> precision = readPrecisionList();
    if (hdrtest::writingExpectedPictures())
    {
        precision[GetParam()] = bitsToClear(all);
        writePrecisionList(precision);
    }
    const int cleared = precision.count(GetParam()) ? precision[GetParam()] : 0;
    hdrtest::expectPicture(withClearedBits(all, cleared),
                           QStringLiteral("kernels/%1.png").arg(QString::fromStdString(GetParam())),
                           {toleranceOf(GetParam()), 0.0}, QStringLiteral("expected/kernels"));
    // Smoke's streaks start on the rows its chunk rule gives the tasks,
    // which follows the stripe count (RV_StreakLatticeRows): its picture
    // depends on the thread count by design.
    if (GetParam() == "RV_calcPixelSmoke")
        return;
    const Image one = run(1, &result);
    ASSERT_EQ(result, RV_OK);
    EXPECT_TRUE(one.pixels == all.pixels) << "one thread gives other bytes than " << QThread::idealThreadCount();
}

INSTANTIATE_TEST_SUITE_P(Kernels, ExpectedKernelPicture, ::testing::ValuesIn(builtKernels()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
}  // namespace expectedkernels
