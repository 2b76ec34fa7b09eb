// Alignment quality presets and the zoom interpolation table.
#include "engine/fusion/RV_alignpresets.h"
#include "engine/fusion/RV_fusion.h"

#include "engine/core/RV_tables.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_runlock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Holds the process-wide tuning values of the alignment searches and fills them from one of four
// quality rows; separately, it fills the shared zoom lookup table from a chosen curve. Apart from
// the low-pass switch, the values are zero until RV_UI_SetAlignQualityValues has run, so that call
// has to come before a search. The rotation and zoom scorers also read their sampling rates
// straight from these globals while they work, so no value may change during a search.
int RV_align_mulitpass_maxpasses;
float RV_align_multipass_minimumimprove;
float RV_align_scroll_radius;
int RV_align_scroll_equallinesx_stop;
int RV_align_scroll_equallinesy_stop;
int RV_align_scroll_abtastrate;
int RV_align_detail_equallines_stop;
float RV_align_zoom_percent;
int RV_align_zoom_steps;
int RV_align_zoom_centersteps;
int RV_align_zoom_abtastrate;
int RV_align_zoom_abtastrateC;
float RV_align_rotate_maxangle;
int RV_align_rotate_anglesteps;
int RV_align_rotate_centersteps;
int RV_align_rotate_abtastrate;
int RV_align_rotate_abtastrateC;

int RV_align_skip_on_no_change;
float RV_def_pic_min_equality;
float RV_align_minimum_improvement;
int RV_align_lowpass_check = 1;
int RV_align_use_self_congruence;
int RV_align_pass_reduce;
int RV_align_zoom_predict_direction;

namespace
{
const double kPi = 3.14159265358979323846;

struct AlignPreset
{
    int maxpasses;
    float scrollRadius;
    int equallinesyStop;
    int detailEquallinesStop;
    float zoomPercent;
    // Steps on each side of 1. The normal row gives coarse scales 0.10 / 20 = 0.005 apart, and the
    // fine pass then moves in steps of 0.10 / (20 x 20) = 0.00025.
    int zoomSteps;
    int zoomCentersteps;
    int zoomAbtastrate;
    float rotateMaxangle;
    int rotateAnglesteps;
    // The cost grows with the square of this: 2 steps make 5 x 5 pivots, each tried with 2 x 10 +
    // 1 angles in the normal row.
    int rotateCentersteps;
    int rotateAbtastrate;
};

// Quality 0 fast, 1 normal, 2 high, 3 ultra.
const AlignPreset kPresets[4] = {
    {4, 0.06f, 20, 20, 0.08f, 10, 2, 80, 4.0f, 8, 1, 80},
    {5, 0.10f, 30, 30, 0.10f, 20, 3, 100, 5.0f, 10, 2, 100},
    {6, 0.16f, 40, 60, 0.12f, 30, 4, 100, 6.0f, 12, 3, 100},
    {7, 0.24f, 50, 90, 0.15f, 40, 5, 100, 7.0f, 14, 4, 100},
};

double signOf(double d)
{
    return d > 0.0 ? 1.0 : (d < 0.0 ? -1.0 : 0.0);
}

// The interpolation curve of `mode` at t in 0..1.
double zoomCurve(int mode, double t)
{
    const double d = t - 0.5;
    // Distance from the middle, scaled to 0..1. The roots are taken of this and the sign put back
    // afterwards, since a root of a negative d would be NaN. In mode 2, t = 0.25 gives a = 0.5 and
    // a result of (1 - 0.707) / 2 = 0.146.
    const double a = 2.0 * std::fabs(d);
    switch (mode)
    {
    case 1:
        return t;
    case 2:
        return (signOf(d) * std::sqrt(a) + 1.0) * 0.5;
    case 3:
        return (signOf(d) * std::pow(a, 0.333) + 1.0) * 0.5;
    case 4:
        return (std::sin(d * kPi) + 1.0) * 0.5;
    case 5:
        return (std::sin(signOf(d) * std::sqrt(a) * 0.5 * kPi) + 1.0) * 0.5;
    case 6:
        return (std::sin(signOf(d) * std::pow(a, 0.333) * 0.5 * kPi) + 1.0) * 0.5;
    default:
        return 0.0;
    }
}
}  // namespace

void RV_UI_SetAlignQualityValues(int quality)
{
    RV_ASSERT_RUN_HELD();  // a running search reads these values
    if (quality < 0 || quality > 3)
        quality = 1;
    const AlignPreset& p = kPresets[quality];
    RV_align_mulitpass_maxpasses = p.maxpasses;
    RV_align_multipass_minimumimprove = 0.002f;
    RV_align_scroll_radius = p.scrollRadius;
    // The largest int: the horizontal phases of the shift search run through their whole range,
    // while the vertical stop of 30 ends a phase after 15 rows in succession without gain.
    RV_align_scroll_equallinesx_stop = 2147483647;
    RV_align_scroll_equallinesy_stop = p.equallinesyStop;
    RV_align_scroll_abtastrate = 37;
    RV_align_detail_equallines_stop = p.detailEquallinesStop;
    RV_align_zoom_percent = p.zoomPercent;
    RV_align_zoom_steps = p.zoomSteps;
    RV_align_zoom_centersteps = p.zoomCentersteps;
    RV_align_zoom_abtastrate = p.zoomAbtastrate;
    // Equal rates at and off the centre let the zoom search share one set of reference samples.
    RV_align_zoom_abtastrateC = p.zoomAbtastrate;
    RV_align_rotate_maxangle = p.rotateMaxangle;
    RV_align_rotate_anglesteps = p.rotateAnglesteps;
    RV_align_rotate_centersteps = p.rotateCentersteps;
    RV_align_rotate_abtastrate = p.rotateAbtastrate;
    RV_align_rotate_abtastrateC = p.rotateAbtastrate;

    RV_align_skip_on_no_change = 1;
    RV_def_pic_min_equality = 0.5f;
    RV_align_minimum_improvement = 0.001f;
    RV_align_use_self_congruence = 0;
    RV_align_pass_reduce = 0;
    RV_align_zoom_predict_direction = 0;

    RV_Diag(RV_DIAG_INFO, "Align Quality: %d\r\n", quality);
}

void RV_UI_CalcZoomTable(int mode)
{
    for (int i = 0; i < RV_ZOOMTABLE_SIZE; ++i)
    {
        // Clamped before the cast, because converting a negative double to an unsigned integer is
        // undefined. Modes outside 1 to 6 fill the table with zeros.
        const double v = std::clamp(zoomCurve(mode, i / 65535.0), 0.0, 1.0);
        RV_izoomtable[i] = (uint32_t)(v * RV_ZOOM_ONE);
    }
    RV_Diag(RV_DIAG_INFO, "RV_UI_CalcZoomTable: %d\r\n", mode);
}
