// IStencilCanvasHost: what the stencil editor's canvas (CStencilLabel) reads
// of the window that holds it: the picture the editor was opened with, the
// new-stencil mode and its template record, whether the pointer is over the
// window, the show-sources switch and the display pictures (0: the picture
// with its stencils applied, 1: the plain picture). CStencilPainter
// implements it; a canvas without a host has no picture and edits nothing.
#pragma once

#include "model/stencildata.h"
#include "services/TW_Helper.h"

class QPixmap;

class IStencilCanvasHost
{
public:
    virtual ~IStencilCanvasHost() = default;

    // The RGB16 picture (buffer, width, height) every search reads; it stays
    // valid while the editor is open.
    virtual Helper::SImageMetric StencilPicture() const = 0;
    virtual bool IsNewStencilMode() const = 0;
    virtual bool IsMouseOverWindow() const = 0;
    // Best-match flag, radius, opacity and source of a stencil the user adds.
    virtual const SStencilData& NewStencilTemplate() const = 0;
    virtual bool ShowSources() const = 0;
    // Null or a null pixmap when there is none.
    virtual const QPixmap* GetPixmap(unsigned int index) const = 0;
};
