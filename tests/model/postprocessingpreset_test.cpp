/*
 * Checks how CPostProcessing stores a preset in an ini file and gets it back. ToSettings writes
 * the operators as numbered groups and their floats as whole thousandths in unsigned numbers;
 * FromSettings decodes them, leaves out kernels that neither the engine nor a registered dock
 * knows, and tells by its result whether the file was taken completely. The tests cover the
 * layout, damaged files, joining two files, export and the limits of the number format. The dock
 * pointer is shared state and has to be reset by the test that sets it.
 */
#include "model/postprocessing.h"
#include "model/ppdockstate.h"
#include "tests/support/harness.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <set>

namespace
{
// Each pair holds the kind of a parameter and its first values. Places not given keep what
// SParameter sets, and a list must not be longer than pfValues.
SOperator makeOperator(const char* kernel, std::initializer_list<std::pair<int, std::vector<float>>> params)
{
    SOperator op;
    op.Kernel = QString::fromLatin1(kernel);
    // Fixed settings that the round trip can recognise when it reads the operator back.
    op.eType = 3;
    op.bCalcBW = true;
    op.iprecalcSmooth = 2;
    for (const auto& [kind, values] : params)
    {
        SParameter p;
        p.eType = kind;
        for (size_t i = 0; i < values.size(); ++i)
            p.pfValues[i] = values[i];
        op.vParameters.append(p);
    }
    return op;
}

QString readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Knows exactly the kernels a test puts into the set, whatever the engine itself has.
class CatalogueDock : public IPostProcessingDock
{
public:
    std::set<QString> known;
    bool IsKernelInWidgetList(const QString& kernel) const override { return known.count(kernel) > 0; }
};
}  // namespace

TEST(PostProcessingPreset, WritesTheIniLayoutAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pp_vu_000001.ini"));
    CPostProcessing preset;
    preset.SetSettingsPath(path);
    preset.SetDisplayName(QStringLiteral("Mein Stil"));
    preset.SetCategory(QStringLiteral("user"));
    preset.m_uiTimeStamp = 1234567;
    preset.m_vOperators.push_back(makeOperator("RV_calcPixelReExposePicture", {{0, {0.5f}}, {0, {}}}));
    // Chosen for the rounding and the sign: 0.0004 is less than half a thousandth and becomes 0,
    // 0.25 becomes 250, and -0.5 becomes -500, stored as 4294967296 - 500 = 4294966796. The second
    // parameter is of the geometry kind, which is written but skipped on reading.
    preset.m_vOperators.push_back(makeOperator("RV_calcPixelColorSpaceConversion", {{2, {0.0004f, 0.25f, -0.5f}}, {6, {1, 2, 3}}}));
    ASSERT_TRUE(preset.ToSettings(false));

    // The value entries count from 1, as in QSettings arrays, while parameters and operators count
    // from 0. A parameter created without values is stored with size 0.
    const QString text = readAll(path);
    for (const char* expected :
         {"[General]", "TimeStamp=1234567", "DisplayName=Mein Stil", "Category=user", "VersionMajor=3",
          "VersionMinor=34", "VersionBuild=2375", "VersionFamily=0", "[Operator_000000]",
          "Kernel=RV_calcPixelReExposePicture", "Parameter_0\\eType=0", "Parameter_0\\pfValues\\size=1",
          "Parameter_0\\pfValues\\1\\uiValue=500", "Parameter_1\\pfValues\\size=0", "[Operator_000001]",
          "Parameter_0\\pfValues\\size=3", "Parameter_0\\pfValues\\1\\uiValue=0",
          "Parameter_0\\pfValues\\2\\uiValue=250", "Parameter_0\\pfValues\\3\\uiValue=4294966796",
          "Parameter_1\\eType=6"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    CPostProcessing back;
    back.SetSettingsPath(path);
    EXPECT_TRUE(back.FromSettings());
    EXPECT_EQ(back.m_sDisplayName, QStringLiteral("Mein Stil"));
    EXPECT_EQ(back.m_uiTimeStamp, 1234567u);
    ASSERT_EQ(back.m_vOperators.size(), 2u);
    EXPECT_EQ(back.m_vOperators[0].Kernel, QStringLiteral("RV_calcPixelReExposePicture"));
    EXPECT_TRUE(back.m_vOperators[0].bCalcBW);
    EXPECT_EQ(back.m_vOperators[0].iprecalcSmooth, 2);
    // The helper never sets uiID, so this value comes from reading: it is the hash of the kernel's
    // name.
    EXPECT_EQ(back.m_vOperators[0].uiID, (unsigned)qHash(QStringLiteral("RV_calcPixelReExposePicture")));
    EXPECT_FLOAT_EQ(back.m_vOperators[0].vParameters[0].pfValues[0], 0.5f);
    const SOperator& grain = back.m_vOperators[1];
    ASSERT_EQ(grain.vParameters.size(), 1) << "geometry parameters are not read back";
    EXPECT_EQ(grain.vParameters[0].pfValues[0], 0.0f);
    EXPECT_FLOAT_EQ(grain.vParameters[0].pfValues[1], 0.25f);
    EXPECT_FLOAT_EQ(grain.vParameters[0].pfValues[2], -0.5f) << "negative values survive the round trip";
}

TEST(PostProcessingPreset, ReadingRulesForDamagedOrOddFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.ini"));
    {
        // The inner scope matters: QSettings writes its changes to disk at the latest when it is
        // destroyed, before the preset opens the file.
        QSettings f(path, QSettings::IniFormat);
        f.setValue(QStringLiteral("DisplayName"), QStringLiteral("Seltsam"));
        // Operator 0: a slider stored with size 3 keeps only its first value; a
        // huge declared array size is clamped; a gap in the parameters ends them.
        f.setValue(QStringLiteral("Operator_000000/Kernel"), QStringLiteral("RV_calcPixelReExposePicture"));
        f.setValue(QStringLiteral("Operator_000000/bActive"), true);
        f.setValue(QStringLiteral("Operator_000000/Parameter_0/eType"), 0);
        f.setValue(QStringLiteral("Operator_000000/Parameter_0/pfValues/size"), 3);
        f.setValue(QStringLiteral("Operator_000000/Parameter_0/pfValues/1/uiValue"), 100);
        f.setValue(QStringLiteral("Operator_000000/Parameter_0/pfValues/2/uiValue"), 200);
        f.setValue(QStringLiteral("Operator_000000/Parameter_1/eType"), 2);
        f.setValue(QStringLiteral("Operator_000000/Parameter_1/pfValues/size"), 2000000000);
        // Text that is not a number is read as 0 and does not drop the parameter.
        f.setValue(QStringLiteral("Operator_000000/Parameter_1/pfValues/1/uiValue"), QStringLiteral("Unsinn"));
        f.setValue(QStringLiteral("Operator_000000/Parameter_3/eType"), 0);
        // Operator 1: unknown kernel.
        f.setValue(QStringLiteral("Operator_000001/Kernel"), QStringLiteral("RV_calcPixelGibtEsNicht"));
        // Operator 2 is missing: Operator 3 is not read.
        f.setValue(QStringLiteral("Operator_000003/Kernel"), QStringLiteral("RV_calcPixelReExposePicture"));
    }
    CPostProcessing preset;
    preset.SetSettingsPath(path);
    // The name of a missing effect goes to the standard output, so it is captured for the check
    // below.
    testing::internal::CaptureStdout();
    // The result is false because an operator was left out, yet the usable operator before it
    // stays in the list.
    EXPECT_FALSE(preset.FromSettings());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Missing Effect: RV_calcPixelGibtEsNicht"), std::string::npos);
    ASSERT_EQ(preset.m_vOperators.size(), 1u);
    const SOperator& op = preset.m_vOperators[0];
    // Parameters 0 and 1 are kept. Number 2 is missing, so number 3 is not reached.
    ASSERT_EQ(op.vParameters.size(), 2);
    EXPECT_FLOAT_EQ(op.vParameters[0].pfValues[0], 0.1f);
    EXPECT_EQ(op.vParameters[0].pfValues[1], 0.0f);
    EXPECT_EQ(op.vParameters[1].pfValues[0], 0.0f);

    // With the dock's catalogue, its answer decides.
    CatalogueDock dock;
    // The set holds the kernel the engine rejected and lacks the one it accepted. The result is
    // thus reversed: the formerly unknown operator is loaded and the other one is missing, so the
    // return value is false again.
    dock.known = {QStringLiteral("RV_calcPixelGibtEsNicht")};
    SetPostProcessingDock(&dock);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(preset.FromSettings());
    testing::internal::GetCapturedStdout();
    SetPostProcessingDock(nullptr);
    // Still one operator: reading the preset's own file replaces the list, while FromSettings with
    // a path, used in the next test, appends to it.
    ASSERT_EQ(preset.m_vOperators.size(), 1u);
    EXPECT_EQ(preset.m_vOperators[0].Kernel, QStringLiteral("RV_calcPixelGibtEsNicht"));

    // A missing file is an empty preset.
    CPostProcessing none;
    none.SetSettingsPath(dir.filePath(QStringLiteral("fehlt.ini")));
    EXPECT_TRUE(none.FromSettings());
    EXPECT_TRUE(none.m_vOperators.empty());
}

TEST(PostProcessingPreset, AppendingExportAndNames)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.ini")), b = dir.filePath(QStringLiteral("b.ini"));
    CPostProcessing first;
    first.m_vOperators.push_back(makeOperator("RV_calcPixelReExposePicture", {}));
    first.SetCategory(QStringLiteral("Landschaft"));
    first.m_uiTimeStamp = 42;
    ASSERT_TRUE(first.ToSettings(a, false));
    CPostProcessing second;
    second.m_vOperators.push_back(makeOperator("RV_calcPixelColorSpaceConversion", {}));
    second.m_vOperators.push_back(makeOperator("RV_calcPixelReExposePicture", {}));
    ASSERT_TRUE(second.ToSettings(b, false));

    CPostProcessing combined;
    combined.SetSettingsPath(QStringLiteral("/own/path.ini"));
    combined.SetDisplayName(QStringLiteral("Kombi"));
    // With a path given, the operators are added behind those already there: one from the first
    // file and two from the second. The preset's own path, name and time stamp stay as they were,
    // although the first file holds the stamp 42.
    combined.FromSettings(a);
    combined.FromSettings(b);
    ASSERT_EQ(combined.m_vOperators.size(), 3u);
    EXPECT_EQ(combined.m_vOperators[1].Kernel, QStringLiteral("RV_calcPixelColorSpaceConversion"));
    EXPECT_EQ(combined.m_sSettingsPath, QStringLiteral("/own/path.ini"));
    EXPECT_EQ(combined.m_sDisplayName, QStringLiteral("Kombi"));
    EXPECT_EQ(combined.m_uiTimeStamp, 0u);

    // Exporting a shipped preset marks it as the user's, with the current time.
    const QString exported = dir.filePath(QStringLiteral("export.ini"));
    ASSERT_TRUE(first.ToSettings(exported, true));
    QSettings e(exported, QSettings::IniFormat);
    EXPECT_EQ(e.value(QStringLiteral("Category")).toString(), QStringLiteral("user"));
    // The bound is far above the stored 42, so the old stamp cannot pass as the current time in
    // seconds.
    EXPECT_GT(e.value(QStringLiteral("TimeStamp")).toLongLong(), 1600000000LL);
    // Exporting changes the category in the written file but not in the preset object.
    EXPECT_EQ(first.m_sCategory, QStringLiteral("Landschaft"));

    CPostProcessing named;
    named.SetDisplayName(QStringLiteral("Weich"));
    EXPECT_EQ(named.GetDisplayNameWithCategory(), named.GetDisplayName());
    named.SetCategory(QStringLiteral("user"));
    EXPECT_EQ(named.GetDisplayName(), QStringLiteral("Weich"));
    EXPECT_EQ(named.GetLayerIconIndex(0), 4);

    RV_Params params{};
    CPostProcessing::SetGeometryModeToParams(&params, 2, 4, 0.5f);
    EXPECT_EQ(params.p[2][0], 1.0f);
    EXPECT_FLOAT_EQ(params.p[2][1], 0.25f);
    EXPECT_FLOAT_EQ(params.p[2][2], 0.75f);
    // An unknown mode clears the first value of the slot, which the call before had set to 1 in
    // the same block.
    CPostProcessing::SetGeometryModeToParams(&params, 2, 9, 0.5f);
    EXPECT_EQ(params.p[2][0], 0.0f);
}

TEST(PostProcessingPreset, StoredValuesKeepTheirThousandthsAndSign)
{
    // Every thousandth of 0..1 comes back as written (the nearest float lies
    // below some of them, which truncation turned 0.001 lower).
    int changed = 0;
    // Counts the failures instead of reporting each, so a wrong rounding gives one message with
    // the number of affected values.
    for (int i = 0; i <= 1000; ++i)
        changed += CPostProcessing::EncodeValue((float)i / 1000.0f) != (unsigned)i ? 1 : 0;
    EXPECT_EQ(changed, 0);
    struct Case
    {
        float value;
        float back;
    };
    // Thousandths are held in the signed 32-bit range: values above stop at 2147483647 and values
    // below at -2147483648, so a large positive number does not come back negative. NaN becomes 0.
    const Case cases[] = {
        {-0.123f, -0.123f},
        {2147483.648f, 2147483.647f},  // held below the sign flip
        {1.0e10f, 2147483.647f},
        {-1.0e10f, -2147483.648f},
        {std::nanf(""), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CPostProcessing::DecodeValue(CPostProcessing::EncodeValue(c.value)), c.back) << c.value;
}

TEST(PostProcessingPreset, AFileWithTooManyOperatorsIsReadUpToTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.ini"));
    {
        // Written as plain text, with the six-digit group names that FromSettings looks for. A
        // group with nothing but a kernel name is enough for an operator.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < CPostProcessing::iMAX_OPERATORS + 40; ++i)
            f.write(QString::asprintf("[Operator_%06i]\nKernel=RV_calcPixelReExposePicture\n", i).toLatin1());
    }
    CPostProcessing preset;
    preset.SetSettingsPath(path);
    // The file holds 40 operators more than allowed. The limit's worth is kept, and false reports
    // that the rest was left out.
    EXPECT_FALSE(preset.FromSettings());
    EXPECT_EQ(preset.m_vOperators.size(), (size_t)CPostProcessing::iMAX_OPERATORS);
}
