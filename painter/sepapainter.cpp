// The selective painter's painter: stamps, strokes and the painted result.
#include "painter/sepapainter.h"

#include "engine/core/RV_runlock.h"
#include "engine/render/RV_display.h"
#include "engine/render/RV_speffects.h"
#include "engine/render/RV_spbrush.h"
#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"

#include <cstring>

using D = CSePa_MaskDescription;

namespace
{
// Side in pixels of the square preview. GenerateBrush passes it to the conversion for the engine's
// stencil as well as for the output, and a row of the image is 1024 * 4 = 4096 bytes, so it cannot
// change apart from the stencil.
constexpr int iPREVIEW_SIDE = 1024;

// The brush of a stamp in the engine record: centre and relative size,
// whether the stamp is valid or not.
void setBrush(SSePa_Data& data, const SSePa_Brush& brush)
{
    data.brushX = brush.PntImage.x();
    data.brushY = brush.PntImage.y();
    data.brushSize = brush.fSizeRel;
}

const char* resultWord(int rc)
{
    // Only the log line in CalcResult uses these words; a code outside the three, such as 1 or -3,
    // reads "___UNKNOWN___".
    switch (rc)
    {
    case 0: return "RV_SUCCESS";
    case -1: return "RV_OUTOFMEMORY";
    case -2: return "RV_ZEROPOINTER";
    default: return "___UNKNOWN___";
    }
}
}  // namespace

CSePa_Painter::CSePa_Painter(ISePa_Window* pSelectivePainter) : QObject(nullptr), m_pSelectivePainter(pSelectivePainter)
{
    // Gives the mode, the flags, the counter and the engine record their first values, since the
    // members have no initialisers of their own. A null window is accepted here because every
    // later access tests the pointer.
    Reset();
}

void CSePa_Painter::Reset()
{
    m_eMode = eMODE_NONE;
    m_bCommitBlock = false;
    m_bCalcAll = false;
    m_iCommitted = 0;
    // A negative coordinate marks "nothing committed yet" for IsPositionAvailable. It cannot clash
    // with a real stamp, as GenerateBrush rejects negative image positions.
    m_PntLastCommitted = QPoint(-1, -1);
    m_Brush.Reset();
    ResetData();
}

void CSePa_Painter::ResetData()
{
    RV_UI_ResetSPEffectsData(&m_Data);
    // Must follow the engine's reset, so that the record ends up with the centre and size of a
    // default stamp.
    setBrush(m_Data, SSePa_Brush());
}

void CSePa_Painter::tInit()
{
    // Runs before the checks, so a tInit that throws leaves no earlier result behind:
    // GetDestImage() then answers an empty metric.
    Exit();
    Reset();
    CSePa_MaskContainer* masks = m_pSelectivePainter ? m_pSelectivePainter->GetMaskContainer() : nullptr;
    if (!masks || !masks->IsInitialised())
        throw CSePa_ExceptionMasksNotAvailable();
    const Helper::SImageMetric hdr = m_pSelectivePainter->GetHDRImage();
    const Helper::SImageMetric source = m_pSelectivePainter->GetSourceImage();
    if (!hdr.IsValid() || !source.IsValid() || !(hdr.m_Size == source.m_Size))
        throw Helper::CExceptionInvalidParameter();
    m_DestImage.Hold(source.m_Size);
    // SizeElements() is taken as a count of 16-bit values, hence the factor; the cast comes first
    // so that the product is formed in size_t. Hold above must already have provided the storage.
    std::memcpy(m_DestImage.Data(), source.m_pBuffer, (size_t)m_DestImage.SizeElements() * sizeof(unsigned short));
}

void CSePa_Painter::Exit()
{
    // Rebuilds the record without the pictures while the destination still exists, so that
    // m_Data.result does not keep pointing at storage freed below.
    PrepareData(false);
    // The stamp's preview wraps the preview buffer: it goes first.
    m_Brush.Reset();
    m_DestImage.Destroy();
    m_BrushPreview.Destroy();
}

Helper::SImageMetric CSePa_Painter::GetDestImage() const
{
    if (!m_DestImage.HasData())
        return Helper::SImageMetric();
    return Helper::SImageMetric(m_DestImage.Data(), m_DestImage.Size());
}

const CSePa_BrushParam& CSePa_Painter::brushParam() const
{
    // Static because a reference to it is returned. With a window the reference leads to the live
    // settings, which are fetched anew on each call, so a moved slider counts from the next stamp
    // on.
    static const CSePa_BrushParam fallback;
    const CSePa_BrushParam* param = m_pSelectivePainter ? m_pSelectivePainter->GetBrushParam() : nullptr;
    return param ? *param : fallback;
}

int CSePa_Painter::MinAddDistance() const
{
    // Size 3 gives 1, size 12 gives 3 and size 100 is held to 5. The lower bound of 1 keeps a tiny
    // brush from committing again and again at the same pixel.
    return Helper::MathClamp(brushParam().GetSize() / 4, 1, 5);
}

bool CSePa_Painter::IsPositionAvailable(const QPoint& rPntImage) const
{
    if (m_PntLastCommitted.x() < 0 || m_PntLastCommitted.y() < 0)
        return true;
    const qint64 dx = rPntImage.x() - m_PntLastCommitted.x();
    const qint64 dy = rPntImage.y() - m_PntLastCommitted.y();
    const qint64 d = MinAddDistance();
    // Compares squares, which needs no root, in 64 bits so that they cannot overflow. With a
    // distance of 3, an offset of (2, 2) gives 8 < 9 and is refused; (3, 0) gives 9 and is
    // accepted.
    return dx * dx + dy * dy >= d * d;
}

void CSePa_Painter::GenerateBrush(const QPoint& rPntView, const QPoint& rPntImage)
{
    // Comes first for two reasons: every early return below then leaves an invalid stamp, and the
    // old preview lets go of the buffer before Hold touches it.
    m_Brush.Reset();
    if (!m_pSelectivePainter)
        return;
    const Helper::SImageMetric source = m_pSelectivePainter->GetSourceImage();
    if (!source.IsValid() || rPntImage.x() < 0 || rPntImage.y() < 0 || rPntImage.x() >= source.m_Size.Width() ||
        rPntImage.y() >= source.m_Size.Height())
        return;
    const CSePa_BrushParam& param = brushParam();
    const CSePa_BrushParam::SGenerateParam g = param.GetGenerateParam();

    m_BrushPreview.Hold(Helper::CSize(iPREVIEW_SIDE, iPREVIEW_SIDE));
    {
        // The stencil and the conversion's level table are engine-wide.
        const RV_EngineRunLock lock;
        // Writes the stencil into the engine's own storage, which the conversion below reads
        // through RV_UI_GetSPBrushPointer(). Both calls stay under one lock so that no other
        // engine run can replace the stencil in between.
        RV_UI_CalcSPBrush(g.iMode, rPntImage.x(), rPntImage.y(), source.m_Size.Width(), source.m_Size.Height(),
                          source.m_pBuffer, g.fSizeRel, g.fOpacity, g.fEdgeDetect, g.fSoftness);
        RV_MT_ConvertRGB16toARGB8888(iPREVIEW_SIDE, iPREVIEW_SIDE, 0, 0, iPREVIEW_SIDE, iPREVIEW_SIDE, iPREVIEW_SIDE,
                                     iPREVIEW_SIDE, RV_UI_GetSPBrushPointer(), m_BrushPreview.Data(), 1, 0.25f);
    }
    // This QImage constructor does not copy the pixels, so m_BrushPreview must outlive the image
    // and its plain copies.
    const QImage preview(reinterpret_cast<const uchar*>(m_BrushPreview.Data()), iPREVIEW_SIDE, iPREVIEW_SIDE,
                         iPREVIEW_SIDE * 4, QImage::Format_ARGB32);
    m_Brush.Set(rPntView, rPntImage, param.GetSize(), g.fSizeRel, preview);
}

void CSePa_Painter::BeginCommitBlock()
{
    SePa_Print(QStringLiteral("CSePa_Painter::BeginCommitBlock()"));
    m_iCommitted = 0;
    m_PntLastCommitted = QPoint(-1, -1);
    m_bCommitBlock = true;
    m_bCalcAll = false;
    CSePa_MaskContainer* masks = m_pSelectivePainter ? m_pSelectivePainter->GetMaskContainer() : nullptr;
    if (!masks)
        return;
    if (!masks->GetSelectedMaskParam().bActive)
    {
        // The engine is told that an inactive mask is off, so the present result lacks all of its
        // strokes. Recomputing around one stamp would leave the others out; the state at the press
        // therefore decides for the whole stroke.
        m_bCalcAll = true;
        SePa_Print(QStringLiteral("CSePa_Painter::BeginCommitBlock() -> Mask needs to be anabled."));
    }
    masks->CopySelectedMaskToUndo();
}

void CSePa_Painter::CommitBrush()
{
    if (!m_Brush.IsValid() || !IsPositionAvailable(m_Brush.PntImage))
        return;
    CSePa_MaskContainer* masks = m_pSelectivePainter ? m_pSelectivePainter->GetMaskContainer() : nullptr;
    if (!masks)
        return;
    // Stays false in eMODE_NONE and when the container declines the stamp.
    bool done = false;
    if (m_eMode == eMODE_ADD)
        done = masks->AddBrushToSelectedMask(m_Brush);
    else if (m_eMode == eMODE_SUBTRACT)
        done = masks->SubBrushFromSelectedMask(m_Brush);
    if (done)
    {
        // Moves only on success, so a declined stamp neither blocks its surroundings nor causes a
        // recompute. At distance 3, stamps at x = 10, 12 and 13 commit 10 and 13: 13 is measured
        // from 10, not from the skipped 12.
        m_PntLastCommitted = m_Brush.PntImage;
        ++m_iCommitted;
    }
}

bool CSePa_Painter::EndCommitBlock()
{
    SePa_Print(QStringLiteral("CSePa_Painter::EndCommitBlock() -> %1 Brush(es) has/have been committed.")
                   .arg(m_iCommitted));
    if (!m_bCommitBlock)
        return false;
    if (m_iCommitted == 0)
    {
        m_bCommitBlock = false;
        return false;
    }
    if (CSePa_MaskContainer* masks = m_pSelectivePainter ? m_pSelectivePainter->GetMaskContainer() : nullptr)
        masks->RefreshSelectedMaskImage();
    // The record has room for one brush centre and size, so a stroke of several stamps cannot be
    // described as an area. The default stamp below is invalid and thus asks for the whole
    // picture.
    if (!m_bCalcAll && m_iCommitted == 1)
        CalcResult(m_Brush);
    else
        CalcResult(SSePa_Brush());
    // Cleared last: IsCommitBlockOpen() still answers true during the recompute.
    m_bCommitBlock = false;
    return true;
}

void CSePa_Painter::PrepareData(bool bInternal)
{
    // Starts from a reset record, so whatever is skipped below for want of a container or a valid
    // picture keeps its reset value instead of one from an earlier call.
    ResetData();
    CSePa_MaskContainer* masks = m_pSelectivePainter ? m_pSelectivePainter->GetMaskContainer() : nullptr;
    CSePa_ImageContainer* images = m_pSelectivePainter ? m_pSelectivePainter->GetImageContainer() : nullptr;
    if (masks)
    {
        if (masks->IsCreated())
        {
            m_Data.maskWidth = masks->Resolution().Width();
            m_Data.maskHeight = masks->Resolution().Height();
        }
        for (unsigned i = 0; i < CSePa_MaskContainer::uiNUM_STANDARD; ++i)
        {
            const D desc(D::eTYPE_STANDARD, i);
            // The record borrows the containers' storage and copies no pixels. Its pointers hold
            // only while that storage stays in place, which is why CalcResult fills the record
            // afresh each time.
            m_Data.effectMask[i] = masks->AccessMask(desc).Data();
            const SSePa_MaskParam& p = masks->GetParam(desc);
            m_Data.effectActive[i] = p.bActive ? 1 : 0;
            m_Data.effectIntensity[i] = p.Intensity();
        }
        for (unsigned i = 0; i < CSePa_MaskContainer::uiNUM_COMPOSITE; ++i)
        {
            const D desc(D::eTYPE_COMPOSITE, i);
            m_Data.compositeMask[i] = masks->AccessMask(desc).Data();
            const SSePa_MaskParam& p = masks->GetParam(desc);
            m_Data.compositeActive[i] = p.bActive ? 1 : 0;
            m_Data.compositeIntensity[i] = p.Intensity();
            m_Data.compositeZoom[i] = p.COM_Zoom();
            m_Data.compositeScrollH[i] = p.COM_ScrollH();
            m_Data.compositeScrollV[i] = p.COM_ScrollV();
            m_Data.compositeTiling[i] = p.bCOM_Tiling ? 1 : 0;
            m_Data.compositeLuminance[i] = p.COM_Luminance();
            m_Data.compositeAutoAspect[i] = p.bCOM_AutoAspect ? 1 : 0;
            m_Data.compositeAspect[i] = p.COM_Aspect();
            m_Data.compositeOriginalWidth[i] = p.iCOM_OriginalWidth;
            m_Data.compositeOriginalHeight[i] = p.iCOM_OriginalHeight;
        }
        for (unsigned i = 0; i < CSePa_MaskContainer::uiNUM_TEXTURE; ++i)
        {
            const D desc(D::eTYPE_TEXTURE, i);
            m_Data.textureMask[i] = masks->AccessMask(desc).Data();
            const SSePa_MaskParam& p = masks->GetParam(desc);
            m_Data.textureActive[i] = p.bActive ? 1 : 0;
            m_Data.textureIntensity[i] = p.Intensity();
            m_Data.textureIndex[i] = p.iTXT_TextureIdx;
            m_Data.textureScale[i] = p.TXT_Scale();
            m_Data.textureSpecularity[i] = p.TXT_Specularity();
            m_Data.textureLuminance[i] = p.TXT_Luminance();
            m_Data.textureStructure[i] = p.TXT_ImageStructure();
            m_Data.textureDistortionH[i] = p.TXT_DistortH();
            m_Data.textureDistortionV[i] = p.TXT_DistortV();
            m_Data.textureColorSource[i] = p.TXT_ColorSource();
        }
    }
    if (images)
        for (unsigned i = 0; i < CSePa_ImageContainer::uiNUM_IMAGES; ++i)
            m_Data.compositeImage[i] = images->AccessCompositeImage(i).Data();

    if (bInternal && m_pSelectivePainter)
    {
        const Helper::SImageMetric hdr = m_pSelectivePainter->GetHDRImage();
        const Helper::SImageMetric source = m_pSelectivePainter->GetSourceImage();
        // The destination must also match: the engine writes the image size.
        if (hdr.IsValid() && source.IsValid() && hdr.m_Size == source.m_Size && m_DestImage.HasData() &&
            m_DestImage.Size() == source.m_Size)
        {
            m_Data.hdr = hdr.m_pBuffer;
            m_Data.source = source.m_pBuffer;
            m_Data.result = m_DestImage.Data();
            m_Data.width = m_DestImage.Width();
            m_Data.height = m_DestImage.Height();
        }
    }
    SePa_Print(bInternal ? QStringLiteral("CSePa_Painter::PrepareData() -> Prepared for internal use.")
                         : QStringLiteral("CSePa_Painter::PrepareData() -> Prepared for external use."));
}

void CSePa_Painter::CalcResult(const SSePa_Brush& rBrush)
{
    SePa_Print(QStringLiteral("CSePa_Painter::CalcResult() -> Brush area only: %1")
                   .arg(rBrush.IsValid() ? QStringLiteral("Yes") : QStringLiteral("No")));
    PrepareData(true);
    // Must come after PrepareData, whose reset overwrites the brush fields.
    setBrush(m_Data, rBrush);
    int rc;
    {
        const RV_EngineRunLock lock;
        // The engine writes through m_Data.result straight into m_DestImage, so GetDestImage()
        // shows the new picture without a further copy.
        rc = RV_UI_CalcSPEffects(&m_Data);
    }
    SePa_Print(QStringLiteral("CSePa_Painter::CalcResult() -> Calculation: %1").arg(QLatin1String(resultWord(rc))));
}
