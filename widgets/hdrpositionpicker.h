// HDRPositionPicker: the operator control that edits points in relative
// coordinates (0..1 of an image) in a 262 x 262 box drawn by the engine
// (RV_UI_positionBox). Six modes, fixed at construction:
//   0 one position     point 0; X/Y spin boxes in series pixels; the
//                      position can be picked from the central preview
//   1 two positions    points 0-1 (a line); no two closer than 0.05
//   2 three positions  points 0-2 (a triangle); no two closer than 0.05
//   3 spline           curve points 0-5, y upwards; point 0 stays at x 0,
//                      point 5 at x 1, the others keep 0.05 apart in x; two
//                      preset families (gradation, effect) of 11 curves each
//   4 colour           wheel point 0, the colour's red, green and blue
//                      (0..1) in point 1 x, point 1 y and point 2 x; red,
//                      green and blue spin boxes; the wheel point stays
//                      within 0.5 of the centre; the colour can be picked
//                      from the preview's picture
//   5 geometries       up to 32 areas of four points (4n..4n+3)
// The owner sets defaults and current points, then calls UpdateDisplay; it
// reads the points after each valueUpdated(). Interactive changes emit
// valueUpdated() once per finished gesture (release, spin-box change, preset
// choice, pick), never during a drag; programmatic setters emit nothing.
//
// Picking from the preview: the position and pipette buttons start an
// application-wide capture (CGlobalState) with the picker as receiver. The
// central preview registers its picture label once with SetPreviewLabel();
// a left press on that label picks (the position relative to the label, or
// the pixel of the label's pixmap under the pointer), and its release is
// swallowed too; any other press, key or drop ends the capture. While a
// capture runs, s_ePickingMode tells the preview which kind of pick is in
// progress (-1 none, 0 position, 4 colour).
//
// GUI thread only: the box is drawn in the engine's shared scratch buffer and
// must not overlap an engine calculation.
#pragma once

#include "services/SMessage.h"
#include "services/globalstate.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class CPostProcessing;
class QComboBox;
class QPushButton;
class QShowEvent;
class QSpinBox;
class QStackedWidget;

// The box: reports mouse positions as fractions of its size, clamped to
// 0..1 (mousePress, mouseRelease, mouseDrag while the left button is held,
// else mouseMove; it tracks the mouse).
class HDRPositionPickerLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HDRPositionPickerLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void mousePress(f32 x, f32 y);
    void mouseRelease(f32 x, f32 y);
    void mouseDrag(f32 x, f32 y);
    void mouseMove(f32 x, f32 y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Relative(const QMouseEvent* e, f32* x, f32* y) const;
};

class HDRPositionPicker : public QWidget, public IGlobalStateReceiver
{
    Q_OBJECT

public:
    enum EMode
    {
        eModeNone = -1,
        eModePosition = 0,
        eModeLine = 1,
        eModeTriangle = 2,
        eModeSpline = 3,
        eModeColor = 4,
        eModeGeometry = 5
    };
    enum ESplineMode
    {
        eSplGradation = 0,
        eSplEffect = 1
    };

    static constexpr int iPOINTS = 128;
    static constexpr int iPRESETS = 11;
    static constexpr int iBOX_SIZE = 262;
    static constexpr int iBOX_MIN_HEIGHT = 196;
    // The closest two points of a line or triangle, or two spline points in x, may come.
    static constexpr float fMIN_DISTANCE = 0.05f;

    HDRPositionPicker(EMode mode, QString const& caption, QWidget* parent = nullptr);
    ~HDRPositionPicker() override;

    EMode GetMode() const { return m_eMode; }

    // Colour mode: the wheel point and its colour. Other modes: point n, and
    // the X/Y spin boxes (trunc((maximum + 1) x value)). Silent: no
    // constraint, no redraw, no signal.
    void SetPos(float x, float y, unsigned int n);
    void SetDefaultValue(float x, float y, unsigned int n);
    // Colour mode only; the float form takes trunc(255 x each).
    void SetColor(float r, float g, float b);
    void SetColor(int r, int g, int b);
    // Colour mode only: the default colour (wheel point and components).
    void SetDefaultValue(float r, float g, float b);
    void SetDefaultValue(int r, int g, int b);
    // All 128 pairs (256 floats).
    void GetValues(float* values) const;
    void GetDefaultValues(float* values) const;
    // Area n (0..31): points 4n..4n+3.
    void SetGeometry(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                     unsigned int n);
    void GetGeometry(float* x1, float* y1, float* x2, float* y2, float* x3, float* y3, float* x4, float* y4,
                     unsigned int n) const;
    void GetPos(float* x, float* y, unsigned int n) const;
    // Point style of the box: 0 cross, 1 sun, 2 fractal, 3 horizon.
    void SetPositionType(unsigned int type);
    // Colour tint of the box: 1 red, 2 green, 3 blue, else neutral.
    void SetDisplayColorMode(unsigned int mode);
    void SetPostProcessing(CPostProcessing* postProcessing);
    CPostProcessing* GetPostProcessing() const { return m_pPostProcessing; }

    // Spline mode: the preset family whose combo is shown, with `preset` as
    // its entry (0 custom; a changed entry applies that preset). In every
    // mode the family and preset are stored and the current points become
    // the defaults.
    void SetSplineMode(ESplineMode family, unsigned int preset);
    // Spline mode: the combo of the family shows the first preset within
    // 0.05 of the current points in x and y, else custom; no signal.
    void RefreshComboBox();
    // The current points from the defaults (spline: SetSplineMode with the
    // stored family and preset; colour: the default colour), then a redraw.
    void ResetToDefaultValues();
    void UpdateDisplay();
    // Spin-box maxima and box height for the current series (196..262 pixels
    // high by its aspect). Nothing without a series.
    void UpdateExposureSeries();
    void ForceValueUpdate();
    void SetSpinBoxesVisible(bool visible);

    // The central preview's picture label, which picks read. The preview
    // registers it once it exists; null unregisters.
    static void SetPreviewLabel(QLabel* label);
    static QLabel* PreviewLabel();

    // The preset curves [family][preset][point][x, y]; only points 0-5 are set.
    static const f32 s_ppppfSplineDefaults[2][iPRESETS][iPOINTS][2];
    // The kind of pick in progress: -1 none, 0 position, 4 colour.
    static int s_ePickingMode;

    // For the owner's layout and for tests.
    HDRPositionPickerLabel* PickerLabel() const { return m_pPickerLabel; }
    QComboBox* GradationCombo() const { return m_pGradationCombo; }
    QComboBox* EffectCombo() const { return m_pEffectCombo; }
    QSpinBox* SpinBox(int i) const { return m_apSpinBoxes[i]; }
    QPushButton* PipetteButton() const { return m_pPipetteButton; }
    QPushButton* PositionButton() const { return m_pPositionButton; }
    QStackedWidget* Stack() const { return m_pStack; }
    int ActivePoint() const { return m_iActivePoint; }
    ESplineMode GetSplineMode() const { return m_eSplineMode; }
    unsigned int GetSplinePreset() const { return m_uiSplinePreset; }

    // IGlobalStateReceiver
    bool eventFilter(QObject* watched, QEvent* event) override;
    void eventActivate() override;
    void eventDeactivate() override;

public Q_SLOTS:
    void spinboxEditingFinished();
    void comboBoxIndexChanged(int index);
    void mouseMove(f32 x, f32 y);
    void mouseDrag(f32 x, f32 y);
    void mousePress(f32 x, f32 y);
    void mouseRelease(f32 x, f32 y);
    void pipetteButtonClicked();
    void OnPositionButtonClicked();

Q_SIGNALS:
    void valueUpdated();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SetMode(EMode mode);
    // The position point n may take instead of (x, y) in this mode; false
    // when the move is refused.
    bool Constrain(unsigned int n, float& x, float& y) const;
    // An interactive move of point n: constraint, store, redraw.
    void MovePoint(unsigned int n, float x, float y);
    void ApplyPreset(int family, int preset);
    void SetColorComponents(int r, int g, int b);
    void PickFromPreview(const QLabel* label, const QPointF& pos);
    void StartCapture(QPushButton* button);

    EMode m_eMode = eModeNone;
    f32 m_afValues[iPOINTS][2] = {};
    f32 m_afDefaultValues[iPOINTS][2] = {};
    ESplineMode m_eSplineMode = eSplGradation;
    unsigned int m_uiSplinePreset = 1;
    unsigned int m_uiDisplayColorMode = 0;
    unsigned int m_uiPositionType = 0;
    int m_iActivePoint = -1;
    CPostProcessing* m_pPostProcessing = nullptr;
    QLabel* m_pCaption = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QPushButton* m_pPipetteButton = nullptr;
    QPushButton* m_pPositionButton = nullptr;
    QLabel* m_apValueLabels[3] = {};
    QSpinBox* m_apSpinBoxes[3] = {};
    QComboBox* m_pGradationCombo = nullptr;
    QComboBox* m_pEffectCombo = nullptr;
    HDRPositionPickerLabel* m_pPickerLabel = nullptr;
    QWidget* m_pButtonPage = nullptr;
    bool m_bPickPressed = false;
    bool m_bPipetteUnderMouse = false;
    bool m_bPositionUnderMouse = false;
    // This picker set the application's override cursor for its capture.
    bool m_bOverrideCursor = false;
    // A redraw was asked for while the picker was hidden; it is done when the
    // picker is shown (most pickers sit on operator pages nobody opened).
    bool m_bDisplayStale = false;

    static QPointer<QLabel> s_pPreviewLabel;
};
