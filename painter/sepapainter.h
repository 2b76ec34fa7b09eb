// CSePa_Painter: turns brush strokes into edits of the selected mask and
// recomputes the painted result.
//
// The painting view drives it: GenerateBrush makes the stamp at the cursor
// (the engine's brush stencil around the image position and its 1024 x 1024
// white-glow preview), BeginCommitBlock opens a stroke on a press (the
// selected mask is copied to undo, so the stroke undoes as one step),
// CommitBrush paints the current stamp into the selected mask when it lies at
// least MinAddDistance() pixels from the last committed one (the first stamp
// of a stroke always), and EndCommitBlock closes the stroke and recomputes
// the result once: only around the brush when the stroke committed exactly
// one stamp into a mask that was already active, else the whole picture.
//
// The destination (the painted result) starts as a copy of the source
// picture at tInit. SSePa_Data is the engine's record; PrepareData(true)
// fills it with the masks, their parameters and the three pictures,
// PrepareData(false) with masks and parameters only.
//
// The painter reaches the mask container, the image container, the paint
// controls' brush and the pictures through its window. It shows no message:
// its diagnostics are console lines. The engine calls hold the engine run
// lock. GUI thread only.
#pragma once

#include "painter/sepabrushparam.h"
#include "painter/sepabuffercontainer.h"
#include "painter/sepawindowinterface.h"

#include <QObject>
#include <QPoint>

class CSePa_Painter : public QObject
{
    Q_OBJECT

public:
    enum EMode
    {
        eMODE_NONE = 0,
        eMODE_ADD = 1,
        eMODE_SUBTRACT = 2
    };

    explicit CSePa_Painter(ISePa_Window* pSelectivePainter);

    void SetActive(EMode eMode) { m_eMode = eMode; }
    EMode GetMode() const { return m_eMode; }
    bool IsActive() const { return m_eMode != eMODE_NONE; }

    // Mode 0, no stroke, the stamp and the engine record reset.
    void Reset();
    void ResetData();

    // Exit, Reset; then the destination as a copy of the source. Throws
    // CSePa_ExceptionMasksNotAvailable when the mask container is not
    // initialised, Helper::CExceptionInvalidParameter when the source and
    // the HDR picture are not both valid and of one size.
    void tInit();
    // The record prepared for external use; both buffers freed.
    void Exit();

    // The painted result (null and 0 x 0 without storage).
    Helper::SImageMetric GetDestImage() const;
    // The current stamp (invalid while the cursor is off the picture).
    const SSePa_Brush& GetBrush() const { return m_Brush; }
    bool IsCommitBlockOpen() const { return m_bCommitBlock; }
    int CommittedCount() const { return m_iCommitted; }
    const QPoint& LastCommitted() const { return m_PntLastCommitted; }
    SSePa_Data& Data() { return m_Data; }

    // The paint controls' brush size / 4, held to 1..5 pixels.
    int MinAddDistance() const;
    // True when nothing is committed in this stroke yet or the position lies
    // at least MinAddDistance() from the last committed stamp.
    bool IsPositionAvailable(const QPoint& rPntImage) const;

    // The stamp at a view and an image position; left invalid without a
    // source picture or for a position off it.
    void GenerateBrush(const QPoint& rPntView, const QPoint& rPntImage);

    void BeginCommitBlock();
    void CommitBrush();
    // False without an open stroke or when it committed nothing (nothing is
    // recomputed then); else refreshes the overlay, recomputes and answers
    // true.
    bool EndCommitBlock();

    // bInternal: with the three pictures (for a calculation), else masks and
    // parameters only.
    void PrepareData(bool bInternal);
    // Recomputes the destination around a valid brush, else as a whole.
    void CalcResult(const SSePa_Brush& rBrush);

signals:
    void SigUpdate(quint32 uiUpdateFlags);

private:
    const CSePa_BrushParam& brushParam() const;

    ISePa_Window* m_pSelectivePainter;
    EMode m_eMode;
    bool m_bCommitBlock;
    bool m_bCalcAll;
    int m_iCommitted;
    QPoint m_PntLastCommitted;
    SSePa_Data m_Data;
    SSePa_Brush m_Brush;
    Helper::CRGB48Buffer m_DestImage;
    Helper::CARGB32Buffer m_BrushPreview;
};
