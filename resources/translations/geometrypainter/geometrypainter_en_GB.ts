<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CGeometryPainter</name>
    <message>
        <source>Geometry Painter</source>
        <translation>Geometry editor</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Roundness</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Rhombus</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Weich</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>Scharf</source>
        <translation>Sharp</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Gering</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Delete all geometries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien wirklich gelöscht werden?</source>
        <translation>Do you really want to delete all geometries?</translation>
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
        <source>tooltip Geometry Window Exponent</source>
        <translation>Shape of the selected geometry: from a rhombus through an ellipse to a rectangle</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Sharpness</source>
        <translation>Edge of the selected geometry: fading softly or sharply bounded</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Intensity</source>
        <translation>Strength of the effect inside the selected geometry</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Reset</source>
        <translation>Delete all geometries of this effect</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Positive</source>
        <translation>Add a positive geometry: the effect applies inside it</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Add Negative</source>
        <translation>Add a negative geometry: the effect is taken away inside it</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert Selected</source>
        <translation>Invert the selected geometry (positive and negative swap)</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Duplicate Selected</source>
        <translation>Duplicate the selected geometry; the copy sits in the middle of the picture</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Delete Selected</source>
        <translation>Delete the selected geometry</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Invert All</source>
        <translation>Invert all geometries</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries None</source>
        <translation>Hand no geometry to the picture preview</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries Single</source>
        <translation>Hand only the active geometry to the picture preview</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Display Geometries All</source>
        <translation>Hand all geometries to the picture preview</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Next Geometry</source>
        <translation>Select the next geometry</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Select Previous Geometry</source>
        <translation>Select the previous geometry</translation>
    </message>
    <message>
        <source>tooltip Geometry Window Beenden</source>
        <translation>Close the editor; the geometries are kept</translation>
    </message>
</context>
</TS>
