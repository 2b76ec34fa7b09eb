<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation>Preview mode on/off</translation>
    </message>
    <message>
        <source>Echtzeitberechnung an/aus</source>
        <translation>Real-time calculation on/off</translation>
    </message>
    <message>
        <source>neu berechnen</source>
        <translation>Recalculate</translation>
    </message>
    <message>
        <source>Tooltip DisplayQuality</source>
        <translation>High-quality display (smooth scaling)</translation>
    </message>
    <message>
        <source>Grenzpixel anzeigen</source>
        <translation>Show clipped pixels</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Zoomfaktor</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>smaller</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>larger</translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation>Show/hide additional functions</translation>
    </message>
    <message>
        <source>horizontal spiegeln</source>
        <translation>Mirror horizontally</translation>
    </message>
    <message>
        <source>vertikal spiegeln</source>
        <translation>Flip vertically</translation>
    </message>
    <message>
        <source>90 Grad nach links drehen</source>
        <translation>Rotate 90 degrees left</translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen</source>
        <translation>Rotate 90 degrees right</translation>
    </message>
    <message>
        <source>Align Verschiebung</source>
        <translation>Align: shift</translation>
    </message>
    <message>
        <source>Align Rotate</source>
        <translation>Align: rotation</translation>
    </message>
    <message>
        <source>Align Zoom</source>
        <translation>Align: zoom</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Quadrat</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Stab</source>
        <translation>Stick</translation>
    </message>
    <message>
        <source>Dreieck</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Tooltip Brushtype</source>
        <translation>Brush shape</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>tooltip m_pBrushOpacitySlider</source>
        <translation>Brush opacity</translation>
    </message>
    <message>
        <source>Brushsize</source>
        <translation>Brush size</translation>
    </message>
    <message>
        <source>tooltip m_pBrushSlider</source>
        <translation>Brush size</translation>
    </message>
    <message>
        <source>m_pWeightZeroButton</source>
        <translation>Hide the weight colours</translation>
    </message>
    <message>
        <source>Weight blending</source>
        <translation>Weight blending</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>full</source>
        <translation>full</translation>
    </message>
    <message>
        <source>m_pWeightSlider</source>
        <translation>How strongly the weight colours are laid over the picture</translation>
    </message>
    <message>
        <source>m_pWeightFullButton</source>
        <translation>Show the weight colours fully</translation>
    </message>
    <message>
        <source>Abkürzung Megapixel</source>
        <translation>MP</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
</TS>
