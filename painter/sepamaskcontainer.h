// The selective painter's masks: one 16-bit mask (0 = the slot's effect
// absent, 65535 = full effect) and one parameter record for each of the 30
// mask slots (10 standard, 4 composite, 16 texture), the selected slot, a
// one-level undo copy and a clipboard copy of a mask, and the overlay image
// through which the painting view shows the selected mask (each pixel
// 0xvvvvvvvv from the value's high byte v: untouched areas transparent,
// painted areas opaque white).
//
// Lifecycle: constructed (records and buffers without storage) ->
// tCreateMasks (storage at the photograph's size; kept with its content when
// the size is the same) -> tInit (overlay sized; editing works) -> Exit
// (overlay freed) -> DestroyMasks (storage freed, every record reset).
// Editing operations do nothing (or answer false) when the container is not
// initialised, nothing valid is selected, the brush is not valid, a buffer
// has no storage or two buffers differ in capacity.
//
// Undo and clipboard: the undo copy belongs to the slot it was taken from and
// is offered only while that slot is selected; it is used up by restoring.
// The clipboard can be pasted into any slot, of any type, again and again.
// Any rotate, flip, mirror or crop drops both.
//
// Settings (in the caller's group of the painter's ini file): "MaskResolution"
// (a size), and per enabled slot the groups Type_<Standard|Composite|
// Texture>_NN (its SSePa_MaskParam) and Mask_..._NN ("bOccupied"). Buffer
// files: StandardMaskNN.dat, CompositeMaskNN.dat, TextureMaskNN.dat, 2 bytes
// per pixel, one per occupied mask (format in painter/sepabuffercontainer.h).
//
// tCreateMasks, tInit, tSave and tLoad throw (Helper::CExceptionInvalidParameter,
// CSePa_ExceptionMasksNotAvailable, Helper::CExceptionIOFailure); nothing is
// caught here. GUI thread only.
#pragma once

#include "painter/sepabuffercontainer.h"

#include <QImage>
#include <QObject>

class QSettings;

using CSePa_MaskBuffer = CSePa_Buffer<Helper::CMono16Buffer>;

class CSePa_MaskContainer : public QObject, public CSePa_BufferContainer<CSePa_MaskBuffer>
{
    Q_OBJECT

public:
    static const QString ID_RESOLUTION;       // "MaskResolution"
    static const QString ID_STANDARD_MASK;    // "StandardMask"
    static const QString ID_COMPOSITE_MASK;   // "CompositeMask"
    static const QString ID_TEXTURE_MASK;     // "TextureMask"
    static constexpr unsigned uiNUM_STANDARD = 10;
    static constexpr unsigned uiNUM_COMPOSITE = 4;
    static constexpr unsigned uiNUM_TEXTURE = 16;

    // The window is the owner and the QObject parent.
    CSePa_MaskContainer(ISePa_Window* owner, QObject* parent);
    ~CSePa_MaskContainer() override;

    // Storage of the size for the clipboard, undo and every enabled slot;
    // masks that already have the size keep it with their content. Throws
    // for a size below 1 x 1.
    void tCreateMasks(const Helper::CSize& size);
    // Frees all storage and resets every parameter record.
    void DestroyMasks();
    // Sizes the overlay; throws CSePa_ExceptionMasksNotAvailable when not
    // created, Helper::CExceptionInvalidParameter for an empty size.
    void tInit();
    void Exit();
    // Forgets selection, undo and clipboard.
    void Reset();
    bool IsInitialised() const { return m_bMasksInitialised; }

    // A slot's mask and record; for an invalid description (or a container
    // that is not created) the emptied fallback mask and the reset fallback
    // record, whose changes do not last.
    CSePa_MaskBuffer& AccessMask(const CSePa_MaskDescription& mask);
    const CSePa_MaskBuffer& AccessMask(const CSePa_MaskDescription& mask) const;
    CSePa_MaskBuffer& AccessSelectedMask() { return AccessMask(m_SelectedMask); }
    SSePa_MaskParam& GetParam(const CSePa_MaskDescription& mask);
    const SSePa_MaskParam& GetParam(const CSePa_MaskDescription& mask) const;
    SSePa_MaskParam& GetSelectedMaskParam() { return GetParam(m_SelectedMask); }
    const SSePa_MaskParam& GetSelectedMaskParam() const { return GetParam(m_SelectedMask); }
    // Copies the whole record (kind and slot index included) into the slot's.
    void SetParam(const CSePa_MaskDescription& mask, const SSePa_MaskParam& param);
    void SetSelectedMaskParam(const SSePa_MaskParam& param) { SetParam(m_SelectedMask, param); }
    const CSePa_MaskDescription& SelectedMask() const { return m_SelectedMask; }

    bool IsUndoAvailable() const;
    void CopySelectedMaskToUndo();
    void CopyUndoToSelectedMask();
    bool IsClipboardAvailable() const;
    void CopySelectedMaskToClipboard();
    void CopyClipboardToSelectedMask();
    void ClearSelectedMask();
    void InvertSelectedMask();

    // One brush dab into the selected mask (towards 65535 or 0) with the
    // engine's current brush stencil centred on the brush's image position;
    // false when nothing valid is selected or the brush is not valid.
    bool AddBrushToSelectedMask(const SSePa_Brush& brush);
    bool SubBrushFromSelectedMask(const SSePa_Brush& brush);

    // Updates the overlay: around a valid brush only (its square plus 2
    // pixels) when the overlay is current, else the whole mask.
    void GenerateSelectedMaskImage(const SSePa_Brush& brush);
    void RefreshSelectedMaskImage() { GenerateSelectedMaskImage(SSePa_Brush()); }
    // The overlay (sharing the overlay buffer), or a null image when there
    // is none.
    const QImage& GetSelectedMaskImage() const;

    // "<folder>/<prefix><slot, at least 2 digits>.dat"
    QString FilePath(const QString& folder, const QString& prefix, unsigned slot) const;
    void tSave(QSettings& settings, const QString& folder) const;
    void tLoad(QSettings& settings, const QString& folder);

public slots:
    // Selects a slot (an unset description selects none), regenerates the
    // overlay, lets the painter recompute and asks for an image update.
    void OnSelectMask(CSePa_MaskDescription rMask);

signals:
    void SigUpdate(quint32 uiUpdateFlags);

protected:
    void tPerformCrop(const Helper::CRect& rect, CSePa_MaskBuffer& scratch) override;
    void tPerformMirror(CSePa_MaskBuffer& scratch) override;
    void tPerformFlip(CSePa_MaskBuffer& scratch) override;
    void tPerformRotateLeft(CSePa_MaskBuffer& scratch) override;
    void tPerformRotateRight(CSePa_MaskBuffer& scratch) override;

private:
    void CreateStructures();
    void DestroyStructures();
    void tPerformTask(ETask task, const Helper::CRect& rect, CSePa_MaskBuffer& scratch);
    // The slot's mask and record, or null for an invalid description.
    CSePa_MaskBuffer* slotMask(const CSePa_MaskDescription& mask) const;
    SSePa_MaskParam* slotParam(const CSePa_MaskDescription& mask) const;
    bool editable() const;
    static bool sameStorage(const CSePa_MaskBuffer& a, const CSePa_MaskBuffer& b);
    bool paint(const SSePa_Brush& brush, bool add);

    bool m_bMasksInitialised = false;
    bool m_bMaskImageValid = false;
    CSePa_MaskDescription m_SelectedMask;
    CSePa_MaskDescription m_ClipboardMask;
    CSePa_MaskDescription m_UndoMask;
    QImage m_MaskImage;
    QImage m_EmptyImage;
    Helper::CARGB32Buffer m_MaskImageBuffer;
    CSePa_MaskBuffer* m_pClipboardBuffer = nullptr;
    CSePa_MaskBuffer* m_pUndoBuffer = nullptr;
    CSePa_MaskBuffer* m_apStandardMask[uiNUM_STANDARD] = {};
    CSePa_MaskBuffer* m_apCompositeMask[uiNUM_COMPOSITE] = {};
    CSePa_MaskBuffer* m_apTextureMask[uiNUM_TEXTURE] = {};
    CSePa_MaskBuffer* m_pFallbackMask = nullptr;
    SSePa_MaskParam* m_apStandardParam[uiNUM_STANDARD] = {};
    SSePa_MaskParam* m_apCompositeParam[uiNUM_COMPOSITE] = {};
    SSePa_MaskParam* m_apTextureParam[uiNUM_TEXTURE] = {};
    SSePa_MaskParam* m_pFallbackParam = nullptr;
};
