<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CRawModule</name>
    <message>
        <source>Raw Adjust Window</source>
        <translation>Raw Adjust Window</translation>
    </message>
    <message>
        <source>Unbearbeitet</source>
        <translation>Unedited</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Defaults</source>
        <translation>Reset every value to its default</translation>
    </message>
    <message>
        <source>Anwenden</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Anwenden</source>
        <translation>Apply the settings to every picture of the exposure series and close the window</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Schließen</source>
        <translation>Close the window without changing the pictures</translation>
    </message>
</context>
<context>
    <name>CRawModuleControls</name>
    <message>
        <source>Weißabgleich</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>Entrauschen / Schärfen</source>
        <translation>Denoise / sharpen</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Colour balance</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Verzeichnung</source>
        <translation>Distortion</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Automatisch einpassen</source>
        <translation>Fit automatically</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window DistortionAutofit</source>
        <translation>Enlarge the corrected picture automatically so that no empty borders remain</translation>
    </message>
    <message>
        <source>360-Grad Panorama-Modus</source>
        <translation>360-degree panorama mode</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window PanoramaMode</source>
        <translation>Treat the pictures as a 360-degree panorama: the left and right edges join</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Pipette</source>
        <translation>Pick the colour of a neutral area of the picture with the pipette</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen</source>
        <translation>Reset the white-balance colour</translation>
    </message>
</context>
<context>
    <name>CRawModuleExposure</name>
    <message>
        <source>Masterbild</source>
        <translation>Master picture</translation>
    </message>
</context>
<context>
    <name>CRawModuleOptions</name>
    <message>
        <source>tooltip Raw Adjust Window Preview Mode</source>
        <translation>Preview mode: compute the preview from the reduced picture (fast); off: at full resolution</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Smooth Transform</source>
        <translation>Show the picture smoothly scaled</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Zoom</source>
        <translation>Magnification of the image view</translation>
    </message>
</context>
<context>
    <name>CRawModuleSelector</name>
    <message>
        <source>tooltip Raw Adjust Window Category Selector All</source>
        <translation>Show all groups</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Category Selector %1</source>
        <translation>Show only the group “%1”</translation>
    </message>
</context>
<context>
    <name>CRawModuleTopControls</name>
    <message>
        <source>tooltip Raw Adjust Window Grid</source>
        <translation>Lay a grid over the picture</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Grid Size</source>
        <translation>Size of the grid cells</translation>
    </message>
</context>
</TS>
