// The local geometries of a post-processing operator and their shapes on the
// geometry editor's canvas.
//
// SGeometryData: one local area, all values relative to the image and kept
// within 0..1: mode (0 free slot, 1 positive: the operator's effect applies
// inside, 2 negative: the effect is taken away there), radius x and y (half
// the width and height, fractions of the image's width and height),
// sharpness (0 soft edge, 1 sharp), roundness (0 rhombus, 0.5 ellipse,
// 1 rectangle), strength (0 low, 1 full) and centre x and y.
//
// Eight-float form (what the engine and the picker see): mode as a float
// (1.0 positive, 2.0 negative, 0.0 otherwise), radius x, radius y,
// sharpness, roundness, strength, centre x, centre y. Geometry n occupies
// floats 8n..8n+7 of a 256-float array, and positions 4n..4n+3 of the
// operator's HDRPositionPicker (geometries mode): (mode, radius x),
// (radius y, sharpness), (roundness, strength), (centre x, centre y).
// Reading from a picker rounds the mode (halves away from zero: 1 positive,
// 2 negative, anything else free) and clamps the values into 0..1.
//
// CGeometry: one of the canvas's 32 slots. It turns its record into canvas
// pixels (through the canvas's image rectangle), takes the mouse (hover
// within 30 pixels of the centre, select, move, resize by its eight size
// handles) and paints outline, centre lines, a pulsing centre marker and,
// while selected, its handles. It signals SigSelectionChanged() when it
// becomes selected and SigUpdateGeometry() when a move or resize has ended;
// only then do changes go on to the picker.
//
// CSizeControl / CSizeHandle: the eight handles of a geometry's bounding box
// (corners and side middles). A handle shows only where there is room for
// it and grabs the mouse within a distance that shrinks when handles crowd
// (10..30 pixels); a dragged handle sets the radius of its axes (at least
// 11 pixels).
#pragma once

#include "services/TW_Helper.h"

#include <QColor>
#include <QObject>
#include <QPainter>
#include <QPoint>

class CGeometry;
class CGeometryLabel;
class HDRPositionPicker;
class QEvent;
class QMouseEvent;

struct SGeometryData
{
    enum EMode : unsigned int
    {
        eNONE = 0,
        ePOSITIVE = 1,
        eNEGATIVE = 2
    };

    SGeometryData();
    // Mode 0 and every value 0.
    void Reset();
    // The mode as the engine reads it: 1.0, 2.0 or 0.0.
    float ModeFloat() const;

    unsigned int uiMode = eNONE;
    Helper::SRangedValueRel RadiusX;
    Helper::SRangedValueRel RadiusY;
    Helper::SRangedValueRel Sharpness;
    Helper::SRangedValueRel Roundness;
    Helper::SRangedValueRel Strength;
    Helper::SRangedValueRel CenterX;
    Helper::SRangedValueRel CenterY;
};

class CSizeControl;

class CSizeHandle
{
public:
    // Alignment bits.
    enum : unsigned int
    {
        eLEFT = 1,
        eTOP = 2,
        eRIGHT = 4,
        eBOTTOM = 8
    };

    CSizeHandle(CSizeControl* control, unsigned int alignment);

    void Reset();
    // Places the handle on its geometry's bounding box and decides whether
    // there is room to show it.
    void Update();
    void Draw(QPainter& painter) const;
    void DrawCorner(QPainter& painter, int sx, int sy) const;
    void DrawSide(QPainter& painter, bool bHorizontal) const;
    // clamp(closest crowding distance / 2 - 1, 10, 30).
    int GetHitDistance() const;
    bool IsHitting(const QPoint& p) const;

    void OnMousePressEvent(const QMouseEvent* e);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);

    // The alignment and position while visible, else 0 and (0, 0).
    unsigned int GetAlignment() const { return m_bVisible ? m_uiAlignment : 0; }
    QPoint GetPos() const { return m_bVisible ? m_Pos : QPoint(); }
    bool IsVisible() const { return m_bVisible; }
    bool IsActive() const { return m_bVisible && m_bActive; }
    bool IsMouseOver() const { return m_bVisible && m_bMouseOver; }

private:
    CSizeControl* m_pControl;
    unsigned int m_uiAlignment;
    bool m_bVisible = false;
    bool m_bMouseOver = false;
    bool m_bActive = false;
    QPoint m_Pos;
    QPoint m_DragOffset;
};

class CSizeControl
{
public:
    static constexpr int iHANDLES = 8;

    explicit CSizeControl(CGeometry* geometry);
    ~CSizeControl();
    CSizeControl(const CSizeControl&) = delete;
    CSizeControl& operator=(const CSizeControl&) = delete;

    void Reset();
    void Update();
    void Draw(QPainter& painter) const;
    void OnMousePressEvent(const QMouseEvent* e);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);
    bool IsActive() const;
    bool IsMouseOver() const;
    // Whether a visible handle lies within its hit distance of p.
    bool IsHitting(const QPoint& p) const;
    // The smallest distance between a visible handle of this alignment and
    // the centre or another visible handle on one of its lines.
    int GetMinHandleDistance(unsigned int alignment) const;
    int DetermineMinDistane(int d, unsigned int a, unsigned int b, const QPoint& p, const QPoint& q) const;

    CGeometry* Geometry() const { return m_pGeometry; }
    CSizeHandle* Handle(int i) const { return (i >= 0 && i < iHANDLES) ? m_apHandles[i] : nullptr; }

private:
    CGeometry* m_pGeometry;
    CSizeHandle* m_apHandles[iHANDLES] = {};
};

class CGeometry : public QObject
{
    Q_OBJECT

public:
    enum EState : unsigned int
    {
        eIDLE = 0,
        eHOVERED = 1,
        eSELECTED = 2,
        eMOVING = 3,
        eRESIZING = 4
    };
    static constexpr int iCENTER_HIT = 30;
    static constexpr int iMIN_RADIUS = 11;

    CGeometry(CGeometryLabel* canvas, unsigned int index);
    ~CGeometry() override;

    // Record.
    const SGeometryData& GetData() const { return m_Data; }
    bool IsInUse() const { return m_Data.uiMode != SGeometryData::eNONE; }
    void Reset();
    void SetDefaults(bool bPositive);
    void SetDefaultPosition();
    // Takes the record over; state, drag offset and handles stay.
    void SetData(const SGeometryData& data);
    // Reset, then the other's record.
    void CopyData(const CGeometry& other);
    // The eight floats into floats 8 x index .. 8 x index + 7 of the array
    // when the editor shows all geometries or this one is active.
    void GetData(float* values) const;
    void GetData(HDRPositionPicker* picker) const;
    void SetData(const HDRPositionPicker* picker);

    // Interaction.
    unsigned int GetIndex() const { return m_uiIndex; }
    unsigned int GetState() const { return m_uiState; }
    bool IsSelected() const { return m_uiState >= eSELECTED; }
    bool IsCenterHitEnabled() const { return m_uiState <= eHOVERED; }
    bool IsActive() const { return m_uiState != eIDLE; }
    void Select(bool bSelect);
    void Select();
    void Deselect();
    void Resizing(bool bResizing);
    void Drag(bool bDrag, const QPoint& p = QPoint());
    QPoint GetCenter() const;
    QPoint GetRadius() const;
    Helper::SRangedRect<int> GetDimension() const;
    Helper::SRangedRect<int> GetImageFrame() const;
    void SetPos(const QPoint& p);
    void SetRadius(const QPoint& r);
    void Move(const QPoint& offset);
    int GetMinHandleDistance(unsigned int alignment) const;
    bool IsHittingCenter(const QPoint& p) const;
    bool IsHittingDimension(const QPoint& p) const;
    bool IsHitting(const QPoint& p) const;
    bool IsHittingFrame(const QPoint& p) const;

    void OnMousePressEvent(const QMouseEvent* e, bool bForce);
    void OnMouseMoveEvent(const QMouseEvent* e);
    void OnMouseReleaseEvent(const QMouseEvent* e);
    void OnLeaveEvent(const QEvent* e);
    void Update();

    // Drawing.
    void OnPaint(QPainter& painter) const;
    QColor GetColor() const;
    QColor GetLineColor() const;
    QPainter::CompositionMode GetLineCompositionMode(const QPainter& painter) const;
    void DrawBoundery(QPainter& painter) const;
    void DrawDimension(QPainter& painter) const;
    void DrawCenter(QPainter& painter) const;
    void DrawSizeControls(QPainter& painter) const;

    CGeometryLabel* Canvas() const { return m_pCanvas; }
    CSizeControl* SizeControl() const { return m_pSizeControl; }

Q_SIGNALS:
    void SigUpdateGeometry();
    void SigSelectionChanged();

private:
    unsigned int m_uiIndex;
    CGeometryLabel* m_pCanvas;
    unsigned int m_uiState = eIDLE;
    QPoint m_DragOffset;
    CSizeControl* m_pSizeControl = nullptr;
    SGeometryData m_Data;
};
