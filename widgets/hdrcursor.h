// HDRCursor: the program's own mouse cursors, shared by every view
// (preview, weight painting, de-ghosting, retouching, geometry and crop
// editors). Each is a 32 x 32 picture from the resources (":/cursor/")
// with its hot spot:
//   Arrow, Paint, PaintStamp, Smooth, SmoothStamp, DeGhost, Clear,
//   ClearStamp          0, 0 (top-left corner)
//   Pipette             0, 31 (the tip at the bottom-left corner)
//   ClosedHand, OpenHand, DragDirection   8, 8
//   Cross               the picture's centre (16, 16)
// The main window calls Init() once before any view exists; until then
// every member is the default arrow. A missing picture gives a cursor from
// a null pixmap, without a report.
#pragma once

#include <QCursor>

class HDRCursor
{
public:
    static void Init();

    static QCursor Arrow;
    static QCursor Pipette;
    static QCursor ClosedHand;
    static QCursor OpenHand;
    static QCursor Cross;
    static QCursor Paint;
    static QCursor PaintStamp;
    static QCursor Smooth;
    static QCursor SmoothStamp;
    static QCursor DeGhost;
    static QCursor Clear;
    static QCursor ClearStamp;
    static QCursor DragDirection;
};
