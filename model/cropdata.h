// The crop record and the crop window's result, and the caption drawing of a
// record.
//
// SCropData: the part of the picture to keep (a rectangle relative to the
// picture), the aspect ratio the crop window's selection keeps, the help
// lines shown while choosing, and a caption (text, font family, size class,
// top or bottom, background box). SCropResult: what the crop window hands
// back after it ran modally, a cancelled flag and one record. Both are plain
// values, copied member-wise.
//
// Readers: nothing is applied while a result is cancelled; RectRel edges are
// multiplied by the picture's width and height and truncated to pixels;
// fAspect above 0 makes the image writer fit the pixel rectangle to that
// ratio; a non-empty strText asks for a caption (bBottom, iSize, strFont and
// bBackground then say how).
//
// The caption drawing lives here, beside the record, because the image
// writer (model) draws captions too; the crop window's DrawText functions
// call it. Needs a QGuiApplication (fonts).
#pragma once

#include "services/TW_Helper.h"

#include <QRect>
#include <QString>

class QPainter;

struct SCropData
{
    SCropData();
    // The defaults, in field order: no selection, caption at the bottom
    // without box, free aspect, no help lines, normal size, no text, "Arial",
    // the whole picture.
    void Reset();

    // The record carries a user selection: RectRel is not the whole picture.
    bool bSelection;
    // Caption along the bottom edge (true) or the top edge (false).
    bool bBottom;
    // Caption drawn on a background box.
    bool bBackground;
    // Width : height the selection keeps; 0 or below is free (default -1).
    // Values the crop window sets: -1, 1, 2, 1.5, 4/3, 16/9, 0.5, 2/3.
    float fAspect;
    // Help-line fraction f: lines at f and 1 - f of the selection's width and
    // height; 0 or below is none (default -1). 0.381966 golden section,
    // 1/3 thirds.
    float fHelpLine;
    // Caption size class: 0 small, 1 normal, 2 large; any other value draws
    // no caption.
    int iSize;
    // Caption text; empty means no caption.
    QString strText;
    // Font family of the caption.
    QString strFont;
    // Kept part of the picture: edges as fractions 0..1 of its width and
    // height (kept within 0..1 by the ranged rectangle).
    Helper::SRangedRectRel RectRel;
};

struct SCropResult
{
    SCropResult();
    // Cancelled, with the default record.
    void Reset();

    // The window was closed without accepting: nothing is to be applied.
    bool bCancelled;
    SCropData CropData;
};

// Where and how large a caption is drawn into `rect` on a device of
// deviceWidth x deviceHeight pixels (DrawCropCaption's measures). bValid is
// false for a rectangle narrower or lower than 1 pixel or an iSize other
// than 0, 1, 2: nothing is drawn then.
struct SCropCaptionLayout
{
    bool bValid = false;
    float fPointSize = 0.0f;
    int iMargin = 0;
    QRect TextBox;
    int iFlags = 0;  // Qt alignment flags
};
SCropCaptionLayout CropCaptionLayout(const Helper::SRangedRect<int>& rect, const SCropData& crop, int deviceWidth,
                                     int deviceHeight);

// Draws the record's caption into `rect` (device pixels) with the painter:
// point size min(width, height) / 40, 30 or 20 for iSize 0, 1, 2 (at least
// 0.01); a margin of height / 20 (at least 1) kept from the rectangle's top
// and bottom; centred horizontally, at the top of the text box or at its
// bottom (bBottom); white, composition mode Source. With bPreview, a
// non-empty text and bBackground, a half-transparent grey box is drawn under
// the text first, never past the rectangle. Nothing for a rectangle narrower
// or lower than 1 pixel or another iSize. The painter's state is restored.
void DrawCropCaption(QPainter& painter, const Helper::SRangedRect<int>& rect, const SCropData& crop, bool bPreview);

// The same over the painter's whole device (0, 0, device width, device
// height), without box: what the image writer paints into its black caption
// raster. Nothing for a device narrower or lower than 1 pixel.
void DrawCropCaption(QPainter& painter, const SCropData& crop);
