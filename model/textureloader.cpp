/*
 * Fills the registry's texture slots from raw files and reports the memory they take.
 * LoadAllTextures first marks the fixed slots of a family, then walks the table and hands each
 * entry of that family to LoadTexture, which skips slots not marked as needed. LoadTexture
 * allocates the slot, reads straight into its buffer, puts the 16-bit values into host byte order
 * and may swap the buffer for an 8-bit one. Marks on other slots must be set before the call.
 */
#include "model/textureloader.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_textures.h"
#include "model/texturetable.h"
#include "services/hdrfolders.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <sstream>

namespace
{
// One console line through the diagnostics sink.
void consoleLine(int level, const QString& text)
{
    // The text goes in as the argument of "%s", so a percent sign in it is not taken as a format.
    RV_Diag(level, "%s\n", text.toLocal8Bit().constData());
}
// Reads exactly `bytes` bytes of the file into dst; false (dst untouched
// beyond what was read) when the file is shorter or unreadable.
bool readExactly(const QString& path, char* dst, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < bytes)
        return false;
    qint64 done = 0;
    // One read may deliver fewer bytes than asked for; a result of 0 or -1 ends the loop instead
    // of repeating it forever.
    while (done < bytes)
    {
        const qint64 n = f.read(dst + done, bytes - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
}  // namespace

QString HDRTextureLoader::ShippedTextureFolder()
{
    return HDRFolders::ApplicationBaseFolder() + QStringLiteral("/textures/");
}

HDRTextureLoader::SFolders HDRTextureLoader::DefaultFolders(const QString& userDataFolder)
{
    return {userDataFolder + QStringLiteral("Addons/textures/"), ShippedTextureFolder()};
}

QString HDRTextureLoader::MegabytesText()
{
    std::ostringstream s;
    s << RV_UI_GetTextureMemory() / 1048576.0;
    return QString::fromStdString(s.str());
}

void HDRTextureLoader::LoadTexture(const QString& fileName, int slot, int width, int height, int itemSize, int type,
                                   int eightBit, const SFolders& folders)
{
    if (RV_UI_GetTextureNeeded(slot) == 0)
        return;
    RV_UI_AllocTextureData(slot, width, height, itemSize, type);
    auto* pixels = static_cast<char*>(RV_UI_GetTexturePointer(slot));
    if (!pixels)
        return;
    const qint64 bytes = (qint64)width * height * itemSize;
    QString path = folders.addonFolder + fileName;
    if (!QFileInfo::exists(path))
        path = folders.shippedFolder + fileName;
    // An add-on file that exists but is too short gives zeros; the shipped file is not tried then.
    if (!QFileInfo::exists(path) || !readExactly(path, pixels, bytes))
        std::memset(pixels, 0, (size_t)bytes);  // no picture: a black texture, never stale memory
    if (itemSize == 6)
    {
        auto* v = reinterpret_cast<quint16*>(pixels);
        for (qint64 i = 0; i < bytes / 2; ++i)
            v[i] = qFromLittleEndian(v[i]);
    }
    if (eightBit == 0 || itemSize != 6)
        return;
    // One byte per channel: 512 x 512 needs 786432 bytes here against 1572864 for the 16-bit
    // pixels.
    const size_t count = (size_t)width * (size_t)height * 3;
    auto* bytes8 = static_cast<unsigned char*>(RV_Alloc(count));
    if (!bytes8)
        return;  // stays 16-bit
    const auto* v = reinterpret_cast<const quint16*>(pixels);
    for (size_t i = 0; i < count; ++i)
        bytes8[i] = (unsigned char)(v[i] >> 8);
    // Freed only now because v points into it; the slot is then given the new buffer with item
    // size 3.
    RV_Free(pixels);
    RV_UI_SetTextureData(slot, width, height, bytes8, 3);
}

void HDRTextureLoader::LoadAllTextures(const std::array<bool, 6>& families, const SFolders& folders)
{
    using namespace HDRTextureTable;
    for (int f = 0; f < FAMILY_COUNT; ++f)
    {
        if (!families[(size_t)f])
            continue;
        if (f == FAMILY_2D)
        {
            // These marks must precede the loop below, where LoadTexture returns at once for an
            // unmarked slot.
            for (int slot : {2, 3, 40, 41, 42, 43, 44, 45})
                RV_UI_SetTextureNeeded(slot, 1);
        }
        else if (f == FAMILY_NAT)
        {
            RV_UI_SetTextureNeeded(32, 1);
            RV_UI_SetTextureNeeded(1, 1);
        }
        for (const SEntry& e : Entries())
        {
            if (e.family == f)
                LoadTexture(e.fileName, e.slot, e.width, e.height, 6, e.type, e.eightBit ? 1 : 0, folders);
        }
    }
    consoleLine(RV_DIAG_INFO, QStringLiteral("LoadAllTextures - Texture Memory: ") + MegabytesText() + QStringLiteral(" MB"));
}

void HDRTextureLoader::FreeAllTextures()
{
    RV_UI_FreeTexturesData();
    consoleLine(RV_DIAG_INFO, QStringLiteral("FreeAllTextures - Texture Memory: ") + MegabytesText() + QStringLiteral(" MB"));
}
