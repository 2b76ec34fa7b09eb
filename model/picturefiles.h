// Picture files from outside, checked before they are decoded.
//
// FreeImage allocates whatever a file's header declares and trusts the
// headers of some simple formats too much. Before a picture is decoded its
// declared size is read without the pixels (FreeImage's header-only load,
// or a look at the header for formats it cannot load that way) and checked
// against the memory budget (model/memorybudget.h). Radiance RGBE (.hdr) and
// portable float maps (.pfm) are read by the small readers here, which check
// every length against the data; portable bit, grey and pix maps get their
// header checked against the file's length before FreeImage reads them.
#pragma once

#include <QByteArray>
#include <QString>

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

namespace PictureFiles
{
enum class ECheck
{
    eOk,
    eDamaged,  // the header is damaged or not what the format allows
    eTooLarge  // the declared picture does not fit the memory budget
};

// Bytes per pixel that loading a picture costs on top of the decoded bitmap:
// the exposure's RGB16 image, its weight maps and the conversion's temporaries.
constexpr uint64_t uiROAD_BYTES_PER_PIXEL = 16;

// Whether a picture of width x height at `bitsPerPixel` fits the budget.
bool Fits(uint64_t width, uint64_t height, unsigned int bitsPerPixel);
// Whether a loaded bitmap fits the budget.
bool Fits(FIBITMAP* bitmap);

// Checks the declared size of the file (given in FreeImage's 8-bit path form)
// before it is decoded.
ECheck CheckFile(FREE_IMAGE_FORMAT fif, const QByteArray& file);
// The same for a file's contents in memory.
ECheck CheckData(FREE_IMAGE_FORMAT fif, const uint8_t* data, size_t size);

// The own readers: a FIT_RGBF bitmap (a FIT_FLOAT one for a grey PFM), or
// null when the data are damaged, or (with *tooLarge set) when the picture
// does not fit the budget.
FIBITMAP* ReadRadiance(const uint8_t* data, size_t size, bool* tooLarge = nullptr);
FIBITMAP* ReadPfm(const uint8_t* data, size_t size, bool* tooLarge = nullptr);
// Checks a portable bit, grey or pix map header (P1..P6) against the data.
ECheck CheckPnm(const uint8_t* data, size_t size);

// Loads a picture of a readable format the way the program does, after the
// checks: the own readers for Radiance and PFM, FreeImage with `flags` for
// the rest. Null when the file is damaged or too large (*check tells which).
// `headerChecked`: the caller has already run CheckFile on it.
FIBITMAP* LoadChecked(FREE_IMAGE_FORMAT fif, const QByteArray& file, int flags, ECheck* check,
                      bool headerChecked = false);

// The message for a refused picture ("Datei ist kein Bild" for damaged files).
QString Message(ECheck check);
// A float picture of one value everywhere (negative and undefined values
// counting as 0, infinities as the largest value): it has no contrast, and
// the conversion to an exposure shows it white (black for 0).
bool IsUniformFloat(FIBITMAP* bitmap);
}  // namespace PictureFiles
