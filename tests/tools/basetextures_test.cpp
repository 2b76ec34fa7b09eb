#include "tools/texturegen/basetextures.h"

#include "engine/core/RV_textures.h"
#include "model/addons.h"
#include "engine/core/RV_diagnostics.h"
#include "tests/support/diagnostics_capture.h"
#include "model/textureloader.h"
#include "model/texturetable.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
using HDRTextureTable::SEntry;

// The first file of every row: every type, family and kind of picture.
bool rowEnds(const SEntry& e)
{
    return e.indexInRow == 0;
}

// A thumbnail as the texture preview shows each display type.
QImage thumbnail(const SEntry& e, const QVector<quint16>& px, int size)
{
    QImage img(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const int sx = x * e.width / size, sy = y * e.height / size;
            const quint16* p = px.constData() + ((qsizetype)sy * e.width + sx) * 3;
            int r = p[0] >> 8, g = p[1] >> 8, b = p[2] >> 8;
            if (e.type == 0)
                r = b = g;
            else if (e.type == 1 && p[0] >= 0xFF00 && p[2] >= 0xFF00 && p[1] == 0)
                r = g = b = ((x / 8 + y / 8) % 2) ? 200 : 120;
            else if (e.type == 2)
                r = 64 + r / 2, g = 64 + g / 2, b = 64 + b / 2;
            else if (e.type == 3)
                r = g = b = (r + g) / 2;
            img.setPixel(x, y, qRgb(r, g, b));
        }
    return img;
}

// The package switches every family on; imported and loaded with the slots
// of its files marked (the first file of each row here, to keep the test
// quick), each slot holds its file's picture at the table's size and type,
// and the picture is not blank.
TEST(BaseTextures, ImportedPackageFillsTheSlotsOfItsFiles)
{
    hdrtest::TempHome home;
    hdrtest::DiagnosticsCapture quiet(RV_DIAG_TIMING);
    QTemporaryDir src;
    ASSERT_EQ(HDRBaseTextures::WritePackage(src.path(), QString(), rowEnds, 3), 36);

    // Raw little-endian RGB16 without header.
    const QString fabric = src.path() + QStringLiteral("/textures/2d_Fabric01.dat");
    EXPECT_EQ(QFileInfo(fabric).size(), 1572864);
    const SEntry& first = HDRTextureTable::Entries()[2];
    ASSERT_EQ(first.fileName, QStringLiteral("2d_Fabric01.dat"));
    const QVector<quint16> px = HDRBaseTextures::Generate(first);
    QFile f(fabric);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(6);
    EXPECT_EQ((quint8)head[0] | (quint8)head[1] << 8, px[0]);
    EXPECT_EQ((quint8)head[4] | (quint8)head[5] << 8, px[2]);

    const QString userData = QDir::homePath() + QStringLiteral("/.local/share/HDR Tessaly 3/");
    CAddons addons(userData);
    ASSERT_EQ(addons.Import(src.path() + QLatin1Char('/') + HDRBaseTextures::pcPACKAGE_FILE).result,
              CAddons::EImport::Imported);
    CAddons atStart(userData);
    atStart.CleanupFiles();
    atStart.LoadAllInformation();
    ASSERT_TRUE(atStart.IsValid(0));
    const std::array<bool, 6> all = {true, true, true, true, true, true};
    EXPECT_EQ(atStart.TextureFamilies(), all);

    RV_UI_FreeTexturesData();
    RV_UI_InitTexturesData();
    std::set<int> generatedSlots;
    for (const SEntry& e : HDRTextureTable::Entries())
    {
        if (rowEnds(e))
        {
            RV_UI_SetTextureNeeded(e.slot, 1);
            generatedSlots.insert(e.slot);
        }
    }
    HDRTextureLoader::LoadAllTextures(atStart.TextureFamilies(),
                                      {atStart.AddonFolder() + QStringLiteral("textures/"), QStringLiteral("/none/")});
    // The winner of each slot: the last table entry naming it.
    std::map<int, const SEntry*> winner;
    for (const SEntry& e : HDRTextureTable::Entries())
        if (generatedSlots.count(e.slot))
            winner[e.slot] = &e;
    EXPECT_EQ(winner.size(), 34u);  // the paper and light-leak rows share their first slots
    for (const auto& [slot, e] : winner)
    {
        SCOPED_TRACE(e->fileName.toStdString());
        ASSERT_NE(RV_UI_GetTexturePointer(slot), nullptr);
        EXPECT_EQ(RV_UI_GetTextureSizeX(slot), e->width);
        EXPECT_EQ(RV_UI_GetTextureSizeY(slot), e->height);
        EXPECT_EQ(RV_UI_GetTextureItemsize(slot), e->eightBit ? 3 : 6);
        EXPECT_EQ(RV_UI_GetTextureTyp(slot), e->type);
        ASSERT_TRUE(rowEnds(*e));
        // Not blank: the picture varies, and it is the file's.
        QFile file(src.path() + QStringLiteral("/textures/") + e->fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        auto v = [&](size_t i) { return (int)((quint8)raw[(int)(2 * i)] | (quint8)raw[(int)(2 * i + 1)] << 8); };
        const size_t n = (size_t)e->width * e->height * 3;
        std::set<int> distinct;
        for (size_t i = 0; i < n; i += 97)
        {
            const int loaded = e->eightBit ? static_cast<const quint8*>(RV_UI_GetTexturePointer(slot))[i]
                                           : static_cast<const quint16*>(RV_UI_GetTexturePointer(slot))[i];
            ASSERT_EQ(loaded, e->eightBit ? v(i) >> 8 : v(i)) << i;
            distinct.insert(v(i) >> 10);
        }
        EXPECT_GE(distinct.size(), 3u);
    }
    RV_UI_FreeTexturesData();
    RV_UI_InitTexturesData();
}

// A contact sheet of one texture of every row, drawn as the texture preview
// draws each display type, to look at.
TEST(BaseTextures, ContactSheet)
{
    const int cell = 160, columns = 9;
    QVector<const SEntry*> shown;
    for (const SEntry& e : HDRTextureTable::Entries())
        if (e.indexInRow == (e.stem == QLatin1String("Staub") || e.stem == QLatin1String("frame") ? 1 : 0))
            shown.append(&e);
    ASSERT_EQ(shown.size(), 36);
    // In table order, nine to a row (no captions: this test runs without fonts).
    QImage sheet(columns * cell, (int)((shown.size() + columns - 1) / columns) * cell, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    for (int i = 0; i < shown.size(); ++i)
        painter.drawImage((i % columns) * cell + 4, (i / columns) * cell + 4,
                          thumbnail(*shown[i], HDRBaseTextures::Generate(*shown[i]), cell - 8));
    painter.end();
    const QString path = hdrtest::artefactDir(QStringLiteral("basetextures")) + QStringLiteral("/contact.png");
    EXPECT_TRUE(sheet.save(path));
}
}  // namespace
