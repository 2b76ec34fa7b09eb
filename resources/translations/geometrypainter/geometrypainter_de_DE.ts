<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Geometrie-Editor</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Exponent</source>
        <translation>Form der gewählten Geometrie: von der Raute über die Ellipse bis zum Rechteck</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Rand der gewählten Geometrie: weich auslaufend oder scharf begrenzt</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>Stärke des Effekts in der gewählten Geometrie</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Alle Geometrien dieses Effekts löschen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Positive Geometrie hinzufügen: der Effekt wirkt in ihr</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Negative Geometrie hinzufügen: der Effekt wird in ihr zurückgenommen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Gewählte Geometrie umkehren (positiv und negativ tauschen)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Gewählte Geometrie verdoppeln; die Kopie liegt in der Bildmitte</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Gewählte Geometrie löschen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Alle Geometrien umkehren</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>Keine Geometrie an die Bildvorschau geben</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Nur die aktive Geometrie an die Bildvorschau geben</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Alle Geometrien an die Bildvorschau geben</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Nächste Geometrie wählen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Vorherige Geometrie wählen</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Editor schließen; die Geometrien bleiben erhalten</translation>
    </message>
</context>
</TS>
