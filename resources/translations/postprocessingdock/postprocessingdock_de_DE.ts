<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>tooltip Finalisieren Button</source>
        <translation>Assistenten zum Fertigstellen des Bildes zeigen</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Operatorkette und Parameter selbst bearbeiten</translation>
    </message>
    <message>
        <source>tooltip Tonemapping groupBox</source>
        <translation>Tonemapping-Operatoren: Doppelklick fügt einen Operator der Liste hinzu</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Post-Processing-Operatoren: Doppelklick fügt einen Operator der Liste hinzu; das Kontextmenü filtert nach Kategorien</translation>
    </message>
    <message>
        <source>Tooltip PP Effekt Suchfilter</source>
        <translation>Operatoren nach Namen suchen</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>Die Operatoren der Voreinstellung in ihrer Reihenfolge; das Häkchen schaltet einen Operator ein oder aus, Ziehen ändert die Reihenfolge</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>360-Grad-Panoramamodus</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Die Operatoren behandeln den linken und rechten Bildrand als zusammenhängend</translation>
    </message>
    <message>
        <source>Tooltip Radiusanzeige ein/aus</source>
        <translation>Radiusanzeige ein/aus</translation>
    </message>
    <message>
        <source>Titel Echtzeit-Wiedergabe</source>
        <translation>Echtzeit-Wiedergabe</translation>
    </message>
    <message>
        <source>Message Echtzeit-Wiedergabe nur im Preview Mode</source>
        <translation>Die Echtzeit-Wiedergabe läuft nur im Vorschaumodus. Vorschaumodus einschalten und die Wiedergabe starten?</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget</source>
        <translation>&lt;b&gt;Expertenmodus&lt;/b&gt;&lt;br&gt;Im Modus „Finalisieren“ stehen die Assistenten zum Fertigstellen bereit, im Modus „Experte“ die Operatorkette: Doppelklick auf einen Operator der Kataloglisten fügt ihn hinzu, Doppelklick auf einen gewählten Filter entfernt ihn.&lt;br&gt;</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget RealtimeAnimMode</source>
        <translation>Die Taste neben einem Regler spielt ihn in Echtzeit durch; Escape hält an.&lt;br&gt;</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget PanoramaMode</source>
        <translation>Der 360-Grad-Panoramamodus verbindet den linken und rechten Bildrand.</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>m_pFilterAllAct</source>
        <translation>alle Kategorien zeigen</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Kantenfilter</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Geometriefilter</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Belichtungsfilter</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Farbfilter</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Glättungsfilter</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>künstlerische Filter</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>nur panoramafähige Filter</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>alle Kategorien ausblenden</translation>
    </message>
</context>
<context>
    <name>HDRChosenListWidget</name>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>alle Filter einschalten</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>alle bis hierher einschalten</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>nur diesen Filter einschalten</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>alle Filter ausschalten</translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>tooltip RV_calcPixelTMfattal</source>
        <translation>Tonemapping Fattal: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMmeanlog</source>
        <translation>Tonemapping Mittelwert: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMmeanexp</source>
        <translation>Tonemapping Mittelwert-Exponent: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMsigmoid</source>
        <translation>Tonemapping Sigmoid: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMmeandiff</source>
        <translation>Tonemapping Surreal: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMintense</source>
        <translation>Tonemapping Intensiv: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelEnhance</source>
        <translation>Kantenverstärker: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorEnhance</source>
        <translation>Farbton Kantenverstärker: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSharpen</source>
        <translation>Schärfen: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDLumSharpen</source>
        <translation>Schärfen Luminance (HD): Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseAverage</source>
        <translation>Entrauschen: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseMedian</source>
        <translation>Entrauschen (Median): Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSkySmooth</source>
        <translation>Himmel entrauschen: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseMinMax</source>
        <translation>Entrauschen (Min-Max): Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseIterative</source>
        <translation>Entrauschen (Iterativ): Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelRotate</source>
        <translation>Drehung: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPerspective</source>
        <translation>Perspektive korrigieren: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLensCorrection</source>
        <translation>Linsenkorrektur: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelAirbag</source>
        <translation>Airbag: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDynamicLuminance</source>
        <translation>Dynamische Helligkeit: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelautomaticbwpoint</source>
        <translation>automatischer Schwarz/Weißpunkt: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWeighedBW</source>
        <translation>gewogener Schwarz/Weißpunkt: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelBasicTools</source>
        <translation>Helligkeit Kontrast Gamma: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLightShadow</source>
        <translation>Licht/Schatten anpassen: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelmanualbwpoint</source>
        <translation>manueller Schwarz/Weißpunkt: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelVignette</source>
        <translation>Vignettierung: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelGradationLagrange</source>
        <translation>Gradationskurve: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelGreyscale</source>
        <translation>Graustufenumwandlung: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelAddGrain</source>
        <translation>Körnung hinzufügen: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelBleachBypass</source>
        <translation>Bleach Bypass: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelVeilingGlare</source>
        <translation>Veiling Glare: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLocalContrast</source>
        <translation>Lokaler Kontrast: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSoftContrast</source>
        <translation>Weicher Kontrast: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelOriginalBlend</source>
        <translation>Originalbild einblenden: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLocalWhitebalance</source>
        <translation>automatischer lokaler Weißabgleich: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelChromaticAberration</source>
        <translation>chromatische Aberrationen korrigieren: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorIntensity</source>
        <translation>Farbleuchtkraft: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorTemperature</source>
        <translation>Farbtemperatur: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorTint</source>
        <translation>graue Tinte: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHSL</source>
        <translation>Farbton Sättigung Belichtung: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHueShift</source>
        <translation>Farbtöne anpassen: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorLightShadow</source>
        <translation>Licht/Schatten färben: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelNegative</source>
        <translation>Negativ: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWhitebalance</source>
        <translation>manueller Weißabgleich: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorBalance</source>
        <translation>Farbbalance: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelAddReflector</source>
        <translation>Foto-Reflektor: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSepia</source>
        <translation>Sepia Tönung: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorPalette</source>
        <translation>Farbpalette: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorContrast</source>
        <translation>Farbkontrast: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPolfilter</source>
        <translation>Polfilter: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelImageBloom</source>
        <translation>Bildleuchten: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelImageSmooth</source>
        <translation>kantenerhaltende Weichzeichnung: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorSmooth</source>
        <translation>Farbton Weichzeichnung: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFocus</source>
        <translation>Fokus: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWaxPaint</source>
        <translation>Wachsbild: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSoftRelief</source>
        <translation>Weiches Relief: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorSolarize</source>
        <translation>Solarize: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelComicPaint</source>
        <translation>Comic-Stil: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPencilPaint</source>
        <translation>Bleistiftzeichnung: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTiltShift</source>
        <translation>Tilt Shift: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPosterize</source>
        <translation>Posterize: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelUnderWater</source>
        <translation>Unter Wasser: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWaveDistort</source>
        <translation>Wave Distort: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelBorder</source>
        <translation>Rahmen: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSinCity</source>
        <translation>Sin City: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelInvSinCity</source>
        <translation>Sin City Invers: Doppelklick oder „hinzufügen“ nimmt den Operator in die gewählten Filter auf.</translation>
    </message>
</context>
</TS>
