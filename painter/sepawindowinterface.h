// The selective painter's window interface: what its components (containers,
// painter, panels, views) see of the window that owns them.
//
// - Update flags: the argument of every component's SigUpdate(quint32), which
//   the window connects to its OnUpdate(quint32); combined by bitwise or
//   (0 refreshes the controls and repaints the view whole).
// - ISePa_Window: the three access operations through which a component reads
//   the picture being painted and the painter's shared engine record. Neither
//   picture is copied: components ask whenever they need the pixels.
// - ISePa_ImageHost: what the window reads of the main window (its current
//   post-processed and HDR buffers), so that the painter needs no main-window
//   header.
// - The exceptions the components throw and the window reports.
// - SSePa_Brush: one brush stamp (position in the view and in the image, size,
//   preview picture).
#pragma once

#include "engine/render/RV_speffects.h"
#include "services/TW_Helper.h"

#include <QImage>
#include <QPoint>

#include <exception>

enum : quint32
{
    uiUPDATE_IMAGE = 1,    // recompute the displayed image, repaint whole
    uiUPDATE_RADAR = 2,    // rebuild the radar's overview image
    uiUPDATE_BRUSH = 4,    // regenerate the brush at the cursor
    uiUPDATE_PARTIAL = 8   // repaint only the brush area (unless uiUPDATE_IMAGE)
};

namespace Helper
{
class CExceptionInvalidParameter : public std::exception
{
public:
    const char* what() const noexcept override { return "System error: Invalid parameter detected."; }
};
}  // namespace Helper

class CSePa_ExceptionMasksNotAvailable : public std::exception
{
public:
    const char* what() const noexcept override { return "System error: Masks are not available."; }
};

class CSePa_ExceptionImagesNotAvailable : public std::exception
{
public:
    const char* what() const noexcept override { return "System error: Images are not available."; }
};

// The main window's current pictures as the painter reads them; null (and
// the sizes untouched) when there is none.
class ISePa_ImageHost
{
public:
    virtual ~ISePa_ImageHost() = default;
    virtual unsigned short* GetActualPPBuffer(int* width, int* height) = 0;
    virtual unsigned short* GetActualHDRBuffer(int* width, int* height) = 0;
};

struct SSePa_Brush;
class CSePa_MaskContainer;
class CSePa_ImageContainer;
class CSePa_Painter;
class CSePa_BrushParam;

// The window as its components see it.
class ISePa_Window
{
public:
    virtual ~ISePa_Window() = default;
    // The painter's shared engine record.
    virtual SSePa_Data& GetData() const = 0;
    // The post-processed result (the picture being painted) and the merged
    // HDR picture; an invalid metric (null, 0 x 0) when there is none.
    virtual Helper::SImageMetric GetSourceImage() const = 0;
    virtual Helper::SImageMetric GetHDRImage() const = 0;
    // Lets the window's painter recompute its painted result (the whole
    // picture for a default brush); the mask container asks after a new
    // selection. A window without a painter does nothing.
    virtual void CalcPainterResult(const SSePa_Brush& brush);

    // The window's components as the painter and its views reach them; null
    // where a window has none (a window under construction, test doubles).
    virtual CSePa_MaskContainer* GetMaskContainer() const { return nullptr; }
    virtual CSePa_ImageContainer* GetImageContainer() const { return nullptr; }
    virtual CSePa_Painter* GetPainter() const { return nullptr; }
    // The paint controls' brush settings, from which every stamp is built.
    virtual CSePa_BrushParam* GetBrushParam() const { return nullptr; }
    // The opacity of the selected mask's overlay (the mask opacity controls).
    virtual float GetMaskOpacity() const { return 0.5f; }
};

// A host's buffer wrapped with its size: null and 0 x 0 without a host or a
// buffer (or with a size below 1 x 1).
Helper::SImageMetric SePa_SourceImageOf(ISePa_ImageHost* host);
Helper::SImageMetric SePa_HDRImageOf(ISePa_ImageHost* host);

// One brush stamp. Positions are pixels of the painting view and of the
// source image; (-1, -1) when unset.
struct SSePa_Brush
{
    SSePa_Brush() { Reset(); }
    void Reset();
    // Resets, then fills every field and marks the stamp set.
    void Set(const QPoint& view, const QPoint& image, int size, float sizeRel, const QImage& preview);
    // Set, a size of at least 1, a relative size above 0, all coordinates
    // not negative and a preview.
    bool IsValid() const;

    int iSize;           // brush size in pixels
    float fSizeRel;      // iSize / 1024
    QPoint PntView;      // position in the painting view
    QPoint PntImage;     // position in the source image
    QImage Image;        // 1024 x 1024 ARGB32 preview centred on the stamp
    bool bValid;
};
