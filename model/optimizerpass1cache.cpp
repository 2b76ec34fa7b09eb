// The kept result of the optimiser's first pass (optimizerpass1cache.h).
#include "model/optimizerpass1cache.h"

#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_stripelambda.h"
#include "model/openclmanager.h"
#include "model/ppoptimizerestimators.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{
// The kernel both noise reductions of the pass run.
const char* const pcPASS1_KERNEL = "RV_calcPixelDeNoiseLumHD";

template <typename T>
bool sameBits(const T& a, const T& b)
{
    // Works on the stored bytes: 0.0 and -0.0 differ, which costs only a fresh pass, while a NaN
    // matches itself if its bits are the same. An array arrives as T whole, so sizeof covers all
    // its elements.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Row stripes of a kept picture (width x height RGB16) on the task pool: at
// every slider change the picture is compared with the kept input and the
// kept output copied back, each a pass over the whole preview.
template <class Body>
void inStripes(int width, int height, Body&& body)
{
    const std::size_t row = (std::size_t)width * 3;
    // The body receives an offset and a count in 16-bit values, not bytes: at width 1224 a row is
    // 3672 values, so rows 10 to 19 give 36720 and 36720. Stripes may run at the same time, so a
    // body must write only inside its own range.
    rv_stripes::runStripes(height, rv_stripes::stripeCount(row * (std::size_t)height, std::size_t(1) << 18, height),
                           [&](int y0, int y1, int) { body(row * (std::size_t)y0, row * (std::size_t)(y1 - y0)); });
}
}  // namespace

SOptimizerPass1Key SOptimizerPass1Key::Current(unsigned int fullWidth, unsigned int fullHeight, const QSize& size)
{
    SOptimizerPass1Key k;
    k.iWidth = size.width();
    k.iHeight = size.height();
    k.uiFullWidth = fullWidth;
    k.uiFullHeight = fullHeight;
    k.fDenoiseOffset = PostProcessingDockOrDefaults().GetOptimizeOffset(IPostProcessingDock::eOptimizeDenoise);
    k.uiBatchMode = RV_UI_GetIsBatchMode();
    k.iLoopstep = RV_UI_GetLoopstep();
    RV_UI_GetLuminanzConvRGB(&k.afLuminance[0], &k.afLuminance[1], &k.afLuminance[2]);
    k.fKernelExponent = RV_UI_GetKernelExponent();
    k.uiPanoramaMode = RV_UI_GetPanoramaMode();
    k.fEdgeProtectExponent = RV_UI_GetTMEdgeProtectExponent();
    k.fEdgeProtectSlider = RV_UI_GetTMEdgeProtectExponentSlider();
    k.fQuality = RV_UI_GetCalculationQuality();
    k.fSampleRate = RV_UI_GetKernelSampleRate();
    k.fAnimCount = RV_UI_GetAnimCount();
    k.iForceMode = RV_UI_GetCalcForceMode();
    k.iKernelForcesCPU = RV_UI_checkKernelForcesCPU(pcPASS1_KERNEL);
    for (int i = 0; i < 4; ++i)
        k.adMaxMemAllocSize[i] = RV_UI_GetMaxMemAllocSize(i);
    k.pEstimator = reinterpret_cast<const void*>(OptimizerEstimators().deNoise);
    k.pDispatcher = reinterpret_cast<const void*>(OpenCLManager::KernelDispatcher());
    return k;
}

bool SOptimizerPass1Key::operator==(const SOptimizerPass1Key& o) const
{
    // A field added to the key must be filled in Current and compared here too, or a result
    // computed under another setting would be restored.
    return iWidth == o.iWidth && iHeight == o.iHeight && uiFullWidth == o.uiFullWidth &&
           uiFullHeight == o.uiFullHeight && sameBits(fDenoiseOffset, o.fDenoiseOffset) &&
           uiBatchMode == o.uiBatchMode && iLoopstep == o.iLoopstep && sameBits(afLuminance, o.afLuminance) &&
           sameBits(fKernelExponent, o.fKernelExponent) && uiPanoramaMode == o.uiPanoramaMode &&
           sameBits(fEdgeProtectExponent, o.fEdgeProtectExponent) &&
           sameBits(fEdgeProtectSlider, o.fEdgeProtectSlider) && sameBits(fQuality, o.fQuality) &&
           sameBits(fSampleRate, o.fSampleRate) && sameBits(fAnimCount, o.fAnimCount) &&
           iForceMode == o.iForceMode && iKernelForcesCPU == o.iKernelForcesCPU &&
           sameBits(adMaxMemAllocSize, o.adMaxMemAllocSize) && pEstimator == o.pEstimator &&
           pDispatcher == o.pDispatcher;
}

std::size_t COptimizerPass1Cache::MaxPixels()
{
    // The preview size counts in millions of pixels: 1.0 gives a limit of 2000000. It is read at
    // each call, so a changed setting applies from the next Prepare.
    return (std::size_t)(2.0 * (double)RV_UI_GetPreviewSize() * 1000000.0);
}

bool COptimizerPass1Cache::Restore(const SOptimizerPass1Key& key, unsigned short* buffer,
                                   SOptimizerOptima& optima) const
{
    // The key goes first because it is cheap and holds the width and height: once it matches, the
    // stripes below cover the size the caller described.
    if (!m_bValid || !buffer || key != m_Key)
        return false;
    // Lets the remaining stripes skip their comparison once one has found a difference. Relaxed
    // order is enough, as the flag publishes no other data.
    std::atomic<bool> same{true};
    const unsigned short* input = m_pusInput.get();
    inStripes(m_Key.iWidth, m_Key.iHeight, [&](std::size_t first, std::size_t count) {
        if (same.load(std::memory_order_relaxed) &&
            std::memcmp(input + first, buffer + first, count * sizeof(unsigned short)) != 0)
            same.store(false, std::memory_order_relaxed);
    });
    // Nothing has been written to the buffer so far, so a mismatch leaves the caller's picture
    // ready for the real pass.
    if (!same.load())
        return false;
    const unsigned short* output = m_pusOutput.get();
    inStripes(m_Key.iWidth, m_Key.iHeight, [&](std::size_t first, std::size_t count) {
        std::memcpy(buffer + first, output + first, count * sizeof(unsigned short));
    });
    if (m_bDenoiseFound)
        optima.Set(IPostProcessingDock::eOptimizeDenoise, m_fDenoiseOptimum);
    return true;
}

bool COptimizerPass1Cache::Prepare(const SOptimizerPass1Key& key, const unsigned short* buffer)
{
    // A picture that is never kept leaves what is kept alone.
    if (!buffer || key.iWidth < 1 || key.iHeight < 1 ||
        (std::size_t)key.iWidth * (std::size_t)key.iHeight > MaxPixels())
        return false;
    // Dropped before the input is overwritten: if the pass is then cancelled and Keep never comes,
    // the new input must not be paired with the old output.
    m_bValid = false;
    m_bPrepared = false;
    // At most MaxPixels(): the count cannot wrap around.
    const std::size_t values = (std::size_t)key.iWidth * (std::size_t)key.iHeight * 3;
    // Blocks are reused when only the shape changes: 1224 x 816 and 816 x 1224 both need 2996352
    // values, and the key tells them apart.
    if (values != m_uiValues)
    {
        // Frees the old pair before the new one is allocated, so both pairs are never held
        // together.
        Clear();
        m_pusInput.reset(new (std::nothrow) unsigned short[values]);
        m_pusOutput.reset(new (std::nothrow) unsigned short[values]);
        if (!m_pusInput || !m_pusOutput)
        {
            // One of the two allocations may have succeeded; this releases it and zeroes the
            // count, so the next Prepare tries again.
            Clear();
            return false;
        }
        m_uiValues = values;
    }
    std::memcpy(m_pusInput.get(), buffer, values * sizeof(unsigned short));
    m_Key = key;
    m_bPrepared = true;
    return true;
}

void COptimizerPass1Cache::Keep(const unsigned short* buffer, const SOptimizerOptima& optima)
{
    // Without an accepted Prepare the output block may be null or belong to another picture.
    if (!m_bPrepared || !buffer)
        return;
    // The length comes from Prepare, so the buffer must hold a picture of the same size as the one
    // given there.
    std::memcpy(m_pusOutput.get(), buffer, m_uiValues * sizeof(unsigned short));
    m_bDenoiseFound = optima.abFound[IPostProcessingDock::eOptimizeDenoise];
    m_fDenoiseOptimum = optima.afValue[IPostProcessingDock::eOptimizeDenoise];
    // Each Prepare allows one Keep; a second call changes nothing.
    m_bPrepared = false;
    m_bValid = true;
}

void COptimizerPass1Cache::Clear()
{
    m_pusInput.reset();
    m_pusOutput.reset();
    // Zero never equals the count of an accepted picture, which is at least 3, so the next Prepare
    // allocates anew.
    m_uiValues = 0;
    m_bPrepared = m_bValid = false;
}

std::size_t COptimizerPass1Cache::Bytes() const
{
    return 2 * m_uiValues * sizeof(unsigned short);
}
