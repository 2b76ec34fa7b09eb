// The selective painter window's central area and two of its side panels.
//
// - CSePa_CentralControls: a stack of two pages, the painting view
//   (CSePa_Image, page eAREA_IMAGE) and the texture selector (page
//   eAREA_SELECTOR). The mask controls open the selector; a thumbnail click
//   or Escape (a window-wide shortcut enabled only while the selector shows)
//   closes it. Opening it stops painting (SigStopPainting); both ways ask the
//   window to refresh its panels (SigUpdate(0)), which disable themselves
//   while the selector shows.
// - CSePa_MainControls: the radar overview (CSePa_Radar) and the zoom slider.
// - CSePa_PageControls: the close button ("Schließen"), which asks the window
//   to close (refused while the selector shows).
#pragma once

#include "painter/sepacontrolbase.h"
#include "widgets/GUI_SectionFrame.h"

class CSePa_Image;
class CSePa_Radar;
class CSePa_Selector;
class CShortcutHelper;
class QShortcut;
class QStackedWidget;
class QPushButton;

namespace GUI
{
class CSlider;
}

class CSePa_CentralControls : public GUI::CSectionFrame
{
    Q_OBJECT

public:
    enum EArea
    {
        eAREA_IMAGE = 0,
        eAREA_SELECTOR = 1
    };

    explicit CSePa_CentralControls(CSelectivePainter* selectivePainter);

    void Init();
    void Exit();
    void Update(unsigned int uiUpdateFlags);
    void CreateShortcuts(CShortcutHelper* helper);
    void ShowArea(EArea area);
    bool IsImageActive() const;

    CSePa_Image* GetImage() const { return m_pImage; }
    CSePa_Selector* GetSelector() const { return m_pSelector; }
    QShortcut* CloseShortcut() const { return m_pCloseShortcut; }

public slots:
    void OnOpenSelector(int iSelectedTextureIdx);
    void OnCloseSelector();

signals:
    void SigStopPainting();
    void SigUpdate(quint32 uiUpdateFlags);

private:
    void CreateImageArea();
    void CreateSelectorArea();

    CSelectivePainter* m_pSelectivePainter;
    QStackedWidget* m_pStack = nullptr;
    QWidget* m_pImageArea = nullptr;
    CSePa_Selector* m_pSelector = nullptr;
    CSePa_Image* m_pImage = nullptr;
    QShortcut* m_pCloseShortcut = nullptr;
};

class CSePa_MainControls : public CSePa_ControlBase<GUI::CSectionFrame>
{
    Q_OBJECT

public:
    explicit CSePa_MainControls(CSelectivePainter* selectivePainter);

    void Init();
    void Exit();
    void Update(unsigned int uiUpdateFlags);

    CSePa_Radar* GetRadar() const { return m_pRadar; }
    GUI::CSlider* ZoomSlider() const { return m_pZoomSlider; }

public slots:
    void OnZoom();

signals:
    void SigUpdate(quint32 uiUpdateFlags);

private:
    CSePa_Radar* m_pRadar = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;
};

class CSePa_PageControls : public CSePa_ControlBase<GUI::CSectionFrame>
{
    Q_OBJECT

public:
    explicit CSePa_PageControls(CSelectivePainter* selectivePainter);

    QPushButton* CloseButton() const { return m_pCloseButton; }

private:
    QPushButton* m_pCloseButton = nullptr;
};
