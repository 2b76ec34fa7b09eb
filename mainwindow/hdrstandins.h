// Minimal stand-ins for the docks and tool windows that the main window
// creates but that are not built yet. Each carries its final class name and
// the signals and slots the main window connects or calls; the window that
// replaces one removes it from here. None of them does any work: the docks
// show an empty page, the tool windows are never opened.
#pragma once

#include "widgets/hdrdockwidget.h"

#include <QDialog>
#include <QDockWidget>
#include <QString>

class CShortcutHelper;
class QTextBrowser;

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
    void GetInfoText(QString& text) override { text += QString(); }
Q_SIGNALS:
    void combineClicked();
};

// The information dock: the HTML help text of what the user works with.
class HDRInfoDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    HDRInfoDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    // Stores the text as the current text and shows it.
    void UpdateText(const QString& html);
    QString Text() const { return m_sText; }
    void SetIsTitleScreen(bool titleScreen) { m_bTitleScreen = titleScreen; }
    bool IsTitleScreen() const { return m_bTitleScreen; }
    void EnableFixedSize(bool fixed);
    QTextBrowser* Browser() const { return m_pBrowser; }
Q_SIGNALS:
    void closeClicked();
private:
    QTextBrowser* m_pBrowser;
    QString m_sText;
    bool m_bTitleScreen = false;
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
Q_SIGNALS:
    void SigClosed();
};
