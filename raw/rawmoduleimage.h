// The two picture parts of the RAW adjust window built on the preview labels
// (rawmodulelabel.h):
//
// CRawModuleImage: the large image view in the middle column. It shows the
// selected exposure with the current settings applied, fitted into the view
// (smoothly while the options ask for it), with the grid of the top
// controls, and feeds the histogram with every picture it shows. Holding the
// right mouse button shows the unadjusted picture. The white-balance pipette
// enters busy mode with the view as abort receiver: a left click on the
// picture picks its colour (SigSetColor, then SigPipette(false)), a click
// anywhere else or Escape cancels it.
//
// CRawModuleExposureSeries: the strip of exposure thumbnails in the left
// column (CRawModuleExposure items holding a CRawModuleExposureLabel each),
// one per real exposure of the series (synthetic ones have none); a click
// selects the exposure the image view shows. Only thumbnails in view are
// calculated, from top to bottom; scrolling lets waiting ones start. The
// strip hides itself for a series of one exposure, whose master still
// drives the image view.
#pragma once

#include "raw/rawmodulelabel.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QVector>

class QLabel;
class QVBoxLayout;
class CShortcutHelper;

class CRawModuleImage : public CRawModuleLabel
{
    Q_OBJECT

public:
    explicit CRawModuleImage(QWidget* parent);
    ~CRawModuleImage() override;

    void Init();
    void Exit();
    // bUpdateImage (or another exposure) asks for a new calculation; a
    // waiting request starts when none runs; otherwise only a repaint.
    void Update(bool bUpdateImage, unsigned int exposureIdx, const SRawModuleData& data);
    void CreateShortcuts(CShortcutHelper* shortcuts);

    float GetZoomStrengthRel() const { return m_fZoomStrengthRel; }
    void SetZoomStrengthRel(float zoom);
    bool IsPipetteActive() const { return m_bPipette; }
    // The rectangle the picture is drawn into (widget coordinates).
    QRect PictureRect() const;

    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

Q_SIGNALS:
    void SigSetColor(QColor Color);
    void SigPipette(bool bState);

public Q_SLOTS:
    void OnResetZoom();
    void OnPipette(bool bState);
    void OnAbort();
    void OnZoomIn();
    void OnZoomOut();

protected:
    Helper::CGrowingBuffer<unsigned short>* GetCalcBuffer() override { return &g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam& param) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    float m_fZoomStrengthRel = 0.5f;
    bool m_bPipette = false;
    bool m_bShowingSource = false;
};

class CRawModuleExposure;

class CRawModuleExposureLabel : public CRawModuleLabel
{
    Q_OBJECT

public:
    explicit CRawModuleExposureLabel(CRawModuleExposure* item);
    ~CRawModuleExposureLabel() override;

    void Exit();
    void Update(bool bUpdate, const SRawModuleData& data);

    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

protected:
    Helper::CGrowingBuffer<unsigned short>* GetCalcBuffer() override { return &g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam&) override {}
    void paintEvent(QPaintEvent* e) override;

private:
    CRawModuleExposure* m_pItem;
};

class CRawModuleExposure : public QGroupBox
{
    Q_OBJECT

public:
    explicit CRawModuleExposure(QWidget* parent = nullptr);
    ~CRawModuleExposure() override;

    void SetMaster(bool master);
    bool IsMaster() const { return m_bMaster; }
    void SetSourceIdx(unsigned int idx) { m_uiSourceIdx = idx; }
    unsigned int GetSourceIdx() const { return m_uiSourceIdx; }
    void Select(bool selected);
    bool IsSelected() const { return m_bSelected; }
    bool NeedsCalc() const { return m_pLabel->NeedsCalc(); }
    void Update(bool bUpdate, const SRawModuleData& data) { m_pLabel->Update(bUpdate, data); }
    CRawModuleExposureLabel* GetLabel() const { return m_pLabel; }

Q_SIGNALS:
    void SigClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool m_bSelected = false;
    bool m_bMaster = false;
    unsigned int m_uiSourceIdx = 0xFFFFFFFFu;
    CRawModuleExposureLabel* m_pLabel = nullptr;
    QLabel* m_pMasterLabel = nullptr;
};

class CRawModuleExposureSeries : public QScrollArea
{
    Q_OBJECT

public:
    explicit CRawModuleExposureSeries(QWidget* parent);
    ~CRawModuleExposureSeries() override;

    void Init();
    void Exit();
    void Update(bool bUpdateThumbnails, const SRawModuleData& data);
    void SelectExposure(int idx);
    int GetSelectedExposureIdx() const;
    unsigned int GetSelectedExposureSourceIdx() const;
    int GetCount() const { return m_Items.size(); }
    CRawModuleExposure* GetItem(int i) const { return i >= 0 && i < m_Items.size() ? m_Items[i] : nullptr; }

Q_SIGNALS:
    void SigUpdate(bool bUpdateImage, bool bUpdateThumbnails);

public Q_SLOTS:
    void OnExposureClicked(int iIdx);
    void OnSliderValueChanged(int iValue);

private:
    QVBoxLayout* m_pLayout = nullptr;
    QVector<CRawModuleExposure*> m_Items;
};
