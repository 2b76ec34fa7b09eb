// The base texture package: procedural stand-ins for every engine texture
// file of the slot table (model/texturetable.h), at the table's size, drawn
// after each family's meaning (papers, fabrics, cracks, stones, dust and
// snow sprites, bokeh and brush shapes, flags and motifs on the magenta key,
// frames, vignettes, light leaks, glows, fireworks, fog, the moon ...).
// Deterministic: the same file always gets the same pixels.
#pragma once

#include "model/texturetable.h"

#include <QString>
#include <QVector>

#include <functional>

namespace HDRBaseTextures
{
// The package file the generator writes and the folders beside it.
inline constexpr const char* pcPACKAGE_FILE = "HDRTessalyBase.tsaddon";
inline constexpr const char* pcTEXTURE_FOLDER = "textures";

// The file's pixels: width * height * 3 values red, green, blue, rows top-down.
QVector<quint16> Generate(const HDRTextureTable::SEntry& entry);

// The package text: all six texture families, family 0, the add-on marker,
// the program's version, textures in the "textures" sub-folder.
QByteArray PackageText();

// Writes the package file into folder and <file>.dat for every table entry
// that `wanted` accepts (all when null) into textureFolder (empty: the
// package's own "textures" sub-folder, so that an import copies them; the
// shipped texture folder when the package only switches the families on).
// Returns the number of texture files written, -1 when a file could not be
// written.
int WritePackage(const QString& folder, const QString& textureFolder,
                 const std::function<bool(const HDRTextureTable::SEntry&)>& wanted, int threads = 1);
}  // namespace HDRBaseTextures
