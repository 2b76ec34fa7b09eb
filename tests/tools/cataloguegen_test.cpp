// The catalogue generator: the shipped catalogue is what the table gives,
// controls come out in slot order, and a faulty table is refused.
#include "tools/cataloguegen/cataloguegen.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
QByteArray ReadSourceFile(const char* path)
{
    QFile file(QStringLiteral(HDR_TEST_SOURCE_DIR "/../") + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}
}  // namespace

TEST(CatalogueGenerator, ShippedCatalogueIsTheTablesOutput)
{
    QString error;
    const QByteArray xml =
        HDRCatalogueGen::Generate(QString::fromUtf8(ReadSourceFile("tools/cataloguegen/operators.table")), &error);
    ASSERT_FALSE(xml.isEmpty()) << error.toStdString();
    // Regenerate with: hdrcataloguegen tools/cataloguegen/operators.table resources/operators/PPOperators.xml
    EXPECT_TRUE(xml == ReadSourceFile("resources/operators/PPOperators.xml"));
}

TEST(CatalogueGenerator, WritesControlsInSlotOrder)
{
    QString error;
    const QByteArray xml = HDRCatalogueGen::Generate(
        QStringLiteral("category Farbe\n"
                       "operator color | Probe | RV_calcPixelProbe | version=3 | pano | precalcSmooth=95\n"
                       "  color Farbton | 0.39 | 0.50 | 0.74\n"
                       "  spline Kurve | 1 | 1 | color=2 | hidden\n"
                       "  position Mitte | 1 | 0.4 | 0.4\n"
                       "  slider Stärke | gering | stark |   | 0 | 100 | 0.65 | radius | grating=90\n"),
        &error);
    ASSERT_FALSE(xml.isEmpty()) << error.toStdString();
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    const QDomElement op = doc.documentElement().firstChildElement(QStringLiteral("operator"));
    EXPECT_EQ(op.attribute("version"), "3");
    EXPECT_EQ(op.attribute("pano"), "1");
    EXPECT_EQ(op.attribute("precalcSmooth"), "95");
    EXPECT_EQ(op.attribute("calcBW"), "0");
    QStringList tags;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    EXPECT_EQ(tags, (QStringList{"slider", "position", "spline", "color", "combo", "geometry"}));
    const QDomElement slider = op.firstChildElement("slider");
    EXPECT_EQ(slider.attribute("name"), QString::fromUtf8("Stärke"));
    EXPECT_EQ(slider.attribute("unit"), " ");
    EXPECT_EQ(slider.attribute("default"), "0.65");
    EXPECT_EQ(slider.attribute("isradius"), "1");
    EXPECT_EQ(slider.attribute("grating"), "90");
    EXPECT_EQ(slider.attribute("tooltip"), QString::fromUtf8("tooltip Stärke"));
    const QDomElement spline = op.firstChildElement("spline");
    EXPECT_EQ(spline.attribute("visible"), "0");
    EXPECT_EQ(spline.attribute("color"), "2");
    EXPECT_TRUE(xml.contains("<!-- Farbe -->"));
}

TEST(CatalogueGenerator, RefusesFaultyTables)
{
    const QString op = QStringLiteral("operator color | A | RV_calcPixelA\n");
    QString nine;
    for (int i = 0; i < 9; ++i)
        nine += QStringLiteral("  slider S | a | b | % | 0 | 100 | 0.5\n");
    const struct
    {
        QString table;
        const char* error;
    } cases[] = {
        {op + "operator color | B | rv_calcpixela\n", "line 2: kernel rv_calcpixela is listed twice"},
        {"operator colour | A | RV_calcPixelA\n", "line 1: unknown category \"colour\""},
        {op + nine, "line 10: A has more than 10 control elements"},
        {op + "  slider S | a | b | % | 0 | hundred | 0.5\n", "line 2: max \"hundred\" is not a number"},
        {op + "  color C | 1 | 1\n", "line 2: a color needs a name and 3 values"},
        {"  slider S | a | b | % | 0 | 100 | 0.5\n", "line 1: a control before the first operator"},
        {op + "  spline K | 1 | 1 | colour=2\n", "line 2: unknown control flag \"colour=2\""},
        {op + "  knob K\n", "line 2: unknown line \"knob\""},
        {"# nothing\n", "no operator"},
    };
    for (const auto& c : cases)
    {
        QString error;
        EXPECT_TRUE(HDRCatalogueGen::Generate(c.table, &error).isEmpty()) << c.error;
        EXPECT_EQ(error.toStdString(), c.error);
    }
}
