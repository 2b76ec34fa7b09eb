<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>Click to show this exposure in the preview.</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>Click to show this exposure's weight map in the preview.</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsfarbe</source>
        <translation>Click to mark this exposure with a paint colour for weight painting.</translation>
    </message>
    <message>
        <source>Tooltip Als Master setzen</source>
        <translation>Make this exposure the master</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation>Synthetic</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>A synthetic exposure is computed from the master at the chosen exposure value.</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Remove image</translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation>Global weight</translation>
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
        <source>tooltip Global weight slider</source>
        <translation>How strongly this exposure counts in the merge.</translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation>Exposure value</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>The exposure value of a synthetic exposure.</translation>
    </message>
    <message>
        <source>synthetisches Bild hinzufügen</source>
        <translation>add synthetic image</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDRExposureDockWidget</source>
        <translation>&lt;p&gt;The exposures of the series: switch them on or off, set the master, weights and synthetic exposures, and pick paint colours for weight painting.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Weight presets</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>How the global weights of the exposures are set.</translation>
    </message>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>By luminance</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>By congruence</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>By luminance and congruence</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Switch the exposure on or off for the merge.</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Exposure series</translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation>
            <numerusform>Exposure series with %n image</numerusform>
            <numerusform>Exposure series with %n images</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HDRExifDockwidget</name>
    <message>
        <source>GPS auf Google Maps öffnen</source>
        <translation>Open GPS position on a map</translation>
    </message>
    <message>
        <source>tooltip GPS auf Google Maps öffnen</source>
        <translation>Shows the master exposure's GPS position in the web browser.</translation>
    </message>
</context>
</TS>
