// The post-processing pipeline: the shared result and preview buffers and the
// run of a preset's operator chain over one of them.
//
// A run works in place on the working buffer. Every kernel goes through the
// kernel manager with the working size, 6 bytes per pixel in and out, the
// run's parameter block, a progress category with start and range (a preview
// run: -1, 0, 0) and the chain flags: first-in-chain is true when the kernel
// before it forces the CPU (or there is none), last-in-chain when the kernel
// after it does.
#include "model/postprocessing.h"
#include "model/optimizerpass1cache.h"

#include "services/hdrprogressthread.h"
#include "services/hdrstatistic.h"
#include "services/optionswindowstate.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_memory.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/openclmanager.h"
#include "model/missingoperators.h"
#include "model/mainwindowstate.h"
#include "model/ppdockstate.h"
#include "model/stencilrawdata.h"
#include "engine/core/RV_diagnostics.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// The first four are steps the pipeline adds by itself around or after an operator's own kernel.
// The noise-reduction names are compared with an operator's kernel name to choose a multi-pass
// run, and the HD one also serves as the second pass of the UHD one.
const char* const pcSMOOTH_KERNEL = "RV_calcPixelLocalContrast";
const char* const pcBWPOINT_KERNEL = "RV_calcPixelbwpoint";
const char* const pcSUBSHARPEN_KERNEL = "RV_calcPixelSubSharpen";
const char* const pcSUBDENOISE_KERNEL = "RV_calcPixelSubDeNoiseAverage";
const char* const pcDENOISE_HD = "RV_calcPixelDeNoiseLumHD";
const char* const pcDENOISE_CLASS_HD = "RV_calcPixelDeNoiseLumClassHD";
const char* const pcDENOISE_UHD = "RV_calcPixelDeNoiseLumUHD";
const char* const pcDENOISE_ITER_HD = "RV_calcPixelDeNoiseLumIterHD";

// Progress categories of a full run.
constexpr unsigned int uiCATEGORY_CHAIN = 5;
// Reported as finished only by a full run whose structure is not locked, since otherwise neither
// optimiser pass takes place.
constexpr unsigned int uiCATEGORY_OPTIMIZER1 = 12;
constexpr unsigned int uiCATEGORY_OPTIMIZER2 = 13;

// Working images narrower or lower than this run without panorama mode.
constexpr int iMIN_PANORAMA_SIDE = 500;

bool forcesCPU(const char* kernel)
{
    // Only the exact value 1 counts as forcing the CPU; any other result is treated as no.
    return RV_UI_checkKernelForcesCPU(kernel) == 1;
}

bool forcesCPU(const QString& kernel)
{
    // The temporary byte array lives until the end of this full expression, so the pointer stays
    // valid for the whole call.
    return forcesCPU(kernel.toLatin1().constData());
}

bool hasSmoothing(const SOperator& op)
{
    return op.iprecalcSmooth >= 1;
}

// The messages of the shared buffers are those of the exposures.
QString outOfMemoryTitle()
{
    return QCoreApplication::translate("IExposure", "Kritischer Fehler");
}

QString outOfMemoryText()
{
    return QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung.");
}

void call(const std::function<void()>& f)
{
    // Calling an empty std::function throws, so a callback nobody has set is passed over.
    if (f)
        f();
}

// A critical message box through the main window; without one the text goes
// to the progress display as an error.
void ShowCriticalMessage(const QString& title, const QString& text)
{
    if (g_sMainWindowState.m_fnShowCriticalMessage)
        g_sMainWindowState.m_fnShowCriticalMessage(title, text);
    else
        HDRProgressThread::AddMessage(0, text, 2);
}

// A full run without real-time playback prints its section lines.
bool printsSections(bool preview)
{
    return !preview && RV_UI_GetAnimMode() != 1;
}

void clearSlots(RV_Params& block)
{
    // Clears only the parameter slots. Luminance weights, luminance range, exponent, loop step and
    // depth map in the block survive, so one block can serve several kernels of the same operator.
    std::memset(block.p, 0, sizeof(block.p));
}

void measureLuminance(RV_Params& block, const unsigned short* buffer, const QSize& size)
{
    RV_UI_GetMinMaxLuminance(buffer, &block.lummin, &block.lummax, (float)size.width(), (float)size.height());
}

// A scratch buffer of at most this many bytes per pixel of the working
// picture, and at most kMaxKeptScratchBytes, stays from one full run to the
// next: the optimiser's float planes (16 bytes per pixel) at the preview's
// size, which a slider change would otherwise take as fresh memory and clear
// page by page.
constexpr size_t kKeptScratchBytesPerPixel = 24;
// 64 MiB. A 1920 x 1080 picture stays below it with 49,766,400 bytes at 24 per pixel; from about
// 2.8 million pixels on, this cap is the limit that counts.
constexpr size_t kMaxKeptScratchBytes = size_t(64) << 20;

// Gives back the memory of the steps before a full run: the scratch buffer
// unless it is one of the size this run takes again, and the kept blocks.
void ReleaseScratch(const QSize& size)
{
    // A size of -1 x -1, as a failed allocation leaves it, counts as no pixels; cast directly to
    // size_t it would turn into a huge number.
    const size_t pixels = size.width() > 0 && size.height() > 0 ? (size_t)size.width() * (size_t)size.height() : 0;
    const size_t limit = std::min(RV_SafeSize(pixels, kKeptScratchBytesPerPixel), kMaxKeptScratchBytes);
    // A buffer exactly at the limit is kept. The kept blocks are given back explicitly only when
    // the scratch buffer stays and block keeping is not switched on.
    if (RV_GetBufferCapacity() > limit)
        RV_ClearBuffer();
    else if (!RV_KeepingBlocks())
        RV_ReleaseKeptBlocks();
}

// One run of Process: the working buffer, the block and the progress.
class CPipelineRun
{
public:
    // The buffer is borrowed: the run writes into it but never frees it, so it must outlive this
    // object.
    CPipelineRun(unsigned short* buffer, const QSize& size, bool preview)
        : m_pBuffer(buffer), m_Size(size), m_bPreview(preview)
    {
        std::memset(&m_Block, 0, sizeof(m_Block));
    }

    // One kernel through the kernel manager; a preview run reports no progress.
    void Run(const char* kernel, const unsigned short* source, float start, float range, bool first, bool last)
    {
        const int category = m_bPreview ? -1 : (int)uiCATEGORY_CHAIN;
        if (m_bPreview)
            start = range = 0.0f;
        RunWithCategory(kernel, source, category, start, range, first, last);
    }

    void RunWithCategory(const char* kernel, const unsigned short* source, int category, float start, float range,
                         bool first, bool last)
    {
        // The output is the working buffer whatever the source is. Only the original-blend
        // operators pass a different source; the other steps read and write the same memory.
        OpenCLManager::getInstance()->executeKernel(kernel, (uint32_t)m_Size.width(), (uint32_t)m_Size.height(),
                                                    source, m_pBuffer, 6, 6, &m_Block, category, start, range,
                                                    first, last);
    }

    // The tone-mapping operators with their extra passes: the repetitions of
    // the multiple mode and the 3-D iterations of sharpening and averaging.
    void RunToneMapping(const char* kernel, float t0, float s, bool f, bool l)
    {
        // The share s is cut into n = 2D + 21 units. With M = 2 and D = 3 that is 27: the main
        // pass takes units 0 to 18, the two repetitions start at 18 and 19, the three
        // sharpen/average pairs fill 20 to 26, and the closing sharpening takes the last one.
        const int M = (int)RV_UI_GetTonemappingMultipleMode();
        const int D = RV_UI_GetTM3dIterations();
        const float n = (float)(2 * D + 21);
        const float u = s / n;
        // A reference into the block, so each write below changes what the next kernel receives.
        float (&p)[RV_PARAM_SLOTS][RV_PARAM_SLOT_SIZE] = m_Block.p;
        // Must be read before the repetitions set both slots to zero; the 3-D iterations use it as
        // their first parameter.
        const float e = std::max(p[3][0], p[4][0]);

        if (M > 0)
        {
            // Lowers values between 0 and 1 and leaves both ends where they are: 0.5 becomes 0.25
            // + 0.5 * 0.153, about 0.33. Applied only when repetitions follow.
            const float x = p[1][0];
            p[1][0] = x * (1.0f - x) + x * std::pow(x, 2.71f);
        }
        // The caller's last-in-chain flag may go to this pass only if no further pass comes after
        // it; otherwise the flag is handed on to a later one.
        Run(kernel, m_pBuffer, t0, (float)(20 - M) * u, f, (D < 1 && M == 0) ? l : false);

        // The adaptive mode is global engine state. It is off for the repetitions only and must be
        // put back before the 3-D iterations and the operators that follow.
        const int adaptive = RV_UI_GetAdaptiveLumPerPixelMode();
        RV_UI_SetAdaptiveLumPerPixelMode(0);
        // If the adaptive mode was on, the extra passes get both chain flags set, as if each stood
        // between two CPU kernels. If it was off, they are joined into one chain and only the
        // final pass can carry l.
        const bool a = adaptive != 0;
        for (int j = 0; j < M; ++j)
        {
            p[0][0] = 0.0f;
            // Each repetition halves the distance to 0.5, starting from the value the main pass
            // used: 0.33 gives 0.415, then about 0.46.
            p[1][0] = 0.5f * p[1][0] + 0.25f;
            p[3][0] = 0.0f;
            p[4][0] = 0.0f;
            Run(kernel, m_pBuffer, t0 + (float)(20 - M + j) * u, u, a, a || (l && j == M - 1 && D == 0));
        }
        RV_UI_SetAdaptiveLumPerPixelMode(adaptive);

        if (D >= 1)
        {
            // The divisor that turns the iteration number into a growing second parameter. For D =
            // 2 it is 1.7 * 2 = 3.4, so the two rounds use 0.29 and 0.59.
            const float q = ((float)(D - 2) / -18.0f + 1.7f) * (float)D;
            for (int k = 1; k <= D; ++k)
            {
                p[0][0] = e;
                p[1][0] = (float)k / q;
                Run(pcSUBSHARPEN_KERNEL, m_pBuffer, t0 + (float)(18 + 2 * k) * u, u, a, a);
                Run(pcSUBDENOISE_KERNEL, m_pBuffer, t0 + (float)(19 + 2 * k) * u, u, a, a);
            }
            // A closing sharpening without an averaging pass after it. It sets no parameters of
            // its own but uses the block as the last round left it, and it is the pass that takes
            // over the caller's last-in-chain flag.
            Run(pcSUBSHARPEN_KERNEL, m_pBuffer, t0 + (float)(20 + 2 * D) * u, u, a, l || a);
        }
    }

    // The two-pass noise reductions: the kernel over three quarters of the
    // share, then a lighter pass over the last quarter.
    void RunDenoiseTwoPass(const QString& kernel, float t0, float s, bool f, bool l)
    {
        // Both passes start from the operator's own parameters, so the block is saved before the
        // first one and restored ahead of the second.
        const RV_Params copy = m_Block;
        // Has to live until the second pass, because the kernel name pointer may still refer to
        // its bytes there.
        const QByteArray name = kernel.toLatin1();
        Run(name.constData(), m_pBuffer, t0, 0.75f * s, f, false);
        m_Block = copy;
        m_Block.p[0][0] *= 0.33333f;
        const char* second = name.constData();
        if (kernel == QLatin1String(pcDENOISE_UHD))
        {
            // For the UHD kernel the second parameter is pulled towards 1, from 0.4 to 0.55, and
            // the pass switches to the HD kernel. The other kernels repeat themselves with half
            // the value, 0.4 becoming 0.2.
            m_Block.p[1][0] = 0.75f * m_Block.p[1][0] + 0.25f;
            second = pcDENOISE_HD;
        }
        else
        {
            m_Block.p[1][0] *= 0.5f;
        }
        // The two passes follow each other directly, so the flags on their shared side are both
        // false; only the outer flags come from the caller.
        Run(second, m_pBuffer, t0 + 0.75f * s, 0.25f * s, false, l);
    }

    // The iterated noise reduction: ever weaker passes while they still act.
    void RunDenoiseIterated(const char* kernel, float t0, float s, bool f, bool l)
    {
        const RV_Params copy = m_Block;
        // The upper bound of passes: a third parameter from 0 to 1 gives 1 to 200, for example 0.5
        // gives 100.5, cut to 100.
        const int N = (int)(199.0f * copy.p[2][0] + 1.0f);
        const float a0 = copy.p[0][0], b0 = copy.p[1][0];
        int K = 1;
        for (int k = 1; k <= N; ++k)
        {
            // K ends as the last pass whose strength is still above 0.001. A strength of 0.1
            // allows 133 passes if N permits. K starts at 1, so even a strength of zero runs one
            // pass.
            if (a0 * std::pow(0.9659f, (float)(k - 1)) > 0.001f)
                K = k;
        }
        // One part more than there are passes: pass k starts at k parts, so the last one ends
        // exactly at t0 + s.
        const float share = s / (float)(K + 1);
        for (int k = 1; k <= K; ++k)
        {
            // Restored in every round because the factors below are computed from the starting
            // values; without it they would rest on an already changed block.
            m_Block = copy;
            m_Block.p[0][0] = a0 * std::pow(0.9659f, (float)(k - 1));
            // The second parameter fades much faster than the strength: by pass 10 it is down to
            // 1/512, while the strength loses only about 3.4 percent per pass.
            m_Block.p[1][0] = b0 * std::pow(0.5f, (float)(k - 1));
            Run(kernel, m_pBuffer, t0 + (float)k * share, share, k == 1 ? f : false, k == K ? l : false);
            // Reports without asking for a preview, so this method may only be used in a full run,
            // which RunChain ensures.
            HDRProgressThread::AddMessage(uiCATEGORY_CHAIN, t0 + (float)k * share);
        }
    }

    unsigned short* m_pBuffer;
    QSize m_Size;
    bool m_bPreview;
    // RunChain fills this block through a reference, and the multi-pass methods change it in
    // place. What an earlier step left in it therefore reaches the next kernel unless it is reset.
    RV_Params m_Block;
};
}  // namespace

// ---------------------------------------------------------------- buffers

bool CPostProcessing::InitBuffer(const unsigned short* source, const QSize& sourceSize, const QSize& wanted,
                                 bool preview)
{
    if (!source || sourceSize.width() < 1 || sourceSize.height() < 1)
        return false;
    int w = wanted.width(), h = wanted.height();
    IExposure::GetScaledSize(w, h, (unsigned int)sourceSize.width(), (unsigned int)sourceSize.height());
    // A scaled size below one pixel, or above the source in either direction, falls back to the
    // source's size, so the working picture is never an enlargement.
    if (w < 1 || h < 1 || w > sourceSize.width() || h > sourceSize.height())
    {
        w = sourceSize.width();
        h = sourceSize.height();
    }

    // References to the static members: assigning to them below replaces the shared buffer and its
    // size for the rest of the class.
    unsigned short*& buffer = preview ? _s_pusPreviewBuffer : _s_pusBuffer;
    QSize& size = preview ? _s_PreviewSize : _s_Size;
    // A buffer of the right size is used again. One of another size is freed before the new one is
    // taken, so the two never need memory at the same time.
    if (buffer && size != QSize(w, h))
    {
        RV_Free(buffer);
        buffer = nullptr;
    }
    if (!buffer)
    {
        // The byte count in 64 bits: a large picture must not wrap around.
        buffer = RV_AllocArray<unsigned short>(RV_SafeSize((size_t)w, (size_t)h, 3));
        if (!buffer)
        {
            // Together with the null pointer this marks the buffer as absent; Process and the
            // picture methods test both before touching it.
            size = QSize(-1, -1);
            ShowCriticalMessage(outOfMemoryTitle(), outOfMemoryText());
            return false;
        }
    }

    const double start = RV_UI_GetActualTime();
    // Scales the whole source, from its origin to its full extent, onto the w x h buffer.
    RV_MT_zoomPreviewPicture(source, buffer, (float)w, (float)h, (float)w, (float)sourceSize.width(),
                             (float)sourceSize.height(), 0.0f, 0.0f, (float)sourceSize.width(),
                             (float)sourceSize.height());
    RV_Diag(RV_DIAG_TIMING, "CPostProcessing::InitBuffer - PreScale: %.4f\n", RV_UI_GetActualTime() - start);
    std::fflush(stdout);
    size = QSize(w, h);
    return true;
}

void CPostProcessing::DeleteBuffer()
{
    // The pointers are set to null but the sizes keep their old values, so a size alone does not
    // show that a buffer exists. InitBuffer allocates again as soon as the pointer is null.
    RV_Free(_s_pusBuffer);
    _s_pusBuffer = nullptr;
    RV_Free(_s_pusPreviewBuffer);
    _s_pusPreviewBuffer = nullptr;
    _s_OptimizerPass1Cache.Clear();
}

void CPostProcessing::SetProcessData()
{
    // The locals start with the present values, and the members are written only after the dock
    // has reported a selection; otherwise the film type stays as it is.
    int filmType = m_iFilmTyp;
    float intensity = m_fFilmTypValue1, graining = m_fFilmTypValue2;
    if (!PostProcessingDockOrDefaults().GetFilmTypeSelection(&filmType, &intensity, &graining))
        return;
    SetFilmTyp(filmType);
    // Set after SetFilmTyp, so that the dock's values are the ones that remain.
    m_fFilmTypValue1 = intensity;
    m_fFilmTypValue2 = graining;
}

// ---------------------------------------------------------------- kernel tests

bool CPostProcessing::IsMainKernelNeeded(const SOperator& op)
{
    // The decision sees only the kernel name and the operator's parameters; the other fields of
    // this block are zero. Parameters beyond the number of slots are ignored here just as in
    // RunChain.
    RV_Params block;
    std::memset(&block, 0, sizeof(block));
    const int count = std::min<int>(op.vParameters.size(), RV_PARAM_SLOTS);
    for (int j = 0; j < count; ++j)
        op.vParameters[j].CopyTo(block.p[j], RV_PARAM_SLOT_SIZE);
    return RV_UI_isKernelExecutionNeeded(op.Kernel.toLatin1().constData(), &block) != 0;
}

bool CPostProcessing::IsNextKernelCPU(unsigned int index) const
{
    // Walks forward in the order of execution: smoothing, main kernel, black and white point. The
    // first step that will really run decides. An active operator without any such step is passed
    // over, and the end of the chain counts as CPU.
    for (size_t i = (size_t)index + 1; i < m_vOperators.size(); ++i)
    {
        const SOperator& op = m_vOperators[i];
        if (!op.bActive)
            continue;
        if (hasSmoothing(op))
            return forcesCPU(pcSMOOTH_KERNEL);
        if (IsMainKernelNeeded(op))
            return forcesCPU(op.Kernel);
        if (op.bCalcBW)
            return forcesCPU(pcBWPOINT_KERNEL);
    }
    return true;
}

bool CPostProcessing::IsLastKernelCPU(unsigned int index) const
{
    // The mirror image of IsNextKernelCPU: backwards from the operator before index, with the
    // steps of each in reverse order. The start of the chain counts as CPU.
    for (size_t i = std::min<size_t>(index, m_vOperators.size()); i-- > 0;)
    {
        const SOperator& op = m_vOperators[i];
        if (!op.bActive)
            continue;
        if (op.bCalcBW)
            return forcesCPU(pcBWPOINT_KERNEL);
        if (IsMainKernelNeeded(op))
            return forcesCPU(op.Kernel);
        if (hasSmoothing(op))
            return forcesCPU(pcSMOOTH_KERNEL);
    }
    return true;
}

// ---------------------------------------------------------------- the run

bool CPostProcessing::Process(unsigned int fullWidth, unsigned int fullHeight, bool preview)
{
    // Held until the function returns, so everything below, including the stencils and the SCA
    // view, belongs to one locked calculation.
    const RV_EngineRunLock lock;  // one engine calculation at a time
    RV_UI_SetPOIAllowMode(preview ? 0 : 1);
    m_optimizerOptima = SOptimizerOptima();
    SMainWindowState& window = g_sMainWindowState;
    if (!preview)
    {
        if (RV_UI_GetAnimMode() != 1)
            RV_Diag(RV_DIAG_TIMING, "BEGIN\n");
        // Comes before the run takes memory of its own. A preview run leaves the scratch memory
        // alone.
        ReleaseScratch(_s_Size);
        RV_UI_SetIsCalculatingMode(1);
        // Clears a request left from earlier, so that it cannot count against the run now
        // starting.
        RV_UI_SetIsCalculatingCancelRequest(0);
        // The main window learns that a calculation starts.
        call(window.m_fnFitToScreenOnFirstCalculation);
        window.Post(window.m_fnEnableSaveProject);
        // Takes effect from the third full run on.
        if (++window.m_iPostProcessingCounter > 2)
            window.Post(window.m_fnTimelineSetAllUnselected);
        window.Post(window.m_fnUpdateWindowTitle);
    }

    SetProcessData();
    // Operators that are not built yet are named once per full run.
    CMissingOperatorReport missing(uiCATEGORY_CHAIN, !preview);
    // Remembered because small pictures switch the mode off for this run; it is put back once the
    // run is done.
    const unsigned int panoramaMode = RV_UI_GetPanoramaMode();
    unsigned short* const buffer = preview ? _s_pusPreviewBuffer : _s_pusBuffer;
    const QSize size = preview ? _s_PreviewSize : _s_Size;
    const bool haveBuffer = buffer && size.width() > 0 && size.height() > 0;
    const int w = size.width(), h = size.height();
    // Without a buffer the result is false, but the function still goes on to its end so that the
    // calculating state is reset.
    bool complete = haveBuffer;

    if (haveBuffer)
    {
        if (w < iMIN_PANORAMA_SIDE || h < iMIN_PANORAMA_SIDE)
            RV_UI_SetPanoramaMode(0);
        const double start = RV_UI_GetActualTime();

        // The unprocessed image for the operators that blend it back in.
        bool needsOriginal = false;
        // The need is settled before the first kernel runs: the buffer is overwritten in place, so
        // the copy has to be taken ahead of the optimiser and the film type.
        for (const SOperator& op : m_vOperators)
            needsOriginal |= op.bActive && RV_UI_checkKernelIsOriginalBlend(op.Kernel.toLatin1().constData()) != 0;
        unsigned short* original = nullptr;
        if (needsOriginal)
        {
            original = RV_AllocArray<unsigned short>(RV_SafeSize((size_t)w, (size_t)h, 3));
            if (original)
                std::memcpy(original, buffer, (size_t)w * (size_t)h * 6);
            else
            {
                // Reported; the operators that need the copy are left out.
                complete = false;
                // The run goes on without the copy. RunChain then gets a null pointer, skips the
                // blending kernels and still processes the other operators, while Process returns
                // false.
                HDRProgressThread::AddMessage(uiCATEGORY_CHAIN, outOfMemoryText(), 2);
                RV_Diag(RV_DIAG_WARNING, "Original-Blend: %s\n", outOfMemoryText().toLocal8Bit().constData());
            }
        }

        // The luminance weights have to be set before the chain, because RunChain copies them into
        // the block of each operator.
        if (OptionsWindowState().bLuminanceAuto.load())
            RV_UI_SetLuminanceRGBFromBuffer(buffer, w, h, 1);
        else
            SetLuminanceRGBBySliderValues();

        // A locked structure leaves out both optimiser passes, this one before the chain and the
        // second one after it.
        if (!preview && !m_bStructureLocked)
        {
            RunOptimizerPass1(fullWidth, fullHeight, buffer, size);
            HDRProgressThread::AddMessage(uiCATEGORY_OPTIMIZER1, 1.0f);
        }
        // The film type mode decides the place: 0 applies the film type ahead of the operators,
        // any other value after the chain and the second optimiser pass.
        if (RV_UI_GetFilmTypeAfterPPMode() == 0)
        {
            if (printsSections(preview))
                RV_Diag(RV_DIAG_TIMING, "Prcoess Filmtype (Pre) --------------------------------------------\n");
            ProcessFilmType(fullWidth, fullHeight, preview, buffer, size);
        }
        if (printsSections(preview))
            RV_Diag(RV_DIAG_TIMING, "Post-Processing ---------------------------------------------------\n");

        RunChain(fullWidth, fullHeight, preview, buffer, size, original);

        if (!preview)
        {
            HDRProgressThread::AddMessage(uiCATEGORY_CHAIN, 1.0f);
            if (!m_bStructureLocked)
            {
                ProcessOptimizerPass2(fullWidth, fullHeight, false, buffer, size);
                HDRProgressThread::AddMessage(uiCATEGORY_OPTIMIZER2, 1.0f);
            }
        }
        if (RV_UI_GetFilmTypeAfterPPMode() != 0)
        {
            if (printsSections(preview))
                RV_Diag(RV_DIAG_TIMING, "Prcoess Filmtype (Post) -------------------------------------------\n");
            ProcessFilmType(fullWidth, fullHeight, preview, buffer, size);
        }

        // Runs after all operators and the film type, so the stencils copy finished pixels.
        if (RV_UI_GetPPStencilCopyMode() != 0)
        {
            // A copy: the editor may change its stencils while this run goes on.
            const SStencilRawData stencils = window.m_fnGetStencilRawData ? window.m_fnGetStencilRawData()
                                                                          : SStencilRawData();
            if (stencils.iCount > 0)
            {
                const double stencilStart = RV_UI_GetActualTime();
                RV_UI_StencilCopyAll(stencils.iCount, stencils.afDestinationX, stencils.afDestinationY,
                                     stencils.afRadius, stencils.afSourceX, stencils.afSourceY,
                                     (unsigned int)w, (unsigned int)h, buffer, buffer);
                RV_Diag(RV_DIAG_TIMING, "%11.4f ms Stencil-Paint()\n", RV_UI_GetActualTime() - stencilStart);
            }
        }
        // Only the chain needs the copy; the pointer is null when no active operator asked for it.
        RV_Free(original);

        // Replaces the picture in the working buffer by the view, so it has to come last.
        if (PostProcessingDockOrDefaults().IsSCAViewOn())
            ShowSCAView(buffer, size);
        if (!preview)
            m_bParameterChanged = false;

        RV_UI_SetPanoramaMode(panoramaMode);
        if (printsSections(preview))
            RV_Diag(RV_DIAG_TIMING, "END\n");
        const double milliseconds = RV_UI_GetActualTime() - start;
        RV_Diag(RV_DIAG_TIMING, "%11.4f ms Process()\n", milliseconds);
        std::fflush(stdout);
        if (HDRStatistic* statistic = window.m_pStatistic)
            statistic->HandleValue(QStringLiteral("m_iHighestPPCalcTime"), (int)milliseconds);
    }

    // Outside the buffer branch on purpose: these modes were set at the start even when there was
    // nothing to process.
    RV_UI_SetPOIAllowMode(0);
    if (!preview)
    {
        // Without a buffer nothing was calculated, so the change mark stays set.
        if (haveBuffer)
            m_bChanged = false;
        RV_UI_SetIsCalculatingMode(0);
        RV_UI_SetIsCalculatingCancelRequest(0);
    }
    return complete;
}

void CPostProcessing::RunChain(unsigned int fullWidth, unsigned int fullHeight, bool preview, unsigned short* buffer,
                               const QSize& size, const unsigned short* original)
{
    int active = 0;
    for (const SOperator& op : m_vOperators)
        active += op.bActive ? 1 : 0;
    // Each active operator gets an equal share 1/c of the progress. The minimum of 1 avoids a
    // division by zero when none is active.
    const float c = active > 0 ? (float)active : 1.0f;
    float d = 0.0f;

    CPipelineRun run(buffer, size, preview);
    RV_Params& block = run.m_Block;
    unsigned short noDepth = 0;

    for (size_t i = 0; i < m_vOperators.size(); ++i)
    {
        const SOperator& op = m_vOperators[i];
        if (!op.bActive)
            continue;
        const QByteArray kernelName = op.Kernel.toLatin1();
        const char* kernel = kernelName.constData();
        const int parameters = std::min<int>(op.vParameters.size(), RV_PARAM_SLOTS);

        // The chain flags of the operator's three steps.
        const bool smoothing = hasSmoothing(op);
        // Decides only how the chain flags are linked: a main step that is not needed is treated
        // as absent when the neighbours of the other steps are determined.
        const bool mainNeeded = IsMainKernelNeeded(op);
        const bool lastCPU = IsLastKernelCPU((unsigned int)i);
        const bool nextCPU = IsNextKernelCPU((unsigned int)i);
        const bool smoothForces = smoothing && forcesCPU(pcSMOOTH_KERNEL);
        const bool mainForces = forcesCPU(kernel);
        const bool bwForces = forcesCPU(pcBWPOINT_KERNEL);
        // The step after smoothing is the main kernel if needed, else the black and white point
        // step, else the next operator. The flags below follow the same idea for the main kernel
        // and for the point step.
        const bool smoothLast = mainNeeded ? mainForces : (op.bCalcBW ? bwForces : nextCPU);
        const bool f = smoothing ? smoothForces : lastCPU;
        const bool l = op.bCalcBW ? bwForces : nextCPU;
        const bool bwFirst = mainNeeded ? mainForces : (smoothing ? smoothForces : lastCPU);

        // A fresh block for every operator.
        std::memset(&block, 0, sizeof(block));
        block.previewscalingfactor = RV_UI_GetPreviewScalingFactorFromResolution(
            (int)fullWidth, (int)fullHeight, size.width(), size.height());
        RV_UI_GetLuminanzConvRGB(&block.lumr, &block.lumg, &block.lumb);
        block.kernel_exponent = RV_UI_GetKernelExponent();
        block.loopstep = (int32_t)RV_UI_GetLoopstep();
        // Measured before smoothing, so the kernels see the range the previous operator left
        // behind.
        if (op.bReadBWPoint)
            measureLuminance(block, buffer, size);

        float z = 0.0f;
        if (smoothing)
        {
            // Smoothing borrows the operator's slots for its own parameters, which is why the
            // operator's values are loaded only after this block.
            clearSlots(block);
            block.p[0][0] = 0.4f;
            block.p[1][0] = 0.0f;
            static const float curve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 1.0f};
            std::memcpy(block.p[2], curve, sizeof(curve));
            block.p[3][0] = 0.0f;
            block.p[3][1] = 100.0f;
            // The index counts from 1: a result of 3 takes the second value of vParameters[2].
            // Zero, a negative or a too large index keeps the default of 100.
            const int g = RV_UI_getKernelGeometryIndex(kernel);
            if (g > 0 && g - 1 < parameters)
                block.p[3][1] = op.vParameters[g - 1].pfValues[1];
            // Smoothing takes the first half of the operator's share. For the second of four
            // operators it covers 0.25 to 0.375, and the main kernel 0.375 to 0.5.
            run.Run(pcSMOOTH_KERNEL, buffer, d / c, 0.5f / c, lastCPU, smoothLast);
            z = 0.5f;
        }

        for (int j = 0; j < parameters; ++j)
            op.vParameters[j].CopyTo(block.p[j], RV_PARAM_SLOT_SIZE);

        if (!preview)
            HDRProgressThread::AddMessage(uiCATEGORY_CHAIN, op.sDisplayName, 0, (d + z) / c);

        if (m_pExposureSeries && m_pExposureSeries->m_pusDepthMap)
        {
            block.depthmapwidth = (int32_t)m_pExposureSeries->m_uiDepthWidth;
            block.depthmapheight = (int32_t)m_pExposureSeries->m_uiDepthHeight;
            block.depthmap = m_pExposureSeries->m_pusDepthMap;
        }
        else
        {
            block.depthmapwidth = 1;
            block.depthmapheight = 1;
            block.depthmap = &noDepth;
        }

        const float s = (1.0f - z) / c;
        const float t0 = (d + z) / c;
        // The first match wins. The multi-pass noise reductions are kept for full runs; in a
        // preview the same kernels fall through to a single pass at the end.
        if (RV_UI_checkKernelIsTonemapping(kernel) != 0)
            run.RunToneMapping(kernel, t0, s, f, l);
        else if (RV_UI_checkKernelIsOriginalBlend(kernel) != 0)
        {
            if (original)
                run.Run(kernel, original, t0, s, f, l);
        }
        else if (!preview && (op.Kernel == QLatin1String(pcDENOISE_HD) ||
                              op.Kernel == QLatin1String(pcDENOISE_CLASS_HD) ||
                              op.Kernel == QLatin1String(pcDENOISE_UHD)))
            run.RunDenoiseTwoPass(op.Kernel, t0, s, f, l);
        else if (!preview && op.Kernel == QLatin1String(pcDENOISE_ITER_HD))
            run.RunDenoiseIterated(kernel, t0, s, f, l);
        else
            run.Run(kernel, buffer, t0, s, f, l);

        if (op.bCalcBW)
        {
            // The point kernel works from the luminance range of the picture as the main step left
            // it, so the range is measured anew and the operator's parameters are removed. It has
            // no share of the progress.
            clearSlots(block);
            measureLuminance(block, buffer, size);
            run.RunWithCategory(pcBWPOINT_KERNEL, buffer, -1, 0.0f, 0.0f, bwFirst, nextCPU);
        }

        d += 1.0f;
        if (!preview)
            HDRProgressThread::AddMessage(uiCATEGORY_CHAIN, d / c);
    }
}

void CPostProcessing::ShowSCAView(unsigned short* buffer, const QSize& size)
{
    // Counts single 16-bit values, three per pixel, not pixels or bytes.
    const size_t values = RV_SafeSize((size_t)size.width(), (size_t)size.height(), 3);
    unsigned short* map = RV_AllocArray<unsigned short>(values);
    if (!map)
        return;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    RV_UI_GetLuminanzConvRGB(&r, &g, &b);
    // The view shows either the per-pixel colour map or, with the adaptive mode off, one flat
    // colour made from the global weights.
    if (RV_UI_GetAdaptiveLumPerPixelMode() >= 1)
    {
        RV_calcTMcalcColmap(buffer, map, size.width(), size.height(), 6, 6, 1.0f);
        // Twice the map, kept within 16 bits.
        for (size_t k = 0; k < values; ++k)
            buffer[k] = (unsigned short)std::min<unsigned int>(2u * map[k], 65535u);
    }
    else
    {
        // The weights as a flat colour (x 65555, truncated, kept within 16 bits).
        auto level = [](float weight) {
            // Limited before the cast, since converting a value outside the 16-bit range would be
            // undefined. A weight of 0.5 gives 32777, and 1.0 gives 65555, limited to 65535.
            const double v = std::trunc((double)(weight * 65555.0f));
            return (unsigned short)std::clamp(v, 0.0, 65535.0);
        };
        const unsigned short rgb[3] = {level(r), level(g), level(b)};
        for (size_t k = 0; k < values; ++k)
            buffer[k] = rgb[k % 3];
    }
    RV_Free(map);
}

// ---------------------------------------------------------------- pictures

QPixmap CPostProcessing::CreatePixmap(bool borderColor, bool preview)
{
    const unsigned short* buffer = preview ? _s_pusPreviewBuffer : _s_pusBuffer;
    const QSize size = preview ? _s_PreviewSize : _s_Size;
    // No buffer or an empty size yields a null pixmap, which the caller can test for.
    if (!buffer || size.width() < 1 || size.height() < 1)
        return QPixmap();
    const unsigned int w = (unsigned int)size.width(), h = (unsigned int)size.height();
    QPixmap pixmap = IExposure::CreatePixmap(buffer, w, h, w, h);
    // If the border colour is wanted but there are no RGBA pixels, neither branch runs and the
    // background keeps the colour set last.
    if (borderColor && IExposure::sm_pbRGBA)
    {
        RV_UI_GetBorderColorFromBuffer((int)w, (int)h, reinterpret_cast<const uint32_t*>(IExposure::sm_pbRGBA),
                                       &IExposure::sm_pbBackgroundColor[0], &IExposure::sm_pbBackgroundColor[1],
                                       &IExposure::sm_pbBackgroundColor[2]);
    }
    else if (!borderColor)
    {
        // A fixed dark grey, written to the background colour that IExposure shares.
        IExposure::sm_pbBackgroundColor[0] = 46;
        IExposure::sm_pbBackgroundColor[1] = 46;
        IExposure::sm_pbBackgroundColor[2] = 46;
    }
    return pixmap;
}

QPixmap CPostProcessing::CreateHistogram(int width, int height, bool luminance, bool red, bool green, bool blue,
                                         bool cumulative)
{
    // The histogram always comes from the full working buffer, never from the preview, and is a
    // null pixmap while that buffer is absent.
    if (!_s_pusBuffer || _s_Size.width() < 1 || _s_Size.height() < 1)
        return QPixmap();
    return IExposure::CreateHistogram(_s_pusBuffer, (unsigned int)_s_Size.width(), (unsigned int)_s_Size.height(),
                                      (unsigned int)width, (unsigned int)height, luminance, red, green, blue,
                                      cumulative);
}
