// What the model reads of the central preview: the geometry of the scroll
// area in which the picture is shown. The preview fills it whenever its view
// is resized; model code never touches the widget itself. Without a preview
// the area is empty (right and bottom below left and top).
#pragma once

struct SImagePreviewState
{
    // Geometry of the scroll area, inclusive on both sides as Qt's QRect
    // reports it: the width is right - left + 1, the height bottom - top + 1.
    int m_iScrollAreaLeft = 0;
    int m_iScrollAreaTop = 0;
    int m_iScrollAreaRight = -1;
    int m_iScrollAreaBottom = -1;

    int DisplayWidth() const { return m_iScrollAreaRight - m_iScrollAreaLeft + 1; }
    int DisplayHeight() const { return m_iScrollAreaBottom - m_iScrollAreaTop + 1; }
};

inline SImagePreviewState g_sImagePreviewState;
