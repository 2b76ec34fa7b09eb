// IImagePreviewHost: what the central preview asks of the window that holds
// it. The preview finds its host by casting the parent given to its
// constructor; a parent that does not implement this interface leaves the
// preview without a host, and every call-out below is then skipped.
//
// The main window implements it: its slots of the same names become the
// receivers of the preview's buttons (the preview calls the host first, then
// runs its own slot of the same name, so the main window always sees a
// toggle before the preview updates its icons). Every method has an empty
// default so that a host can provide what it has.
#pragma once

#include "services/SMessage.h"

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QVarLengthArray>

class CExposureSeries;
class QAction;

class IImagePreviewHost
{
public:
    virtual ~IImagePreviewHost() = default;

    // Mode buttons and refresh: the preview-mode and real-time buttons'
    // toggled(bool), the refresh button's clicked().
    virtual void previewModeToggled(bool) {}
    virtual void realTimeModeToggled(bool) {}
    virtual void refreshClicked() {}

    // Weight painting: a finished stroke (label pixels, radius, opacity), and
    // the view's request to quit drawing.
    virtual void weightDrawEnded(QVarLengthArray<QPoint> /*points*/, f32 /*brushSize*/, f32 /*brushOpacity*/) {}
    virtual void weightDrawQuit() {}

    // The host's brush-smaller and brush-larger actions, placed around the
    // brush-size slider in the paint tool bar when they exist (they must
    // exist before the preview is constructed).
    virtual QAction* PaintSizeMinusAction() const { return nullptr; }
    virtual QAction* PaintSizePlusAction() const { return nullptr; }

    // The source swap under the right mouse button: the picture before
    // processing of the current stage, and the result picture.
    virtual QPixmap GetSourceImage() { return QPixmap(); }
    virtual QPixmap GetResultImage() { return QPixmap(); }

    // The extra buttons' transforms of the current series.
    virtual void Mirror() {}
    virtual void Flip() {}
    virtual void RotateLeft() {}
    virtual void RotateRight() {}

    // Recording a change (the refresh button enabled): the save-project
    // action is enabled, the change count grows by one (the new count is
    // returned), the undo timeline's selection is cleared, the window title
    // is updated. The preview decides when the timeline is cleared.
    virtual void EnableSaveProjectAction() {}
    virtual int IncrementChangeCount() { return 0; }
    virtual void ClearTimelineSelection() {}
    virtual void updateWindowTitle() {}

    // The series the preview shows (its size for the status bar, the radar
    // and the brush); null without one.
    virtual CExposureSeries* PreviewSeries() const { return nullptr; }

    // Usage counter (only when the host keeps usage statistics).
    virtual void CountUsage(const QString& /*key*/, int /*value*/) {}

    // The post-processing dock's radar (a relative picture position), when
    // that dock exists.
    virtual void UpdateRadarLabel(float /*x*/, float /*y*/) {}
};
