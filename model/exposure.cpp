/*
 * Holds a picture's sizes, pixel buffers and weight maps, in full and preview size, and makes,
 * clears and frees them. Load takes the sizes from a bitmap and has to run before CreateBuffer,
 * since unset sizes count as zero pixels. CreateBuffer makes the weight maps first and then has
 * IExposure add the pixel buffers; blocks left by a failed call stay in the members until the
 * destructors free them. All exposures share one display buffer, guarded by a lock and given back
 * with the last instance. Reload decodes the file again and accepts it only at the old size.
 */
#include "model/exposure.h"

#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "engine/RV_engine.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "engine/core/RV_diagnostics.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <mutex>

std::atomic<unsigned int> IExposure::m_uiInstances{0};
unsigned char* IExposure::sm_pbRGBA = nullptr;
unsigned char IExposure::sm_pbBackgroundColor[3] = {0, 0, 0};
size_t IExposure::sm_uiRGBABytes = 0;

namespace
{
// Marks a width or height that no Load has set yet; pixels() turns it into a count of 0 instead of
// a huge product.
constexpr unsigned int uiUNSET = 0xFFFFFFFFu;

// The shared display buffer is made, grown and given back under this lock:
// exposures are made and deleted on the loader threads too (the batch
// window loads several files at once), and the last exposure to go gives
// the buffer back while another thread's new exposure may be making it.
std::mutex& displayBufferLock()
{
    static std::mutex lock;
    return lock;
}

// Takes the pointer by reference, so the member itself becomes null and a later test or free does
// not meet a stale address.
template <class T>
void freeBlock(T*& p)
{
    RV_Free(p);
    p = nullptr;
}

size_t pixels(unsigned int w, unsigned int h)
{
    return (w == uiUNSET || h == uiUNSET) ? 0 : (size_t)w * h;
}

// The context has to match the one in the QT_TRANSLATE_NOOP marks; otherwise no translation is
// found and the German source text is shown.
QString exposureText(const char* text)
{
    return QCoreApplication::translate("IExposure", text);
}
}  // namespace

// ---------------------------------------------------------------- IExposure

IExposure::IExposure()
    : m_uiWidth(uiUNSET), m_uiHeight(uiUNSET), m_pusBuffer(nullptr), m_uiWidthPrev(uiUNSET),
      m_uiHeightPrev(uiUNSET), m_pusBufferPrev(nullptr)
{
    ++m_uiInstances;
}

IExposure::~IExposure()
{
    // The atomic decrement lets just one thread see the count reach 0. The count is read again
    // under the lock below, because the constructor raises it without taking that lock.
    const bool last = --m_uiInstances == 0;
    freeBlock(m_pusBuffer);
    freeBlock(m_pusBufferPrev);
    if (last)
    {
        const std::lock_guard<std::mutex> lock(displayBufferLock());
        // A new exposure may have come since: it keeps the buffer.
        if (m_uiInstances.load() == 0)
        {
            freeBlock(sm_pbRGBA);
            sm_uiRGBABytes = 0;
        }
    }
}

// The buffer only grows: after 4000 x 3000 pixels (48,000,000 bytes) a request for 1920 x 1080
// (8,294,400 bytes) keeps the same block. When it does grow, the old contents are not copied and
// the address changes, so a pointer taken earlier must not be used afterwards.
bool IExposure::EnsureDisplayBuffer(unsigned int width, unsigned int height)
{
    const std::lock_guard<std::mutex> lock(displayBufferLock());
    const size_t bytes = RV_SafeSize((size_t)width * height, 4);
    // With a byte count of 0 nothing is allocated; the answer is just whether a buffer already
    // exists.
    if (bytes == 0)
        return sm_pbRGBA != nullptr;
    if (sm_pbRGBA && sm_uiRGBABytes >= bytes)
        return true;
    // Allocated before the old block is freed, so a failure leaves the previous buffer and its
    // size intact.
    unsigned char* grown = RV_AllocArray<unsigned char>(bytes);
    if (!grown)
        return false;
    RV_Free(sm_pbRGBA);
    sm_pbRGBA = grown;
    sm_uiRGBABytes = bytes;
    return true;
}

// The blocks made here come zero-filled from the system (calloc): their pages
// become resident only when first written, so a map the road never paints
// costs neither memory nor a clearing pass.
bool IExposure::CreateBuffer()
{
    // Three 16-bit values per pixel, hence the factor 3 here and the 6 bytes per pixel in
    // ClearBuffer.
    m_pusBuffer = RV_AllocArrayZero<unsigned short>(pixels(m_uiWidth, m_uiHeight) * 3);
    if (!m_pusBuffer)
    {
        SendOutOfMemMessage();
        return false;
    }
    m_pusBufferPrev = RV_AllocArrayZero<unsigned short>(pixels(m_uiWidthPrev, m_uiHeightPrev) * 3);
    if (!m_pusBufferPrev)
    {
        SendOutOfMemMessage();
        return false;
    }
    bool displayBuffer = false;
    {
        // The lock is held for this look only: EnsureDisplayBuffer takes the same mutex, which is
        // not recursive, so calling it inside this block would deadlock.
        const std::lock_guard<std::mutex> lock(displayBufferLock());
        displayBuffer = sm_pbRGBA != nullptr;
    }
    if (!displayBuffer && !EnsureDisplayBuffer(m_uiWidth, m_uiHeight))
    {
        SendOutOfMemMessage();
        return false;
    }
    return true;
}

void IExposure::ClearBuffer()
{
    if (m_pusBuffer)
        std::memset(m_pusBuffer, 0, pixels(m_uiWidth, m_uiHeight) * 6);
    if (m_pusBufferPrev)
        std::memset(m_pusBufferPrev, 0, pixels(m_uiWidthPrev, m_uiHeightPrev) * 6);
}

// Fits the requested size into the image without enlarging it and keeps the image's aspect ratio.
// For a 6000 x 4000 image, a request of 900 x 400 becomes 600 x 400 and one of 800 x 800 becomes
// 800 x 533. The result is written back into width and height.
bool IExposure::GetScaledSize(int& width, int& height, unsigned int imageWidth, unsigned int imageHeight)
{
    // Without a width the full image size is returned; the result is false only when the height is
    // missing too.
    if (width <= 0)
    {
        const bool result = height > 0;
        width = (int)imageWidth;
        height = (int)imageHeight;
        return result;
    }
    // A request that exceeds the image in either direction, or has no height, is replaced by the
    // full image size rather than scaled.
    if (width > (int)imageWidth || height <= 0 || height > (int)imageHeight)
    {
        width = (int)imageWidth;
        height = (int)imageHeight;
        return true;
    }
    const float requestAspect = (float)width / (float)height;
    const float imageAspect = (float)imageWidth / (float)imageHeight;
    // The request is relatively wider than the image, so the height limits the fit and the width
    // is recomputed; otherwise it is the other way round. The fraction is cut off.
    if (requestAspect >= imageAspect)
        width = (int)((float)imageWidth * ((float)height / (float)imageHeight));
    else
        height = (int)((float)imageHeight * ((float)width / (float)imageWidth));
    return true;
}

bool IExposure::GetScaledSize(int& width, int& height) const
{
    if (COptions::getInstance()->m_bPreviewMode)
        return GetScaledSize(width, height, m_uiWidthPrev, m_uiHeightPrev);
    return GetScaledSize(width, height, m_uiWidth, m_uiHeight);
}

void IExposure::SendOutOfMemMessage() const
{
    const QString text = exposureText(QT_TRANSLATE_NOOP("IExposure", "Es steht nicht genügend Arbeitsspeicher zur Verfügung."));
    const QString name = MessageName();
    HDRProgressThread::AddMessage(0, name.isEmpty() ? text : name + QStringLiteral(": ") + text, 2);
}

// ---------------------------------------------------------------- CExposure

CExposure::CExposure()
    : m_bExifLoaded(false), m_fAvgLuminance(0.0f), m_fGlobalWeight(0.5f), m_iDateTime(-1),
      m_iISOSpeedRatings(-1), m_fExposureTime(0.0f), m_pusAWeight(nullptr), m_pusMWeight(nullptr),
      m_pusAWeightPrev(nullptr), m_pusMWeightPrev(nullptr), m_bMWeightCleared(false), m_bMaster(false),
      m_bDark(false), m_bFlat(false), m_bActive(true), m_bSynthetic(false), m_fExposureValue(0.5f),
      m_bSyntheticPreview(false)
{
}

// Frees only the four weight maps; the pixel buffers and the instance count are left to
// ~IExposure, which runs after this.
CExposure::~CExposure()
{
    freeBlock(m_pusAWeight);
    freeBlock(m_pusMWeight);
    freeBlock(m_pusAWeightPrev);
    freeBlock(m_pusMWeightPrev);
}

bool CExposure::CreateBuffer()
{
    const size_t full = pixels(m_uiWidth, m_uiHeight);
    const size_t prev = pixels(m_uiWidthPrev, m_uiHeightPrev);
    // Remembered before the allocations, to tell maps that already existed from those made below,
    // which are zero-filled anyway.
    unsigned short* const manual = m_pusMWeight;
    unsigned short* const manualPrev = m_pusMWeightPrev;
    m_pusAWeight = RV_AllocArrayZero<unsigned short>(full);
    // Each allocation is tried only if the ones before it succeeded, so the single check further
    // down catches any failure. An existing manual map is kept, not replaced.
    if (m_pusAWeight && !m_pusMWeight)
        m_pusMWeight = RV_AllocArrayZero<unsigned short>(full);
    if (m_pusAWeight && m_pusMWeight)
        m_pusAWeightPrev = RV_AllocArrayZero<unsigned short>(prev);
    if (m_pusAWeightPrev && !m_pusMWeightPrev)
        m_pusMWeightPrev = RV_AllocArrayZero<unsigned short>(prev);
    if (!m_pusAWeight || !m_pusMWeight || !m_pusAWeightPrev || !m_pusMWeightPrev)
    {
        SendOutOfMemMessage();
        return false;
    }
    if (!IExposure::CreateBuffer())
        return false;
    // Manual maps that already existed are cleared once, on the first creation.
    if (!m_bMWeightCleared && manual)
        std::memset(manual, 0, full * 2);
    if (!m_bMWeightCleared && manualPrev)
        std::memset(manualPrev, 0, prev * 2);
    // Set only after everything succeeded. From then on neither CreateBuffer nor ClearBuffer wipes
    // the manual maps, so what was painted survives.
    m_bMWeightCleared = true;
    return true;
}

void CExposure::ClearBuffer()
{
    const size_t full = pixels(m_uiWidth, m_uiHeight);
    const size_t prev = pixels(m_uiWidthPrev, m_uiHeightPrev);
    if (m_pusAWeight)
        std::memset(m_pusAWeight, 0, full * 2);
    if (m_pusAWeightPrev)
        std::memset(m_pusAWeightPrev, 0, prev * 2);
    // The automatic maps are cleared on every call, the manual ones only if that has not happened
    // before.
    if (!m_bMWeightCleared)
    {
        if (m_pusMWeight)
            std::memset(m_pusMWeight, 0, full * 2);
        if (m_pusMWeightPrev)
            std::memset(m_pusMWeightPrev, 0, prev * 2);
    }
    m_bMWeightCleared = true;
    IExposure::ClearBuffer();
}

// False when there is no manual map. Only the full-size map is examined, not the preview one.
bool CExposure::ManualMapIsZero()
{
    return m_pusMWeight && RV_ReleaseZeroPages(m_pusMWeight, pixels(m_uiWidth, m_uiHeight) * sizeof(unsigned short));
}

QString CExposure::ExtractFileName(const QString& path)
{
    // Each section is the text after the last separator of its kind, or the whole path without
    // one; the shorter is the file name. For "a\b/c.tif" these are "b/c.tif" and "c.tif".
    const QString backslash = path.section(QLatin1Char('\\'), -1);
    const QString slash = path.section(QLatin1Char('/'), -1);
    return backslash.size() >= slash.size() ? slash : backslash;
}

void CExposure::SetFilePath(const QString& path)
{
    m_sFilePath = path;
    m_sFileName = ExtractFileName(path);
}

// Takes over only the path and the sizes; no pixels are copied and no buffers made here. A null
// bitmap leaves the exposure unchanged.
bool CExposure::Load(const QString& path, FIBITMAP* bitmap)
{
    if (!bitmap)
    {
        HDRProgressThread::AddMessage(1, ExtractFileName(path) + QStringLiteral(": ") +
                                             exposureText(QT_TRANSLATE_NOOP("IExposure", "Datei konnte nicht geladen werden.")),
                                      2);
        return false;
    }
    SetFilePath(path);
    m_uiWidth = FreeImage_GetWidth(bitmap);
    m_uiHeight = FreeImage_GetHeight(bitmap);
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    RV_UI_calcPreviewResolution(&pw, &ph, &scale, (float)m_uiWidth, (float)m_uiHeight, RV_UI_GetPreviewSize());
    m_uiWidthPrev = (unsigned int)pw;
    m_uiHeightPrev = (unsigned int)ph;
    return true;
}

bool CExposure::Reload(CExposureSeries* series)
{
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));

    FIBITMAP* bitmap = nullptr;
    float luminance = -1.0f;
    {
        // The bitmap and luminance are taken out before the loader is destroyed at the end of this
        // block; the defaults stand in when it delivered nothing.
        CImageLoader loader;
        loader.Enqueue(m_sFilePath, true);
        loader.Load();
        bitmap = loader.m_vBitmaps.value(0, nullptr);
        luminance = loader.m_vLuminances.value(0, -1.0f);
    }
    if (series)
        bitmap = series->RescaleFreeImage(bitmap, -1.0f, -1, -1);
    // Reset before the checks, so a reload that fails below also leaves the EXIF data marked as
    // not loaded.
    m_bExifLoaded = false;
    if (!bitmap)
    {
        HDRProgressThread::AddMessage(1, m_sFileName + QStringLiteral(": ") +
                                             exposureText(QT_TRANSLATE_NOOP("IExposure", "Die Bilddatei konnte nicht neu geladen werden")),
                                      2);
        return false;
    }
    // The existing buffers and weight maps were sized for the old dimensions, so a picture of
    // another size is unloaded and refused. The comparison comes after the series' rescaling.
    if (FreeImage_GetWidth(bitmap) != m_uiWidth || FreeImage_GetHeight(bitmap) != m_uiHeight)
    {
        HDRProgressThread::AddMessage(1, m_sFileName + QStringLiteral(": ") +
                                             exposureText(QT_TRANSLATE_NOOP("IExposure", "Die neu geladene Bilddatei hat nicht die passene Auflösung")),
                                      2);
        FreeImage_Unload(bitmap);
        return false;
    }
    if (!ConvertToExposure(bitmap, luminance))
        return false;
    const double start = RV_UI_GetActualTime();
    // Measured only once the conversion has succeeded; the exposure value then returns to its
    // initial 0.5.
    m_fAvgLuminance = RV_UI_GetAverageLuminance(m_pusBuffer, (float)m_uiWidth, (float)m_uiHeight);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms RV_UI_GetAverageLuminance\n", RV_UI_CalcTimeDifference(start));
    m_fExposureValue = 0.5f;
    return true;
}

// An empty argument keeps the stored value, so the fields can be filled over several calls but not
// emptied through this one.
void CExposure::SetGPSData(const QString& latitudeRef, const QString& longitudeRef, const QString& latitude,
                           const QString& longitude)
{
    if (!latitudeRef.isEmpty())
        m_sGPSLatitudeRef = latitudeRef;
    if (!longitudeRef.isEmpty())
        m_sGPSLongitudeRef = longitudeRef;
    if (!latitude.isEmpty())
        m_sGPSLatitude = latitude;
    if (!longitude.isEmpty())
        m_sGPSLongitude = longitude;
}

// ---------------------------------------------------------------- CExposureBatch

CExposureBatch::CExposureBatch() = default;
CExposureBatch::~CExposureBatch() = default;

bool CExposureBatch::CreateBuffer()
{
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    // References to the members, so the allocations below land in the pair of maps for the current
    // mode. The other mode's maps are not made.
    unsigned short*& aw = preview ? m_pusAWeightPrev : m_pusAWeight;
    unsigned short*& mw = preview ? m_pusMWeightPrev : m_pusMWeight;
    const size_t count = preview ? pixels(m_uiWidthPrev, m_uiHeightPrev) : pixels(m_uiWidth, m_uiHeight);
    unsigned short* const manual = mw;
    aw = RV_AllocArrayZero<unsigned short>(count);
    if (aw && !mw)
        mw = RV_AllocArrayZero<unsigned short>(count);
    if (!aw || !mw)
    {
        SendOutOfMemMessage();
        return false;
    }
    if (!IExposure::CreateBuffer())
        return false;
    // Unlike CExposure, an already existing manual map is cleared on each successful creation, so
    // nothing carries over.
    if (manual)
        std::memset(manual, 0, count * 2);
    return true;
}

void CExposureBatch::ClearBuffer()
{
    // The mode is read anew here: if it changed since CreateBuffer, the other pair is addressed,
    // which the null checks allow for.
    const bool preview = COptions::getInstance()->m_bPreviewMode;
    const size_t count = preview ? pixels(m_uiWidthPrev, m_uiHeightPrev) : pixels(m_uiWidth, m_uiHeight);
    unsigned short* aw = preview ? m_pusAWeightPrev : m_pusAWeight;
    unsigned short* mw = preview ? m_pusMWeightPrev : m_pusMWeight;
    if (aw)
        std::memset(aw, 0, count * 2);
    if (mw)
        std::memset(mw, 0, count * 2);
    IExposure::ClearBuffer();
}

// Differs from CExposure::Load in two ways: a null bitmap fails without a message, and the preview
// is computed with a fixed 0.1 instead of the preview size setting.
bool CExposureBatch::Load(const QString& path, FIBITMAP* bitmap)
{
    if (!bitmap)
        return false;
    SetFilePath(path);
    m_uiWidth = FreeImage_GetWidth(bitmap);
    m_uiHeight = FreeImage_GetHeight(bitmap);
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    RV_UI_calcPreviewResolution(&pw, &ph, &scale, (float)m_uiWidth, (float)m_uiHeight, 0.1f);
    m_uiWidthPrev = (unsigned int)pw;
    m_uiHeightPrev = (unsigned int)ph;
    return true;
}
