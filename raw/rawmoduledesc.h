// The description tables of the RAW adjust window's controls: the 45 sliders
// (CRawModuleSliderDescContainer) and the three white-balance colour spin
// boxes (CRawModuleSpinBoxDescContainer). Each row names the value of
// SRawModuleData it edits, its integer range and default, its captions,
// unit, groove colours or style sheet, tool tip and group. The rows follow
// the order of SRawModuleData::EValueFloat; the controls panel builds one
// control per row in row order. Texts are translated once, at construction,
// in each table's own context.
//
// Groups: 0 white balance, 1 denoise and sharpening, 2 colour balance,
// 3 exposure, 4 detail, 5 colour, 6 palette, 7 distortion.
#pragma once

#include "raw/rawmoduledata.h"

class CRawModuleSliderDescContainer : public CRawModuleDescContainer<SRawModuleSliderDesc>
{
    Q_OBJECT

public:
    CRawModuleSliderDescContainer();
};

class CRawModuleSpinBoxDescContainer : public CRawModuleDescContainer<SRawModuleSpinBoxDesc>
{
    Q_OBJECT

public:
    CRawModuleSpinBoxDescContainer();
};
