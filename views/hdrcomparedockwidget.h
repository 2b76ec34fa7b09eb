// CCompareDockWidget: the compare dock. It shows two stages of the current
// work side by side in one picture, split by a movable divider line
// (CCompareDivider): while the exposure-series dock is visible the left side
// is the master exposure and the right side the merged HDR image; otherwise
// the left side is the HDR image and the right side the post-processed
// result. Four buttons choose the divider's orientation, a fifth flips the
// sides. Below the picture a toggle switches luminance marking on, a button
// cycles through its three modes, and the threshold bar (CLuminanceLabel)
// sets the band that the picture hatches.
//
// CCompareLabel: the split view, the label that shows the rendered picture
// and owns the divider.
//
// The pictures come from the host (ICompareDockHost); the display gamma from
// the settings window's record. Rendering uses the engine's shared tables, so
// it runs under the engine run lock on the GUI thread, and while the host's
// calculation runner works the dock hands its refresh to the host, which runs
// it afterwards.
//
// Settings key: pcCOMPARE_WINDOW_CHECKED_ID, under which the main window keeps
// the checked state of its compare-window action.
#pragma once

#include "services/TW_Helper.h"
#include "views/hdrcomparedivider.h"
#include "views/hdrcomparedockhost.h"
#include "widgets/GUI_BaseLabel.h"

#include <QDockWidget>
#include <QString>

class CLuminanceLabel;
class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

extern const char* const pcCOMPARE_WINDOW_CHECKED_ID;  // "comparewindowact/checked"

class CCompareLabel : public GUI::CBaseLabel
{
    Q_OBJECT

public:
    explicit CCompareLabel(QWidget* parent = nullptr);
    ~CCompareLabel() override;

    void SetHost(ICompareDockHost* host) { m_pHost = host; }
    void Reset();
    void SetOrientation(CCompareDivider::EOrientation orientation);
    bool IsCompareAvailable() const;
    void GetDividerPointsRel(Helper::SRangedPointRel& p1, Helper::SRangedPointRel& p2) const;
    // Renders the split picture for luminance mode m; true when a picture was
    // drawn (false leaves the previous one).
    bool Update(unsigned int lumMode, bool flip, bool grey, const CLuminanceLabel* bar);
    const unsigned short* GetLeftBuffer(int& width, int& height) const;
    const unsigned short* GetRightBuffer(int& width, int& height) const;
    bool GetLeftShowGamma() const;
    bool GetRightShowGamma() const;
    const CCompareDivider* Divider() const { return m_pDivider; }
    CCompareDivider* Divider() { return m_pDivider; }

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

    Helper::CGrowingBuffer<unsigned int> m_Buffer;
    CCompareDivider* m_pDivider = nullptr;
    ICompareDockHost* m_pHost = nullptr;
};

class CCompareDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    CCompareDockWidget(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // The host is found by casting the parent; tests may give another one.
    void SetHost(ICompareDockHost* host);
    // Renders while the dock is visible (true); false and nothing rendered
    // while it is hidden.
    bool Refresh();
    // Docked: fixed 312 x 312; floating: at least 312 x 312, and with the
    // flag fitted to its contents.
    void SetDefaultSizing(bool adjust);
    // The start state (new project).
    void Reset();
    // Title, bar, picture, controls, repaint (deferred while the host's
    // calculation runs).
    void Update();

    // The luminance mode handed to the engine: 0 while marking is off, else
    // the dock's mode + 1.
    unsigned int GetEngineLumMode() const { return m_bLuminance ? m_uiLuminanceMode + 1 : 0; }
    unsigned int GetLuminanceMode() const { return m_uiLuminanceMode; }
    bool IsFlipped() const { return m_bFlip; }
    CCompareLabel* SplitView() const { return m_pSplitView; }
    CLuminanceLabel* ThresholdBar() const { return m_pThresholdBar; }
    QPushButton* OrientationButton(int i) const { return (i >= 0 && i < 4) ? m_pOrientationButtons[i] : nullptr; }
    QPushButton* FlipButton() const { return m_pFlipButton; }
    QPushButton* LuminanceToggle() const { return m_pLuminanceToggle; }
    QPushButton* LuminanceModeButton() const { return m_pLuminanceModeButton; }
    // The title for a dock of the given width (what UpdateTitle sets).
    QString TitleForWidth(int width) const;

Q_SIGNALS:
    void SigClosed();

public Q_SLOTS:
    void OnUpdate();
    void OnOrientationChanged(int iOrientationId);
    void OnFlipSide(bool bChecked);
    void OnGreyEnable(bool bChecked);
    void OnLuminanceEnable(bool bChecked);
    void OnLuminanceMode();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreateUpperControls(QVBoxLayout* layout);
    void CreateImage(QVBoxLayout* layout);
    void CreateLowerControls(QVBoxLayout* layout);
    void SetOrientationModeIcon();
    void SetLuminanceModeIcon();
    void UpdateTitle();
    void EnableControls();
    void render();

    bool m_bFlip = false;
    bool m_bLuminance = false;
    bool m_bGrey = false;
    uint32_t m_uiLuminanceMode = 0;
    QString m_sBaseTitle;
    CCompareLabel* m_pSplitView = nullptr;
    QPushButton* m_pOrientationButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* m_pFlipButton = nullptr;
    QPushButton* m_pLuminanceToggle = nullptr;
    QPushButton* m_pLuminanceModeButton = nullptr;
    CLuminanceLabel* m_pThresholdBar = nullptr;
    QButtonGroup* m_pOrientationGroup = nullptr;
    ICompareDockHost* m_pHost = nullptr;
};
