// COptimizerPass1Cache: the working picture after the automatic optimiser's
// first pass (its two noise reductions before the operator chain), kept from
// one post-processing run to the next. The pass reads the picture the run
// starts from and settings that no slider of the operator chain touches, so
// a slider change, which runs the chain again over the same picture, takes
// the kept result instead of running the two noise reductions again.
//
// The key is exact. The picture before the pass is compared value for value
// with a kept copy (whatever changed the merged source, its size or the
// scaling into the working buffer shows there), and SOptimizerPass1Key holds
// every other value the pass reads: the full image size the working picture
// stands for, the dock's noise offset, batch mode, the engine settings the
// parameter block is filled from or the kernel manager chooses its road by,
// and the estimator and dispatcher in use. A pass that was cancelled or whose
// kernel reported an error is not kept.
//
// Memory: two pictures of the working size (before and after the pass),
// 6 bytes a pixel each, kept only for working pictures of at most
// MaxPixels() (twice the engine's preview size): a 1224 x 816 preview keeps
// 2 x 6.0 MB; a full-size run is never kept and leaves the kept preview alone.
//
// Threads: CPostProcessing::Process uses it under the engine's run lock; the
// GUI thread only frees it (CPostProcessing::DeleteBuffer) while no run goes on.
#pragma once

#include "model/ppdockstate.h"

#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>

// Every value besides the picture that the first optimiser pass reads.
struct SOptimizerPass1Key
{
    // The values in place now for a pass over a picture of `size` that
    // stands for an image of fullWidth x fullHeight.
    static SOptimizerPass1Key Current(unsigned int fullWidth, unsigned int fullHeight, const QSize& size);
    // Bit for bit (a float that is not a number never equals itself here).
    bool operator==(const SOptimizerPass1Key& other) const;
    bool operator!=(const SOptimizerPass1Key& other) const { return !(*this == other); }

    int iWidth = 0, iHeight = 0;
    unsigned int uiFullWidth = 0, uiFullHeight = 0;
    float fDenoiseOffset = 0.0f;
    unsigned int uiBatchMode = 0;
    // The parameter block's settings.
    int iLoopstep = 0;
    float afLuminance[3] = {};
    float fKernelExponent = 0.0f;
    unsigned int uiPanoramaMode = 0;
    float fEdgeProtectExponent = 0.0f, fEdgeProtectSlider = 0.0f;
    float fQuality = 0.0f, fSampleRate = 0.0f, fAnimCount = 0.0f;
    // The kernel manager's road: processor or device.
    int iForceMode = 0;
    int iKernelForcesCPU = 0;
    double adMaxMemAllocSize[4] = {};
    // What computes: the noise estimator and the kernel dispatcher.
    const void* pEstimator = nullptr;
    const void* pDispatcher = nullptr;
};

class COptimizerPass1Cache
{
public:
    COptimizerPass1Cache() = default;
    COptimizerPass1Cache(const COptimizerPass1Cache&) = delete;
    COptimizerPass1Cache& operator=(const COptimizerPass1Cache&) = delete;

    // Working pictures above this many pixels are never kept.
    static std::size_t MaxPixels();

    // When a result for `key` over the picture now in `buffer` is kept:
    // copies it into `buffer`, gives `optima` the noise optimum the pass
    // found and returns true. Otherwise false, nothing changed.
    bool Restore(const SOptimizerPass1Key& key, unsigned short* buffer, SOptimizerOptima& optima) const;
    // Before the pass: forgets what is kept and copies the picture the pass
    // starts from. False when the memory is missing, or when the picture is
    // above MaxPixels() (then what is kept stays); Keep then does nothing.
    bool Prepare(const SOptimizerPass1Key& key, const unsigned short* buffer);
    // After a clean pass that Prepare accepted: keeps its result and optimum.
    void Keep(const unsigned short* buffer, const SOptimizerOptima& optima);
    // Frees both pictures.
    void Clear();

    bool HasResult() const { return m_bValid; }
    // The bytes held (both pictures).
    std::size_t Bytes() const;

private:
    SOptimizerPass1Key m_Key;
    // Plain heap blocks, not the engine's: the one cache of the program
    // is a static that may outlive the engine's allocator.
    std::unique_ptr<unsigned short[]> m_pusInput;
    std::unique_ptr<unsigned short[]> m_pusOutput;
    std::size_t m_uiValues = 0;  // of each picture
    bool m_bPrepared = false;
    bool m_bValid = false;
    bool m_bDenoiseFound = false;
    float m_fDenoiseOptimum = 0.0f;
};
