<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>HDROperatorDockWidget</source>
        <translation>&lt;b&gt;HDR algorithms&lt;/b&gt;&lt;p&gt;Choose the operator that merges the exposures into one HDR image and set its parameters. A double click on an operator resets its parameters.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation>Depth map smoothing</translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation>Discrete fusion (standard)</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Ghost removal</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>HDR Methode</source>
        <translation>HDR method</translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation>HDR presets</translation>
    </message>
    <message>
        <source>HDR-Dynamik</source>
        <translation>HDR dynamic range</translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation>Integral fusion (ultra HDR)</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation>Compressed</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Landscape/sky</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Streets/buildings</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>People/animals</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Sports cars/fire</translation>
    </message>
    <message>
        <source>Metrik: Tageslicht</source>
        <translation>Metric: daylight</translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation>Metric: landscape</translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation>Metric: blue hour</translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation>Metric: architecture</translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation>Metric: interior</translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation>Metric: night shot</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Schwarz-Weißpunkt Methode</source>
        <translation>Black and white point method</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Tiefenkarte</source>
        <translation>Depth map</translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation>Invert depth map</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation>Switch on automatic ghost removal?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation>Switch off automatic ghost removal?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation>Do you really want to delete the current weights and switch on automatic ghost removal?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation>Do you really want to delete the current weights and switch off ghost removal?</translation>
    </message>
    <message>
        <source>gewogener Schwarz-Weißpunkt</source>
        <translation>weighted black and white point</translation>
    </message>
    <message>
        <source>individuell</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation>very soft</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>use local MTB</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>Compression of the HDR image: left high contrast, right more compressed.</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Kind of subject the local ghost removal looks for.</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Removes ghosts of moving objects while merging.</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>How strongly ghost removal acts.</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>How sharp the edges of the corrected areas are.</translation>
    </message>
    <message>
        <source>Tooltip Depthmap Smooth Slider</source>
        <translation>Smooths the depth map.</translation>
    </message>
    <message>
        <source>Tooltip HDR BW Checkbox</source>
        <translation>Sets the black and white point of the HDR image weighted by the picture's content.</translation>
    </message>
    <message>
        <source>Tooltip HDR BW Groupbox</source>
        <translation>How the black and white point of the HDR image are found.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Chooses a high-contrast compression for the picture's brightness.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Chooses a strong compression for the picture's brightness.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Chooses the compression that suits the picture's brightness.</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>32-bit HDR</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>64-bit ultra HDR</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>The compression curve of the HDR image.</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>The dynamic range of the merged image.</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>How the exposures are merged.</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>Method of the HDR merge.</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>The kind of scene the integral fusion is tuned for.</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Ready combinations of operator and parameters.</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>Smoothing grades of the chosen operator.</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Inverts the depth map.</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Saves the depth map as a picture.</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Treats the series as a panorama.</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Looks for ghosts with local threshold bitmaps.</translation>
    </message>
    <message>
        <source>HDR Preset custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation>Entropy sharp</translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation>Entropy normal</translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation>Entropy soft</translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation>Entropy very soft</translation>
    </message>
    <message>
        <source>HDR Preset LumDist scharf</source>
        <translation>Luminance distance sharp</translation>
    </message>
    <message>
        <source>HDR Preset LumDist normal</source>
        <translation>Luminance distance normal</translation>
    </message>
    <message>
        <source>HDR Preset LumDist weich</source>
        <translation>Luminance distance soft</translation>
    </message>
    <message>
        <source>HDR Preset LumDist sehr weich</source>
        <translation>Luminance distance very soft</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix scharf</source>
        <translation>Colour mix sharp</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix normal</source>
        <translation>Colour mix normal</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix weich</source>
        <translation>Colour mix soft</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix sehr weich</source>
        <translation>Colour mix very soft</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr scharf</source>
        <translation>Luminance entropy sharp</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr normal</source>
        <translation>Luminance entropy normal</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr weich</source>
        <translation>Luminance entropy soft</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr sehr weich</source>
        <translation>Luminance entropy very soft</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB scharf</source>
        <translation>Luminance RGB sharp</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB normal</source>
        <translation>Luminance RGB normal</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB weich</source>
        <translation>Luminance RGB soft</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB sehr weich</source>
        <translation>Luminance RGB very soft</translation>
    </message>
    <message>
        <source>HDR Preset linLum scharf</source>
        <translation>Linear luminance sharp</translation>
    </message>
    <message>
        <source>HDR Preset linLum normal</source>
        <translation>Linear luminance normal</translation>
    </message>
    <message>
        <source>HDR Preset linLum weich</source>
        <translation>Linear luminance soft</translation>
    </message>
    <message>
        <source>HDR Preset linLum sehr weich</source>
        <translation>Linear luminance very soft</translation>
    </message>
    <message>
        <source>HDR Preset Detail scharf</source>
        <translation>Luminance sharpness sharp</translation>
    </message>
    <message>
        <source>HDR Preset Detail normal</source>
        <translation>Luminance sharpness normal</translation>
    </message>
    <message>
        <source>HDR Preset Detail weich</source>
        <translation>Luminance sharpness soft</translation>
    </message>
    <message>
        <source>HDR Preset Detail sehr weich</source>
        <translation>Luminance sharpness very soft</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail scharf</source>
        <translation>Colour sharpness sharp</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail normal</source>
        <translation>Colour sharpness normal</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail weich</source>
        <translation>Colour sharpness soft</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail sehr weich</source>
        <translation>Colour sharpness very soft</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist scharf</source>
        <translation>Slide scan sharp</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist normal</source>
        <translation>Slide scan normal</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist weich</source>
        <translation>Slide scan soft</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist sehr weich</source>
        <translation>Slide scan very soft</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie scharf</source>
        <translation>Slide scan intensive sharp</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie normal</source>
        <translation>Slide scan intensive normal</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie weich</source>
        <translation>Slide scan intensive soft</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie sehr weich</source>
        <translation>Slide scan intensive very soft</translation>
    </message>
</context>
<context>
    <name>HDRContextMenuListWidget</name>
    <message>
        <source>zurücksetzen</source>
        <translation>reset</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Entropie</source>
        <translation>Entropy</translation>
    </message>
    <message>
        <source>Luminanz Distanz</source>
        <translation>Luminance distance</translation>
    </message>
    <message>
        <source>Farbmix</source>
        <translation>Colour mix</translation>
    </message>
    <message>
        <source>Luminanz Entropie</source>
        <translation>Luminance entropy</translation>
    </message>
    <message>
        <source>Luminanz RGB</source>
        <translation>Luminance RGB</translation>
    </message>
    <message>
        <source>lineare Luminanz</source>
        <translation>Linear luminance</translation>
    </message>
    <message>
        <source>Luminanz-Schärfe</source>
        <translation>Luminance sharpness</translation>
    </message>
    <message>
        <source>Farb-Schärfe</source>
        <translation>Colour sharpness</translation>
    </message>
    <message>
        <source>Dia-Scan</source>
        <translation>Slide scan</translation>
    </message>
    <message>
        <source>Dia-Scan Intensiv</source>
        <translation>Slide scan intensive</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Halo-Anpassung</source>
        <translation>Halo adjustment</translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation>Night-day</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>slight</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>sharp</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>hard</translation>
    </message>
    <message>
        <source>tooltip Radius</source>
        <translation>Radius of the weighting.</translation>
    </message>
    <message>
        <source>tooltip Halo Anpassung</source>
        <translation>Reduces halos at hard edges.</translation>
    </message>
    <message>
        <source>tooltip Entrauschung</source>
        <translation>Reduces the noise of the dark exposures.</translation>
    </message>
    <message>
        <source>tooltip Nacht-Tag</source>
        <translation>Shifts the weighting towards the dark (night) or bright (day) exposures.</translation>
    </message>
    <message>
        <source>tooltip Glättung</source>
        <translation>Smooths the transitions between the exposures.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRaverage</source>
        <translation>Averages all exposures.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRentropy</source>
        <translation>Weights each exposure by its information content.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRdistance</source>
        <translation>Weights by the distance of the brightness from the middle.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRrgrbgb</source>
        <translation>Weights the colour channels in pairs.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRlumentropy</source>
        <translation>Weights by the information content of the luminance.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRlumrgb</source>
        <translation>Weights by luminance and colour.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRlinear</source>
        <translation>Weights linearly by the luminance.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRdetail</source>
        <translation>Prefers the sharpest luminance detail.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRrgbdetail</source>
        <translation>Prefers the sharpest colour detail.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRrgbabsdist</source>
        <translation>For scanned slides.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRmaxentropy</source>
        <translation>For scanned slides, stronger.</translation>
    </message>
</context>
</TS>
