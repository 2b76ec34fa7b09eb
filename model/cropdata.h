// The crop record: the crop selection and caption settings that the crop
// window edits and the image writer applies when a result is saved with a
// crop. Until the crop window exists this record and DrawCropCaption stand
// in for it; the window will fill the record and its caption drawing will
// take DrawCropCaption's place.
#pragma once

#include "services/TW_Helper.h"

#include <QString>

class QPainter;

struct SCropData
{
    bool m_bHasSelection = false;
    // Caption at the top instead of the bottom.
    bool m_bFirstCaptionPosition = true;
    // A darkened box behind the caption.
    bool m_bBackgroundBox = false;
    // Width / height of the crop; 0 or less is free, 1 square.
    float m_fAspect = 0.0f;
    // Caption size 0 (small) to 2 (large).
    int m_iCaptionSize = 1;
    // Caption text; empty means no caption.
    QString m_sText;
    QString m_sFontName = QStringLiteral("Arial");
    // Relative selection rectangle, edges 0..1 of the image; the whole
    // picture at start.
    Helper::SRangedRectRel m_sRect = WholePicture();

    static Helper::SRangedRectRel WholePicture()
    {
        Helper::SRangedRectRel r;
        r.Set(0.0f, 0.0f, 1.0f, 1.0f);
        return r;
    }
};

// Paints the caption of `crop` over the painter's whole device in white
// (255, 255, 255): the crop's font at the point size min(device width,
// device height) / 40, 30 or 20 for caption size 0, 1 or 2 (at least 0.01),
// centred horizontally inside the device less a margin of device height / 20
// (at least 1) at top and bottom, at the top with the first-caption-position
// flag, else at the bottom. Pixels outside the text keep their content.
// Needs a QGuiApplication (fonts).
void DrawCropCaption(QPainter& painter, const SCropData& crop);
