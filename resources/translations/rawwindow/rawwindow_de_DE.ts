<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CRawModule</name>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Alle Werte auf die Grundeinstellung zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Die Einstellungen auf alle Bilder der Belichtungsreihe anwenden und das Fenster schließen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Das Fenster schließen, ohne die Bilder zu ändern</translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW-Anpassung</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Das entzerrte Bild automatisch so vergrößern, dass keine leeren Ränder bleiben</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Die Bilder als 360-Grad-Panorama behandeln: linker und rechter Rand schließen aneinander an</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Die Farbe eines neutralen Bereichs im Bild mit der Pipette aufnehmen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Die Weißabgleichsfarbe zurücksetzen</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
</context>
<context>
    <name>CRawModuleOptions</name>
    <message>
        <source>tooltip Raw Adjust Window Preview Mode</source>
        <translation>Vorschaumodus: die Vorschau aus dem verkleinerten Bild berechnen (schnell); aus: in voller Auflösung</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Smooth Transform</source>
        <translation>Das Bild geglättet darstellen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Zoom</source>
        <translation>Vergrößerung der Bildansicht</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Alle Gruppen anzeigen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>Nur die Gruppe „%1“ anzeigen</translation>
    </message>
</context>
<context>
    <name>CRawModuleTopControls</name>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Ein Gitter über das Bild legen</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Größe der Gitterzellen</translation>
    </message>
</context>
</TS>
