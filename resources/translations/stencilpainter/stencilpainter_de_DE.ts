<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CStencilPainter</name>
    <message>
        <source>Stencil Painter</source>
        <translation>Korrekturfenster</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Zoom</source>
        <translation>Vergrößerung des Bildes: links das ganze Bild, rechts zehn Bildschirmpunkte je Bildpunkt. Korrekturen lassen sich erst ab einer gewissen Vergrößerung setzen.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Strukturansicht: zeigt, wo das Bild Struktur hat, und macht Staub und Kratzer in glatten Flächen sichtbar</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Stärke der Strukturansicht</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Korrekturen im Bild an- oder ausschalten (Vorher/Nachher)</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Die Quellkreise aller Korrekturen zeigen, nicht nur die der gewählten</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Für alle Korrekturen mit automatischer Quelle die beste Quelle neu suchen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Alle Korrekturen löschen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>Neue Korrektur: der nächste Klick ins Bild setzt sie</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Größe neuer Korrekturen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Größe der gewählten Korrektur; sie sucht danach eine neue Quelle</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Die beste Quelle für die gewählte Korrektur wieder automatisch suchen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Die gewählte Korrektur löschen</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Fenster schließen; die Korrekturen bleiben erhalten und werden auf das Ergebnis angewandt</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>tooltip Kratzer &amp; Sensorfehler</source>
        <translation>Kratzer und Sensorstaub entfernen: Korrekturkreise kopieren einen passenden Bildteil über die Störung</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Öffnet das Korrekturfenster mit dem aktuellen Ergebnis</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Korrekturen im Ergebnis an- oder ausschalten</translation>
    </message>
</context>
</TS>
