// The post-processing dock: construction over the shipped catalogue, the
// chosen-operator list in step with its preset, parameter write-back and
// its change thresholds, reordering, the activation buttons, filters and
// search, modes, folding groups, slider playback, add-on catalogues, and a
// preset built in the dock running through the real pipeline.
#include "engine/core/RV_settings.h"
#include "model/postprocessing.h"
#include "operators/hdroperatorcatalogue.h"
#include "operators/hdroperatorlistwidgets.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "tests/support/hostilexml.h"
#include "tests/support/optionswindow_host.h"
#include "widgets/hdrcollapsible.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
using PPDock = HDRPostProcessingDockWidget;

// The operators of category `type` (all but tone mapping when empty) that
// the shipped catalogue offers: visible, version at most the reader's.
int shippedOfferedCount(const QString& type)
{
    // elementsByTagName collects the operators at every depth of the document, so grouping
    // elements in the catalogue do not matter.
    const QDomNodeList ops =
        HDROperatorCatalogue::ShippedCatalogue().documentElement().elementsByTagName(QStringLiteral("operator"));
    int n = 0;
    for (int i = 0; i < ops.count(); ++i)
    {
        const QDomElement op = ops.at(i).toElement();
        // QDomElement gives an empty string for a missing attribute: without "visible" an operator
        // still counts as offered, and a missing version reads as 0.
        const bool offered = op.attribute("visible") != "0" &&
                             op.attribute("version").toInt() <= HDROperatorCatalogue::iMAX_VERSION;
        const QString own = op.attribute("type");
        // The condition adds 0 or 1. An offered operator of type "color" counts for the arguments
        // "color" and "", one of type "tonemapping" for "tonemapping" alone.
        n += offered && (type.isEmpty() ? own != QLatin1String("tonemapping") : own == type);
    }
    return n;
}

// The second number is the total of offered operators outside tone mapping and does not depend on
// the filters; only `shown` does. With no match the header ends in (0/total).
QString postProcessingHeader(int shown)
{
    return QStringLiteral("Post-Processing Filter (%1/%2)").arg(shown).arg(shippedOfferedCount(QString()));
}

// The id is the hash of the kernel name as spelled, cut to 32 bits, the same formula by which
// item() and page() look operators up. The parameter list stays empty; a test that touches
// parameters must call withDefaults() first.
SOperator presetOperator(const char* kernel, bool active = true)
{
    SOperator op;
    op.Kernel = QLatin1String(kernel);
    op.uiID = (unsigned int)qHash(op.Kernel);
    op.bActive = active;
    return op;
}

// Gives each test its own dock, an empty preset and a spy on updateCurrentPostProcessing, the
// signal by which the dock requests a new computation. Most tests hand the preset over with
// makeCurrent(), act on the dock's widgets, and then compare three things: the chosen list, the
// operators in the preset and the number of requests.
class PostProcessingDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dock = std::make_unique<PPDock>(QStringLiteral("Expertenmodus"), &parent);
        spy = std::make_unique<QSignalSpy>(dock.get(), &PPDock::updateCurrentPostProcessing);
    }
    void TearDown() override
    {
        // The spy goes before the dock it listens to. The dock then goes before its parent widget,
        // which would otherwise delete it a second time as its child.
        spy.reset();
        dock.reset();
    }

    // The catalogue item of a kernel, in whichever list holds it.
    QListWidgetItem* item(const char* kernel) const
    {
        return dock->FindOperatorListItem((unsigned int)qHash(QString::fromLatin1(kernel)));
    }
    const HDROperatorParameterSet& page(const char* kernel) const
    {
        // The parameter sets are indexed like the catalogue operators. There is one page per
        // kernel, so two rows of the same kernel get the same widgets.
        return dock->m_pCatalogue->m_ParameterSets[dock->FindOperatorListItemIdx((unsigned int)qHash(QString::fromLatin1(kernel)))];
    }
    // A preset with the given operators, made current.
    void makeCurrent(std::initializer_list<SOperator> ops)
    {
        // The dock works on this very preset, so its edits can be read back from `preset`.
        // Clearing the spy afterwards lets a test count requests from zero.
        preset.m_vOperators.assign(ops.begin(), ops.end());
        dock->SetCurrentPostProcessing(&preset);
        spy->clear();
    }
    // Fills each operator's parameters as the dock would for a new one.
    void withDefaults(SOperator& op) const
    {
        // Starts from an empty list, so a second call does not double the parameters. The operator
        // is found by its uiID, which must be set and known to the catalogue.
        op.vParameters.clear();
        for (const SParameter& p : dock->m_pCatalogue->DefaultParameters(dock->FindOperatorListItemIdx(op.uiID)))
            op.vParameters.append(p);
    }
    Qt::CheckState check(int row) const { return dock->m_pStackList->item(row)->checkState(); }

    // Declared before the dock, so it is constructed first and outlives it.
    QWidget parent;
    std::unique_ptr<PPDock> dock;
    std::unique_ptr<QSignalSpy> spy;
    // Destroyed after TearDown() has deleted the dock, so the dock does not outlive the preset it
    // was handed.
    CPostProcessing preset;
};

// ------------------------------------------------------------- construction

TEST_F(PostProcessingDockTest, ConstructionLeavesFinishModeAllCategoriesAndSizedLists)
{
    // Each test builds a new dock, so the global pointer and the accessor have to follow the
    // latest one.
    EXPECT_EQ(g_pHDRPostProcessingDockWidget, dock.get());
    EXPECT_EQ(PostProcessingDock(), dock.get());
    for (int i = PPDock::eFilterEnhance; i <= PPDock::eFilterArtistic; ++i)
        EXPECT_TRUE(dock->CategoryButton(i)->isChecked()) << i;
    EXPECT_FALSE(dock->CategoryButton(PPDock::eFilterPanorama)->isChecked());
    EXPECT_TRUE(dock->m_pFinishModeButton->isChecked());
    EXPECT_FALSE(dock->m_pExpertModeButton->isChecked());
    // isVisibleTo() tells whether the widget would show if the dock did, so the checks work
    // although the dock is never shown.
    EXPECT_FALSE(dock->m_pTonemappingCollapsible->isVisibleTo(dock.get()));
    EXPECT_FALSE(dock->m_pChosenFilterGroupBox->isVisibleTo(dock.get()));
    EXPECT_FALSE(dock->m_pRadiusDisplayButton->isVisibleTo(dock.get()));
    EXPECT_TRUE(dock->m_pRadiusDisplayButton->isEnabled());

    // The offered tone-mapping operators (six today): max(18 n - 3, 69)
    // pixels; every other offered operator in the post-processing list.
    const int toneMapping = shippedOfferedCount(QStringLiteral("tonemapping"));
    EXPECT_EQ(dock->m_pTonemappingListWidget->count(), toneMapping);
    // With six operators this is 18 * 6 - 3 = 105. The lower bound of 69 is reached at four, 18 *
    // 4 - 3 = 69, and holds for fewer.
    EXPECT_EQ(dock->m_pTonemappingListWidget->height(), std::max(18 * toneMapping - 3, 69));
    const int others = shippedOfferedCount(QString());
    EXPECT_EQ(dock->m_pPostProcessCollapsible->GetHeader(), postProcessingHeader(others));
    EXPECT_EQ(dock->m_pTonemappingCollapsible->GetHeader(), QStringLiteral("Tonemapping (%1)").arg(toneMapping));
    EXPECT_EQ(dock->m_pStackList->height(), 22);

    // Kernel names are found in any letter case; each category block is sorted.
    EXPECT_TRUE(dock->IsKernelInWidgetList(QStringLiteral("rv_calcpixelnegative")));
    EXPECT_FALSE(dock->IsKernelInWidgetList(QStringLiteral("RV_calcPixelNoSuchThing")));
    EXPECT_TRUE(PPDock::caseInsensitiveLessThan(QStringLiteral("apfel"), QStringLiteral("Birne")));
    // Two texts that differ only in case must give false in both directions; a sort needs such a
    // strict order.
    EXPECT_FALSE(PPDock::caseInsensitiveLessThan(QStringLiteral("Abc"), QStringLiteral("aBC")));
    EXPECT_FALSE(PPDock::caseInsensitiveLessThan(QStringLiteral("aBC"), QStringLiteral("Abc")));
}

// Four slots are filled: a damaged file, a missing one, a good one and a name that leads out of
// the folder. The test counts the printed lines and the operators gained, to show that one bad
// slot does not stop the later ones.
TEST_F(PostProcessingDockTest, AddonCataloguesLoadSlotBySlotPastADamagedOne)
{
    QTemporaryDir user;
    ASSERT_TRUE(QDir(user.path()).mkpath(QStringLiteral("Addons/xml")));
    const QString folder = user.path() + QStringLiteral("/");
    auto write = [&](const char* name, const QByteArray& text) {
        QFile f(folder + QStringLiteral("Addons/xml/") + QLatin1String(name));
        // A failed ASSERT leaves just this lambda, not the test. The file is closed when the
        // lambda returns, so its text is complete before the dock reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // %1 stands in both the name and the kernel, and one arg() call replaces both.
    const QByteArray op = "<operator visible=\"1\" version=\"0\" pano=\"0\" name=\"Addon %1\" kernel=\"%1\" "
                          "type=\"color\"><slider visible=\"1\" version=\"0\" name=\"s\" min=\"0\" max=\"100\" "
                          "default=\"0.5\"/></operator>";
    // The text breaks off inside the second start tag, after one complete operator. That first
    // operator is expected to be kept.
    write("broken.xml", "<operators>" + QString::fromLatin1(op).arg(QStringLiteral("RV_addonBefore")).toUtf8() +
                            "<operator visible=\"1\"");
    write("good.xml", "<operators>" + QString::fromLatin1(op).arg(QStringLiteral("RV_addonGood")).toUtf8() +
                          "</operators>");
    const int before = dock->m_pCatalogue->m_CatalogueOperators.size();
    hdrtest::DiagnosticsCapture capture;
    // The callback maps a slot number to a file name; an empty name marks a slot that is not in
    // use.
    dock->LoadAddonCatalogues(folder, [](int slot) {
        switch (slot)
        {
        case 3: return QStringLiteral("broken.xml");
        case 4: return QStringLiteral("missing.xml");
        case 5: return QStringLiteral("good.xml");
        case 6: return QStringLiteral("../good.xml");
        default: return QString();
        }
    });
    int errors = 0, successes = 0;
    for (const std::string& line : capture.texts())
    {
        // rfind() with position 0 can match only at the start, so this is a test for the prefix.
        // The full path must be in it.
        errors += line.rfind("ERROR in " + (folder + QStringLiteral("Addons/xml/broken.xml")).toStdString() + ": ", 0) == 0;
        successes += line.find("Addon XML ") == 0 && line.find("good.xml successful") != std::string::npos;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(capture.texts().size(), 2u) << "a missing or unsafe file name prints nothing";
    EXPECT_TRUE(dock->IsKernelInWidgetList(QStringLiteral("RV_addonBefore")));
    EXPECT_TRUE(dock->IsKernelInWidgetList(QStringLiteral("RV_addonGood")));
    // One operator comes from the part of broken.xml before the damage and one from good.xml.
    EXPECT_EQ(dock->m_pCatalogue->m_CatalogueOperators.size(), before + 2);
}

// Hostile add-on catalogues, read at every start: one larger than the
// reader's byte limit, one of a good operator and then comments beyond the
// node limit, one with a name beyond the length limit, one that declares an
// entity of 4 000 characters and refers to it 100 000 times (304 KB; 8 s and
// 730 MB once), one that refers to an undeclared entity, a link and a pipe.
// Each prints one "ERROR in" line naming its path; what came before a limit
// is read, the others are not read at all, and the later slots still load.
TEST_F(PostProcessingDockTest, AddonCataloguesBeyondTheReadersLimitsAreRefusedByName)
{
    QTemporaryDir user;
    ASSERT_TRUE(QDir(user.path()).mkpath(QStringLiteral("Addons/xml")));
    const QString folder = user.path() + QStringLiteral("/");
    const QString xml = folder + QStringLiteral("Addons/xml/");
    auto write = [&](const char* name, const QByteArray& text) {
        QFile f(xml + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A short write would make a smaller file, which might then stay below the limit it is
        // meant to exceed.
        ASSERT_EQ(f.write(text), text.size());
    };
    auto op = [](const QByteArray& kernel, const QByteArray& name = "Addon") {
        return "<operator visible=\"1\" version=\"0\" pano=\"0\" name=\"" + name + "\" kernel=\"" + kernel +
               "\" type=\"color\"><slider visible=\"1\" version=\"0\" name=\"s\" min=\"0\" max=\"100\" "
               "default=\"0.5\"/></operator>";
    };
    using HDRCatalogueDocument::kMaxBytes;
    // The blanks alone fill the byte limit, so the markup around them takes the file past it. The
    // operator stands first, yet it must not appear, because a file over the limit is not read in
    // part.
    write("huge.xml", "<operators>" + op("RV_addonHuge") + QByteArray(kMaxBytes, ' ') + "</operators>");
    // Here the operator comes before the comments that use up the node limit, so it is read and
    // kept, unlike the one in huge.xml.
    write("comments.xml", "<operators>" + op("RV_addonComments") +
                              QByteArray("<!-- c -->").repeated(HDRCatalogueDocument::kMaxNodes) + "</operators>");
    // The name has 1 << 20 = 1048576 characters. The file stays well below the byte limit of
    // 4194304, so it is the limit on attribute length that refuses it.
    write("longname.xml", "<operators>" + op("RV_addonLongName", QByteArray(1 << 20, 'n')) + "</operators>");
    // Expanded, the references would give 4000 * 100000 = 400 million characters, while the file
    // itself passes the byte limit. The document type is what gets it refused, so the operator in
    // front of the references is not read either.
    write("entities.xml", "<!DOCTYPE operators [<!ENTITY e \"" + QByteArray(4000, 'e') + "\">]><operators>" +
                              op("RV_addonEntities") + "<operator name=\"" + QByteArray("&e;").repeated(100000) +
                              "\"/></operators>");
    write("undeclared.xml", "<operators>" + op("RV_addonUndeclared", "A &nbsp;") + "</operators>");
    write("good.xml", "<operators>" + op("RV_addonGood") + "</operators>");
    // The link leads to a catalogue that would load without error, so a refusal can only come from
    // its being a link.
    ASSERT_TRUE(QFile::link(xml + QStringLiteral("good.xml"), xml + QStringLiteral("link.xml")));
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. The
    // reader has to recognise the file type first, or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(xml + QStringLiteral("pipe.xml")).constData(), 0600), 0);
    const QStringList names = {QStringLiteral("huge.xml"),     QStringLiteral("comments.xml"),
                               QStringLiteral("longname.xml"), QStringLiteral("entities.xml"),
                               QStringLiteral("undeclared.xml"), QStringLiteral("link.xml"),
                               QStringLiteral("pipe.xml"),     QStringLiteral("good.xml")};
    const int before = dock->m_pCatalogue->m_CatalogueOperators.size();
    hdrtest::DiagnosticsCapture capture;
    // QStringList::value() gives an empty string beyond the end, so slots from 8 on count as not
    // in use.
    dock->LoadAddonCatalogues(folder, [&names](int slot) { return names.value(slot); });

    const std::vector<std::string> lines = capture.texts();
    // Must hold before the loop, which reads lines[i] for each name.
    ASSERT_EQ(lines.size(), names.size()) << "one line per catalogue";
    // In the order of `names`, one reason per file. Column 63 is the ampersand of the undeclared
    // entity: <operators> takes 11 columns, the operator's text up to the opening quote of its
    // name another 49, and "A " two more.
    const char* reasons[] = {"bytes, at most 4194304 are read",
                             "too many nodes",
                             "attribute too long",
                             ": declares the document type \"operators\" at line 1 column 1",
                             ": refers to the entity \"nbsp\" at line 1 column 63",
                             "no plain file",
                             "no plain file",
                             "successful"};
    for (int i = 0; i < names.size(); ++i)
    {
        const std::string path = (xml + names[i]).toStdString();
        EXPECT_NE(lines[(size_t)i].find(path), std::string::npos) << lines[(size_t)i];
        EXPECT_NE(lines[(size_t)i].find(reasons[i]), std::string::npos) << lines[(size_t)i];
        // The allowance of 300 characters beyond the path leaves room for the reason but not for a
        // long name or an expanded entity copied from the file.
        EXPECT_LT(lines[(size_t)i].size(), path.size() + 300) << "no catalogue text in the message";
    }
    EXPECT_FALSE(dock->IsKernelInWidgetList(QStringLiteral("RV_addonHuge")));
    EXPECT_TRUE(dock->IsKernelInWidgetList(QStringLiteral("RV_addonComments")));
    EXPECT_FALSE(dock->IsKernelInWidgetList(QStringLiteral("RV_addonLongName")));
    EXPECT_FALSE(dock->IsKernelInWidgetList(QStringLiteral("RV_addonEntities")));
    EXPECT_FALSE(dock->IsKernelInWidgetList(QStringLiteral("RV_addonUndeclared")));
    EXPECT_TRUE(dock->IsKernelInWidgetList(QStringLiteral("RV_addonGood")));
    // The two are the operators of comments.xml and good.xml. The link adds nothing, although it
    // leads to the same text as good.xml.
    EXPECT_EQ(dock->m_pCatalogue->m_CatalogueOperators.size(), before + 2);
}

// The worst add-on catalogues we know at the reader's byte cap (4 MiB), read
// as at a start: each costs well under the bound in processor time and
// memory (a document type of attribute declarations once took minutes, at
// every start), and prints one line naming it.
TEST(PostProcessingDockCosts, TheWorstAddonCataloguesAtTheByteCapCostLittle)
{
    QTemporaryDir user;
    ASSERT_TRUE(QDir(user.path()).mkpath(QStringLiteral("Addons/xml")));
    const QString folder = user.path() + QStringLiteral("/");
    // Declared before the dock, so the dock is destroyed first and the parent does not delete a
    // child that lives on the stack.
    QWidget parent;
    // One dock: the first catalogue has the most pages it builds for add-ons.
    PPDock dock(QStringLiteral("Expertenmodus"), &parent);
    // Each text is written to the same file, loaded through slot 0 and measured, with a new
    // capture each time so that the printed lines belong to this text alone.
    for (const hdrtest::SHostileText& c : hdrtest::HostileCatalogues(HDRCatalogueDocument::kMaxBytes))
    {
        SCOPED_TRACE(c.name);
        // The text must lie within the last 4096 bytes up to the cap. A larger one would be
        // refused for its size before any parsing, and a much smaller one would not show the cost
        // at the cap.
        ASSERT_LE(c.text.size(), HDRCatalogueDocument::kMaxBytes);
        ASSERT_GT(c.text.size(), HDRCatalogueDocument::kMaxBytes - 4096);
        const QString path = folder + QStringLiteral("Addons/xml/hostile.xml");
        {
            QFile f(path);
            // Truncate removes the previous text; a shorter one written over it would otherwise
            // keep the old tail. The inner scope closes the file before it is loaded.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(c.text), c.text.size());
        }
        hdrtest::DiagnosticsCapture capture;
        // Only the loading is measured; building the text and writing the file stay outside.
        const hdrtest::SCost cost = hdrtest::MeasureCost([&] {
            dock.LoadAddonCatalogues(folder,
                                     [](int slot) { return slot == 0 ? QStringLiteral("hostile.xml") : QString(); });
        });
        EXPECT_LT(cost.cpuSeconds, hdrtest::kCostBoundSeconds);
        EXPECT_LT(cost.peakBytes, hdrtest::kCostBoundBytes);
        int lines = 0;
        // Counts lines that contain the path, whether they report success or an error, since some
        // of these texts may load.
        for (const std::string& line : capture.texts())
            lines += line.find(path.toStdString()) != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1);
    }
}

// The same damaged file is read under two languages. The message may be translated, but the frame
// around it, "ERROR in ... at line ... column ...", has to keep its form.
TEST_F(PostProcessingDockTest, ADamagedAddonCatalogueNamesMessageLineAndColumnInEveryLanguage)
{
    const QString translations = COptions::TranslationFolder();
    QTemporaryDir user;
    ASSERT_TRUE(QDir(user.path()).mkpath(QStringLiteral("Addons/xml")));
    const QString folder = user.path() + QStringLiteral("/");
    const QString path = folder + QStringLiteral("Addons/xml/broken.xml");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<operators>\n\n\n<operator visible=\"1\"></slider>\n</operators>\n");
    }
    for (const char* language : {"en_GB", "fr_FR"})
    {
        SCOPED_TRACE(language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("hdrtessaly_") + QLatin1String(language), translations));
        QCoreApplication::installTranslator(&translator);
        hdrtest::DiagnosticsCapture capture;
        dock->LoadAddonCatalogues(folder, [](int slot) { return slot == 0 ? QStringLiteral("broken.xml") : QString(); });
        // Removed before the first ASSERT that could leave the test, so the language does not stay
        // installed longer than the load.
        QCoreApplication::removeTranslator(&translator);
        ASSERT_EQ(capture.texts().size(), 1u);
        const QString line = QString::fromStdString(capture.texts()[0]).trimmed();
        // The groups are the path, the parser's message, the line and the column. The anchors at
        // both ends make sure that nothing else stands in the printed line.
        const QRegularExpression form(QStringLiteral("^ERROR in (.+): (.+) at line (\\d+) column (\\d+)$"));
        const QRegularExpressionMatch match = form.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_EQ(match.captured(1), path);
        // The message itself must not carry a position, or the line would name it twice.
        EXPECT_FALSE(match.captured(2).contains(QStringLiteral("line")));
        EXPECT_EQ(match.captured(3), QStringLiteral("4"));
        EXPECT_GT(match.captured(4).toInt(), 1);
    }
}

// ------------------------------------------------------------ chosen list

TEST_F(PostProcessingDockTest, CurrentPresetFillsTheListWithoutRecomputing)
{
    preset.SetDisplayName(QStringLiteral("Drei"));
    preset.SetCategory(QStringLiteral("user"));
    // Four cases: an active operator, an inactive one, one spelled in lower case and one that the
    // catalogue does not have.
    preset.m_vOperators = {presetOperator("RV_calcPixelNegative"), presetOperator("RV_calcPixelColorIntensity", false),
                           presetOperator("rv_calcpixelhsl"), presetOperator("RV_calcPixelNotInTheCatalogue")};
    dock->SetCurrentPostProcessing(&preset);

    // Filling the list creates rows and sets their check marks; neither may count as an edit by
    // the user.
    EXPECT_EQ(spy->count(), 0);
    EXPECT_FALSE(preset.m_bChanged);
    ASSERT_EQ(dock->m_pStackList->count(), 3);
    ASSERT_EQ(preset.m_vOperators.size(), 3u) << "an operator the catalogue does not offer is taken out";
    // The lower-case spelling hashes to another id, so the search by id misses. The search by name
    // ignores case, and the stored kernel then takes the catalogue's spelling.
    EXPECT_EQ(preset.m_vOperators[2].Kernel, QStringLiteral("RV_calcPixelHSL")) << "found by kernel name";
    EXPECT_EQ(check(0), Qt::Checked);
    EXPECT_EQ(check(1), Qt::Unchecked);
    EXPECT_EQ(check(2), Qt::Checked);
    EXPECT_EQ(dock->m_pStackList->currentRow(), 0);
    // Checked rows over all rows: two of the three that remain are active.
    EXPECT_EQ(dock->m_pChosenFilterGroupBox->title(), QStringLiteral("gewählte Filter (2/3)"));
    EXPECT_EQ(dock->GetTitle(), QStringLiteral("Expertenmodus: Drei"));
    EXPECT_EQ(dock->m_pStackList->item(1)->text(), preset.m_vOperators[1].sDisplayName);
    // An empty list is 22 pixels high and each row adds 20: 22 + 3 * 20 = 82.
    EXPECT_EQ(dock->m_pStackList->height(), 82);
}

// Adds one operator from the catalogue and checks the row, the single request and each kind of
// default value, then tries an item with an id the catalogue does not know.
TEST_F(PostProcessingDockTest, NewOperatorGetsKindOrderedDefaultsAndOneRequest)
{
    makeCurrent({});
    QListWidgetItem* row = dock->addNewOperator(item("RV_calcPixelVignette"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(spy->count(), 1);
    EXPECT_TRUE(preset.m_vOperators.size() == 1 && preset.m_bChanged);
    EXPECT_EQ(row->checkState(), Qt::Checked);
    EXPECT_EQ(dock->m_pStackList->height(), 42);

    const SOperator& op = preset.m_vOperators[0];
    EXPECT_EQ(op.Kernel, QStringLiteral("RV_calcPixelVignette"));
    std::vector<int> kinds;
    for (const SParameter& p : op.vParameters)
        kinds.push_back(p.eType);
    // The parameters are ordered by kind. Indexes 0 to 2 are the sliders, 3 the position picker, 5
    // the blend mode with its opacity and 6 the geometry; the tests below rely on these places.
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 0, 1, 3, 5, 6}));
    const HDROperatorParameterSet& set = page("RV_calcPixelVignette");
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(op.vParameters[k].pfValues[0], set.vSliders[k]->GetCenterValueF());
    float position[256];
    set.vPositionPickers[0]->GetDefaultValues(position);
    // A position parameter fills all 256 floats of its value array, so the whole array is
    // compared.
    EXPECT_TRUE(std::equal(position, position + 256, op.vParameters[3].pfValues));
    // The blend parameter holds the mode in value 0 and the opacity in percent in value 1; a new
    // operator starts with mode 0 at 100.
    EXPECT_EQ(op.vParameters[5].pfValues[0], 0.0f);
    EXPECT_EQ(op.vParameters[5].pfValues[1], 100.0f);

    // An id no catalogue item carries is refused.
    QListWidgetItem stranger(QStringLiteral("x"));
    stranger.setData(Qt::UserRole, 12345u);
    // The refusal must come before anything is added, so the preset still holds one operator.
    EXPECT_EQ(dock->addNewOperator(&stranger), nullptr);
    EXPECT_EQ(preset.m_vOperators.size(), 1u);
}

// Shows that storing a value, requesting a computation and marking the preset as changed are three
// separate decisions when a slider reports a value.
TEST_F(PostProcessingDockTest, SliderWriteBackThresholdAndUncheckedRows)
{
    // Both rows have the same kernel and so share one page; only the active state differs.
    SOperator a = presetOperator("RV_calcPixelColorIntensity"), b = presetOperator("RV_calcPixelColorIntensity", false);
    withDefaults(a);
    withDefaults(b);
    makeCurrent({a, b});
    HDRSlider* slider = page("RV_calcPixelColorIntensity").vSliders[0];

    // A difference of 0.0001 requests a computation but does not mark the preset; 0.01 does both.
    // On the unchecked row even 0.01 does neither.
    struct Case
    {
        int row;
        float storedOffset;  // stored value minus the slider's
        int requests;
        bool changed;
    } cases[] = {{0, 0.0001f, 1, false}, {0, 0.01f, 1, true}, {1, 0.01f, 0, false}};
    for (const Case& c : cases)
    {
        // Selecting loads the row's values into the page and may itself cause requests, so the spy
        // and the flag are reset afterwards.
        dock->selectOperator(c.row);
        spy->clear();
        preset.m_bChanged = false;
        SParameter& p = preset.m_vOperators[(size_t)c.row].vParameters[0];
        // The slider stays where it is and the stored value is moved away from it. The signal
        // emitted by hand then makes the dock compare the two, with a difference known exactly.
        p.pfValues[0] = slider->GetValueF() + c.storedOffset;
        Q_EMIT slider->valueUpdated();
        EXPECT_EQ(spy->count(), c.requests) << c.row << " " << c.storedOffset;
        EXPECT_EQ(preset.m_bChanged, c.changed) << c.row << " " << c.storedOffset;
        EXPECT_FLOAT_EQ(p.pfValues[0], slider->GetValueF()) << "the value is stored in every case";
    }
}

// Works through the vignette page, which has a blend box, an opacity box, a position picker and a
// geometry picker, and checks that each writes to its own place in the operator's parameter list.
TEST_F(PostProcessingDockTest, BlendAndPickerWriteBackLandInTheirSlots)
{
    SOperator op = presetOperator("RV_calcPixelVignette");
    withDefaults(op);
    makeCurrent({op});
    const HDROperatorParameterSet& set = page("RV_calcPixelVignette");
    SOperator& stored = preset.m_vOperators[0];

    set.vBlendCombos[0]->setCurrentIndex(2);
    // What is stored is the number attached to the entry, not its index in the box; the two need
    // not be equal.
    EXPECT_EQ(stored.vParameters[5].pfValues[0], (float)set.vBlendCombos[0]->itemData(2).toInt());
    EXPECT_TRUE(preset.m_bChanged);

    preset.m_bChanged = false;
    // While this flag is set the dock ignores changes from the page. It must be cleared again, or
    // the next change would be ignored as well.
    RV_UI_SetIsCalculatingMode(1);
    set.vOpacitySpinBoxes[0]->setValue(40.0);
    RV_UI_SetIsCalculatingMode(0);
    EXPECT_EQ(stored.vParameters[5].pfValues[1], 100.0f) << "ignored while the engine calculates";
    // A new value is needed here: the box was already set to 40, and QDoubleSpinBox signals only
    // when its value changes.
    set.vOpacitySpinBoxes[0]->setValue(50.0);
    EXPECT_EQ(stored.vParameters[5].pfValues[1], 50.0f);

    preset.m_bChanged = false;
    set.vPositionPickers[0]->SetPos(0.25f, 0.75f, 0);
    // SetPos() places point 0, and the forced update makes the picker report it. x and y land in
    // values 0 and 1.
    set.vPositionPickers[0]->ForceValueUpdate();
    EXPECT_FLOAT_EQ(stored.vParameters[3].pfValues[0], 0.25f);
    EXPECT_FLOAT_EQ(stored.vParameters[3].pfValues[1], 0.75f);
    EXPECT_TRUE(preset.m_bChanged);

    // Selecting the row again loads the stored values into the shared page.
    set.vBlendCombos[0]->setCurrentIndex(0);
    // The combo box was just set back to index 0 and that was written to the operator too, so the
    // check compares the page with what is stored now. The opacity must still be 50.
    dock->selectOperator(0);
    EXPECT_EQ(set.vBlendCombos[0]->currentData().toInt(), (int)stored.vParameters[5].pfValues[0]);
    EXPECT_EQ(set.vOpacitySpinBoxes[0]->value(), 50.0);

    // A preset operator without its geometry parameter (as the preset reader
    // gives it) takes a geometry change without writing past its list.
    stored.vParameters.resize(6);
    // A full vignette has seven parameters; cutting the list to six takes away index 6, the
    // geometry. The change must then find no place and must not add one.
    set.vGeometryPickers[0]->ForceValueUpdate();
    EXPECT_EQ(stored.vParameters.size(), 6);
}

// Moves rows through the context menu and checks that the preset's operators follow in the same
// order, and that a request is made only when the moved row is checked.
TEST_F(PostProcessingDockTest, ReorderingKeepsPresetAndListInStep)
{
    makeCurrent({presetOperator("RV_calcPixelNegative"), presetOperator("RV_calcPixelHSL"),
                 presetOperator("RV_calcPixelSepia")});
    QSignalSpy order(dock->m_pStackList, &HDRChosenListWidget::orderChanged);
    HDRChosenListWidget* list = dock->m_pStackList;

    // A drop that leaves every row where it was changes nothing.
    list->FinishReorder(list->Items());
    EXPECT_EQ(order.count(), 0);

    QMenu menu;
    // Building the menu at a point also records the row under it as the context item, which
    // MoveContextItem() then moves. So it has to be called before each move.
    list->BuildContextMenu(menu, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(list->ContextItem(), list->item(1));
    EXPECT_TRUE(menu.actions().contains(list->m_pTopAct) && menu.actions().contains(list->m_pBottomAct));
    list->setCurrentRow(1);
    list->MoveContextItem(true);

    EXPECT_EQ(order.count(), 1);
    // The list of old indexes is static and copied into a vector for the comparison. {1, 0, 2}
    // says that the first two rows changed places and the third stayed.
    EXPECT_EQ(std::vector<unsigned int>(HDRChosenListWidget::OldIndexList.begin(), HDRChosenListWidget::OldIndexList.end()),
              (std::vector<unsigned int>{1, 0, 2}));
    EXPECT_EQ(preset.m_vOperators[0].Kernel, QStringLiteral("RV_calcPixelHSL"));
    EXPECT_EQ(preset.m_vOperators[1].Kernel, QStringLiteral("RV_calcPixelNegative"));
    EXPECT_EQ(spy->count(), 1) << "the moved row is checked";

    // Moving an unchecked row requests nothing.
    spy->clear();
    list->item(0)->setCheckState(Qt::Unchecked);
    // Unchecking the row makes a request of its own, which must not be counted for the move.
    spy->clear();
    list->BuildContextMenu(menu, list->visualItemRect(list->item(0)).center());
    // With false the row goes to the end: from HSL, Negative, Sepia the operator in row 0 ends up
    // at index 2, and its inactive state goes with it.
    list->MoveContextItem(false);
    EXPECT_EQ(preset.m_vOperators[2].Kernel, QStringLiteral("RV_calcPixelHSL"));
    EXPECT_FALSE(preset.m_vOperators[2].bActive);
    EXPECT_EQ(spy->count(), 0);
}

// Builds each menu without opening it and looks at its actions: on the only row, below the rows,
// and in the post-processing list after one category was switched off.
TEST_F(PostProcessingDockTest, ContextMenusOfferWhatTheRowAllows)
{
    makeCurrent({presetOperator("RV_calcPixelNegative")});
    HDRChosenListWidget* list = dock->m_pStackList;
    QMenu one;
    list->BuildContextMenu(one, list->visualItemRect(list->item(0)).center());
    // With a single row there is nowhere to move it, so both move actions are missing.
    EXPECT_FALSE(one.actions().contains(list->m_pTopAct) || one.actions().contains(list->m_pBottomAct));
    EXPECT_TRUE(one.actions().contains(list->m_pDeactivateAct));
    EXPECT_EQ(one.actions().size(), 12) << "no separator for the missing moves";

    QMenu empty;
    // The point lies far below the single row, so no row is hit and only the four entries that
    // need none remain.
    list->BuildContextMenu(empty, QPoint(5, 190));
    EXPECT_EQ(empty.actions().size(), 4);
    EXPECT_TRUE(empty.actions().contains(list->m_pRemoveAllAct));

    // The post-processing list's entries show the category buttons' states.
    HDRPostProcessListWidget* pp = dock->m_pPostProcessListWidget;
    dock->CategoryButton(PPDock::eFilterGeometry)->click();
    QMenu filters;
    // The point is below the last row, so there is no operator to add. Geometry was switched off
    // by the click above, while exposure is still on from the start.
    pp->BuildContextMenu(filters, QPoint(5, 100000));
    EXPECT_FALSE(filters.actions().contains(pp->m_pAddAct));
    // The action's data names its icon, and the ending of that name shows whether the category is
    // on.
    EXPECT_EQ(pp->m_pFilterExposureAct->data().toString(), QStringLiteral("FilterListLuminanceActive"));
    EXPECT_EQ(pp->m_pFilterGeometryAct->data().toString(), QStringLiteral("FilterListGeometryInActive"));
    pp->m_pFilterNoneAct->trigger();
    EXPECT_FALSE(dock->CategoryButton(PPDock::eFilterExposure)->isChecked());
}

// A chain of steps in which each one starts from the check marks left by the one before; changing
// one step changes the counts after it.
TEST_F(PostProcessingDockTest, ActivationButtonsAndCheckBoxes)
{
    makeCurrent({presetOperator("RV_calcPixelNegative"), presetOperator("RV_calcPixelHSL"),
                 presetOperator("RV_calcPixelSepia"), presetOperator("RV_calcPixelColorTint"),
                 presetOperator("RV_calcPixelColorBalance")});
    HDRChosenListWidget* list = dock->m_pStackList;
    list->item(2)->setSelected(true);
    dock->m_pStackUpToThisButton->click();
    for (int r = 0; r < 5; ++r)
    {
        // Row 2 is selected, so rows 0 to 2 are switched on and rows 3 and 4 off, both in the list
        // and in the preset.
        EXPECT_EQ(check(r), r <= 2 ? Qt::Checked : Qt::Unchecked) << r;
        EXPECT_EQ(preset.m_vOperators[(size_t)r].bActive, r <= 2) << r;
    }
    EXPECT_EQ(dock->m_pChosenFilterGroupBox->title(), QStringLiteral("gewählte Filter (3/5)"));
    list->clearSelection();
    // Without a selection only row 0 stays on, as if it had been chosen.
    dock->m_pStackUpToThisButton->click();
    EXPECT_EQ(check(0), Qt::Checked);
    EXPECT_EQ(check(1), Qt::Unchecked);

    // A row's box: one request when it changes the operator, none for other edits.
    spy->clear();
    preset.m_bChanged = false;
    // Row 1 was switched off by the click above, so this is a real change of the operator.
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(spy->count(), 1);
    EXPECT_TRUE(preset.m_vOperators[1].bActive && preset.m_bChanged);
    // A new text also makes QListWidget report the item as changed, so the dock has to compare the
    // check state before it requests anything.
    list->item(1)->setText(QStringLiteral("neu"));
    EXPECT_EQ(spy->count(), 1);

    // Removing an unchecked row requests nothing, a checked one does; removing
    // all requests once even from an empty list.
    spy->clear();
    // At this point rows 0 and 1 are checked and the others are not. Row 2 goes without a request,
    // row 0 with one, and three of the five rows remain.
    dock->removeOperator(list->item(2));
    EXPECT_EQ(spy->count(), 0);
    dock->removeOperator(list->item(0));
    EXPECT_EQ(spy->count(), 1);
    EXPECT_EQ(preset.m_vOperators.size(), 3u);
    EXPECT_EQ(list->count(), 3);
    dock->removeAllOperators();
    dock->removeAllOperators();
    // One request from the checked row and one from each of the two calls, the second of which
    // found the list empty.
    EXPECT_EQ(spy->count(), 3);
    EXPECT_TRUE(preset.m_vOperators.empty());

    // A copy of an unchecked row lands checked at the end with its values.
    SOperator tint = presetOperator("RV_calcPixelColorTint", false);
    withDefaults(tint);
    // A value set by hand, so that a copy can be told from an operator filled with defaults anew.
    tint.vParameters[0].pfValues[0] = 0.9f;
    makeCurrent({tint, presetOperator("RV_calcPixelNegative")});
    QListWidgetItem* copy = dock->copyOperator(list->item(0));
    ASSERT_EQ(preset.m_vOperators.size(), 3u);
    EXPECT_EQ(list->row(copy), 2);
    EXPECT_TRUE(preset.m_vOperators[2].bActive);
    EXPECT_EQ(preset.m_vOperators[2].vParameters[0].pfValues[0], 0.9f);
    dock->resetOperator(copy);
    // A reset takes the slider's centre value, the same default a newly added operator gets.
    EXPECT_FLOAT_EQ(preset.m_vOperators[2].vParameters[0].pfValues[0],
                    page("RV_calcPixelColorTint").vSliders[0]->GetCenterValueF());
}

// Replaces the question dialog by a function that records the question and gives a chosen answer,
// then removes operators with the setting on and off.
TEST_F(PostProcessingDockTest, SafetyQuestionsGuardTheRemovals)
{
    // Comes before the options window, so that the window already finds the temporary home when it
    // is built.
    hdrtest::TempHome home;
    HDROptionsWindow options(nullptr);
    const hdrtest::OptionsWindowDocksHost host(options);
    options.m_pSafetyQueriesCheckBox->setChecked(true);
    QStringList asked;
    bool answer = false;
    // The function refers to the local variables `asked` and `answer`, so a later change of
    // `answer` takes effect at once. It must be taken out again before these variables go.
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        asked << r.title + QLatin1Char('|') + r.text;
        return answer;
    });
    makeCurrent({presetOperator("RV_calcPixelNegative"), presetOperator("RV_calcPixelHSL")});
    // Read before the removal, because the question text contains the name and the item will be
    // deleted later.
    const QString name = dock->m_pStackList->item(0)->text();

    dock->removeOperator(dock->m_pStackList->item(0));
    dock->removeAllOperators();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Operator entfernen|Soll der Operator \"%1\" aus der Liste entfernt werden?").arg(name),
                                  QStringLiteral("Alle Operatoren entfernen|Sollen alle Operatoren aus der Liste entfernt werden?")}));
    EXPECT_EQ(dock->m_pStackList->count(), 2) << "declined: nothing removed";
    EXPECT_EQ(preset.m_vOperators.size(), 2u);
    EXPECT_EQ(spy->count(), 0);

    answer = true;
    // This is the third question, answered with yes. The removal of the rest, with the setting
    // off, must leave the count at three.
    dock->removeOperator(dock->m_pStackList->item(0));
    EXPECT_EQ(preset.m_vOperators.size(), 1u);
    EXPECT_EQ(preset.m_vOperators[0].Kernel, QStringLiteral("RV_calcPixelHSL"));
    options.m_pSafetyQueriesCheckBox->setChecked(false);
    dock->removeAllOperators();
    EXPECT_EQ(asked.size(), 3) << "without the setting nobody is asked";
    EXPECT_TRUE(preset.m_vOperators.empty());
    HDRDialogService::SetQuestionAnswerer(nullptr);
}

// Fills the geometry of one page, copies it, pastes it on the page of another kernel and checks
// both the target picker and the operator stored in the preset.
TEST_F(PostProcessingDockTest, GeometryClipboardCarriesAllGeometriesToAnotherPage)
{
    SOperator negative = presetOperator("RV_calcPixelNegative"), hsl = presetOperator("RV_calcPixelHSL");
    withDefaults(negative);
    withDefaults(hsl);
    makeCurrent({negative, hsl});
    const HDROperatorParameterSet& from = page("RV_calcPixelNegative");
    const HDROperatorParameterSet& to = page("RV_calcPixelHSL");
    EXPECT_FALSE(to.vGeometryPasteButtons[0]->isEnabled()) << "nothing to paste before a copy";

    dock->selectOperator(0);
    // 32 geometries of four points with two coordinates each make the 256 values of a parameter.
    // Each n gives other numbers, for n = 31 from 0.31 to 0.51 in x, so a geometry that is left
    // out or misplaced shows.
    for (unsigned int n = 0; n < 32; ++n)
    {
        const float v = 0.01f * (float)n;
        from.vGeometryPickers[0]->SetGeometry(v, 0.1f, v + 0.2f, 0.1f, v + 0.2f, 0.5f, v, 0.5f, n);
    }
    from.vGeometryCopyButtons[0]->click();
    // A copy on one page enables the paste button on the other, so the clipboard is shared between
    // pages.
    EXPECT_TRUE(to.vGeometryPasteButtons[0]->isEnabled());

    // The paste writes into the operator of the selected row, so the HSL row must be selected
    // first. Selecting may make requests, so the spy is cleared after it.
    dock->selectOperator(1);
    spy->clear();
    to.vGeometryPasteButtons[0]->click();
    float expected[256], pasted[256];
    from.vGeometryPickers[0]->GetValues(expected);
    to.vGeometryPickers[0]->GetValues(pasted);
    EXPECT_TRUE(std::equal(expected, expected + 256, pasted));
    // The geometry has the highest kind of the defaults and therefore stands last in the list.
    const SParameter& stored = preset.m_vOperators[1].vParameters.back();
    EXPECT_EQ(stored.eType, 6);
    EXPECT_TRUE(std::equal(expected, expected + 256, stored.pfValues)) << "written back into the operator";
    EXPECT_EQ(spy->count(), 1);
}

TEST_F(PostProcessingDockTest, ListHeightFollowsTheRowsUpToTen)
{
    makeCurrent({});
    // The height is 22 + 20 * rows up to nine rows, 22 + 180 = 202, and stays at 202 from there
    // on.
    const int expected[] = {22, 42, 62, 82, 102, 122, 142, 162, 182, 202, 202, 202};
    for (int rows = 0; rows < 12; ++rows)
    {
        // Checked before the row is added, so `rows` is the number of rows in the list at this
        // moment.
        EXPECT_EQ(dock->m_pStackList->height(), expected[rows]) << rows;
        dock->addNewOperator(item("RV_calcPixelNegative"));
    }
}

// ------------------------------------------------------- filters and search

TEST_F(PostProcessingDockTest, CategoryPanoramaAndSearchFilters)
{
    HDRPostProcessListWidget* list = dock->m_pPostProcessListWidget;
    // Counts the rows that are not hidden; the filters hide rows and do not remove them.
    auto shown = [&] {
        int n = 0;
        for (int r = 0; r < list->count(); ++r)
            n += list->item(r)->isHidden() ? 0 : 1;
        return n;
    };
    // Switching all categories off first leaves "color" as the only one on. The second number in
    // the header stays the full total.
    dock->CategoryButton(PPDock::eFilterNone)->click();
    dock->CategoryButton(PPDock::eFilterColorize)->click();
    EXPECT_EQ(dock->m_pPostProcessCollapsible->GetHeader(),
              postProcessingHeader(shippedOfferedCount(QStringLiteral("color"))));
    for (int r = 0; r < list->count(); ++r)
        if (!list->item(r)->isHidden())
        {
            // The background colour belongs to the category, so a visible row in another colour
            // would have got past the filter.
            EXPECT_EQ(list->item(r)->background().color(), HDROperatorCatalogue::s_PPOperatorColors[4]);
        }

    // Brings the other categories back; otherwise the search would look through the colour
    // operators alone.
    dock->ResetAllFilterButtons();
    dock->m_pSearchLineEdit->setText(QStringLiteral("FARB"));
    const int upper = shown();
    dock->m_pSearchLineEdit->setText(QStringLiteral("farb"));
    EXPECT_EQ(shown(), upper);
    // Without this the comparison above would also hold if neither spelling found anything.
    EXPECT_GT(upper, 0);
    dock->m_pSearchLineEdit->setText(QStringLiteral("kein Operator heißt so"));
    EXPECT_EQ(dock->m_pPostProcessCollapsible->GetHeader(), postProcessingHeader(0));
    // The search must be empty again, or rows hidden by it would be taken for rows hidden by the
    // panorama filter.
    dock->m_pSearchLineEdit->clear();

    dock->CategoryButton(PPDock::eFilterPanorama)->click();
    dock->CategoryButton(PPDock::eFilterNone)->click();
    dock->CategoryButton(PPDock::eFilterAll)->click();
    EXPECT_TRUE(dock->CategoryButton(PPDock::eFilterPanorama)->isChecked()) << "all and none leave panorama alone";
    for (int r = 0; r < list->count(); ++r)
    {
        // The list is sorted, so its row number says nothing about the catalogue index. The id
        // stored in the item leads from one to the other.
        const int i = dock->FindOperatorListItemIdx(list->item(r)->data(Qt::UserRole).toUInt());
        if (!dock->m_pCatalogue->m_CatalogueOperators[i].bPanorama)
        {
            EXPECT_TRUE(list->item(r)->isHidden()) << r;
        }
    }
}

// ------------------------------------------------------- modes and groups

TEST_F(PostProcessingDockTest, ModesShowTheirSections)
{
    makeCurrent({});
    // In expert mode the lists and the chosen filters show, but the parameter page stays hidden
    // until there is an operator to edit.
    dock->m_pExpertModeButton->click();
    EXPECT_TRUE(dock->m_pTonemappingCollapsible->isVisibleTo(dock.get()));
    EXPECT_TRUE(dock->m_pPostProcessCollapsible->isVisibleTo(dock.get()));
    EXPECT_TRUE(dock->m_pChosenFilterGroupBox->isVisibleTo(dock.get()));
    EXPECT_FALSE(dock->m_pParameterStack->isVisibleTo(dock.get()));
    EXPECT_FALSE(dock->m_pOptimizerArea->isVisibleTo(dock.get()));
    dock->addNewOperator(item("RV_calcPixelNegative"));
    EXPECT_TRUE(dock->m_pParameterStack->isVisibleTo(dock.get()));

    dock->m_pFinishModeButton->click();
    // The second click hits a button that is already on. It must stay on, or the dock would be in
    // neither mode.
    dock->m_pFinishModeButton->click();
    EXPECT_TRUE(dock->m_pFinishModeButton->isChecked());
    EXPECT_FALSE(dock->m_pExpertModeButton->isChecked());
    EXPECT_FALSE(dock->m_pChosenFilterGroupBox->isVisibleTo(dock.get()));
    EXPECT_FALSE(dock->m_pParameterStack->isVisibleTo(dock.get()));
    EXPECT_TRUE(dock->m_pOptimizerArea->isVisibleTo(dock.get()));
    EXPECT_FALSE(dock->m_pWebAnimArea->isVisibleTo(dock.get()));
}

TEST_F(PostProcessingDockTest, CollapsiblesIniIsReadAndWritten)
{
    QTemporaryDir user;
    const QString folder = user.path() + QStringLiteral("/");
    // The file name is appended directly to this path, so it has to end in a slash.
    dock->SetInitialUserPath(folder);
    {
        // QSettings writes its file at the latest when it is destroyed, so the scope must end
        // before the dock reads the file.
        QSettings ini(folder + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("PostProcessingDock/Radar"), false);
    }
    dock->CollapsiblesFromSettings();
    EXPECT_FALSE(dock->m_pRadarCollapsible->IsOpened());
    // The file has an entry for the radar only; a group without an entry stays open.
    EXPECT_TRUE(dock->m_pTonemappingCollapsible->IsOpened());
    EXPECT_TRUE(dock->m_pPostProcessCollapsible->IsOpened());

    dock->m_pTonemappingCollapsible->Collapse(false);
    // The state is written by this call. The new QSettings object below is created after it, so it
    // reads what the dock stored.
    dock->CollapsiblesToSettings();
    QSettings ini(folder + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("PostProcessingDock/ToneMapping")).toString(), QStringLiteral("false"));
    EXPECT_EQ(ini.value(QStringLiteral("PostProcessingDock/PostProcess")).toString(), QStringLiteral("true"));
    EXPECT_EQ(ini.value(QStringLiteral("PostProcessingDock/Radar")).toString(), QStringLiteral("false"));
}

// ---------------------------------------------------------- slider playback

TEST_F(PostProcessingDockTest, PlaybackSweepsAndReturnsToItsStart)
{
    SOperator op = presetOperator("RV_calcPixelColorIntensity");
    withDefaults(op);
    makeCurrent({op});
    const HDROperatorParameterSet& set = page("RV_calcPixelColorIntensity");
    HDRSlider* slider = set.vSliders[0];
    slider->SetValueFloat(0.3f);
    // The slider's integer position allows an exact comparison after the sweep, without rounding.
    const int start = slider->GetValueInt();

    COptions* options = COptions::getInstance();
    const bool previewMode = options->m_bPreviewMode;
    // The options object is shared by the whole program, so the old value is kept and put back
    // after the sweep.
    options->m_bPreviewMode = true;
    // Sets the sample rate and the exponent to known values, to see that playback leaves them as
    // it found them.
    RV_UI_SetKernelSampleRate(0.6f);
    RV_UI_SetKernelExponent(2.0f);
    float lowest = 1.0f, highest = 0.0f;
    int animated = 0;
    // Runs directly within each request, so it sees the stored value and the animation mode of
    // every single frame.
    QObject::connect(dock.get(), &PPDock::updateCurrentPostProcessing, [&] {
        lowest = std::min(lowest, preset.m_vOperators[0].vParameters[0].pfValues[0]);
        highest = std::max(highest, preset.m_vOperators[0].vParameters[0].pfValues[0]);
        animated += RV_UI_GetAnimMode() == 1u ? 1 : 0;
    });
    // The click returns only when the whole sweep is over, so the checks can follow at once.
    set.vSliderButtons[0]->click();
    options->m_bPreviewMode = previewMode;

    EXPECT_EQ(slider->GetValueInt(), start);
    EXPECT_FLOAT_EQ(preset.m_vOperators[0].vParameters[0].pfValues[0], slider->GetValueF());
    EXPECT_FLOAT_EQ(RV_UI_GetKernelSampleRate(), 0.6f);
    EXPECT_FLOAT_EQ(RV_UI_GetKernelExponent(), 2.0f);
    EXPECT_EQ(RV_UI_GetAnimMode(), 0u);
    EXPECT_TRUE(preset.m_bChanged && preset.m_bSharedSettingsChanged);
    // The sweep has to come close to both ends of the range, although it started at 0.3.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_GT(spy->count(), 1);
    EXPECT_EQ(animated, spy->count() - 1) << "the last frame is computed after the engine left animation mode";
}

// ------------------------------------------------------------- end to end

TEST_F(PostProcessingDockTest, APresetBuiltInTheDockChangesThePipelinesPicture)
{
    // The result buffer is static, so a picture left by another preset could otherwise be taken
    // for this one's.
    CPostProcessing::DeleteBuffer();
    // The optimiser (on from the start) would change the picture on its own.
    dock->SetAllOptimizerButtonsInActive();
    makeCurrent({});
    dock->addNewOperator(item("RV_calcPixelNegative"));
    hdrtest::Image source = hdrtest::makeTexture(64, 40, 11);
    // The dock has edited this preset directly, so it goes through the pipeline as it is, without
    // being saved or copied.
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(0, 0), false));
    ASSERT_TRUE(preset.Process(64, 40, false));
    const unsigned short* result = CPostProcessing::GetBuffer();
    ASSERT_NE(result, nullptr);
    // The negative: bright becomes dark.
    double in = 0, out = 0;
    for (size_t i = 0; i < source.pixels.size(); ++i)
    {
        in += source.pixels[i];
        out += result[i];
    }
    // A negative turns each value v into about 65535 - v, so the mean of input plus output is
    // close to 65535 whatever the picture. The tolerance of 600 is a little under one percent.
    EXPECT_NEAR((in + out) / source.pixels.size(), 65535.0, 600.0);

    // Switching the operator off in the list gives the picture back.
    dock->m_pStackList->item(0)->setCheckState(Qt::Unchecked);
    // The buffer is loaded from the source again, so this run does not start from the negative
    // computed before.
    ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 40), QSize(0, 0), false));
    ASSERT_TRUE(preset.Process(64, 40, false));
    // With its one operator off, the pipeline may still convert the values to float and back, so
    // the comparison allows for that rounding.
    EXPECT_TRUE(hdrtest::sameUpToFloatRoundTrip(source.data(), CPostProcessing::GetBuffer(), source.pixels.size()));
    CPostProcessing::DeleteBuffer();
}
}  // namespace

namespace
{
// Two kernel names whose catalogue ids (the hash cut to 32 bits) are equal.
std::pair<QString, QString> collidingKernels()
{
    // Remembers each id with the first name that had it. With 32-bit ids and an even hash a pair
    // turns up after about 80 000 names on average, so the loop needs no limit.
    std::unordered_map<unsigned int, QString> seen;
    for (int n = 0;; ++n)
    {
        const QString name = QStringLiteral("RV_kernel%1").arg(n);
        // emplace() does not overwrite: when the id is already there, `it` points to the earlier
        // name, which is returned first.
        const auto [it, inserted] = seen.emplace((unsigned int)qHash(name), name);
        if (!inserted)
            return {it->second, name};
    }
}
}  // namespace

// Operators are looked up by id, so two kernels with one id could not be told apart. The catalogue
// keeps the one it reads first and gives the other neither an entry nor a page.
TEST(PostProcessingCatalogueIds, AKernelWithTheIdOfAnotherIsLeftOut)
{
    const auto [first, second] = collidingKernels();
    QWidget pages;
    // Declared after its parent, so it is destroyed first and the parent does not try to delete
    // it.
    QStackedWidget stack(&pages);
    HDROperatorCatalogue catalogue(&pages, &stack, nullptr);
    const QString op = QStringLiteral("<operator visible=\"1\" version=\"0\" name=\"%1\" kernel=\"%1\" type=\"color\"/>");
    catalogue.AddToStackedWidgetFromDoc(HDROperatorCatalogue::ParseCatalogue(
        (QStringLiteral("<operators>") + op.arg(first) + op.arg(second) + QStringLiteral("</operators>")).toUtf8()));
    // Must hold before element 0 is read.
    ASSERT_EQ(catalogue.m_CatalogueOperators.size(), 1);
    EXPECT_EQ(catalogue.m_CatalogueOperators[0].Kernel, first);
    // The search by name must not find the second kernel either, although its id is in the
    // catalogue.
    EXPECT_FALSE(catalogue.IsKernelInWidgetList(second));
    EXPECT_EQ(stack.count(), 1);
}
