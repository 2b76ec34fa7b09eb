<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>Luminanz</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>kumulativ</source>
        <translation>cumulative</translation>
    </message>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Show the luminance curve of the histogram</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Show the red channel of the histogram</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Show the green channel of the histogram</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Show the blue channel of the histogram</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Draw the histogram cumulatively: each value adds up all darker ones</translation>
    </message>
</context>
<context>
    <name>HDRImageLabel</name>
    <message>
        <source>Leertaste zum stoppen</source>
        <translation>Press the space bar to stop</translation>
    </message>
    <message>
        <source>Vorschaubilder werden erzeugt</source>
        <translation>Generating previews</translation>
    </message>
    <message>
        <source>Bitte einen Moment Geduld</source>
        <translation>Please wait a moment</translation>
    </message>
</context>
</TS>
