<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Finalisieren</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Experte</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>tooltip Finalisieren Button</source>
        <translation>Show the assistants that finish the picture</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Edit the operator chain and its parameters yourself</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expert mode</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Tone mapping</translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation>Post-processing filters</translation>
    </message>
    <message>
        <source>tooltip Tonemapping groupBox</source>
        <translation>Tone-mapping operators: double-click adds an operator to the list</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Post-processing operators: double-click adds an operator to the list; the context menu filters by category</translation>
    </message>
    <message>
        <source>alle aktivieren</source>
        <translation>show all</translation>
    </message>
    <message>
        <source>alle deaktivieren</source>
        <translation>hide all</translation>
    </message>
    <message>
        <source>Kantenfilter</source>
        <translation>Edge filters</translation>
    </message>
    <message>
        <source>Geometriefilter</source>
        <translation>Geometry filters</translation>
    </message>
    <message>
        <source>Belichtungsfilter</source>
        <translation>Exposure filters</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Colour filters</translation>
    </message>
    <message>
        <source>Glättungsfilter</source>
        <translation>Smoothing filters</translation>
    </message>
    <message>
        <source>künstlerische Filter</source>
        <translation>Artistic filters</translation>
    </message>
    <message>
        <source>Panoramafilter</source>
        <translation>Panorama filters</translation>
    </message>
    <message>
        <source>Tooltip PP Effekt Suchfilter</source>
        <translation>Search the operators by name</translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation>Chosen filters</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>The preset's operators in their order; the check box switches an operator on or off, dragging changes the order</translation>
    </message>
    <message>
        <source>alle gewählten Filter aktivieren</source>
        <translation>switch all chosen filters on</translation>
    </message>
    <message>
        <source>alle bis zum selektierten Filter einschalten</source>
        <translation>switch on all filters up to the selected one</translation>
    </message>
    <message>
        <source>nur selektierten Filter einschalten</source>
        <translation>switch on the selected filter only</translation>
    </message>
    <message>
        <source>alle gewählten Filter deaktivieren</source>
        <translation>switch all chosen filters off</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360° panorama mode</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>The operators treat the left and right edges of the picture as joined</translation>
    </message>
    <message>
        <source>Tooltip Radiusanzeige ein/aus</source>
        <translation>Radius display on/off</translation>
    </message>
    <message>
        <source>Operator entfernen</source>
        <translation>Remove operator</translation>
    </message>
    <message>
        <source>Soll der Operator &quot;%1&quot; aus der Liste entfernt werden?</source>
        <translation>Remove the operator &quot;%1&quot; from the list?</translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation>Remove all operators</translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation>Remove all operators from the list?</translation>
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
        <source>Titel Echtzeit-Wiedergabe</source>
        <translation>Real-time playback</translation>
    </message>
    <message>
        <source>Message Echtzeit-Wiedergabe nur im Preview Mode</source>
        <translation>Real-time playback runs in preview mode only. Switch preview mode on and start the playback?</translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation>Paste geometries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation>Paste all geometries from the clipboard?</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Delete all geometries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation>Remove all geometries of this effect?</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget</source>
        <translation>&lt;b&gt;Expert mode&lt;/b&gt;&lt;br&gt;“Finish” offers the assistants that finish the picture, “Expert” the operator chain: double-click an operator of the catalogue lists to add it, double-click a chosen filter to remove it.&lt;br&gt;</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget RealtimeAnimMode</source>
        <translation>The button beside a slider plays it through in real time; Escape stops it.&lt;br&gt;</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget PanoramaMode</source>
        <translation>The 360° panorama mode joins the left and right edges of the picture.</translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>add</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>add</translation>
    </message>
    <message>
        <source>m_pFilterAllAct</source>
        <translation>show all categories</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Edge filters</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Geometry filters</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Exposure filters</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Colour filters</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Smoothing filters</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>Artistic filters</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>panorama-capable filters only</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>hide all categories</translation>
    </message>
</context>
<context>
    <name>HDRChosenListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation>switch on</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>switch off</translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>switch all filters on</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>switch on all up to here</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>switch on this filter only</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>switch all filters off</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>duplicate</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>reset</translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation>to the top</translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation>to the bottom</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>remove</translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation>remove all</translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>tooltip RV_calcPixelTMfattal</source>
        <translation>Tone mapping Fattal: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMmeanlog</source>
        <translation>Tone mapping mean: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMmeanexp</source>
        <translation>Tone mapping mean exponent: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMsigmoid</source>
        <translation>Tone mapping sigmoid: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMmeandiff</source>
        <translation>Tone mapping surreal: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMintense</source>
        <translation>Tone mapping intense: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelEnhance</source>
        <translation>Edge enhancer: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorEnhance</source>
        <translation>Hue edge enhancer: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSharpen</source>
        <translation>Sharpen: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDLumSharpen</source>
        <translation>Sharpen luminance (HD): double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseAverage</source>
        <translation>Denoise: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseMedian</source>
        <translation>Denoise (median): double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSkySmooth</source>
        <translation>Denoise sky: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseMinMax</source>
        <translation>Denoise (min-max): double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseIterative</source>
        <translation>Denoise (iterative): double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelRotate</source>
        <translation>Rotation: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPerspective</source>
        <translation>Correct perspective: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLensCorrection</source>
        <translation>Lens correction: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelAirbag</source>
        <translation>Airbag: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDynamicLuminance</source>
        <translation>Dynamic brightness: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelautomaticbwpoint</source>
        <translation>Automatic black/white point: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWeighedBW</source>
        <translation>Weighted black/white point: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelBasicTools</source>
        <translation>Brightness contrast gamma: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLightShadow</source>
        <translation>Adjust highlights/shadows: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelmanualbwpoint</source>
        <translation>Manual black/white point: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelVignette</source>
        <translation>Vignetting: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelGradationLagrange</source>
        <translation>Tone curve: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelGreyscale</source>
        <translation>Greyscale conversion: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelAddGrain</source>
        <translation>Add grain: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelBleachBypass</source>
        <translation>Bleach bypass: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelVeilingGlare</source>
        <translation>Veiling glare: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLocalContrast</source>
        <translation>Local contrast: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSoftContrast</source>
        <translation>Soft contrast: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelOriginalBlend</source>
        <translation>Blend in original: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLocalWhitebalance</source>
        <translation>Automatic local white balance: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelChromaticAberration</source>
        <translation>Correct chromatic aberrations: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorIntensity</source>
        <translation>Colour vibrance: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorTemperature</source>
        <translation>Colour temperature: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorTint</source>
        <translation>Grey ink: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHSL</source>
        <translation>Hue saturation exposure: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHueShift</source>
        <translation>Adjust hues: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorLightShadow</source>
        <translation>Colour highlights/shadows: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelNegative</source>
        <translation>Negative: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWhitebalance</source>
        <translation>Manual white balance: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorBalance</source>
        <translation>Colour balance: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelAddReflector</source>
        <translation>Photo reflector: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSepia</source>
        <translation>Sepia toning: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorPalette</source>
        <translation>Colour palette: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorContrast</source>
        <translation>Colour contrast: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPolfilter</source>
        <translation>Polarising filter: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelImageBloom</source>
        <translation>Image glow: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelImageSmooth</source>
        <translation>Edge-preserving blur: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorSmooth</source>
        <translation>Hue blur: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFocus</source>
        <translation>Focus: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWaxPaint</source>
        <translation>Wax picture: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSoftRelief</source>
        <translation>Soft relief: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorSolarize</source>
        <translation>Solarise: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelComicPaint</source>
        <translation>Comic style: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPencilPaint</source>
        <translation>Pencil drawing: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTiltShift</source>
        <translation>Tilt shift: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPosterize</source>
        <translation>Posterise: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelUnderWater</source>
        <translation>Under water: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWaveDistort</source>
        <translation>Wave distort: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelBorder</source>
        <translation>Frame: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSinCity</source>
        <translation>Sin City: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelInvSinCity</source>
        <translation>Sin City inverse: double-click or “add” puts the operator into the chosen filters.</translation>
    </message>
</context>
</TS>
