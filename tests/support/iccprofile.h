// Small ICC colour profiles for tests: a version 2 RGB display profile with
// a description, matrix columns and gamma curves, as cameras and editors
// embed them. Readers (FreeImage, libpng, libexiv2, exiftool) take them as
// real profiles.
#pragma once

#include <QByteArray>

namespace hdrtest
{
// A profile of the Adobe RGB (1998) primaries (D50-adapted columns, gamma
// 563/256) whose "desc" tag says `description`.
QByteArray makeIccProfile(const char* description);
}  // namespace hdrtest
