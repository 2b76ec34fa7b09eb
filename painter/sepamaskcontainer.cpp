// The selective painter's masks (see sepamaskcontainer.h).
#include "painter/sepamaskcontainer.h"

#include "engine/core/RV_runlock.h"
#include "engine/render/RV_display.h"
#include "engine/render/RV_spbrush.h"

#include <QSettings>
#include <QSize>

#include <algorithm>
#include <cstring>

// Holds the 16-bit masks of the standard, composite and texture slots with their parameter
// records, one undo snapshot, one clipboard and the ARGB overlay of the selected mask. A
// CSePa_MaskDescription is the address of a slot: slotMask and slotParam resolve it, and the
// public accessors put a fallback in place of a failed lookup. Masks must be created or loaded,
// then tInit called, then a mask selected, before the editing methods do anything. An edit changes
// the selected mask's pixels, updates its occupied flag and renews the overlay.
const QString CSePa_MaskContainer::ID_RESOLUTION = QStringLiteral("MaskResolution");
const QString CSePa_MaskContainer::ID_STANDARD_MASK = QStringLiteral("StandardMask");
const QString CSePa_MaskContainer::ID_COMPOSITE_MASK = QStringLiteral("CompositeMask");
// The three mask names are file name prefixes, while ID_RESOLUTION is a settings key. Changing any
// of them cuts the link to masks already saved.
const QString CSePa_MaskContainer::ID_TEXTURE_MASK = QStringLiteral("TextureMask");

using D = CSePa_MaskDescription;

namespace
{
// The rectangle the four non-crop tasks pass and do not read.
const Helper::CRect kNoRect(QPoint(0, 0), QPoint(-1, -1));

// Pairs a slot family with its number of slots, so that one nested loop can visit every mask.
struct SlotType
{
    D::EType type;
    unsigned count;
};
// Creation, saving, loading and the transforms all iterate this table. A family left out here
// would still have its structures but would never get pixel data or be saved.
constexpr SlotType kTypes[] = {{D::eTYPE_STANDARD, CSePa_MaskContainer::uiNUM_STANDARD},
                               {D::eTYPE_COMPOSITE, CSePa_MaskContainer::uiNUM_COMPOSITE},
                               {D::eTYPE_TEXTURE, CSePa_MaskContainer::uiNUM_TEXTURE}};
}  // namespace

CSePa_MaskContainer::CSePa_MaskContainer(ISePa_Window* owner, QObject* parent)
    : QObject(parent), CSePa_BufferContainer<CSePa_MaskBuffer>(owner)
{
    // Registers the description with Qt's meta-type system under this name, which queued signal
    // and slot connections need to carry it as an argument.
    qRegisterMetaType<CSePa_MaskDescription>("CSePa_MaskDescription");
    CreateStructures();
    Reset();
}

CSePa_MaskContainer::~CSePa_MaskContainer()
{
    // Must come before DestroyStructures: DestroyMasks dereferences the clipboard, undo and slot
    // pointers without a null check.
    DestroyMasks();
    DestroyStructures();
}

void CSePa_MaskContainer::CreateStructures()
{
    // These four belong to no slot and therefore carry ePARAM_NONE and uiFALLBACK. Which mask the
    // clipboard or undo buffer was taken from is kept apart, in m_ClipboardMask and m_UndoMask.
    m_pFallbackMask = new CSePa_MaskBuffer(SSePa_ParamBase::ePARAM_NONE, SSePa_ParamBase::uiFALLBACK);
    m_pFallbackParam = new SSePa_MaskParam(SSePa_ParamBase::ePARAM_NONE, SSePa_ParamBase::uiFALLBACK);
    m_pClipboardBuffer = new CSePa_MaskBuffer(SSePa_ParamBase::ePARAM_NONE, SSePa_ParamBase::uiFALLBACK);
    m_pUndoBuffer = new CSePa_MaskBuffer(SSePa_ParamBase::ePARAM_NONE, SSePa_ParamBase::uiFALLBACK);
    for (unsigned k = 0; k < uiNUM_STANDARD; ++k)
    {
        m_apStandardMask[k] = new CSePa_MaskBuffer(SSePa_ParamBase::ePARAM_MASK_STANDARD, k);
        // Each slot has two records: this one for the mask's parameters, and the one inside the
        // buffer that carries bOccupied. They use different type ids, and both are saved and
        // loaded.
        m_apStandardParam[k] = new SSePa_MaskParam(SSePa_ParamBase::ePARAM_TYPE_STANDARD, k);
    }
    for (unsigned k = 0; k < uiNUM_COMPOSITE; ++k)
    {
        m_apCompositeMask[k] = new CSePa_MaskBuffer(SSePa_ParamBase::ePARAM_MASK_COMPOSITE, k);
        m_apCompositeParam[k] = new SSePa_MaskParam(SSePa_ParamBase::ePARAM_TYPE_COMPOSITE, k);
    }
    for (unsigned k = 0; k < uiNUM_TEXTURE; ++k)
    {
        m_apTextureMask[k] = new CSePa_MaskBuffer(SSePa_ParamBase::ePARAM_MASK_TEXTURE, k);
        m_apTextureParam[k] = new SSePa_MaskParam(SSePa_ParamBase::ePARAM_TYPE_TEXTURE, k);
    }
    SePa_Print(QStringLiteral("CSePa_MaskContainer::CreateStructures()"));
}

void CSePa_MaskContainer::DestroyStructures()
{
    // Takes the pointer by reference so that the member itself becomes null; a second call then
    // deletes null pointers, which does nothing.
    auto drop = [](auto*& p) {
        delete p;
        p = nullptr;
    };
    drop(m_pFallbackMask);
    drop(m_pFallbackParam);
    drop(m_pClipboardBuffer);
    drop(m_pUndoBuffer);
    for (auto& p : m_apStandardMask)
        drop(p);
    for (auto& p : m_apCompositeMask)
        drop(p);
    for (auto& p : m_apTextureMask)
        drop(p);
    for (auto& p : m_apStandardParam)
        drop(p);
    for (auto& p : m_apCompositeParam)
        drop(p);
    for (auto& p : m_apTextureParam)
        drop(p);
    SePa_Print(QStringLiteral("CSePa_MaskContainer::DestroyStructures()"));
}

// ---------------------------------------------------------------- slots

CSePa_MaskBuffer* CSePa_MaskContainer::slotMask(const CSePa_MaskDescription& mask) const
{
    // Null stands for "no such slot", either from an invalid description or from an index beyond
    // its family. The created state and the enabled state are not looked at, so callers that
    // depend on them check for themselves.
    if (!mask.IsValid())
        return nullptr;
    const unsigned i = mask.SubTypeIdx();
    switch (mask.Type())
    {
    case D::eTYPE_STANDARD: return i < uiNUM_STANDARD ? m_apStandardMask[i] : nullptr;
    case D::eTYPE_COMPOSITE: return i < uiNUM_COMPOSITE ? m_apCompositeMask[i] : nullptr;
    case D::eTYPE_TEXTURE: return i < uiNUM_TEXTURE ? m_apTextureMask[i] : nullptr;
    default: return nullptr;
    }
}

SSePa_MaskParam* CSePa_MaskContainer::slotParam(const CSePa_MaskDescription& mask) const
{
    if (!mask.IsValid())
        return nullptr;
    const unsigned i = mask.SubTypeIdx();
    switch (mask.Type())
    {
    case D::eTYPE_STANDARD: return i < uiNUM_STANDARD ? m_apStandardParam[i] : nullptr;
    case D::eTYPE_COMPOSITE: return i < uiNUM_COMPOSITE ? m_apCompositeParam[i] : nullptr;
    case D::eTYPE_TEXTURE: return i < uiNUM_TEXTURE ? m_apTextureParam[i] : nullptr;
    default: return nullptr;
    }
}

CSePa_MaskBuffer& CSePa_MaskContainer::AccessMask(const CSePa_MaskDescription& mask)
{
    // Before creation even a valid description yields the fallback. Code that needs the real
    // buffer while the created flag is down has to use slotMask.
    if (IsCreated())
        if (CSePa_MaskBuffer* m = slotMask(mask))
            return *m;
    m_pFallbackMask->Empty();
    return *m_pFallbackMask;
}

const CSePa_MaskBuffer& CSePa_MaskContainer::AccessMask(const CSePa_MaskDescription& mask) const
{
    if (IsCreated())
        if (CSePa_MaskBuffer* m = slotMask(mask))
            return *m;
    // Possible in a const method because only the pointer is const here, not the buffer behind it.
    // A reference to the fallback obtained earlier is emptied as well, as there is just one.
    m_pFallbackMask->Empty();
    return *m_pFallbackMask;
}

SSePa_MaskParam& CSePa_MaskContainer::GetParam(const CSePa_MaskDescription& mask)
{
    if (IsCreated())
        if (SSePa_MaskParam* p = slotParam(mask))
            return *p;
    // Reset on each failed lookup, so a value written through an earlier fallback reference does
    // not show up as the parameter of another mask.
    m_pFallbackParam->Reset();
    return *m_pFallbackParam;
}

const SSePa_MaskParam& CSePa_MaskContainer::GetParam(const CSePa_MaskDescription& mask) const
{
    if (IsCreated())
        if (SSePa_MaskParam* p = slotParam(mask))
            return *p;
    m_pFallbackParam->Reset();
    return *m_pFallbackParam;
}

void CSePa_MaskContainer::SetParam(const CSePa_MaskDescription& mask, const SSePa_MaskParam& param)
{
    // Stricter than GetParam, which only asks for created masks: before tInit the new parameters
    // are dropped without notice, as they are for a description that matches no slot.
    if (!m_bMasksInitialised)
        return;
    if (SSePa_MaskParam* p = slotParam(mask))
        *p = param;
}

// ---------------------------------------------------------------- lifecycle

void CSePa_MaskContainer::tCreateMasks(const Helper::CSize& size)
{
    if (IsCreated())
    {
        // The clipboard and undo buffers count too, since the copies between them and a mask need
        // equal capacities. If everything already fits, the call returns with content, flags and
        // parameters untouched; a change from 2000 x 1500 to 1500 x 2000 rebuilds the lot.
        bool keep = IsBufferValid(*m_pClipboardBuffer, size) && IsBufferValid(*m_pUndoBuffer, size);
        for (const SlotType& t : kTypes)
            for (unsigned i = 0; i < t.count && keep; ++i)
                if (D::sIsEnabled(t.type, i) && !IsBufferValid(AccessMask(D(t.type, i)), size))
                    keep = false;
        if (keep)
            return;
        DestroyMasks();
    }
    // Lowered during the allocation and raised by SetCreated at the very end, so an exception in
    // between never leaves a half-built set marked as created.
    ClearCreated();
    tCreateBuffer(*m_pClipboardBuffer, size);
    tCreateBuffer(*m_pUndoBuffer, size);
    // Uses slotMask because AccessMask would return the fallback while the created flag is down.
    for (const SlotType& t : kTypes)
        for (unsigned i = 0; i < t.count; ++i)
            if (D::sIsEnabled(t.type, i))
                tCreateBuffer(*slotMask(D(t.type, i)), size);
    SetCreated(size);
}

void CSePa_MaskContainer::DestroyMasks()
{
    ClearCreated();
    DestroyBuffer(*m_pClipboardBuffer);
    DestroyBuffer(*m_pUndoBuffer);
    // Visits every slot, enabled or not, and resets its parameters along with the pixels, so masks
    // created later start with fresh records.
    auto destroy = [this](CSePa_MaskBuffer* const* masks, SSePa_MaskParam* const* params, unsigned count) {
        for (unsigned i = 0; i < count; ++i)
        {
            DestroyBuffer(*masks[i]);
            params[i]->Reset();
        }
    };
    destroy(m_apStandardMask, m_apStandardParam, uiNUM_STANDARD);
    destroy(m_apCompositeMask, m_apCompositeParam, uiNUM_COMPOSITE);
    destroy(m_apTextureMask, m_apTextureParam, uiNUM_TEXTURE);
    CommitDestroy();
}

void CSePa_MaskContainer::tInit()
{
    // Initialising again starts from scratch: selection, undo and clipboard are forgotten, and a
    // mask has to be selected anew. The pixels of the masks stay as they are.
    Exit();
    Reset();
    if (!IsCreated())
        throw CSePa_ExceptionMasksNotAvailable();
    if (Resolution().Width() < 1 || Resolution().Height() < 1)
        throw Helper::CExceptionInvalidParameter();
    // Only holds the buffer at the masks' resolution; m_bMaskImageValid is still false, so
    // GetSelectedMaskImage returns the empty image until an overlay is generated.
    m_MaskImageBuffer.Hold(Resolution());
    m_bMasksInitialised = true;
}

void CSePa_MaskContainer::Exit()
{
    // The image is dropped before the buffer is destroyed, because it refers to that memory
    // without a copy of its own.
    m_MaskImage = QImage();
    m_MaskImageBuffer.Destroy();
    m_bMaskImageValid = false;
    m_bMasksInitialised = false;
}

void CSePa_MaskContainer::Reset()
{
    m_bMasksInitialised = false;
    m_bMaskImageValid = false;
    m_SelectedMask.Reset();
    m_ClipboardMask.Reset();
    m_UndoMask.Reset();
}

// ---------------------------------------------------------------- editing

bool CSePa_MaskContainer::editable() const
{
    // The common gate of the editing methods. An invalid selection is an allowed state, in which
    // they return without effect.
    return m_bMasksInitialised && m_SelectedMask.IsValid();
}

bool CSePa_MaskContainer::sameStorage(const CSePa_MaskBuffer& a, const CSePa_MaskBuffer& b)
{
    // Equal element counts are what the memcpy calls rely on. That width and height agree as well
    // follows from tCreateMasks and tPerformTask, which size the undo and clipboard buffers
    // together with the masks.
    return a.HasData() && b.HasData() && a.Capacity() == b.Capacity();
}

void CSePa_MaskContainer::CopySelectedMaskToUndo()
{
    if (!editable())
        return;
    const CSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!sameStorage(mask, *m_pUndoBuffer))
        return;
    // Capacity counts 16-bit elements, not bytes: 800000 elements make 1600000 bytes.
    std::memcpy(m_pUndoBuffer->Data(), mask.Data(), (size_t)mask.Capacity() * sizeof(unsigned short));
    // Set only after the copy, so a refused call leaves the previous snapshot and its owner
    // matched.
    m_UndoMask = m_SelectedMask;
}

bool CSePa_MaskContainer::IsUndoAvailable() const
{
    // The snapshot belongs to one mask. Selecting another mask makes undo unavailable but does not
    // discard it; it is offered again when its own mask is selected, unless another snapshot, a
    // transform or Reset came in between.
    return editable() && m_UndoMask.IsValid() && m_UndoMask == m_SelectedMask;
}

void CSePa_MaskContainer::CopyUndoToSelectedMask()
{
    if (!IsUndoAvailable())
        return;
    CSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!sameStorage(mask, *m_pUndoBuffer))
        return;
    std::memcpy(mask.Data(), m_pUndoBuffer->Data(), (size_t)mask.Capacity() * sizeof(unsigned short));
    mask.Param().bOccupied = true;
    // Undo is a single step. With the owner reset, a second call finds nothing until
    // CopySelectedMaskToUndo runs again.
    m_UndoMask.Reset();
    RefreshSelectedMaskImage();
}

bool CSePa_MaskContainer::IsClipboardAvailable() const
{
    // Unlike undo, the clipboard need not come from the selected mask, so a mask can be pasted
    // into any other slot.
    return editable() && m_ClipboardMask.IsValid();
}

void CSePa_MaskContainer::CopySelectedMaskToClipboard()
{
    if (!editable())
        return;
    const CSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!sameStorage(mask, *m_pClipboardBuffer))
        return;
    std::memcpy(m_pClipboardBuffer->Data(), mask.Data(), (size_t)mask.Capacity() * sizeof(unsigned short));
    m_ClipboardMask = m_SelectedMask;
}

void CSePa_MaskContainer::CopyClipboardToSelectedMask()
{
    if (!IsClipboardAvailable())
        return;
    CSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!sameStorage(mask, *m_pClipboardBuffer))
        return;
    std::memcpy(mask.Data(), m_pClipboardBuffer->Data(), (size_t)mask.Capacity() * sizeof(unsigned short));
    mask.Param().bOccupied = true;
    // Pasting also activates the mask, as adding a brush does; undo and inverting leave bActive
    // alone. The clipboard stays filled and can be pasted again.
    GetSelectedMaskParam().bActive = true;
    RefreshSelectedMaskImage();
}

void CSePa_MaskContainer::ClearSelectedMask()
{
    if (!editable())
        return;
    CSePa_MaskBuffer& mask = AccessSelectedMask();
    // An unoccupied mask is saved as a record without a buffer file. The pixels are still zeroed,
    // because the overlay is built from them whatever the flag says.
    mask.Param().bOccupied = false;
    if (mask.HasData())
        std::fill_n(mask.Data(), mask.Capacity(), (unsigned short)0);
    RefreshSelectedMaskImage();
}

void CSePa_MaskContainer::InvertSelectedMask()
{
    if (!editable())
        return;
    CSePa_MaskBuffer& mask = AccessSelectedMask();
    // Inverting an empty mask gives a full one, so the result has to count as occupied or tSave
    // would skip its pixels.
    mask.Param().bOccupied = true;
    if (mask.HasData() && mask.Width() > 0 && mask.Height() > 0)
    {
        unsigned short* v = mask.Data();
        // Flips all 16 bits, which equals 65535 - v: 0 becomes 65535 and 1000 becomes 64535.
        // Inverting twice restores the mask exactly.
        for (unsigned i = 0; i < mask.Capacity(); ++i)
            v[i] = (unsigned short)~v[i];
    }
    RefreshSelectedMaskImage();
}

// Shared by adding and subtracting. False means that nothing was changed, because no mask is
// editable or the brush is invalid.
bool CSePa_MaskContainer::paint(const SSePa_Brush& brush, bool add)
{
    if (!editable() || !brush.IsValid())
        return false;
    CSePa_MaskBuffer& mask = AccessSelectedMask();
    // Only the centre and the mask are passed. The stamp itself is not an argument, so the engine
    // must already hold it when this is called.
    if (add)
        RV_UI_AddSPBrushToMask(brush.PntImage.x(), brush.PntImage.y(), mask.Width(), mask.Height(), mask.Data());
    else
        RV_UI_SubSPBrushToMask(brush.PntImage.x(), brush.PntImage.y(), mask.Width(), mask.Height(), mask.Data());
    mask.Param().bOccupied = true;
    // Adding paint switches the mask on, whereas subtracting keeps it as it was, so erasing in an
    // inactive mask does not activate it.
    if (add)
        GetSelectedMaskParam().bActive = true;
    // The valid brush allows the overlay to be renewed around the stamp alone, which keeps the
    // cost of a stroke independent of the picture size.
    GenerateSelectedMaskImage(brush);
    return true;
}

bool CSePa_MaskContainer::AddBrushToSelectedMask(const SSePa_Brush& brush)
{
    return paint(brush, true);
}

bool CSePa_MaskContainer::SubBrushFromSelectedMask(const SSePa_Brush& brush)
{
    return paint(brush, false);
}

// ---------------------------------------------------------------- overlay

void CSePa_MaskContainer::GenerateSelectedMaskImage(const SSePa_Brush& brush)
{
    if (!m_bMasksInitialised)
        return;
    const CSePa_MaskBuffer& mask = AccessSelectedMask();
    const int w = mask.Width(), h = mask.Height();
    // A partial update only into an overlay of the mask's size: after a
    // load or a transform the overlay is regenerated whole first.
    if (m_bMaskImageValid && brush.IsValid() && mask.HasData() && m_MaskImageBuffer.HasData() &&
        m_MaskImageBuffer.Size() == mask.Size() && mask.Capacity() >= mask.SizeElements())
    {
        // The square reaches two pixels past the brush on each side. For size 100 at (200, 200), r
        // is 50 and the square covers 148 to 251 in both directions.
        const int r = Helper::MathRound((float)brush.iSize * 0.5f);
        const QRect square(brush.PntImage.x() - r - 2, brush.PntImage.y() - r - 2, brush.iSize + 4,
                           brush.iSize + 4);
        // Clipping keeps the conversion inside both buffers near an edge: size 100 at (10, 10)
        // starts at -42 and is cut to 0 to 61. An empty result means the stamp lies off the
        // picture, and the overlay is still right.
        const QRect area = square.intersected(QRect(0, 0, w, h));
        if (area.isEmpty())
            return;
        const RV_EngineRunLock lock;
        // The end coordinates are exclusive, hence the + 1 on Qt's inclusive right() and bottom().
        // The target pointer is moved to the area's first pixel: with w = 1000 and the corner
        // (148, 148) that is element 148148. m_MaskImage needs no rebuild, as it reads the same
        // memory.
        RV_MT_ConvertRGB16toARGB8888(w, h, area.left(), area.top(), area.right() + 1, area.bottom() + 1, w,
                                     area.height(),
                                     mask.Data(),
                                     m_MaskImageBuffer.Data() + (size_t)area.top() * w + area.left(), 1, 1.0f);
        return;
    }
    // The old image is given up before its buffer is held at a possibly different size. If the
    // mask has no usable data, the early return below leaves the overlay invalid.
    m_bMaskImageValid = false;
    m_MaskImage = QImage();
    if (!mask.HasData() || w < 1 || h < 1 || mask.Capacity() < mask.SizeElements())
        return;
    m_MaskImageBuffer.Hold(mask.Size());
    {
        const RV_EngineRunLock lock;
        RV_MT_ConvertRGB16toARGB8888(w, h, 0, 0, w, h, w, h, mask.Data(), m_MaskImageBuffer.Data(), 1, 1.0f);
    }
    // QImage wraps the buffer without copying, at four bytes per pixel, so the buffer must outlive
    // the image and later partial updates appear in it directly.
    m_MaskImage = QImage(reinterpret_cast<uchar*>(m_MaskImageBuffer.Data()), w, h, w * 4, QImage::Format_ARGB32);
    m_bMaskImageValid = true;
}

const QImage& CSePa_MaskContainer::GetSelectedMaskImage() const
{
    if (m_bMasksInitialised && m_SelectedMask.IsValid() && m_bMaskImageValid)
        return m_MaskImage;
    return m_EmptyImage;
}

void CSePa_MaskContainer::OnSelectMask(CSePa_MaskDescription rMask)
{
    if (!m_bMasksInitialised)
        return;
    // Stored before the refresh, which works on the selected mask. The painter result is
    // recalculated before the signal, so receivers of SigUpdate find both up to date. An invalid
    // description is accepted and amounts to no selection.
    m_SelectedMask = rMask;
    RefreshSelectedMaskImage();
    if (ISePa_Window* window = Owner())
        window->CalcPainterResult(SSePa_Brush());
    emit SigUpdate(uiUPDATE_IMAGE);
}

// ---------------------------------------------------------------- files

QString CSePa_MaskContainer::FilePath(const QString& folder, const QString& prefix, unsigned slot) const
{
    return QStringLiteral("%1/%2%3.dat").arg(folder, prefix).arg(slot, 2, 10, QLatin1Char('0'));
}

namespace
{
// Returns a reference to a static string, so no copy is made. The default branch serves the
// texture family, the only other type in kTypes.
const QString& prefixOf(D::EType type)
{
    switch (type)
    {
    case D::eTYPE_STANDARD: return CSePa_MaskContainer::ID_STANDARD_MASK;
    case D::eTYPE_COMPOSITE: return CSePa_MaskContainer::ID_COMPOSITE_MASK;
    default: return CSePa_MaskContainer::ID_TEXTURE_MASK;
    }
}
}  // namespace

void CSePa_MaskContainer::tSave(QSettings& settings, const QString& folder) const
{
    SePa_Print(QStringLiteral("CSePa_MaskContainer::Save()"));
    if (!IsCreated())
    {
        SePa_Print(QStringLiteral("CSePa_MaskContainer::Save() -> There is nothing to save..."));
        return;
    }
    m_IO.ClrIOBuffer();
    m_IO.ClrIOParams();
    settings.setValue(ID_RESOLUTION, QSize(Resolution().Width(), Resolution().Height()));
    for (const SlotType& t : kTypes)
        for (unsigned i = 0; i < t.count; ++i)
        {
            if (!D::sIsEnabled(t.type, i))
                continue;
            const D desc(t.type, i);
            // Both records are written for every enabled slot, occupied or not, so parameters set
            // on an empty mask survive a save. Pixels follow only for occupied masks.
            slotParam(desc)->Save(settings);
            CSePa_MaskBuffer* mask = slotMask(desc);
            mask->Param().Save(settings);
            if (mask->Param().bOccupied)
                m_IO.AddIOParam(FilePath(folder, prefixOf(t.type), i), mask);
            else
                SePa_Print(QStringLiteral(
                    "CSePa_MaskContainer::tSave() -> Mask isn't occupied -> Skipping save of buffer data."));
        }
    // With no occupied mask there is nothing to transfer, and the I/O buffer is not set up at all.
    if (m_IO.IOParamCount() > 0)
    {
        m_IO.tSetUpIOBuffer();
        m_IO.tSaveIOBuffer();
    }
}

void CSePa_MaskContainer::tLoad(QSettings& settings, const QString& folder)
{
    SePa_Print(QStringLiteral("CSePa_MaskContainer::tLoad()"));
    // Old masks and parameters go first, so settings without a stored resolution result in no
    // masks rather than in the previous ones.
    DestroyMasks();
    const QSize stored = settings.value(ID_RESOLUTION, QSize(0, 0)).toSize();
    if (stored.width() < 1 || stored.height() < 1)
    {
        SePa_Print(QStringLiteral("CSePa_MaskContainer::tLoad() -> There is nothing to load..."));
        return;
    }
    // A stored size beyond the picture's throws before anything is
    // allocated.
    tCheckStoredSize(stored.width(), stored.height());
    tCreateMasks(Helper::CSize(stored.width(), stored.height()));
    m_IO.ClrIOBuffer();
    m_IO.ClrIOParams();
    for (const SlotType& t : kTypes)
        for (unsigned i = 0; i < t.count; ++i)
        {
            if (!D::sIsEnabled(t.type, i))
                continue;
            const D desc(t.type, i);
            slotParam(desc)->Load(settings);
            CSePa_MaskBuffer* mask = slotMask(desc);
            // Loaded before the test below, since the flag read here decides whether a buffer file
            // is expected for this slot.
            mask->Param().Load(settings);
            if (mask->Param().bOccupied)
                m_IO.AddIOParam(FilePath(folder, prefixOf(t.type), i), mask);
            else
                SePa_Print(QStringLiteral(
                    "CSePa_MaskContainer::tLoad() -> Mask isn't occupied -> Skipping load of buffer data."));
        }
    if (m_IO.IOParamCount() > 0)
    {
        m_IO.tSetUpIOBuffer();
        m_IO.tLoadIOBuffer();
    }
}

// ---------------------------------------------------------------- transforms

void CSePa_MaskContainer::tPerformTask(ETask task, const Helper::CRect& rect, CSePa_MaskBuffer& scratch)
{
    // Both copies have the geometry from before the transform, so their owners are forgotten and
    // neither can be pasted into a transformed mask.
    m_UndoMask.Reset();
    m_ClipboardMask.Reset();
    // The overlay shows the old geometry until it is regenerated.
    m_bMaskImageValid = false;
    m_MaskImage = QImage();
    // Brings both buffers to the scratch buffer's size, so that sameStorage accepts them again for
    // the transformed masks.
    tResizeBuffer(*m_pClipboardBuffer, scratch.Size());
    tResizeBuffer(*m_pUndoBuffer, scratch.Size());
    const bool rotate = task == eTASK_ROTATE_LEFT || task == eTASK_ROTATE_RIGHT;
    for (const SlotType& t : kTypes)
        for (unsigned i = 0; i < t.count; ++i)
        {
            if (!D::sIsEnabled(t.type, i))
                continue;
            const D desc(t.type, i);
            CSePa_BufferContainer<CSePa_MaskBuffer>::tPerformTask(task, rect, scratch, *slotMask(desc));
            if (t.type == D::eTYPE_COMPOSITE && rotate)
            {
                // A quarter turn exchanges the sides of the composite picture too: an original
                // size of 1200 x 800 becomes 800 x 1200. Mirror, flip and crop leave these two
                // values alone.
                SSePa_MaskParam* p = slotParam(desc);
                Helper::Swap<int>(p->iCOM_OriginalWidth, p->iCOM_OriginalHeight);
            }
        }
}

void CSePa_MaskContainer::tPerformCrop(const Helper::CRect& rect, CSePa_MaskBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_MaskContainer::tPerformCrop()"));
    tPerformTask(eTASK_CROP, rect, scratch);
}

void CSePa_MaskContainer::tPerformMirror(CSePa_MaskBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_MaskContainer::tPerformMirror()"));
    tPerformTask(eTASK_MIRROR, kNoRect, scratch);
}

void CSePa_MaskContainer::tPerformFlip(CSePa_MaskBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_MaskContainer::tPerformFlip()"));
    tPerformTask(eTASK_FLIP, kNoRect, scratch);
}

void CSePa_MaskContainer::tPerformRotateLeft(CSePa_MaskBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_MaskContainer::tPerformRotateLeft()"));
    tPerformTask(eTASK_ROTATE_LEFT, kNoRect, scratch);
}

void CSePa_MaskContainer::tPerformRotateRight(CSePa_MaskBuffer& scratch)
{
    SePa_Print(QStringLiteral("CSePa_MaskContainer::tPerformRotateRight()"));
    tPerformTask(eTASK_ROTATE_RIGHT, kNoRect, scratch);
}
