/*
 * Averages a list of image files into one master frame by summing their 16-bit RGB values and
 * dividing by the number of frames counted. Stack cuts the list into batches and feeds them to a
 * single CStacker, whose sums, size and reference bitmap persist from batch to batch. Within a
 * batch the files are loaded, converted, matched in brightness where a preview luminance is known,
 * aligned if they are light frames, and then added. The first usable frame fixes the size, and
 * frames of another size are passed over. The division happens once, after the last batch.
 */
#include "model/framestack.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_rotate.h"
#include "engine/core/RV_statistics.h"
#include "engine/core/RV_system.h"
#include "engine/fusion/RV_fusion.h"
#include "model/alignmentthread.h"
#include "model/exposure.h"
#include "model/openclmanager.h"
#include "services/hdrprogressthread.h"

#include <QCoreApplication>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace FrameStack
{
// Maps the difference between wanted and measured luminance to an exposure value around the
// neutral 0.5. The small exponent makes even slight differences count: a difference of 0.1 gives
// 0.5 + 0.5 * 0.668 = 0.834, and -0.1 gives 0.166. The clamp keeps the result above 0, which a
// difference of -1 would otherwise reach.
float BrightnessTarget(float previewLuminance, float average)
{
    const float d = previewLuminance - average;
    return RV_clamp(RV_sign(d) * 0.5f * RV_pow(std::fabs(d), 0.175f) + 0.5f, 0.01f, 1.0f);
}

// Limits how many decoded frames are in memory at once. With 8 threads, 17 or more frames run in
// batches of 16, and up to 16 frames in batches of 8. The result is at least 1, which the modulo
// in Stack depends on.
int BatchSize(int frames, int threads)
{
    const int t = std::max(1, threads);
    return frames > 2 * t ? 2 * t : t;
}

// Builds the name from the reference file: "C:\img\a.tif" with 5 frames becomes "a_plus_4_"
// followed by the translated suffix. The count names the frames added to the reference, hence the
// minus one.
QString MasterName(const QString& referencePath, int frames, EFrameKind kind)
{
    QString name = referencePath;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    name += QStringLiteral("_plus_%1").arg(frames - 1);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty())
        name = QCoreApplication::translate("HDRMainWindow", "MyImage");
    // The kind is used as an index, so the order here must match EFrameKind. The macro only marks
    // the texts for translation; the lookup happens in the return statement.
    static const char* const kSuffix[] = {QT_TRANSLATE_NOOP("HDRMainWindow", "Masterlight"),
                                          QT_TRANSLATE_NOOP("HDRMainWindow", "Masterdark"),
                                          QT_TRANSLATE_NOOP("HDRMainWindow", "Masterflat")};
    return name + QLatin1Char('_') + QCoreApplication::translate("HDRMainWindow", kSuffix[kind]);
}

namespace
{
constexpr unsigned int uiCATEGORY = 1;

void postError(const char* text)
{
    HDRProgressThread::AddMessage(uiCATEGORY, QCoreApplication::translate("HDRMainWindow", text), 2);
}

// Re-exposes an RGB16 frame in place from the neutral 0.5 to `target`.
void reExpose(uint16_t* image, int width, int height, float target)
{
    auto params = std::make_unique<RV_Params>();
    std::memset(static_cast<void*>(params.get()), 0, sizeof(RV_Params));
    params->p[0][0] = 0.5f;
    params->p[1][0] = target;
    OpenCLManager::getInstance()->executeKernel("RV_calcPixelReExposePicture", (uint32_t)width, (uint32_t)height,
                                                image, image, 6, 6, params.get(), -1, 0.0f, 0.0f, true, true);
}

// One run's state: the sums, the size, the reference of the light frames.
class CStacker
{
public:
    explicit CStacker(const SSettings& settings) : m_settings(settings) {}
    ~CStacker()
    {
        RV_Free(m_pSums);
        RV_Free(m_pReference);
    }

    void Batch(const QStringList& paths, int first, int last, int total);
    SMaster Master() const;

private:
    // Holds plain pointers without a destructor: Batch has to unload the bitmap and free the
    // buffer. A negative luminance means that no brightness matching is done.
    struct SFrame
    {
        FIBITMAP* bitmap = nullptr;
        float luminance = -1.0f;
        uint16_t* buffer = nullptr;
    };
    // Converts, matches and (light frames) prepares the alignment of one
    // loaded frame; false when it is passed over.
    bool prepare(SFrame& frame, const QString& path, CAlignmentScheduler& aligner);

    const SSettings m_settings;
    // Three sums per pixel, allocated by the first loaded frame. A 32-bit sum has room for 65537
    // full-scale values, as 65535 * 65537 = 4294967295.
    uint32_t* m_pSums = nullptr;
    // Once set, later frames are refused at the start of prepare, so the message about the missing
    // memory is posted only once.
    bool m_bOutOfMemory = false;
    int m_iWidth = 0;
    int m_iHeight = 0;
    // The divisor in Master, so it must equal the number of buffers added to the sums.
    int m_iFrames = 0;
    QString m_sReferencePath;
    uint8_t* m_pReference = nullptr;  // light frames: the first counted frame's smoothed bitmap
};

bool CStacker::prepare(SFrame& frame, const QString& path, CAlignmentScheduler& aligner)
{
    // The loader has already turned the bitmap upright.
    const int w = (int)FreeImage_GetWidth(frame.bitmap);
    const int h = (int)FreeImage_GetHeight(frame.bitmap);
    if (m_bOutOfMemory)
        return false;
    if (m_iWidth == 0)
    {
        // The sums have to start at zero because frames are only ever added to them. The size is
        // stored after the allocation has succeeded, so a set width implies valid sums.
        m_pSums = RV_AllocArrayZero<uint32_t>(RV_SafeSize((size_t)w, (size_t)h, 3));
        if (!m_pSums)
        {
            postError(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug Speicher für das Stacking-Ergebnisbild"));
            m_bOutOfMemory = true;
            return false;
        }
        m_iWidth = w;
        m_iHeight = h;
        m_sReferencePath = path;
    }
    if (w != m_iWidth || h != m_iHeight)
        return false;
    frame.buffer = RV_AllocArray<uint16_t>(RV_SafeSize((size_t)w, (size_t)h, 3));
    if (!frame.buffer)
    {
        postError(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug Speicher für die Bildverrechnung"));
        return false;
    }
    CExposure::own_FreeImage_ConvertToRGB16(frame.bitmap, frame.buffer, false);
    // Brightness is matched before the bitmap and the alignment below, so both work on the
    // re-exposed pixels.
    if (frame.luminance >= 0.0f)
    {
        const float average = RV_UI_GetAverageLuminance(frame.buffer, (float)w, (float)h);
        reExpose(frame.buffer, w, h, BrightnessTarget(frame.luminance, average));
    }
    if (m_settings.eKind == eLIGHTFRAMES)
    {
        if (m_iFrames == 0)
        {
            const size_t pixels = RV_SafeSize((size_t)w, (size_t)h);
            m_pReference = RV_AllocArray<uint8_t>(pixels);
            uint8_t* scratch = RV_AllocArray<uint8_t>(pixels);
            // Without both buffers there is no reference; the later light frames are then stacked
            // without alignment instead of failing the run.
            if (m_pReference && scratch)
            {
                RV_convertToMTBStriped(frame.buffer, m_pReference, w, h, nullptr, nullptr, nullptr);
                RV_smoothMTBStriped(2, w, h, m_pReference, scratch);
            }
            else
            {
                RV_Free(m_pReference);
                m_pReference = nullptr;
            }
            RV_Free(scratch);
        }
        else if (m_pReference)
        {
            // This only queues the work; it runs in aligner.Process() at the end of the loop in
            // Batch. Source and target are the same buffer, so the frame is aligned in place and
            // must stay allocated until then, as must the reference bitmap.
            CAlignmentThread* job = aligner.Enqueue(eAlignShiftRotateZoom);
            job->m_pSource = frame.buffer;
            job->m_pTarget = frame.buffer;
            job->m_iWidth = w;
            job->m_iHeight = h;
            job->m_fAccuracy = m_settings.fAccuracy;
            job->m_fSearchRadius = m_settings.fSearchRadius;
            job->m_pReferenceBitmap = m_pReference;
            job->m_iGridSize = 64;
            job->m_fDetailThreshold = 0.9f;
            job->m_iResampleMode = 6;
            job->m_iPass = 1;
        }
    }
    // Counted before the queued alignment has run. From here on the frame must reach the sums, or
    // the average would come out too dark.
    ++m_iFrames;
    return true;
}

// Handles the paths from first up to, but not including, last in three steps: load all, prepare
// and align all, add all. Calls must follow list order, since the first counted light frame
// becomes the reference for the later batches.
void CStacker::Batch(const QStringList& paths, int first, int last, int total)
{
    RV_ClearBuffer();
    std::printf("\n");
    double start = RV_UI_GetActualTime();
    const int count = last - first;
    std::vector<SFrame> frames((size_t)count);
    {
        CAlignmentScheduler loader(count);
        for (int k = 0; k < count; ++k)
        {
            CAlignmentThread* job = loader.Enqueue(eAlignLoadImageFile);
            job->m_sPath = paths[first + k];
            job->m_fPreviewLuminance = -1.0f;
        }
        loader.Process();
        const QVector<CAlignmentThread*>& jobs = loader.Threads();
        // Job k belongs to path first + k, so results are matched by position. They are copied out
        // before the loader goes out of scope; a frame without a result keeps a null bitmap and is
        // skipped below.
        for (int k = 0; k < count && k < jobs.size(); ++k)
        {
            frames[(size_t)k].bitmap = jobs[k]->m_pBitmap;
            frames[(size_t)k].luminance = jobs[k]->m_fPreviewLuminance;
        }
    }
    std::printf("%6.2f ms Load\n", RV_UI_GetActualTime() - start);

    {
        CAlignmentScheduler aligner(count);
        for (int k = 0; k < count; ++k)
        {
            SFrame& frame = frames[(size_t)k];
            if (!frame.bitmap)
                continue;
            if (!prepare(frame, paths[first + k], aligner))
            {
                RV_Free(frame.buffer);
                frame.buffer = nullptr;
            }
            // The conversion has already copied the pixels, so the bitmap can go at once, whether
            // the frame was accepted or not. This avoids holding every bitmap alongside its
            // converted buffer.
            FreeImage_Unload(frame.bitmap);
            frame.bitmap = nullptr;
        }
        // All alignments must be finished before the next loop adds the buffers, because they
        // rewrite those same buffers.
        aligner.Process();
    }

    for (int k = 0; k < count; ++k)
    {
        SFrame& frame = frames[(size_t)k];
        if (m_pSums && frame.buffer)
        {
            start = RV_UI_GetActualTime();
            RV_UI_calcAddToStack(m_iWidth, m_iHeight, m_pSums, frame.buffer);
            std::printf("Add to Stack: %.2f ms\n", RV_UI_GetActualTime() - start);
        }
        // Skipped frames advance the progress too, so the display reaches the total even when some
        // files could not be used.
        const int done = first + k + 1;
        HDRProgressThread::SetTitle(m_settings.sTitle + QString::asprintf(" - %d/%d", done, total));
        HDRProgressThread::AddMessage(uiCATEGORY, (float)done / (float)total);
    }
    for (SFrame& frame : frames)
        RV_Free(frame.buffer);
}

// Returns a default SMaster when no frame was counted or the memory for the pixels is lacking; the
// size, count and path are filled in only on success.
SMaster CStacker::Master() const
{
    SMaster master;
    if (!m_pSums || m_iFrames == 0)
        return master;
    const size_t values = RV_SafeSize((size_t)m_iWidth, (size_t)m_iHeight, 3);
    try
    {
        master.vPixels.resize(values);
    }
    catch (const std::bad_alloc&)
    {
        return master;
    }
    const uint32_t frames = (uint32_t)m_iFrames;
    for (size_t i = 0; i < values; ++i)
        master.vPixels[i] = (uint16_t)(m_pSums[i] / frames);
    master.iWidth = m_iWidth;
    master.iHeight = m_iHeight;
    master.iFrames = m_iFrames;
    master.sReferencePath = m_sReferencePath;
    return master;
}
}  // namespace

// Uses at most iMAX_FRAMES paths and ignores the rest. An empty list skips the loop and yields the
// default SMaster.
SMaster Stack(const QStringList& paths, const SSettings& settings)
{
    const int n = std::min<int>(iMAX_FRAMES, paths.size());
    const int batch = BatchSize(n, settings.iThreads);
    CStacker stacker(settings);
    for (int k = 0; k < n; ++k)
    {
        HDRProgressThread::SetTitle(settings.sTitle + QString::asprintf(" - %d/%d", k, n));
        HDRProgressThread::AddMessage(uiCATEGORY, (float)k / (float)n);
        // The loop counts single frames for the progress display, but work starts only at
        // multiples of the batch size. With 20 frames and a batch of 8 this happens at 0, 8 and
        // 16, and the minimum cuts the last batch to 16..19.
        if (k % batch == 0)
            stacker.Batch(paths, k, std::min(k + batch, n), n);
        HDRProgressThread::AddMessage(uiCATEGORY, (float)(k + 1) / (float)n);
    }
    RV_ClearBuffer();
    return stacker.Master();
}
}  // namespace FrameStack
