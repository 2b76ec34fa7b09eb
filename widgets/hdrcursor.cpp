#include "widgets/hdrcursor.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

// Cursors built before the application object are empty (any use of them
// crashes), and no cursor can be made then; each becomes the default arrow
// as soon as the application exists.

QCursor HDRCursor::Arrow;
QCursor HDRCursor::Pipette;
QCursor HDRCursor::ClosedHand;
QCursor HDRCursor::OpenHand;
QCursor HDRCursor::Cross;
QCursor HDRCursor::Paint;
QCursor HDRCursor::PaintStamp;
QCursor HDRCursor::Smooth;
QCursor HDRCursor::SmoothStamp;
QCursor HDRCursor::DeGhost;
QCursor HDRCursor::Clear;
QCursor HDRCursor::ClearStamp;
QCursor HDRCursor::DragDirection;

namespace
{
struct SCursorRow
{
    QCursor* cursor;
    const char* resource;
    int hotX;
    int hotY;
};

const SCursorRow kCursors[] = {
    {&HDRCursor::Arrow, ":/cursor/Cursor_Arrow.png", 0, 0},
    {&HDRCursor::Pipette, ":/cursor/Cursor_Pipette.png", 0, 31},
    {&HDRCursor::ClosedHand, ":/cursor/Cursor_ClosedHand.png", 8, 8},
    {&HDRCursor::OpenHand, ":/cursor/Cursor_OpenHand.png", 8, 8},
    {&HDRCursor::Cross, ":/cursor/Cursor_Cross.png", -1, -1},
    {&HDRCursor::Paint, ":/cursor/Cursor_Paint.png", 0, 0},
    {&HDRCursor::PaintStamp, ":/cursor/Cursor_PaintStamp.png", 0, 0},
    {&HDRCursor::Smooth, ":/cursor/Cursor_Smooth.png", 0, 0},
    {&HDRCursor::SmoothStamp, ":/cursor/Cursor_SmoothStamp.png", 0, 0},
    {&HDRCursor::DeGhost, ":/cursor/Cursor_DeGhost.png", 0, 0},
    {&HDRCursor::Clear, ":/cursor/Cursor_Clear.png", 0, 0},
    {&HDRCursor::ClearStamp, ":/cursor/Cursor_ClearStamp.png", 0, 0},
    {&HDRCursor::DragDirection, ":/cursor/Cursor_DragDirection.png", 8, 8},
};

void defaultArrows()
{
    for (const SCursorRow& row : kCursors)
        *row.cursor = QCursor(Qt::ArrowCursor);
}
Q_COREAPP_STARTUP_FUNCTION(defaultArrows)
}  // namespace

void HDRCursor::Init()
{
    // Through an image: a pixmap loaded from a file would also sit in the
    // pixmap cache, which is gone when these cursors are destroyed.
    for (const SCursorRow& row : kCursors)
        *row.cursor = QCursor(QPixmap::fromImage(QImage(QLatin1String(row.resource))), row.hotX, row.hotY);
}
