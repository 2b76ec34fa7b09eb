// The warning that names operators which are not built yet, once per run.
#include "model/missingoperators.h"
#include "engine/core/RV_kerneltable.h"

#include <cstring>
#include "model/openclmanager.h"
#include "services/hdrprogressthread.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Runs a kernel in place on a small texture with two middle sliders.
int runKernel(const char* kernel)
{
    static hdrtest::Image image = hdrtest::makeTexture(16, 12, 5);
    RV_Params params = hdrtest::makeKernelParams({0.5f, 0.5f});
    return OpenCLManager::getInstance()->executeKernel(kernel, 16, 12, image.data(), image.data(), 6, 6, &params,
                                                       -1, 0.0f, 0.0f, true, true);
}

std::vector<SMessage> warnings(const hdrtest::ProgressMessages& messages)
{
    std::vector<SMessage> out;
    for (const SMessage& m : messages.list())
        if (m.uiType == 1)
            out.push_back(m);
    return out;
}
}  // namespace

TEST(MissingOperators, OneWarningPerRunNamesEachMissingKernelOnce)
{
    // Two operators this engine does not know, as a preset or catalogue of a
    // newer version names them.
    const std::vector<const char*> missing = {"RV_calcPixelFromANewerVersion", "RV_calcPixelAlsoNewer"};
    for (const char* name : missing)
        ASSERT_EQ(nullptr, RV_FindKernel(name));
    const char* first = missing[0];
    const char* other = missing[1];
    QStringList expected = {QString::fromLatin1(first), QString::fromLatin1(other)};
    expected.sort();
    hdrtest::ProgressMessages messages;
    // Outside a run nothing is collected.
    EXPECT_EQ(runKernel(first), RV_ERR_NO_KERNEL);
    {
        CMissingOperatorReport run(3);
        EXPECT_TRUE(CMissingOperatorReport::Noted().isEmpty());
        runKernel(other);
        runKernel(first);
        EXPECT_EQ(runKernel("RV_calcPixelLocalContour"), RV_OK);  // built: not named
        {
            // A feature inside the run adds to the run's warning.
            CMissingOperatorReport inner(5);
            runKernel(other);
        }
        EXPECT_TRUE(warnings(messages).empty());
    }
    const std::vector<SMessage> posted = warnings(messages);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].uiCategory, 3u);
    EXPECT_EQ(posted[0].sText, CMissingOperatorReport::WarningText(expected));
    EXPECT_TRUE(posted[0].sText.contains(expected.join(QStringLiteral(", "))));

    // A run that shows nothing stays silent, a run without missing kernels
    // too, and the next run starts empty.
    {
        CMissingOperatorReport preview(5, false);
        runKernel(other);
    }
    {
        CMissingOperatorReport clean(5);
        runKernel("RV_calcPixelLocalContour");
        EXPECT_TRUE(CMissingOperatorReport::Noted().isEmpty());
    }
    EXPECT_EQ(warnings(messages).size(), 1u);
}
