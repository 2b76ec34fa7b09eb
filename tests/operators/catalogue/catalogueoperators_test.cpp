// The whole shipped catalogue, offered or not: the generated document has the
// catalogue format's totals and the kernel records' controls, and every
// operator renders a small picture through the post-processing pipeline with
// the defaults its catalogue entry gives.
#include "engine/RV_engine.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kerneltable.h"
#include "model/mainwindowstate.h"
#include "model/postprocessing.h"
#include "operators/hdroperatorcatalogue.h"
#include "tests/support/effecttextures.h"
#include "tests/support/enginetextures.h"
#include "tests/support/harness.h"
#include "tests/support/kernel_recorder.h"
#include "tests/support/operatortextures.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{
QDomNodeList ShippedOperators(const QDomDocument& doc)
{
    return doc.documentElement().elementsByTagName(QStringLiteral("operator"));
}

// The operators the post-processing dock offers: visible, version at most
// the reader's.
int OfferedCount(const QDomDocument& doc)
{
    const QDomNodeList ops = ShippedOperators(doc);
    int offered = 0;
    for (int i = 0; i < ops.count(); ++i)
    {
        const QDomElement op = ops.at(i).toElement();
        offered += op.attribute("visible") != "0" &&
                   op.attribute("version").toInt() <= HDROperatorCatalogue::iMAX_VERSION;
    }
    return offered;
}

// Every operator of the shipped catalogue, made visible and of version 0 so
// that the reader offers it and builds its record and page.
QDomDocument EveryOperatorOffered()
{
    const QDomDocument shipped = HDROperatorCatalogue::ShippedCatalogue();
    QDomDocument all;
    QDomElement root = all.createElement(QStringLiteral("operators"));
    all.appendChild(root);
    const QDomNodeList ops = ShippedOperators(shipped);
    for (int i = 0; i < ops.count(); ++i)
    {
        QDomElement copy = all.importNode(ops.at(i), true).toElement();
        copy.setAttribute(QStringLiteral("visible"), QStringLiteral("1"));
        copy.setAttribute(QStringLiteral("version"), QStringLiteral("0"));
        root.appendChild(copy);
    }
    return all;
}
}  // namespace

// The generated catalogue holds every operator's controls as its kernel
// record gives them (element totals equal to the records' totals), and the
// totals of the format that an ordinary new operator does not change.
TEST(ShippedCatalogue, HasTheCataloguesTotals)
{
    const QDomDocument doc = HDROperatorCatalogue::ShippedCatalogue();
    const QDomNodeList ops = ShippedOperators(doc);
    ASSERT_GT(ops.count(), 0);
    std::map<QString, int> elements;
    std::map<QString, int> hidden;
    int textures = 0, grating90 = 0, blankCaptions = 0;
    for (int i = 0; i < ops.count(); ++i)
    {
        const QDomElement op = ops.at(i).toElement();
        SCOPED_TRACE(op.attribute("kernel").toStdString());
        std::map<QString, int> own;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        {
            ++elements[e.tagName()];
            ++own[e.tagName()];
            hidden[e.tagName()] += e.attribute("visible") == "0";
            if (e.tagName() != "slider")
                continue;
            textures += e.attribute("hastexture") == "1";
            grating90 += e.attribute("grating") == "90";
            blankCaptions += e.attribute("low").trimmed().isEmpty() || e.attribute("high").trimmed().isEmpty();
            if (e.attribute("hastexture") == "1")
            {
                EXPECT_EQ(e.attribute("name"), "Typ");
                EXPECT_EQ(e.attribute("low"), "idx1");
                EXPECT_EQ(e.attribute("high"), "idx7");
            }
        }
        EXPECT_EQ(own["combo"], 1);
        EXPECT_EQ(own["geometry"], 1);
    }
    // The totals are the kernel records' totals: every control slot of each
    // catalogue kernel's descriptor is one element.
    static const char* const tags[] = {"slider", "spline", "color", "position", "line"};
    std::map<QString, int> fromRecords = {{"combo", ops.count()}, {"geometry", ops.count()}};
    for (int i = 0; i < ops.count(); ++i)
    {
        const RV_KernelRecord* record =
            RV_FindKernelRecord(ops.at(i).toElement().attribute("kernel").toLatin1().constData());
        ASSERT_NE(record, nullptr);
        for (int k = 0; record->descriptor && k < record->descriptor->slotCount; ++k)
            if (record->descriptor->slotTable[k].kind <= RV_OPSLOT_LINE)
                ++fromRecords[tags[record->descriptor->slotTable[k].kind]];
    }
    EXPECT_EQ(elements, fromRecords);
    // The format's shipped totals. Of the 32 texture sliders the format
    // foresees, two have no engine operator behind them in this version (see
    // the README).
    EXPECT_EQ(textures, 30);
    EXPECT_EQ(grating90, 3);
    EXPECT_EQ(hidden["spline"], 2);
    EXPECT_EQ(blankCaptions, 0);
}

// Every operator of the catalogue on a 64 x 48 picture with its catalogue
// defaults: the operator's kernel runs and answers 0. The texture operators
// read the engine's texture slots, which the application fills from the
// installed packages; here every slot holds a small stand-in. The 3-D
// operators have no engine operator: the dispatcher leaves the picture as it
// is and reports the kernel as unknown.
TEST(ShippedCatalogue, EveryOperatorRendersWithItsDefaults)
{
    hdrtest::fillTableTextures();
    hdrtest::fillEmptyTextureSlots();
    hdrtest::installArtworkTextures();
    SMainWindowState& window = g_sMainWindowState;
    window = SMainWindowState();
    window.m_iPostProcessingCounter = 0;
    struct Restore
    {
        ~Restore()
        {
            g_sMainWindowState = SMainWindowState();
            CPostProcessing::DeleteBuffer();
        }
    } restore;

    QWidget parent;
    QStackedWidget* stack = new QStackedWidget(&parent);
    QObject receiver;
    std::unique_ptr<HDROperatorCatalogue> catalogue(new HDROperatorCatalogue(&parent, stack, &receiver));
    catalogue->AddToStackedWidgetFromDoc(EveryOperatorOffered());
    ASSERT_EQ(catalogue->m_CatalogueOperators.size(), ShippedOperators(HDROperatorCatalogue::ShippedCatalogue()).count());

    const hdrtest::Image source = hdrtest::makeTexture(64, 48, 11);
    std::set<std::string> unknown, withoutOperator;
    for (int i = 0; i < catalogue->m_CatalogueOperators.size(); ++i)
    {
        SOperator op = catalogue->m_CatalogueOperators[i];
        op.vParameters.clear();
        for (const SParameter& p : catalogue->DefaultParameters(i))
            op.vParameters.append(p);
        const std::string kernel = op.Kernel.toStdString();
        SCOPED_TRACE(kernel);
        const RV_KernelRecord* own = RV_FindKernelRecord(kernel.c_str());
        ASSERT_NE(own, nullptr);
        if (own->has(RV_KERNEL_NOT_DISPATCHED))
            withoutOperator.insert(kernel);
        CPostProcessing preset;
        ASSERT_TRUE(preset.InitBuffer(source.data(), QSize(64, 48), QSize(0, 0), false));
        preset.m_vOperators = {op};
        hdrtest::KernelRecorder recorder(hdrtest::KernelRecorder::eRecordAndRun);
        preset.Process(64, 48, false);
        int runs = 0;
        for (const hdrtest::KernelCall& call : recorder.calls())
        {
            if (call.kernel != kernel)
                continue;
            ++runs;
            const RV_KernelRecord* record = RV_FindKernelRecord(kernel.c_str());
            ASSERT_NE(record, nullptr);
            if (record->has(RV_KERNEL_NOT_DISPATCHED))
            {
                EXPECT_EQ(call.result, RV_ERR_NO_KERNEL);
                unknown.insert(kernel);
            }
            else
            {
                EXPECT_EQ(call.result, RV_OK);
            }
        }
        // An operator whose defaults leave the picture as it is is skipped;
        // the iterative ones run their kernel more than once.
        if (CPostProcessing::IsMainKernelNeeded(op))
        {
            EXPECT_GE(runs, 1);
        }
        else
        {
            EXPECT_EQ(runs, 0);
        }
    }
    // Only the operators without an engine operator were reported unknown.
    EXPECT_EQ(unknown, withoutOperator);
}

// A sheet of the offered operators' pages for a person to look at
// (<temp>/hdrtessaly-tests/operators/catalogue_pages.png): every page shows
// its name and its controls.
TEST(ShippedCatalogue, SheetOfTheOfferedPages)
{
    QWidget parent;
    parent.resize(330, 720);
    QStackedWidget* stack = new QStackedWidget(&parent);
    stack->resize(330, 720);
    QObject receiver;
    std::unique_ptr<HDROperatorCatalogue> catalogue(new HDROperatorCatalogue(&parent, stack, &receiver));
    const QDomDocument shipped = HDROperatorCatalogue::ShippedCatalogue();
    catalogue->AddToStackedWidgetFromDoc(shipped);
    const int offered = OfferedCount(shipped);
    ASSERT_EQ(stack->count(), offered);
    parent.show();

    const int columns = 11, cellWidth = 330, cellHeight = 560;
    QImage sheet(columns * cellWidth, ((offered + columns - 1) / columns) * cellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter painter(&sheet);
    for (int i = 0; i < stack->count(); ++i)
    {
        stack->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget* page = stack->widget(i);
        const QImage picture = page->grab(QRect(0, 0, cellWidth - 4, cellHeight - 4)).toImage();
        EXPECT_FALSE(picture.isNull()) << i;
        painter.drawImage((i % columns) * cellWidth + 2, (i / columns) * cellHeight + 2, picture);
        // A page with controls holds at least one visible slider or picker.
        const bool controls = catalogue->DefaultParameters(i).size() > 2;
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        const bool none = std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
            return l->text() == QString::fromUtf8("keine Parameter verfügbar");
        });
        EXPECT_NE(controls, none) << catalogue->m_CatalogueOperators[i].sDisplayName.toStdString();
    }
    painter.end();
    const QDir dir(hdrtest::artefactDir(QStringLiteral("operators")));
    ASSERT_TRUE(sheet.save(dir.filePath(QStringLiteral("catalogue_pages.png"))));
}
