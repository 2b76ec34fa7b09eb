/*
 * Exercises the HDR texture loader against a real slot table and real files, without any picture
 * content: each test marks slots as needed, writes files filled with one repeated 16-bit value,
 * runs the loader and reads back which slots are filled and with what. The slot table is global
 * state, so the fixture resets it around each test. A temporary add-on folder and a shipped folder
 * stand in for the two places the loader searches. The loader's timing messages are captured as
 * well, since they carry the memory total.
 */
#include "model/textureloader.h"

#include "engine/core/RV_memory.h"
#include "engine/core/RV_textures.h"
#include "engine/core/RV_diagnostics.h"
#include "tests/support/diagnostics_capture.h"
#include "model/texturetable.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace
{
using HDRTextureTable::SEntry;

// Linear search by exact file name. An unknown name records a failure but does not stop the test;
// the first table entry is returned only so that the reference stays valid.
const SEntry& entry(const QString& fileName)
{
    for (const SEntry& e : HDRTextureTable::Entries())
        if (e.fileName == fileName)
            return e;
    ADD_FAILURE() << "no table entry " << fileName.toStdString();
    return HDRTextureTable::Entries().first();
}

// A texture file of the entry's size whose every 16-bit value is `value`,
// written little-endian; `bytes` cuts it short.
void writeTexture(const QString& folder, const QString& fileName, quint16 value, qint64 bytes = -1)
{
    const SEntry& e = entry(fileName);
    QByteArray data((int)HDRTextureTable::FileBytes(e.width, e.height), 0);
    // Writes two bytes per step, so the file size must be even.
    for (int i = 0; i < data.size(); i += 2)
    {
        // Low byte first whatever the host's order: 0x12AB becomes AB 12.
        data[i] = (char)(value & 0xff);
        data[i + 1] = (char)(value >> 8);
    }
    // The default of -1 keeps the full size, while 0 gives an empty file.
    if (bytes >= 0)
        data.truncate((int)bytes);
    QDir().mkpath(folder);
    // Plain concatenation, so the folder must end in a slash; SetUp appends it.
    QFile f(folder + fileName);
    // A failed assertion leaves only this helper: the calling test runs on, already marked as
    // failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Turns a list of families into the loader's switches, indexed by the enum value. The order of the
// list has no effect, and an empty one leaves all six off.
std::array<bool, 6> families(std::initializer_list<HDRTextureTable::EFamily> on)
{
    std::array<bool, 6> f{};
    for (auto x : on)
        f[(size_t)x] = true;
    return f;
}

class TextureLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RV_UI_FreeTexturesData();
        RV_UI_InitTexturesData();
        folders.addonFolder = addonDir.path() + QStringLiteral("/");
        folders.shippedFolder = shippedDir.path() + QStringLiteral("/");
    }
    void TearDown() override
    {
        RV_UI_FreeTexturesData();
        RV_UI_InitTexturesData();
    }
    // A slot counts as filled when its pointer is not null, even if the picture in it is black.
    std::set<int> filledSlots() const
    {
        std::set<int> s;
        for (int i = 0; i < RV_TEXTURE_SLOTS; ++i)
            if (RV_UI_GetTexturePointer(i))
                s.insert(i);
        return s;
    }
    // Reads the first sample without a null check, so the slot must be filled. Use this for slots
    // of item size 6 and value8 for those of item size 3.
    quint16 value16(int slot) const { return static_cast<const quint16*>(RV_UI_GetTexturePointer(slot))[0]; }
    unsigned char value8(int slot) const
    {
        return static_cast<const unsigned char*>(RV_UI_GetTexturePointer(slot))[0];
    }

    QTemporaryDir addonDir, shippedDir;
    HDRTextureLoader::SFolders folders;
    QStringList lines() const
    {
        QStringList l;
        for (const std::string& t : capture.texts())
            l.append(QString::fromLocal8Bit(t.c_str()));
        return l;
    }
    hdrtest::DiagnosticsCapture capture{RV_DIAG_TIMING};
};

TEST_F(TextureLoaderTest, TableHas455FilesIn438Slots)
{
    const auto& entries = HDRTextureTable::Entries();
    EXPECT_EQ(entries.size(), 455);
    std::set<int> used;
    int counts[HDRTextureTable::FAMILY_COUNT] = {};
    for (const SEntry& e : entries)
    {
        used.insert(e.slot);
        ++counts[e.family];
        EXPECT_TRUE(e.fileName.startsWith(QLatin1String(HDRTextureTable::FamilyName(e.family)) + "_"));
    }
    // 17 fewer slots than files: 18-24 (7) and 680-689 (10) are each named by two families.
    EXPECT_EQ(used.size(), 438u);
    const int expected[] = {94, 42, 18, 215, 10, 76};
    for (int f = 0; f < HDRTextureTable::FAMILY_COUNT; ++f)
        EXPECT_EQ(counts[f], expected[f]) << HDRTextureTable::FamilyName((HDRTextureTable::EFamily)f);
    EXPECT_EQ(entry("2d_puzzle4.dat").width, 1024);
    EXPECT_EQ(entry("2d_puzzle2.dat").height, 1024);
    EXPECT_EQ(entry("cd0_motiv_10.dat").slot, 429);
    EXPECT_EQ(entry("li_glow12.dat").width, 600);
    EXPECT_EQ(entry("nat_snow.dat").slot, 32);
}

TEST_F(TextureLoaderTest, NoFamilyLoadsNothing)
{
    // The slot is needed and its file exists, so only the switched-off family can keep it empty.
    RV_UI_SetTextureNeeded(4, 1);
    writeTexture(folders.shippedFolder, "2d_Fabric01.dat", 1);
    HDRTextureLoader::LoadAllTextures(families({}), folders);
    EXPECT_TRUE(filledSlots().empty());
    EXPECT_EQ(lines(), QStringList{QStringLiteral("LoadAllTextures - Texture Memory: 0 MB")});
}

TEST_F(TextureLoaderTest, OnlyNeededSlotsOfFamiliesThatAreOn)
{
    for (int slot : {540, 541, 542, 520, 600})
        RV_UI_SetTextureNeeded(slot, 1);
    HDRTextureLoader::LoadAllTextures(families({HDRTextureTable::FAMILY_2D, HDRTextureTable::FAMILY_NAT}), folders);
    // Slots 1, 2, 3, 32 and 40-45 fill although the test never marks them; 600 is marked but stays
    // empty with these two families.
    EXPECT_EQ(filledSlots(), (std::set<int>{1, 2, 3, 32, 40, 41, 42, 43, 44, 45, 520, 540, 541, 542}));
    // Missing files: allocated at the table size, black.
    EXPECT_EQ(RV_UI_GetTextureSizeX(32), 576);
    EXPECT_EQ(RV_UI_GetTextureSizeY(32), 640);
    EXPECT_EQ(RV_UI_GetTextureItemsize(32), 6);
    EXPECT_EQ(RV_UI_GetTextureItemsize(1), 3);  // the moon is kept at 8 bits
    EXPECT_EQ(RV_UI_GetTextureTyp(520), 1);
    EXPECT_EQ(value16(2), 0);
    HDRTextureLoader::FreeAllTextures();
    EXPECT_TRUE(filledSlots().empty());
    // Freeing drops the pictures but keeps the needed marks, so a later load can fill the same
    // slots again.
    EXPECT_EQ(RV_UI_GetTextureNeeded(541), 1u);
    EXPECT_EQ(lines().last(), QStringLiteral("FreeAllTextures - Texture Memory: 0 MB"));
}

TEST_F(TextureLoaderTest, AddonFolderFirstLittleEndianAndHighByte)
{
    RV_UI_SetTextureNeeded(4, 1);
    RV_UI_SetTextureNeeded(440, 1);
    // The two copies differ in their high byte, so the 8-bit result tells which was read: 0x12 is
    // the add-on's, 0x34 would be the shipped one's. 2d_pbrush01 exists only in the shipped folder
    // and covers the fallback.
    writeTexture(folders.shippedFolder, "2d_Fabric01.dat", 0x3456);
    writeTexture(folders.addonFolder, "2d_Fabric01.dat", 0x12AB);
    writeTexture(folders.shippedFolder, "2d_pbrush01.dat", 0x12AB);
    HDRTextureLoader::LoadAllTextures(families({HDRTextureTable::FAMILY_2D}), folders);
    EXPECT_EQ(RV_UI_GetTextureItemsize(4), 3);
    EXPECT_EQ(value8(4), 0x12);
    // The last byte shows that the conversion reached the end of the picture.
    EXPECT_EQ(static_cast<const unsigned char*>(RV_UI_GetTexturePointer(4))[512 * 512 * 3 - 1], 0x12);
    EXPECT_EQ(RV_UI_GetTextureItemsize(440), 6);
    EXPECT_EQ(value16(440), 0x12AB);
    // Slot 2 (993 x 993 x 6), 3 (512 x 512 x 6), 40-45 (128 x 128 x 6), 4 (512 x 512 x 3), 440 (64 x 64 x 6).
    const double bytes = 993.0 * 993 * 6 + 512.0 * 512 * 6 + 6 * 128.0 * 128 * 6 + 512.0 * 512 * 3 + 64.0 * 64 * 6;
    // Slot 4 counts with 3 bytes per pixel, so the total must follow the conversion to 8 bits.
    EXPECT_DOUBLE_EQ(RV_UI_GetTextureMemory(), bytes);
    EXPECT_EQ(lines().last(), QStringLiteral("LoadAllTextures - Texture Memory: ") + HDRTextureLoader::MegabytesText() +
                                QStringLiteral(" MB"));
    // 8889990 bytes / 1048576 = 8.47816, so a megabyte here is 2^20 bytes.
    EXPECT_TRUE(lines().last().endsWith(QStringLiteral(": 8.47816 MB")));
}

TEST_F(TextureLoaderTest, ShortFilesAreRefused)
{
    RV_UI_SetTextureNeeded(440, 1);
    // One byte short of the 24576 that the slot takes.
    writeTexture(folders.addonFolder, "2d_pbrush01.dat", 0x7777, 64 * 64 * 6 - 1);
    writeTexture(folders.shippedFolder, "2d_pbrush01.dat", 0x5555);  // not consulted
    HDRTextureLoader::LoadAllTextures(families({HDRTextureTable::FAMILY_2D}), folders);
    ASSERT_NE(RV_UI_GetTexturePointer(440), nullptr);
    const auto* p = static_cast<const quint16*>(RV_UI_GetTexturePointer(440));
    // Checks all samples, so no part of the short file may remain in the buffer.
    EXPECT_EQ(*std::max_element(p, p + 64 * 64 * 3), 0);
}

// Slots 18-24 and 680-689 belong to two families; the later one wins, found or not.
TEST_F(TextureLoaderTest, LaterFamilyWinsSharedSlots)
{
    RV_UI_SetTextureNeeded(20, 1);
    RV_UI_SetTextureNeeded(21, 1);
    RV_UI_SetTextureNeeded(683, 1);
    // Each file has its own high byte, so the value left in a slot names its source: slot 20 would
    // hold 0x20 from 2d and holds 0xA0 from an.
    writeTexture(folders.shippedFolder, "2d_paper03.dat", 0x2000);
    writeTexture(folders.shippedFolder, "2d_paper04.dat", 0x2100);
    writeTexture(folders.shippedFolder, "an_paper03.dat", 0xA000);
    writeTexture(folders.shippedFolder, "an_lierr04.dat", 0xA400);
    writeTexture(folders.shippedFolder, "li_lierr04.dat", 0xB400);
    HDRTextureLoader::LoadAllTextures(
        families({HDRTextureTable::FAMILY_2D, HDRTextureTable::FAMILY_AN, HDRTextureTable::FAMILY_LI}), folders);
    EXPECT_EQ(value8(20), 0xA0);
    EXPECT_EQ(value8(21), 0x00);  // an_paper04 is missing: not 2d's picture
    EXPECT_EQ(value8(683), 0xB4);
    EXPECT_EQ(RV_UI_GetTextureItemsize(20), 3);
}

TEST_F(TextureLoaderTest, EightBitConversionFailureKeepsSixteenBits)
{
    RV_UI_SetTextureNeeded(4, 1);
    writeTexture(folders.shippedFolder, "2d_Fabric01.dat", 0x12AB);
    {
        // The block ends the forced failure before the checks below run.
        hdrtest::FailAllocations fail(1);  // the slot's own buffer succeeds
        HDRTextureLoader::LoadTexture("2d_Fabric01.dat", 4, 512, 512, 6, 0, 1, folders);
    }
    // Without the failure this slot ends at item size 3, so the 16-bit picture must survive until
    // its 8-bit copy has a buffer.
    EXPECT_EQ(RV_UI_GetTextureItemsize(4), 6);
    EXPECT_EQ(value16(4), 0x12AB);
}
}  // namespace
