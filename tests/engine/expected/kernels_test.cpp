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
// results compress to a few kilobytes. The picture and the runs at the
// defaults are tests/support/kernelfixture.h (the vector targets' test runs
// them too).
//
// Each kernel runs at eight engine threads and on one thread; both must give
// the same bytes. Eight, not the machine's count: smoke's start lattice
// follows the thread count (the chunks of its streak pass), so on three, five
// or six cores its streaks start on other rows and the stored picture, made
// at eight, would not be reached. Every kernel must equal its picture exactly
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
#include "tests/support/expectedpictures.h"
#include "tests/support/harness.h"
#include "tests/support/kernelfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using hdrtest::Image;

namespace expectedkernels
{
constexpr int kThreads = 8;  // the engine's thread count for the stored pictures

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

class ExpectedKernelPicture : public ::testing::TestWithParam<std::string>
{
public:
    static void SetUpTestSuite() { hdrtest::installKernelTextures(); }

protected:
    // The result at `threads` engine threads, with the result code.
    Image run(int threads, int* result) const { return hdrtest::kernelResultAtDefaults(GetParam(), threads, result); }
};

TEST(ExpectedKernelInput, IsTheStoredPicture)
{
    hdrtest::expectPicture(hdrtest::kernelTestPicture(), QStringLiteral("kernels/input.png"), {},
                           QStringLiteral("expected/kernels"));
}

TEST_P(ExpectedKernelPicture, MatchesStoredPicture)
{
    int result = -100;
    const Image all = run(kThreads, &result);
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
    const Image one = run(1, &result);
    ASSERT_EQ(result, RV_OK);
    EXPECT_TRUE(one.pixels == all.pixels) << "one thread gives other bytes than " << kThreads;
}

INSTANTIATE_TEST_SUITE_P(Kernels, ExpectedKernelPicture, ::testing::ValuesIn(hdrtest::builtKernels()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
}  // namespace expectedkernels
