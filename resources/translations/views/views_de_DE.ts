<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Tooltip DisplayQuality</source>
        <translation>Bildanzeige in hoher Qualität (weiche Skalierung)</translation>
    </message>
    <message>
        <source>Align Verschiebung</source>
        <translation>Ausrichten: Verschiebung</translation>
    </message>
    <message>
        <source>Align Rotate</source>
        <translation>Ausrichten: Drehung</translation>
    </message>
    <message>
        <source>Align Zoom</source>
        <translation>Ausrichten: Zoom</translation>
    </message>
    <message>
        <source>Tooltip Brushtype</source>
        <translation>Form des Pinsels</translation>
    </message>
    <message>
        <source>tooltip m_pBrushOpacitySlider</source>
        <translation>Deckkraft des Pinsels</translation>
    </message>
    <message>
        <source>Brushsize</source>
        <translation>Pinselgröße</translation>
    </message>
    <message>
        <source>tooltip m_pBrushSlider</source>
        <translation>Größe des Pinsels</translation>
    </message>
    <message>
        <source>m_pWeightZeroButton</source>
        <translation>Gewichtungsfarben ausblenden</translation>
    </message>
    <message>
        <source>Weight blending</source>
        <translation>Gewichtung einblenden</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>null</translation>
    </message>
    <message>
        <source>full</source>
        <translation>voll</translation>
    </message>
    <message>
        <source>m_pWeightSlider</source>
        <translation>Wie stark die Gewichtungsfarben über das Bild gelegt werden</translation>
    </message>
    <message>
        <source>m_pWeightFullButton</source>
        <translation>Gewichtungsfarben voll anzeigen</translation>
    </message>
    <message>
        <source>Abkürzung Megapixel</source>
        <translation>MP</translation>
    </message>
</context>
</TS>
