// What the load pipeline, the alignment, the de-ghosting and the merge read of
// the RAW development dialog (raw/hdrrawdevelopmentwindow.h): one record,
// one field per persisted control of the dialog plus the white-balance
// temperature and the two hidden alignment sliders. It starts with the
// dialog's defaults; the dialog fills it from its controls after reading
// "rawdev.ini", at every close and whenever the HDR operator dock changes the
// de-ghosting. Model code and worker threads read only this record, never
// the widgets.
#pragma once

#include <QString>

struct SRAWDevelopmentState
{
    // Image type (subject) buttons "Typ1Button" .. "Typ9Button"; at most one on.
    bool m_abTypButton[9] = {false, false, false, false, false, false, false, false, false};

    // Colour space.
    bool m_bColorspaceGroupBox = false;
    int m_iColorspaceComboBox = 1; // 0 sRGB (converts nothing) .. 8 PAL/SECAM RGB
    bool m_bOrientationCheckBox = false;

    // Rescale of loaded pictures.
    double m_dScaleSpinBox = 100.0; // per cent of the pixel count, 10..400
    int m_iScaleComboBox = 4;       // 0 box, 1 bilinear, 2 B-spline, 3 bicubic, 4 Catmull-Rom, 5 Lanczos-3

    // White balance: temperature in kelvin, negative = measure from the picture.
    bool m_bWhiteBalanceGroupBox = false;
    float m_fWhiteBalanceTemperature = -1.0f;

    // Denoise.
    bool m_bDenoiseGroupBox = true;
    bool m_abDenoiseQualityButton[3] = {false, true, false};
    float m_fDenoiseSlider = (25.0f - 1.0f) / 99.0f; // fraction of 1..100, start 25
    bool m_bDenoiseDarkCheckBox = true;
    bool m_bDenoiseHotPixelCheckBox = false;

    // Exposure optimisation.
    bool m_bOptimizeGroupBox = false;
    bool m_bOptimizeExposureCheckBox = true;
    bool m_bOptimizeDarkGreyCheckBox = false;
    bool m_bOptimizeLightsCheckBox = false;
    bool m_bOptimizeUseSensorDataCheckBox = true;

    // Alignment.
    bool m_bAlignmentGroupBox = true;
    bool m_abAlignmentQualityButton[4] = {false, true, false, false};
    bool m_bAlignmentAutoCropCheckBox = true;
    int m_iAlignmentReduceArtifactsComboBox = 6;
    bool m_bAlignmentDisplacementCheckBox = true;
    bool m_bAlignmentRotateCheckBox = true;
    bool m_bAlignmentZoomCheckBox = true;
    bool m_bAlignmentDetailCheckBox = false;
    bool m_bAlignmentMicroDetailsCheckBox = false;
    bool m_bAlignmentAlignGeneticCheckBox = true;
    float m_fAlignmentAccuracySlider = (50.0f - 1.0f) / 99.0f; // "Genauigkeit", fraction of 1..100, centre 50
    float m_fAlignmentSearchRadiusSlider = 0.5f;               // "Suchradius", fraction of 0..100, centre 50

    // De-ghosting.
    bool m_bDeGhostGroupBox = false;
    bool m_bDeGhostLocalCheckBox = true;
    int m_iDeGhostLocalComboBox = 2;
    float m_fDeGhostBlendSlider = 0.5f;                // fraction of 0..200, centre 100
    float m_fDeGhostSlider = (50.0f - 1.0f) / 99.0f;   // "Schärfe", fraction of 1..100, centre 50
    // The painter's panorama mode as the dialog last showed it; the dialog
    // hands it to the engine on confirm.
    bool m_bDeGhostPanoramaCheckBox = false;

    bool m_bShowAgainCheckBox = true;

    // 3 if quality button 4 is on, else 2 if button 3, else 1 if button 2,
    // else 0 if button 1, else 1.
    int GetAlignQualityByCheckdState() const
    {
        if (m_abAlignmentQualityButton[3]) return 3;
        if (m_abAlignmentQualityButton[2]) return 2;
        if (m_abAlignmentQualityButton[1]) return 1;
        if (m_abAlignmentQualityButton[0]) return 0;
        return 1;
    }

    // 2 if denoise quality button 3 is on, else 1 if button 2, else 0 if
    // button 1, else 1.
    int GetDenoiseQualityByCheckdState() const
    {
        if (m_abDenoiseQualityButton[2]) return 2;
        if (m_abDenoiseQualityButton[1]) return 1;
        if (m_abDenoiseQualityButton[0]) return 0;
        return 1;
    }

    // 1..9 for the first type button that is on, 0 when none is.
    int getImageTypeIndex() const
    {
        for (int i = 0; i < 9; ++i)
            if (m_abTypButton[i]) return i + 1;
        return 0;
    }

    // The usage counter a finished load increments: "m_iRawDevMotiv0" (no
    // type) .. "m_iRawDevMotiv9".
    QString ImageTypeUsageKey() const
    {
        return QStringLiteral("m_iRawDevMotiv") + QString::number(getImageTypeIndex());
    }

    // Progress categories of a series load: loading, preparation and preview
    // (3), one more for an alignment that moves pictures (the group on with
    // shift, detail or micro-detail correction), one for the exposure
    // optimisation, one for the de-ghosting.
    int LoadProgressCategoryCount() const
    {
        int count = 3;
        if (m_bAlignmentGroupBox &&
            (m_bAlignmentDisplacementCheckBox || m_bAlignmentDetailCheckBox || m_bAlignmentMicroDetailsCheckBox))
            ++count;
        if (m_bOptimizeGroupBox)
            ++count;
        if (m_bDeGhostGroupBox)
            ++count;
        return count;
    }
};

// The one record of the program; the dialog writes it on the GUI thread
// before a load starts, the model reads it.
inline SRAWDevelopmentState g_sRAWDevelopmentState;
