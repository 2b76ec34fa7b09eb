/*
 * Expands a compact table of numbered file runs into one flat list with a file name, slot and size
 * per texture. buildEntries walks the rows in order and derives each file's values from its row
 * and its position in it. Entries runs that on its first call and afterwards returns the same
 * list. Row order is therefore loading order within a family, and where two loaded families share
 * a slot the later one decides what it holds.
 */
#include "model/texturetable.h"

#include <initializer_list>
#include <utility>

namespace
{
using HDRTextureTable::EFamily;
using HDRTextureTable::SEntry;

// One run of files whose slots and numbers rise together by one.
struct SRow
{
    EFamily family;
    int firstSlot;
    const char* stem;    // between the family's underscore and the number
    int firstNumber;     // number of the first file ("single" rows: -1)
    int count;
    int digits;          // digits of the file numbers
    // With more than one size the list needs at least count entries, since it is indexed by the
    // file's position without a check.
    std::initializer_list<std::pair<int, int>> sizes;  // one size, or one per file
    int type;
    bool eightBit;
};

using namespace HDRTextureTable;

// The slot table, in loading order within each family.
const SRow kRows[] = {
    {FAMILY_2D, 2, "structure", -1, 1, 0, {{993, 993}}, 0, false},
    {FAMILY_2D, 3, "cubes", -1, 1, 0, {{512, 512}}, 0, false},
    {FAMILY_2D, 4, "Fabric", 1, 7, 2, {{512, 512}}, 0, true},
    {FAMILY_2D, 11, "crack", 1, 7, 2, {{512, 512}}, 0, true},
    {FAMILY_2D, 18, "paper", 1, 7, 2, {{512, 512}}, 0, true},
    {FAMILY_2D, 25, "metal", 1, 7, 2, {{512, 512}}, 0, true},
    {FAMILY_2D, 33, "puzzle", 1, 7, 1,
     {{1024, 768}, {768, 1024}, {512, 512}, {1024, 1024}, {1024, 768}, {768, 1024}, {512, 512}}, 0, true},
    {FAMILY_2D, 40, "bubble", 1, 6, 1, {{128, 128}}, 0, false},
    {FAMILY_2D, 46, "linen", 1, 7, 2, {{512, 512}}, 0, true},
    {FAMILY_2D, 400, "wave", 1, 4, 2, {{1024, 1024}}, 0, true},
    {FAMILY_2D, 440, "pbrush", 1, 32, 2, {{64, 64}}, 0, false},
    {FAMILY_2D, 510, "chalk", 1, 4, 2, {{512, 512}}, 1, true},
    {FAMILY_2D, 540, "theme", 1, 4, 2, {{384, 384}}, 1, false},
    {FAMILY_CD0, 360, "flag", 1, 32, 2, {{1024, 768}}, 1, true},
    {FAMILY_CD0, 420, "motiv_", 1, 10, 2, {{1024, 768}}, 1, true},
    {FAMILY_CD2, 480, "hwmotiv", 1, 18, 2, {{1024, 1024}}, 1, true},
    {FAMILY_AN, 18, "paper", 1, 7, 2, {{512, 512}}, 0, true},
    {FAMILY_AN, 680, "lierr", 1, 10, 2, {{1024, 1024}}, 1, true},
    {FAMILY_AN, 200, "stone", 1, 28, 2, {{512, 512}}, 0, true},
    {FAMILY_AN, 61, "Staub", 1, 7, 2, {{512, 512}}, 0, false},
    {FAMILY_AN, 68, "Bokeh", 1, 32, 2, {{64, 64}}, 0, false},
    {FAMILY_AN, 110, "light", 1, 30, 2, {{512, 512}}, 1, false},
    {FAMILY_AN, 140, "tone", 1, 32, 2, {{128, 128}}, 1, false},
    {FAMILY_AN, 240, "vignette", 1, 21, 2, {{320, 320}}, 1, true},
    {FAMILY_AN, 280, "double", 1, 12, 2, {{768, 768}}, 2, true},
    {FAMILY_AN, 300, "frame", 1, 30, 2, {{1024, 1024}}, 1, true},
    {FAMILY_AN, 340, "obscura", 1, 6, 2, {{1024, 1024}}, 3, true},
    {FAMILY_NAT, 32, "snow", -1, 1, 0, {{576, 640}}, 1, false},
    {FAMILY_NAT, 1, "moon", -1, 1, 0, {{1000, 1000}}, 0, true},
    {FAMILY_NAT, 520, "fog", 1, 8, 2, {{512, 512}}, 1, true},
    {FAMILY_LI, 600, "glow", 1, 12, 2,
     {{1400, 1400}, {1200, 1200}, {1000, 1000}, {1200, 1200}, {1200, 1200}, {900, 900}, {1100, 1100},
      {900, 900}, {1200, 1200}, {1100, 1100}, {1300, 1300}, {600, 600}}, 1, true},
    {FAMILY_LI, 630, "border", 1, 10, 2, {{1000, 1000}}, 1, true},
    {FAMILY_LI, 660, "bokeh", 1, 18, 2, {{64, 64}}, 0, false},
    {FAMILY_LI, 680, "lierr", 1, 10, 2, {{1024, 1024}}, 1, true},
    {FAMILY_LI, 720, "firework", 1, 18, 2, {{512, 512}}, 1, true},
    {FAMILY_LI, 760, "spot", 1, 8, 2, {{600, 600}}, 1, true},
};

QVector<SEntry> buildEntries()
{
    QVector<SEntry> entries;
    for (const SRow& row : kRows)
    {
        for (int i = 0; i < row.count; ++i)
        {
            // The second puzzle file (i = 1) takes the second pair, 768 x 1024; a Fabric file
            // takes the sole 512 x 512 whatever its i.
            const std::pair<int, int> size =
                row.sizes.size() == 1 ? *row.sizes.begin() : *(row.sizes.begin() + i);
            SEntry e;
            e.family = row.family;
            e.stem = QString::fromLatin1(row.stem);
            // The stem motiv_ is listed as motiv, but the file name below keeps the underscore:
            // cd0_motiv_01.dat.
            if (e.stem.endsWith(QLatin1Char('_')))
                e.stem.chop(1);
            QString name = QString::fromLatin1(FamilyName(row.family)) + QLatin1Char('_') +
                           QString::fromLatin1(row.stem);
            // Fabric with i = 2 gives 2d_Fabric03.dat in slot 6; puzzle, with one digit, gives
            // 2d_puzzle3.dat; a negative first number adds nothing, as in 2d_cubes.dat.
            if (row.firstNumber >= 0)
                name += QStringLiteral("%1").arg(row.firstNumber + i, row.digits, 10, QLatin1Char('0'));
            e.fileName = name + QStringLiteral(".dat");
            e.slot = row.firstSlot + i;
            e.width = size.first;
            e.height = size.second;
            e.type = row.type;
            e.eightBit = row.eightBit;
            e.indexInRow = i;
            entries.append(e);
        }
    }
    return entries;
}
}  // namespace

const char* HDRTextureTable::FamilyName(EFamily family)
{
    // Indexed by the enum value, so the names must stay in the order of EFamily.
    static const char* const names[FAMILY_COUNT] = {"2d", "cd0", "cd2", "an", "nat", "li"};
    // A value out of range yields an empty string, not null, so callers can build text from it
    // directly.
    return family >= 0 && family < FAMILY_COUNT ? names[family] : "";
}

const QVector<SEntry>& HDRTextureTable::Entries()
{
    // The language runs this initialiser once even when several threads call; the returned
    // reference stays valid until static objects are destroyed at exit.
    static const QVector<SEntry> entries = buildEntries();
    return entries;
}
