// CSePa_MaskControls: the selective painter window's mask panel (right
// column). The user picks the mask type (standard effects, composite image,
// texture; the type buttons are shown only when more than one type offers a
// slot) and the sub-type (the enabled slots of that type; a green marker on
// the active ones), switches the selected mask's effect on, sets its
// intensity, and undoes, copies, pastes, inverts or clears its buffer. Below
// them a page per type, shown only while the selected mask is active: the
// composite page (the picture, loaded from a file into the image container's
// composite image of the slot, with tiling, auto aspect, aspect, zoom,
// scrolls and luminance) and the texture page (the texture from the texture
// selector, with scale, specularity, luminance, image structure,
// distortions and colour source).
//
// Every change goes into the selected mask's parameters (SSePa_MaskParam)
// or buffer through the mask container; the painter then recomputes the
// result and the panel asks the window to refresh (SigUpdate). Each showing
// of the panel returns to the first type with an enabled slot and its first
// slot. The page backgrounds continue the group box's theme gradient. The
// whole panel is disabled while the texture selector shows. Shortcut
// "undo" of the category "SelectivePainter".
#pragma once

#include "painter/sepacontrolbase.h"
#include "painter/sepamaskdescription.h"

#include <QIcon>
#include <QScrollArea>
#include <QStackedWidget>

class CSePa_Thumbnail;
class CShortcutHelper;
class QComboBox;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

namespace GUI
{
class CPushButton;
class CSlider;
}  // namespace GUI

class CSePa_MaskControls : public CSePa_ControlBase<QScrollArea>
{
    Q_OBJECT

public:
    static constexpr int iNUM_TYPES = 3;

    // The stack of type pages: page 0 is empty, page k + 1 belongs to type
    // index k.
    class CTypeControlStack : public QStackedWidget
    {
    public:
        // A type page; it paints the stretch of its group box's theme
        // gradient that it covers, darkened.
        class CTypeControl : public QWidget
        {
        public:
            CTypeControl(QGroupBox* groupBox, QWidget* parent);
            void SetBackground();

        protected:
            void resizeEvent(QResizeEvent* e) override;
            void showEvent(QShowEvent* e) override;

        private:
            QGroupBox* m_pGroupBox;
        };

        CTypeControlStack();
        // Stores the selected type index only.
        void SetCurrentIndex(int index) { m_iCurrentIndex = index; }
        int CurrentIndex() const { return m_iCurrentIndex; }
        // Shows the type's page when bShow, else the empty page.
        void ShowCurrentIndex(bool bShow);

    private:
        int m_iCurrentIndex = -1;
    };

    explicit CSePa_MaskControls(CSelectivePainter* selectivePainter);

    void Update();
    void UpdateControls();
    void CreateShortcuts(CShortcutHelper* helper);
    // The translated name of the slot at `index` of the type.
    static QString SubTypeName(int iTypeIdx, unsigned int uiIndex);
    static bool IsTypeIdxValid(int iTypeIdx) { return iTypeIdx >= 0 && iTypeIdx < iNUM_TYPES; }
    static CSePa_MaskDescription::EType TypeOf(int iTypeIdx) { return s_pType[iTypeIdx]; }
    // Loads a picture file into the selected composite slot; true when one
    // was loaded.
    bool LoadImage();

    unsigned int NumTypes() const { return m_uiNumTypes; }
    int StartTypeIdx() const { return m_iStartTypeIdx; }
    CTypeControlStack* TypeControlStack() const { return m_pTypeControlStack; }
    QComboBox* SubTypeSelector() const { return m_pSubTypeSelector; }
    QPushButton* TypeButton(int iTypeIdx) const { return m_pTypeButton[iTypeIdx]; }
    GUI::CPushButton* ActivateButton() const { return m_pActivateButton; }
    GUI::CSlider* IntensitySlider() const { return m_pIntensitySlider; }
    GUI::CPushButton* CopyButton() const { return m_pCopyButton; }
    GUI::CPushButton* PasteButton() const { return m_pPasteButton; }
    GUI::CPushButton* UndoButton() const { return m_pUndoButton; }
    GUI::CPushButton* InvertButton() const { return m_pInvertButton; }
    GUI::CPushButton* ClearButton() const { return m_pClearButton; }
    CSePa_Thumbnail* CompositeThumbnail() const { return m_pCompositeThumbnail; }
    CSePa_Thumbnail* TextureThumbnail() const { return m_pTextureThumbnail; }
    GUI::CPushButton* TilingButton() const { return m_pTilingButton; }
    GUI::CPushButton* AutoAspectButton() const { return m_pAutoAspectButton; }
    GUI::CSlider* ComAspectSlider() const { return m_pComAspectSlider; }
    GUI::CSlider* ComZoomSlider() const { return m_pComZoomSlider; }
    GUI::CSlider* ComScrollHSlider() const { return m_pComScrollHSlider; }
    GUI::CSlider* ComScrollVSlider() const { return m_pComScrollVSlider; }
    GUI::CSlider* ComLuminanceSlider() const { return m_pComLuminanceSlider; }
    GUI::CSlider* TxtScaleSlider() const { return m_pTxtScaleSlider; }
    GUI::CSlider* TxtSpecularitySlider() const { return m_pTxtSpecularitySlider; }
    GUI::CSlider* TxtLuminanceSlider() const { return m_pTxtLuminanceSlider; }
    GUI::CSlider* TxtImageStructureSlider() const { return m_pTxtImageStructureSlider; }
    GUI::CSlider* TxtDistortHSlider() const { return m_pTxtDistortHSlider; }
    GUI::CSlider* TxtDistortVSlider() const { return m_pTxtDistortVSlider; }
    GUI::CSlider* TxtColorSourceSlider() const { return m_pTxtColorSourceSlider; }

public slots:
    void OnTypeSelected(int iTypeIdx, bool bForce = false);
    void OnSubTypeSelected(int iCBIdx);
    void OnActivate();
    void OnIntensity();
    void OnCopy();
    void OnPaste();
    void OnUndo();
    void OnInvert();
    void OnClear();
    void OnTextureSelected(int iTextureIdx);
    void COM_OnImageClicked();
    void COM_OnTiling();
    void COM_OnAutoAspect();
    void COM_OnAspect();
    void COM_OnZoom();
    void COM_OnScrollH();
    void COM_OnScrollV();
    void COM_OnLuminance();
    void TXT_OnTextureClicked();
    void TXT_OnScale();
    void TXT_OnSpecularity();
    void TXT_OnLuminance();
    void TXT_OnImageStructure();
    void TXT_OnDistortH();
    void TXT_OnDistortV();
    void TXT_OnColorSource();

signals:
    void SigSelected(CSePa_MaskDescription rMask);
    void SigSelectTexture(int iTextureIdx);
    void SigStopPainting();
    void SigUpdate(quint32 uiUpdateFlags);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CreateTypeSelector(QGroupBox* box);
    void CreateSubTypeSelector(QGroupBox* box);
    void CreateMaskControls(QGroupBox* box);
    void CreateGeneralControls(QGroupBox* box);
    void CreateTypeControls(QGroupBox* box);
    void CreateCompositeControls(CTypeControlStack::CTypeControl* page);
    void CreateTextureControls(CTypeControlStack::CTypeControl* page);
    GUI::CPushButton* MakeButton(const char* icon, const QString& tooltipKey, bool checkable);
    GUI::CSlider* MakeSlider(const QString& caption, const QString& tooltipKey, float resetValue);
    void InitTypeSelector();
    void InitSubTypeSelector();
    void InitTypeControls();
    void UpdateTypeControls(const CSePa_MaskDescription& mask, const SSePa_MaskParam& param);
    // Recomputes the painted result (whole picture) and asks for an image
    // update.
    void Recalc();
    SSePa_MaskParam& Param();

    static const CSePa_MaskDescription::EType s_pType[iNUM_TYPES];

    unsigned int m_uiNumTypes = 0;
    int m_iStartTypeIdx = -1;
    QIcon m_IconInactive;
    QIcon m_IconActive;
    QComboBox* m_pSubTypeSelector = nullptr;
    GUI::CPushButton* m_pActivateButton = nullptr;
    GUI::CSlider* m_pIntensitySlider = nullptr;
    GUI::CPushButton* m_pTilingButton = nullptr;
    GUI::CPushButton* m_pAutoAspectButton = nullptr;
    GUI::CSlider* m_pComZoomSlider = nullptr;
    GUI::CSlider* m_pComScrollHSlider = nullptr;
    GUI::CSlider* m_pComScrollVSlider = nullptr;
    GUI::CSlider* m_pComLuminanceSlider = nullptr;
    GUI::CSlider* m_pComAspectSlider = nullptr;
    GUI::CSlider* m_pTxtScaleSlider = nullptr;
    GUI::CSlider* m_pTxtSpecularitySlider = nullptr;
    GUI::CSlider* m_pTxtLuminanceSlider = nullptr;
    GUI::CSlider* m_pTxtImageStructureSlider = nullptr;
    GUI::CSlider* m_pTxtDistortHSlider = nullptr;
    GUI::CSlider* m_pTxtDistortVSlider = nullptr;
    GUI::CSlider* m_pTxtColorSourceSlider = nullptr;
    GUI::CPushButton* m_pCopyButton = nullptr;
    GUI::CPushButton* m_pPasteButton = nullptr;
    GUI::CPushButton* m_pUndoButton = nullptr;
    GUI::CPushButton* m_pInvertButton = nullptr;
    GUI::CPushButton* m_pClearButton = nullptr;
    CSePa_Thumbnail* m_pCompositeThumbnail = nullptr;
    CSePa_Thumbnail* m_pTextureThumbnail = nullptr;
    CTypeControlStack* m_pTypeControlStack = nullptr;
    QPushButton* m_pTypeButton[iNUM_TYPES] = {};
};
