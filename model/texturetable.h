// The engine texture files and the registry slots they are loaded into.
//
// 455 raw files ("<family>_<name>.dat": width x height pixels, row after row,
// each pixel three little-endian unsigned 16-bit values red, green, blue, no
// header) in 36 rows, in the order the loader reads them. Width and height are
// not stored in a file; they come from this table. Two slot ranges belong to
// two families each (18-24: 2d and an; 680-689: an and li): the family loaded
// later wins. Read by the texture loader (model/textureloader.h) and by the
// generator of the base texture package (tools/texturegen).
#pragma once

#include <QString>
#include <QVector>

namespace HDRTextureTable
{
enum EFamily
{
    FAMILY_2D = 0,
    FAMILY_CD0,
    FAMILY_CD2,
    FAMILY_AN,
    FAMILY_NAT,
    FAMILY_LI,
    FAMILY_COUNT
};

// The file-name prefix of a family without its underscore ("2d", "cd0", ...).
const char* FamilyName(EFamily family);

// One file of the table.
struct SEntry
{
    EFamily family;
    QString fileName;  // "an_paper03.dat"
    QString stem;      // the row's name part without number: "paper"
    int slot;
    int width;
    int height;
    int type;        // display kind 0..3 of the texture preview
    bool eightBit;   // stored as 8-bit (item size 3) after reading
    int indexInRow;  // 0 for the row's first file
};

// All 455 files in loading order: families 2d, cd0, cd2, an, nat, li; rows
// and files of a row in table order.
const QVector<SEntry>& Entries();

// Bytes of a texture file of that size: width * height * 6.
inline qint64 FileBytes(int width, int height)
{
    return (qint64)width * height * 6;
}
}  // namespace HDRTextureTable
