// Stacking a sequence of pictures of one size into one master frame: the
// average of every channel value over the frames. Light frames (pictures of
// the subject) are each aligned onto the first one before they are added;
// dark and flat frames are added as they are. The frames are loaded and
// converted in batches on the job threads, so that memory holds at most one
// batch of pictures besides the 32-bit sums.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace FrameStack
{
enum EFrameKind
{
    eLIGHTFRAMES,
    eDARKFRAMES,
    eFLATFRAMES
};

// No more frames than this are stacked: 30000 x 65535 still fits the 32-bit
// sums.
constexpr int iMAX_FRAMES = 30000;

// The re-exposure target that brings a fully decoded RAW frame of average
// luminance `average` towards its embedded preview's `previewLuminance`:
// sign(d) x 0.5 x |d|^0.175 + 0.5 with d = previewLuminance - average,
// held to 0.01 .. 1 (equal averages give the neutral 0.5).
float BrightnessTarget(float previewLuminance, float average);

// Frames loaded at once: twice the threads when there are more frames than
// that, else the threads (at least 1).
int BatchSize(int frames, int threads);

// "<name>_plus_<frames - 1>_Master<kind>": the reference file's name without
// folder and last ending ("MyImage" when nothing is left).
QString MasterName(const QString& referencePath, int frames, EFrameKind kind);

struct SSettings
{
    EFrameKind eKind = eLIGHTFRAMES;
    float fAccuracy = 0.5f;      // lifted, as the searches take it (DialogSliderValue)
    float fSearchRadius = 0.5f;  // lifted
    int iThreads = 1;            // the engine's ideal thread count
    QString sTitle;              // the progress window's base title
};

struct SMaster
{
    int iWidth = 0;
    int iHeight = 0;
    int iFrames = 0;          // frames added to the sums
    QString sReferencePath;   // the frame that set the size
    std::vector<uint16_t> vPixels;  // RGB16 rows top-down; empty: nothing to save
};

// Stacks the frames (already sorted, at most iMAX_FRAMES are read): each is
// loaded and turned upright; a frame that cannot be read or whose size
// differs from the first readable one is passed over. Progress goes to
// category 1 of the running progress display; a lack of memory is posted
// there as an error. Runs on any thread; the caller waits.
SMaster Stack(const QStringList& paths, const SSettings& settings);
}  // namespace FrameStack
