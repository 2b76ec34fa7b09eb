// Minimal stand-ins for the docks and tool windows that the main window
// creates but that are not built yet. Each carries its final class name and
// the signals and slots the main window connects or calls; the window that
// replaces one removes it from here. None of them does any work: the docks
// show an empty page, the tool windows are never opened.
#pragma once

#include "mainwindow/hdrinfodock.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "views/hdrhistogramdockwidget.h"
#include "views/hdrtimelinedockwidget.h"
#include "widgets/hdrdockwidget.h"

#include <QDialog>
#include <QDockWidget>
#include <QGroupBox>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QVector>

#include "engine/core/RV_records.h"

class CExposure;
class CExposureSeries;
class CPostProcessing;
class CShortcutHelper;
class QTimer;
class QLabel;
class QPushButton;
class QTextBrowser;

// Docks of the two stages.
class HDRExposureDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRExposureDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    void GetInfoText(QString& text) override { text += QString(); }
    // The rows of the series' exposures: with refreshOnly the existing rows
    // are refreshed, otherwise rebuilt (null: emptied, title "Belichtungsreihe").
    void UpdateDisplay(CExposureSeries* series, bool refreshOnly);
    CExposureSeries* DisplayedSeries() const { return m_pSeries; }
    int UpdateCount() const { return m_iUpdates; }
    void resetLabelHighlights() {}
    // The exposure that carries weight colour 0 red, 1 green, 2 blue; null when none does.
    CExposure* GetExposureByWeightColor(int color) const;
    void SetExposureWeightColor(int color, CExposure* exposure);
    void ClearAllWeightColors();
    void ResetPresetToIndex(int index) { m_iPresetIndex = index; }
    int PresetIndex() const { return m_iPresetIndex; }
    void ClearAllSelectedStates() {}
Q_SIGNALS:
    void weightColorSelected();
    void displayExposureColour(CExposure* exposure);
    void displayExposureWeightmap(CExposure* exposure);
    void activateExposure(CExposure* exposure, bool active);
    void globalWeightChanged(CExposure* exposure, float weight);
    void synExposureValueChanged(CExposure* exposure, float value);
    void deleteExposure(CExposure* exposure);
    void syntheticExposure(CExposure* exposure);
private:
    CExposureSeries* m_pSeries = nullptr;
    CExposure* m_apWeightColor[3] = {};
    int m_iUpdates = 0;
    int m_iPresetIndex = -1;
};

// The merge operator dock lives in operators/.
class HDRExifDockwidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    void GetInfoText(QString& text) override { text += QString(); }
    void UpdateExif(CExposure* exposure) { m_pExposure = exposure; }
    CExposure* ShownExposure() const { return m_pExposure; }
private:
    CExposure* m_pExposure = nullptr;
Q_SIGNALS:
    void closeClicked();
};

// A preset tile: its preset, its picture, its reset and save buttons and
// whether it shows the current result.
class HDRPresetGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    HDRPresetGroupBox(CPostProcessing* preset, QWidget* parent);
    CPostProcessing* PostProcessing() const { return m_pPostProcessing; }
    QLabel* PictureLabel() const { return m_pPictureLabel; }
    QPushButton* ResetButton() const { return m_pResetButton; }
    QPushButton* SaveButton() const { return m_pSaveButton; }
    // Puts the shared preview buffer into the picture label.
    void UpdateLabelPixmap();
    void SetCalculated(bool calculated) { m_bCalculated = calculated; }
    bool IsCalculated() const { return m_bCalculated; }
    int LabelUpdates() const { return m_iLabelUpdates; }
private:
    CPostProcessing* m_pPostProcessing;
    QLabel* m_pPictureLabel;
    QPushButton* m_pResetButton;
    QPushButton* m_pSaveButton;
    bool m_bCalculated = false;
    int m_iLabelUpdates = 0;
};

class HDRPresetsDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPresetsDockWidget() override;
    void GetInfoText(QString& text) override { text += QString(); }
    // The tiles: one built-in tone-mapping preset, selected.
    const QVector<HDRPresetGroupBox*>& Tiles() const { return m_vTiles; }
    HDRPresetGroupBox* GetSelectedPresetGroupBox() const { return m_pSelected; }
    void SetSelectedPresetGroupBox(HDRPresetGroupBox* tile) { m_pSelected = tile; }
    void resetLabelHighlights() {}
    void resetCalculatedStates();
    // Renders every tile (through updatePostProcessing(pp, tile, true)) and,
    // with apply, makes the selected tile's preset the current result
    // (updatePostProcessing(pp, tile, false)).
    void CreateAllPreviews(bool apply);
    void StopAllPreviews()
    {
        ++m_iStopCount;
        m_PreviewTimer.stop();
    }
    // The timer that renders one tile per tick.
    QTimer* PreviewTimer() { return &m_PreviewTimer; }
    QTimer* const m_pPreviewTimer = &m_PreviewTimer;
    // How often the previews were stopped and created (tests).
    int m_iStopCount = 0;
    int m_iCreateCount = 0;
    // The dock whose timer a HDRPresetTimerStopHelper without a dock holds;
    // null while none exists.
    static HDRPresetsDockWidget* s_pInstance;
Q_SIGNALS:
    void combineClicked();
    void updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile, bool preview);
    void updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile);
private:
    QVector<CPostProcessing*> m_vPresets;
    QVector<HDRPresetGroupBox*> m_vTiles;
    HDRPresetGroupBox* m_pSelected = nullptr;
    QTimer m_PreviewTimer;
};

// Keeps the presets dock's preview timer stopped while it lives; nested
// guards keep it stopped until the outermost one ends, which starts it again
// with an interval of 20 ms. Without a dock it holds the one that exists.
class HDRPresetTimerStopHelper
{
public:
    explicit HDRPresetTimerStopHelper(HDRPresetsDockWidget* dock = HDRPresetsDockWidget::s_pInstance);
    ~HDRPresetTimerStopHelper();
    HDRPresetTimerStopHelper(const HDRPresetTimerStopHelper&) = delete;
    HDRPresetTimerStopHelper& operator=(const HDRPresetTimerStopHelper&) = delete;
    static unsigned int RefCount() { return m_uiRefCnt; }
    static int Depth() { return (int)m_uiRefCnt; }
private:
    HDRPresetsDockWidget* m_pDock;
    static unsigned int m_uiRefCnt;
};

// Tool windows, created once and kept hidden.
class HDRToolWindowStandIn : public QDialog
{
    Q_OBJECT
public:
    explicit HDRToolWindowStandIn(QWidget* parent) : QDialog(parent) {}
    // Reads the window's own shortcut category (variant browser, clone
    // stencil and RAW adjust window).
    void CreateShortcuts(CShortcutHelper* helper) { Q_UNUSED(helper); }
};

class HDRStyleSelectWindow : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    explicit HDRStyleSelectWindow(QWidget* parent) : HDRToolWindowStandIn(parent) {}
};
class HDRPanoramaView : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    explicit HDRPanoramaView(QWidget* parent) : HDRToolWindowStandIn(parent) {}
};
class HDRAlgorithmBrowser : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    explicit HDRAlgorithmBrowser(QWidget* parent) : HDRToolWindowStandIn(parent) {}
};
class CGeometryPainter : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    explicit CGeometryPainter(QWidget* parent) : HDRToolWindowStandIn(parent) {}
    // Renders the local-geometry editor again while it is visible.
    void Refresh() {}
};
class CStencilPainter : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    explicit CStencilPainter(QWidget* parent) : HDRToolWindowStandIn(parent) {}
};
class CSequencePlayer : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    explicit CSequencePlayer(QWidget* parent) : HDRToolWindowStandIn(parent) {}
    // Runs the player modally.
    void Show() { exec(); }
};
class CRawModule : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    explicit CRawModule(QWidget* parent) : HDRToolWindowStandIn(parent) {}
    // Runs the RAW adjust window modally; on acceptance it hands its record
    // to HDRMainWindow::UpdateRAWAdjust.
    void Show() { ++m_iShown; }
    int m_iShown = 0;
};
class HDRBenchmarkWindow : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    explicit HDRBenchmarkWindow(QWidget* parent) : HDRToolWindowStandIn(parent) {}
};
class CCropWindow : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    CCropWindow(QWidget* parent, int mode) : HDRToolWindowStandIn(parent), m_iMode(mode) {}
    int m_iMode;
};
class HDRBatchWindow : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    HDRBatchWindow(QWidget* parent, HDROperatorDockWidget* operatorDock, HDRPresetsDockWidget* presetsDock)
        : HDRToolWindowStandIn(parent)
    {
        Q_UNUSED(operatorDock);
        Q_UNUSED(presetsDock);
    }
};
class HDRPresetCombineWindow : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget* presetsDock) : HDRToolWindowStandIn(parent)
    {
        Q_UNUSED(presetsDock);
    }
};

// Compare and timeline windows: docks that tell the main window when they close.
class CCompareDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    CCompareDockWidget(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags()) : QDockWidget(parent, flags) {}
    void SetDefaultSizing(bool on) { Q_UNUSED(on); }
    // Re-renders the window while it is visible; true when it did.
    bool Refresh() { return false; }
Q_SIGNALS:
    void SigClosed();
};
