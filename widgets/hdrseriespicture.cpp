/*
 * Keeps one process-wide pointer to the series source, unowned, which Install replaces and Current
 * asks anew at each call, without caching.
 */
#include "widgets/hdrseriespicture.h"

namespace
{
// Returned by reference so that Install can assign through it; the static inside starts as null,
// which Current answers with an empty picture.
ISeriesPictureSource*& installed()
{
    static ISeriesPictureSource* s_source = nullptr;
    return s_source;
}
}  // namespace

SSeriesPicture HDRSeriesPicture::Current()
{
    return installed() ? installed()->SeriesPicture() : SSeriesPicture();
}

void HDRSeriesPicture::Install(ISeriesPictureSource* source)
{
    installed() = source;
}

ISeriesPictureSource* HDRSeriesPicture::Installed()
{
    return installed();
}
