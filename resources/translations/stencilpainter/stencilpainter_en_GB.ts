<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CStencilPainter</name>
    <message>
        <source>Stencil Painter</source>
        <translation>Stencil editor</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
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
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Selektierter Bereich</source>
        <translation>Selected area</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Korrektureinheiten</source>
        <translation>Corrections</translation>
    </message>
    <message>
        <source>Alle Korrekturen löschen</source>
        <translation>Delete all corrections</translation>
    </message>
    <message>
        <source>Sollen alle Korrekturen wirklich gelöscht werden?</source>
        <translation>Do you really want to delete all corrections?</translation>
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
        <source>tooltip Stencil Window Zoom</source>
        <translation>Magnification of the picture: left the whole picture, right ten screen pixels per picture pixel. Corrections can be placed only from a certain magnification on.</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Variation</source>
        <translation>Variation view: shows where the picture has structure and reveals dust and scratches in smooth areas</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Variation Intensity</source>
        <translation>Strength of the variation view</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Active</source>
        <translation>Switch the corrections in the picture on or off (before/after)</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Show Sources</source>
        <translation>Show the source circles of all corrections, not only those of the selected one</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Recalc All</source>
        <translation>Search the best source again for every correction with an automatic source</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete All</source>
        <translation>Delete all corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil</source>
        <translation>New correction: the next click into the picture places it</translation>
    </message>
    <message>
        <source>tooltip Stencil Window New Stencil Size</source>
        <translation>Size of new corrections</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Stencil Size</source>
        <translation>Size of the selected correction; it then searches a new source</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Best Match</source>
        <translation>Search the best source for the selected correction automatically again</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Delete</source>
        <translation>Delete the selected correction</translation>
    </message>
    <message>
        <source>tooltip Stencil Window Finish</source>
        <translation>Close the window; the corrections are kept and applied to the result</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Neuberechnung</source>
        <translation>Recalculation</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Kratzer/Sensorverunreinigungen</source>
        <translation>Scratches/sensor dust</translation>
    </message>
    <message>
        <source>Korrekturfenster Öffnen</source>
        <translation>Open correction window</translation>
    </message>
    <message>
        <source>tooltip Kratzer &amp; Sensorfehler</source>
        <translation>Remove scratches and sensor dust: correction circles copy a matching part of the picture over the flaw</translation>
    </message>
    <message>
        <source>tooltip Korrekturfenster Öffnen</source>
        <translation>Opens the correction window on the current result</translation>
    </message>
    <message>
        <source>tooltip Stencil an/aus</source>
        <translation>Switch the corrections in the result on or off</translation>
    </message>
</context>
</TS>
