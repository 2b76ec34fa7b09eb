// Weight-map strokes: one stroke of weight-map painting turned into dabs on
// the manual weight maps of a series' exposures.
//
// The preview reports a stroke as label pixels; a label pixel p becomes the
// working position p / k (k the label's zoom, WeightStrokeZoom), and from it
// the full-size and preview positions: with the preview mode on the working
// picture is the preview (full = working / q), otherwise the full picture
// (preview = working x q), q being the engine's preview scaling factor.
// A point closer than 3 working pixels on both axes to the last applied dab
// of the same stroke is skipped; the last dab starts at (-10, -10).
//
// Tools: the brush adds +0.05 o at the dab centre of the target exposure and,
// with the stamp, -0.05 o / (n - 1) on each of the other n - 1 exposures of
// the series; the soften tool blurs the map inside the brush (target, or every
// exposure with the stamp); the flat tool resets the maps to 0 inside the
// brush (target, or every exposure with the stamp); erase adds -0.03 o on the
// target alone. Brush and soften dabs go into the full-size maps, and the
// preview maps are rebuilt once per stroke; flat and erase dabs go into both
// sizes directly. In panorama mode every dab is repeated one map width to the
// left and to the right, so strokes wrap around a 360-degree panorama.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QVector>

class CExposure;
class CExposureSeries;

enum class EWeightTool
{
    Brush,
    Soften,
    Flat,
    Erase
};

// The brush size s = 4 (0.99 b + 0.01)^0.75 of the brush-size slider b
// (a fraction 0..1): about 0.1265 to 4.
float WeightBrushSize(float sliderFraction);
// The opacity o = 1.9 p + 0.1 of the opacity slider p (0..1): 0.1 to 2.
float WeightBrushOpacity(float sliderFraction);
// The label's zoom k = ((f x 995 + 5) / 100) / m of the zoom slider f (0..1,
// 5 % to 1000 %) and the engine's image size mode m (below 1 counts as 1).
float WeightStrokeZoom(float zoomFraction, int imageSizeMode);

struct SWeightStroke
{
    EWeightTool eTool = EWeightTool::Brush;
    bool bStamp = false;            // brush, soften and flat: every exposure
    QVector<QPoint> vPoints;        // label pixels, in drawing order
    float fBrushSize = 1.0f;        // brush diameter in full-size pixels
    float fOpacity = 1.0f;          // o, 0.1..2
    float fZoom = 1.0f;             // k
    float fPreviewScale = 1.0f;     // q = preview size / full size
    bool bPreviewMode = true;       // the working picture is the preview
    bool bPanorama = false;         // dabs wrap around the left and right edges
};

struct SWeightStrokeDab
{
    QPointF full;     // full-size map position
    QPointF preview;  // preview map position
};

// The dabs the spacing lets through, in order; the skipped points are counted.
QVector<SWeightStrokeDab> WeightStrokeDabs(const SWeightStroke& stroke, int* skipped);

struct SWeightStrokeResult
{
    int iApplied = 0;
    int iSkipped = 0;
    double dDabMs = 0.0;   // the dab pass
    double dZoomMs = 0.0;  // the rebuild of the preview maps (brush, soften)
};

// Paints one stroke on the exposure `target` of the series (and, with the
// stamp, on the others). Holds the engine run lock; the exposures' dabs run
// in parallel, one thread per affected exposure, each in stroke order. Does
// nothing without a target in the series or without its maps. Writes the
// console lines of the stroke (timings of the dab pass and the rebuild).
SWeightStrokeResult ApplyWeightStroke(CExposureSeries& series, CExposure* target, const SWeightStroke& stroke);
