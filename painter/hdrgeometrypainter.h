// CGeometryPainter: the modal editor of one post-processing operator's local
// geometries (up to 32 areas in which the operator's effect applies,
// positive, or is taken away, negative). The main window creates one at
// start-up ("geometry_painter_window") and calls Refresh() after every
// post-processing run; the post-processing dock opens it from an operator's
// geometry "Edit" button with Show(picker, operator name), where the picker
// is that operator's HDRPositionPicker in geometries mode. The editor reads
// the 32 geometries from the picker, lets the user change them on the
// picture and with its buttons and sliders, and after every completed
// change (a move or resize ended, a slider released, a button) writes all 32
// back and calls HDRPositionPicker::ForceValueUpdate(), which makes the dock
// recompute. Show returns when the dialog closes.
//
// Above the picture: the operator's name and three sliders for the selected
// geometry's shape ("Rundung", "Schärfe", "Stärke"); below it: reset, add
// positive, add negative, invert, duplicate, delete, invert all, the three
// display modes (none, the active geometry, all: what is handed to the
// engine's view), next, previous and finish. Geometries are drawn only while
// the mouse is inside the window. Shortcuts: category "GeometryPainter" of
// "shortcuts.ini" (CreateShortcuts). The picture is the host's current result
// (IViewWindowHost, found by casting the parent or given with SetHost).
//
// CGeometryLabel: the canvas; it owns the 32 CGeometry slots, fits the result
// into itself (5-pixel margin), passes every mouse event to the slots in slot
// order and offers the set operations of the buttons. It must be a child of
// its CGeometryPainter (it reads the window's display settings).
#pragma once

#include "painter/hdrgeometry.h"
#include "services/TW_Helper.h"
#include "widgets/GUI_BaseLabel.h"

#include <QDialog>
#include <QSize>

class CGeometryPainter;
class CShortcutHelper;
class HDRPositionPicker;
class HDRSlider;
class IViewWindowHost;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QShortcut;
class QTimer;
class QVBoxLayout;

namespace GUI
{
class CContextMenuPushButton;
}

class CGeometryLabel : public GUI::CBaseLabel
{
    Q_OBJECT

public:
    static constexpr unsigned int uiGEOMETRIES = 32;
    static constexpr unsigned int uiNONE = 0xFFFFFFFFu;
    static constexpr int iMARGIN = 5;

    explicit CGeometryLabel(QWidget* parent);
    ~CGeometryLabel() override;

    void Reset();
    void SetWorkingSize(const QSize& size) { m_WorkingSize = size; }
    QSize GetWorkingSize() const { return m_WorkingSize; }
    const Helper::SRangedRect<int>& GetFrame() const { return m_Frame; }
    const Helper::SRangedRect<int>& GetImageFrame() const { return m_ImageFrame; }
    bool IsHittingFrame(const QPoint& p) const;

    // The parent window's settings.
    bool ShowGeometries() const;
    int DisplayGeometriesMode() const;
    float DisplayGeometriesIntensity() const;

    unsigned int GetNumGeometries() const;
    bool IsGeometryInUse() const { return GetNumGeometries() > 0; }
    unsigned int GetUnusedGeometry() const;
    bool IsGeometryUnused() const { return GetUnusedGeometry() != uiNONE; }
    unsigned int GetHighestUsedGeometry() const;
    unsigned int GetSelectedGeometry() const;
    bool IsGeometrySelected() const { return GetSelectedGeometry() != uiNONE; }

    void DeselectGeometries();
    void SelectGeometry(unsigned int i);
    // The next (true) or previous (false) slot in use, wrapping around; with
    // nothing selected the first or the last one.
    void SelectOther(bool bNext);
    void AddGeometry(bool bPositive);
    void MoveSelectedGeometry(const QPoint& offset);
    void DuplicateSelectedGeometry();
    void DeleteSelectedGeometry();
    void InvertGeometry(unsigned int i);
    void InvertSelectedGeometry();
    void InvertAll();
    // A copy of the selected slot's record; a free record without selection.
    SGeometryData GetSelectedData() const;
    void SetSelectedData(const SGeometryData& data);
    void GetGeometries(HDRPositionPicker* picker) const;
    void SetGeometries(const HDRPositionPicker* picker);

    // Advances the flash clock (0..2000 ms) while a picture is shown.
    void OnTimer(float dt);
    float FlashClock() const { return m_fFlashClock; }
    // Lays out the picture, places the handles and renders the picture.
    void Update();

    CGeometry* Geometry(unsigned int i) const { return i < uiGEOMETRIES ? m_apGeometries[i] : nullptr; }
    const float* GeometryFloats() const { return m_afGeometries; }
    // Whether the last Update handed the geometry floats to the engine.
    bool GeometryFloatsHandedOn() const { return m_bFloatsHandedOn; }

Q_SIGNALS:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool hasPicture() const;
    const CGeometryPainter* window() const;

    float m_fFlashClock = 0.0f;
    QSize m_WorkingSize;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
    Helper::SRangedRect<int> m_Frame;
    Helper::SRangedRect<int> m_ImageFrame;
    CGeometry* m_apGeometries[uiGEOMETRIES] = {};
    float m_afGeometries[8 * uiGEOMETRIES] = {};
    bool m_bFloatsHandedOn = false;
};

class CGeometryPainter : public QDialog
{
    Q_OBJECT

public:
    // `screen`: the screen size the view is measured on (empty: the primary
    // screen's geometry). View = trunc(0.7 x screen).
    explicit CGeometryPainter(QWidget* parent, QSize screen = QSize());
    ~CGeometryPainter() override;

    // Null picker: nothing. Otherwise reads the picker's geometries (none
    // selected), shows the name as the title and runs the dialog modally.
    void Show(HDRPositionPicker* picker, const QString& strName);
    // While visible: Update() and true; else false.
    bool Refresh();
    void CreateShortcuts(CShortcutHelper* helper);
    void EnableShortcuts(bool bEnable);

    bool ShowGeometries() const { return m_bMouseInside; }
    int DisplayGeometriesMode() const { return m_iDisplayMode; }
    float DisplayGeometriesIntensity() const { return m_fDisplayIntensity; }

    void SetHost(IViewWindowHost* host) { m_pHost = host; }
    IViewWindowHost* Host() const { return m_pHost; }
    HDRPositionPicker* Picker() const { return m_pPicker; }
    int ViewWidth() const { return m_iViewWidth; }
    int ViewHeight() const { return m_iViewHeight; }
    CGeometryLabel* Canvas() const { return m_pCanvas; }
    QLabel* Title() const { return m_pTitle; }
    HDRSlider* RoundnessSlider() const { return m_pRoundness; }
    HDRSlider* SharpnessSlider() const { return m_pSharpness; }
    HDRSlider* StrengthSlider() const { return m_pStrength; }
    QPushButton* ResetButton() const { return m_pReset; }
    QPushButton* FinishButton() const { return m_pFinish; }
    QPushButton* AddPositiveButton() const { return m_pAddPositive; }
    QPushButton* AddNegativeButton() const { return m_pAddNegative; }
    QPushButton* InvertButton() const { return m_pInvert; }
    QPushButton* DuplicateButton() const { return m_pDuplicate; }
    QPushButton* DeleteButton() const { return m_pDelete; }
    QPushButton* InvertAllButton() const { return m_pInvertAll; }
    QPushButton* DisplayButton(int i) const;
    QPushButton* NextButton() const { return m_pNext; }
    QPushButton* PreviousButton() const { return m_pPrevious; }
    // The 18 shortcuts: delete, previous, next, display none, selected,
    // all, then the twelve moves (1, 5 and 10 pixels); null where the
    // shortcut file has no key.
    QShortcut* Shortcut(int i) const;

public Q_SLOTS:
    void OnUpdate();
    void OnSliderControlUpdated();
    void OnSliderControlFinished();
    void OnReset();
    void OnAddPos();
    void OnAddNeg();
    // 1 next, 0 previous.
    void OnSelectOther(int iMode);
    // 0..3: 1 pixel left, right, up, down; 4..7: 5 pixels; 8..11: 10 pixels.
    void OnMoveGeometry(int iIdx);
    void OnInvertSelected();
    void OnDuplicateSelected();
    void OnDeleteSelected();
    void OnInvertAll();
    void OnFinish();
    // 0 none, 1 single, 2 all; any other id none.
    void OnDisplayGeometriesChanged(int iButtonId);
    void OnContextmenu(int iId, const QPoint& rPos);
    void OnTimer();
    void OnUpdateGeometry();
    void OnSelectionChanged();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void CreateTitle(QVBoxLayout* layout);
    void CreateUpperControls(QVBoxLayout* layout);
    void CreateCanvas(QVBoxLayout* layout);
    void CreateLowerControls(QVBoxLayout* layout);
    HDRSlider* CreateSlider(const QString& name, const QString& left, const QString& right, const QString& tooltip);
    QPushButton* CreateIconButton(const char* icon, const QString& tooltip);
    void ResetDialogControls();
    void Update();
    void SyncSliderControls(bool bToSliders);

    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    double m_dLastTick = 0.0;
    bool m_bShortcutsMade = false;
    bool m_bMouseInside = false;
    float m_fDisplayIntensity = 0.5f;
    int m_iDisplayMode = 0;
    HDRPositionPicker* m_pPicker = nullptr;
    IViewWindowHost* m_pHost = nullptr;
    CGeometryLabel* m_pCanvas = nullptr;
    QLabel* m_pTitle = nullptr;
    HDRSlider* m_pRoundness = nullptr;
    HDRSlider* m_pSharpness = nullptr;
    HDRSlider* m_pStrength = nullptr;
    QPushButton* m_pReset = nullptr;
    QPushButton* m_pFinish = nullptr;
    QPushButton* m_pAddPositive = nullptr;
    QPushButton* m_pAddNegative = nullptr;
    QPushButton* m_pInvert = nullptr;
    QPushButton* m_pDuplicate = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pInvertAll = nullptr;
    GUI::CContextMenuPushButton* m_apDisplay[3] = {};
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pPrevious = nullptr;
    QShortcut* m_pDeleteShortcut = nullptr;
    QShortcut* m_apSelectShortcuts[2] = {};
    QShortcut* m_apDisplayShortcuts[3] = {};
    QShortcut* m_apMoveShortcuts[12] = {};
    QButtonGroup* m_pDisplayGroup = nullptr;
    QTimer* m_pTimer = nullptr;
};
