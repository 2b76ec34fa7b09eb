// The frame every alignment search shares (shift, rotation, zoom and the mesh
// searches): null tests, buffers, the exposure's threshold bitmap, the
// congruence before, and after the search's warp the congruence after and the
// acceptance test. Internal to the fusion engine.
#pragma once

#include <cstddef>
#include <cstdint>

// The alignment tuning values of the loaded quality preset, read once at the
// start of a search so that one search always works with one consistent set.
struct RV_AlignTuning
{
    float scrollRadius;
    int scrollEqualLinesXStop;
    int scrollEqualLinesYStop;
    int scrollSampleRate;
    int detailEqualLinesStop;
    float zoomPercent;
    int zoomSteps;
    int zoomCenterSteps;
    int zoomSampleRate;
    int zoomSampleRateCenter;
    float rotateMaxAngle;
    int rotateAngleSteps;
    int rotateCenterSteps;
    int rotateSampleRate;
    int rotateSampleRateCenter;
    float minEquality;
    float minimumImprovement;
    bool lowPassCheck;
};

RV_AlignTuning RV_ReadAlignTuning();

// Signed offsets in search order 0, -1, +1, -2, +2, ...: index k gives
// (k + 1) / 2, negated when k is odd.
inline int RV_AlignOffset(int k)
{
    const int v = (k + 1) / 2;
    return (k & 1) ? -v : v;
}

class RV_AlignFrame
{
public:
    RV_AlignFrame() = default;
    ~RV_AlignFrame();
    RV_AlignFrame(const RV_AlignFrame&) = delete;
    RV_AlignFrame& operator=(const RV_AlignFrame&) = delete;

    // Steps up to the congruence before. extraBytes asks for a further
    // buffer of the search's own (column tables, mesh records), allocated
    // whether or not a workspace is given. flatTest adds the shift search's
    // test for coinciding thresholds. Returns RV_OK when the search may run,
    // else the result code to return (-2, -1, -3 or -4).
    // The two congruence out-pointers are required (-2 when null).
    //
    // Pixels that do not record the scene clearly (luminance within a few
    // levels of a class threshold, or a clipped channel) take no part in the
    // congruences; a frame with fewer than a tenth of its pixels left is
    // unusable (-3). With markUnrecorded the search's bitmap carries those
    // pixels marked RV_MTB_EXCLUDED too; the mesh searches, whose local
    // patterns need every pixel's class, ask for the bitmap without marks.
    int begin(void* workspace, const uint16_t* referenceImage, const uint16_t* image, int width,
              int height, const uint8_t* referenceBitmap, size_t extraBytes, bool flatTest,
              float* congruenceBefore, float* congruenceAfter, bool markUnrecorded = true);

    // After the search has written the work image: bitmap and congruence of
    // the work image, written to congruenceAfter, then the acceptance test.
    // On acceptance the work image is copied over image and RV_OK returned;
    // otherwise RV_ERR_NOT_FOUND (RV_ERR_NOMEM when the low-pass test found
    // no memory) and image is untouched.
    //
    // The acceptance test: the congruence must rise by more than the least
    // improvement and reach the least congruence, and (with the low-pass
    // check on) the congruence of the box-filtered exposure (radius 2, the
    // same filter before and after the warp) against the same reference must
    // rise by more than the least improvement too. The thresholds of a very
    // dark frame lie inside its noise, so its plain bitmap is mostly noise,
    // and a warp that smooths the noise (a zoom, a turn) or pushes noisy
    // borders out raises the plain congruence without aligning anything; on
    // the filtered image the noise is gone and only a real move still gains.
    int finish(uint16_t* image);

    uint8_t* bitmap() const { return m_bitmap; }
    uint16_t* work() const { return m_work; }
    void* extra() const { return m_extra; }
    const uint8_t* referenceBitmap() const { return m_reference; }
    const RV_AlignTuning& tuning() const { return m_tuning; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    RV_AlignTuning m_tuning{};
    const uint8_t* m_reference = nullptr;
    uint8_t* m_bitmap = nullptr;
    uint8_t* m_scratch = nullptr;
    uint16_t* m_work = nullptr;
    void* m_extra = nullptr;
    void* m_owned = nullptr;
    int m_width = 0;
    int m_height = 0;
    float* m_congruenceAfter = nullptr;
    float m_before = 0.0f;
};

// The congruence of the box-filtered (radius 2, edges repeated) luminance
// of an RGB16 image, turned into a smoothed 4-class threshold bitmap as for
// the plain congruence, with a reference bitmap. `buffer` holds 2 x width x
// height bytes and is overwritten. -1 when the filter's rows cannot be
// allocated.
float RV_calcLowPassCongruence(const uint16_t* image, int width, int height, const uint8_t* referenceBitmap,
                               uint8_t* buffer);
