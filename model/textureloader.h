// Loading of the engine texture files into the registry slots
// (engine/core/RV_textures.h), once at start-up on the GUI thread.
//
// A family is loaded when an accepted add-on declares it; of its files only
// those whose slot is marked as needed are read. Each file is looked for in
// the add-on texture folder first, then in the shipped texture folder. A file
// shorter than its table size is refused (the slot keeps zeros); nothing is
// read beyond the table size. Rows stored as 8-bit keep the high byte of each
// 16-bit value. The only output is the memory line on the console.
#pragma once

#include <QString>

#include <array>

namespace HDRTextureLoader
{
// The shipped texture folder: the application base folder + "/textures/".
QString ShippedTextureFolder();

// The two folders searched, in this order.
struct SFolders
{
    QString addonFolder;    // user data folder + "Addons/textures/"
    QString shippedFolder;  // ShippedTextureFolder()
};
// The program's two folders for a user data folder ending with "/".
SFolders DefaultFolders(const QString& userDataFolder);

// Marks the fixed slots of the families that are on (2d: 2, 3, 40-45; nat:
// 32, 1), loads every needed slot of those families in table order, and
// prints "LoadAllTextures - Texture Memory: <MB> MB". families is indexed by
// HDRTextureTable::EFamily.
void LoadAllTextures(const std::array<bool, 6>& families, const SFolders& folders);

// One file into one slot: nothing when the slot is not needed; otherwise the
// slot is allocated at width x height x itemSize, filled from the file (zeros
// when the file is missing, short or unreadable) and, with eightBit set,
// converted to three bytes per pixel.
void LoadTexture(const QString& fileName, int slot, int width, int height, int itemSize, int type, int eightBit,
                 const SFolders& folders);

// Releases every slot and prints "FreeAllTextures - Texture Memory: <MB> MB".
void FreeAllTextures();

// The memory line's number: registry bytes / 1048576 in the stream's default format.
QString MegabytesText();
}  // namespace HDRTextureLoader
