// Minimal stand-ins for the docks and tool windows that the main window
// creates but that are not built yet. Each carries its final class name and
// the signals and slots the main window connects or calls; the window that
// replaces one removes it from here. None of them does any work: the docks
// show an empty page, the tool windows are never opened.
#pragma once

#include "mainwindow/hdrinfodock.h"
#include "widgets/hdrdockwidget.h"

#include <QDialog>
#include <QDockWidget>
#include <QString>

class CShortcutHelper;
class QTimer;

// Docks of the two stages.
class HDRExposureDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRExposureDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    void GetInfoText(QString& text) override { text += QString(); }
Q_SIGNALS:
    void weightColorSelected();
};

class HDROperatorDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDROperatorDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    void GetInfoText(QString& text) override { text += QString(); }
    void UpdateHDRContrastLabel() {}
    void ResetAllValues() {}
};

class HDRExifDockwidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    void GetInfoText(QString& text) override { text += QString(); }
Q_SIGNALS:
    void closeClicked();
};

class HDRHistogramDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRHistogramDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    void GetInfoText(QString& text) override { text += QString(); }
Q_SIGNALS:
    void updateHistogram();
    void showHistogram();
    void closeClicked();
};

class HDRPostProcessingDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRPostProcessingDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    void GetInfoText(QString& text) override { text += QString(); }
    void SetInitialUserPath(const QString& path) { m_sInitialUserPath = path; }
    void CollapsiblesFromSettings() {}
    void CollapsiblesToSettings() {}
    // The magnifier's tool tip names the key that locks it.
    void UpdateRadarTooltip(const QString& key) { m_sRadarKey = key; }
    QString RadarTooltipKey() const { return m_sRadarKey; }
    QString m_sInitialUserPath;
public Q_SLOTS:
    void OnRadarLock() {}
Q_SIGNALS:
    void updateCurrentPostProcessing();
private:
    QString m_sRadarKey;
};

class HDRPresetsDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPresetsDockWidget() override;
    void GetInfoText(QString& text) override { text += QString(); }
    // Preview tiles: stopping waits for a running preview; creating starts
    // the timer that renders one tile per tick. The stand-in only counts.
    void StopAllPreviews() { ++m_iStopCount; }
    void CreateAllPreviews(bool force)
    {
        Q_UNUSED(force);
        ++m_iCreateCount;
    }
    QTimer* m_pPreviewTimer = nullptr;
    int m_iStopCount = 0;
    int m_iCreateCount = 0;
    // The dock whose timer HDRPresetTimerStopHelper holds; null while none exists.
    static HDRPresetsDockWidget* s_pInstance;
Q_SIGNALS:
    void combineClicked();
};

// Keeps the presets dock's preview timer stopped while it lives; nested
// guards keep it stopped until the outermost one ends, which starts it again
// with an interval of 20 ms.
class HDRPresetTimerStopHelper
{
public:
    HDRPresetTimerStopHelper();
    ~HDRPresetTimerStopHelper();
    HDRPresetTimerStopHelper(const HDRPresetTimerStopHelper&) = delete;
    HDRPresetTimerStopHelper& operator=(const HDRPresetTimerStopHelper&) = delete;
    static int Depth();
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
Q_SIGNALS:
    void SigClosed();
};
class HDRTimelineDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    HDRTimelineDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags())
        : QDockWidget(title, parent, flags)
    {
    }
    void SetAllUnselected() {}
    void SetDefaultSizing(bool on) { Q_UNUSED(on); }
Q_SIGNALS:
    void SigClosed();
};
