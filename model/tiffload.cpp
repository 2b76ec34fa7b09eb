// TIFF files with a colour profile and EXIF (see tiffload.h).
#include "model/tiffload.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr uint16_t uiTAG_EXIF_IFD = 34665;
constexpr uint16_t uiTAG_ICC_PROFILE = 34675;
// An entry type that libtiff refuses for a profile (double): it skips the
// entry with a warning and keeps the rest of the directory.
constexpr uint16_t uiSKIPPED_TYPE = 12;

struct SFileCloser
{
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, SFileCloser>;

// Where the profile entry of the first directory lies and what it holds.
struct SProfileEntry
{
    long lTypeAt = -1;  // file offset of the entry's type field
    bool bBigEndian = false;
    std::vector<uint8_t> vProfile;
};

bool readAt(FILE* f, long offset, void* to, size_t bytes)
{
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(to, 1, bytes, f) == bytes;
}

uint32_t value(const uint8_t* p, int bytes, bool bigEndian)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[bigEndian ? bytes - 1 - i : i]) << (8 * i);
    return v;
}

// The first directory of a classic TIFF with both a profile and an EXIF
// directory: the profile entry's place and bytes. False for anything else
// (BigTIFF, no profile, no EXIF, a damaged header: those load as they are).
bool findProfileWithExif(FILE* f, long size, SProfileEntry* entry)
{
    uint8_t header[8];
    if (!readAt(f, 0, header, sizeof(header)))
        return false;
    bool big = false;
    if (header[0] == 'I' && header[1] == 'I')
        big = false;
    else if (header[0] == 'M' && header[1] == 'M')
        big = true;
    else
        return false;
    if (value(header + 2, 2, big) != 42)
        return false;
    const long ifd = (long)value(header + 4, 4, big);
    uint8_t countBytes[2];
    if (ifd < 8 || ifd > size - 2 || !readAt(f, ifd, countBytes, 2))
        return false;
    const long count = (long)value(countBytes, 2, big);
    if (ifd + 2 + count * 12 > size)
        return false;
    std::vector<uint8_t> entries((size_t)count * 12);
    if (count == 0 || !readAt(f, ifd + 2, entries.data(), entries.size()))
        return false;
    bool exif = false;
    long profileAt = -1;
    for (long i = 0; i < count; ++i)
    {
        const uint16_t tag = (uint16_t)value(&entries[(size_t)i * 12], 2, big);
        if (tag == uiTAG_EXIF_IFD)
            exif = true;
        else if (tag == uiTAG_ICC_PROFILE)
            profileAt = i;
    }
    if (!exif || profileAt < 0)
        return false;
    const uint8_t* e = &entries[(size_t)profileAt * 12];
    entry->lTypeAt = ifd + 2 + profileAt * 12 + 2;
    entry->bBigEndian = big;
    // A profile of bytes (undefined or byte entries), inside the file.
    const uint16_t type = (uint16_t)value(e + 2, 2, big);
    const uint32_t bytes = value(e + 4, 4, big);
    if ((type != 7 && type != 1) || bytes == 0 || bytes > TiffLoad::uiMAX_PROFILE_BYTES)
        return true;
    if (bytes <= 4)
    {
        entry->vProfile.assign(e + 8, e + 8 + bytes);
        return true;
    }
    const long at = (long)value(e + 8, 4, big);
    if (at < 8 || (long)bytes > size - at)
        return true;
    entry->vProfile.resize(bytes);
    if (!readAt(f, at, entry->vProfile.data(), bytes))
        entry->vProfile.clear();
    return true;
}

// The file as FreeImage reads it, with the profile entry's type replaced.
struct SPatchedFile
{
    FILE* pFile = nullptr;
    long lPatchAt = -1;
    uint8_t aucPatch[2] = {};
};

unsigned DLL_CALLCONV readPatched(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    auto* source = static_cast<SPatchedFile*>(handle);
    const long from = std::ftell(source->pFile);
    const size_t items = std::fread(buffer, size, count, source->pFile);
    const long to = std::ftell(source->pFile);
    for (int k = 0; k < 2; ++k)
    {
        const long at = source->lPatchAt + k;
        if (from >= 0 && at >= from && at < to)
            static_cast<uint8_t*>(buffer)[at - from] = source->aucPatch[k];
    }
    return (unsigned)items;
}

unsigned DLL_CALLCONV writeNothing(void*, unsigned, unsigned, fi_handle)
{
    return 0;
}

int DLL_CALLCONV seekPatched(fi_handle handle, long offset, int origin)
{
    return std::fseek(static_cast<SPatchedFile*>(handle)->pFile, offset, origin);
}

long DLL_CALLCONV tellPatched(fi_handle handle)
{
    return std::ftell(static_cast<SPatchedFile*>(handle)->pFile);
}
}  // namespace

FIBITMAP* TiffLoad::Load(FREE_IMAGE_FORMAT fif, const QByteArray& file, int flags)
{
    if (fif != FIF_TIFF)
        return FreeImage_Load(fif, file.constData(), flags);
    FilePtr f(std::fopen(file.constData(), "rb"));
    if (!f)
        return FreeImage_Load(fif, file.constData(), flags);
    SProfileEntry entry;
    long size = -1;
    if (std::fseek(f.get(), 0, SEEK_END) == 0)
        size = std::ftell(f.get());
    if (size < 8 || !findProfileWithExif(f.get(), size, &entry))
    {
        f.reset();
        return FreeImage_Load(fif, file.constData(), flags);
    }
    SPatchedFile source;
    source.pFile = f.get();
    source.lPatchAt = entry.lTypeAt;
    source.aucPatch[entry.bBigEndian ? 0 : 1] = 0;
    source.aucPatch[entry.bBigEndian ? 1 : 0] = (uint8_t)uiSKIPPED_TYPE;
    if (std::fseek(f.get(), 0, SEEK_SET) != 0)
        return nullptr;
    FreeImageIO io;
    io.read_proc = &readPatched;
    io.write_proc = &writeNothing;
    io.seek_proc = &seekPatched;
    io.tell_proc = &tellPatched;
    FIBITMAP* bitmap = FreeImage_LoadFromHandle(fif, &io, static_cast<fi_handle>(&source), flags);
    if (bitmap && !entry.vProfile.empty())
        FreeImage_CreateICCProfile(bitmap, entry.vProfile.data(), (long)entry.vProfile.size());
    return bitmap;
}
