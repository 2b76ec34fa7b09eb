// What toolkit widgets need of the current series: its preview picture (the
// position picker draws its box over it) and its full size. The main window
// installs itself as the source; without one there is no series.
#pragma once

#include <cstdint>

struct SSeriesPicture
{
    // The preview picture (RGB16, previewWidth x previewHeight), or null.
    const uint16_t* pusPreview = nullptr;
    int iPreviewWidth = 0;
    int iPreviewHeight = 0;
    // The full size of the series; 0 x 0 without a series.
    int iWidth = 0;
    int iHeight = 0;
};

class ISeriesPictureSource
{
public:
    virtual ~ISeriesPictureSource() = default;
    virtual SSeriesPicture SeriesPicture() const = 0;
};

namespace HDRSeriesPicture
{
// The installed source's answer, else an empty picture.
SSeriesPicture Current();
// Null uninstalls. The caller keeps ownership and uninstalls a source before
// destroying it.
void Install(ISeriesPictureSource* source);
ISeriesPictureSource* Installed();
}  // namespace HDRSeriesPicture
