// Minimal stand-ins for the docks and tool windows that the main window
// creates but that are not built yet. Each carries its final class name and
// the signals and slots the main window connects or calls; the window that
// replaces one removes it from here. None of them does any work: the docks
// show an empty page, the tool windows are never opened.
#pragma once

#include "mainwindow/hdrinfodock.h"
#include "operators/hdralgorithmbrowser.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetcombinewindow.h"
#include "operators/hdrpresetsdockwidget.h"
#include "painter/hdrstencillabel.h"
#include "raw/hdrrawmodule.h"
#include "views/hdrcomparedockwidget.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrpanoramaview.h"
#include "views/hdrsequenceplayer.h"
#include "views/hdrexposuredockwidget.h"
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

// Keeps the stencils (a hidden canvas without a picture); the editor itself
// is not built yet.
class CStencilPainter : public HDRToolWindowStandIn
{
    Q_OBJECT
public:
    explicit CStencilPainter(QWidget* parent) : HDRToolWindowStandIn(parent), m_pCanvas(new CStencilLabel(nullptr, this))
    {
        m_pCanvas->hide();
    }
    void Clear() { m_pCanvas->Clear(); }
    unsigned int GetNumStencils() const { return m_pCanvas->GetNumStencils(); }
    const SStencilData& GetStencilData(unsigned int index) const { return m_pCanvas->GetStencilData(index); }
    void SetStencilData(unsigned int index, const SStencilData& data) { m_pCanvas->SetStencilData(index, data); }
    const SStencilRawData* GetStencilRawData() const { return m_pCanvas->GetStencilRawData(); }
    SStencilRawData CopyStencilRawData() const { return m_pCanvas->CopyStencilRawData(); }

private:
    CStencilLabel* m_pCanvas;
};

