<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRHistogramDockWidget</name>
    <message>
        <source>tooltip Histogramm Luminanz</source>
        <translation>Die Luminanzkurve des Histogramms anzeigen</translation>
    </message>
    <message>
        <source>tooltip Histogramm Rotanteil</source>
        <translation>Den Rotanteil des Histogramms anzeigen</translation>
    </message>
    <message>
        <source>tooltip Histogramm Grünanteil</source>
        <translation>Den Grünanteil des Histogramms anzeigen</translation>
    </message>
    <message>
        <source>tooltip Histogramm Blauanteil</source>
        <translation>Den Blauanteil des Histogramms anzeigen</translation>
    </message>
    <message>
        <source>tooltip Histogramm kumulativ</source>
        <translation>Das Histogramm kumulativ zeichnen: jeder Wert summiert alle dunkleren</translation>
    </message>
</context>
</TS>
