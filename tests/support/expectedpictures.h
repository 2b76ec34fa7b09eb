// Expected pictures: results stored beside the tests (tests/data/expected/)
// so that a change of pixels shows up as a failing test and, once it is
// wanted, as a reviewed diff of the stored files.
//
// A test hands its result to expectPicture(); the stored picture is read and
// the two are compared within the tolerance the test states. On a difference
// the result, the stored picture and their difference (amplified, so that a
// change of one step shows) are written into the test's artefact folder.
//
// With HDR_WRITE_EXPECTED=1 in the environment expectPicture() stores the
// result instead (only when its pixels differ from the stored ones, so an
// unchanged picture keeps its bytes) and the test passes: the build target
// "expected-pictures" runs the tests that way.
#pragma once

#include "tests/support/harness.h"

#include <QString>

#include <cstdint>

namespace hdrtest
{
// The folder of the stored pictures in the source tree.
QString expectedPicturesDir();
// True when the tests store their results instead of comparing them.
bool writingExpectedPictures();

// How close a result must be to its stored picture.
struct PictureTolerance
{
    int maxDifference = 0;         // largest difference of one channel value
    double meanDifference = 0.0;   // largest mean difference over every channel value (0: not checked)
};

// Compares `got` (RGB16 or one channel) with the stored picture at
// expectedPicturesDir() / `relativePath` (".png": 16-bit PNG, ".tif": 16-bit
// deflate-compressed TIFF). A missing or different picture fails the test
// with the figures and the folder of the three pictures (artefactDir of
// `artefactName`); in the writing mode the result is stored.
void expectPicture(const Image& got, const QString& relativePath, const PictureTolerance& tolerance,
                   const QString& artefactName);

// Stores and reads the pictures: 16 bits per channel, one channel as grey;
// false or an image of width 0 on failure.
bool savePicture16(const Image& img, const QString& path);
Image loadPicture16(const QString& path);

// `img` scaled down to `width` columns (the height in proportion) by the
// mean of the source pixels each target pixel covers (areas of whole
// pixels, so every pixel counts once); a picture at most `width` wide is
// returned as it is.
Image reducedTo(const Image& img, int width);

// FNV-1a over the channel values (low byte first), the picture hash the
// whole-road runs print.
uint64_t pictureHash(const uint16_t* channels, size_t count);
}  // namespace hdrtest
