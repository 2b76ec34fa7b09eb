<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Export exposure series</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird exportiert.</source>
        <translation>Exporting the exposure series.</translation>
    </message>
    <message>
        <source>Belichtungsreihe wird erzeugt.</source>
        <translation>Creating the exposure series.</translation>
    </message>
    <message>
        <source>Automatisch öffnen</source>
        <translation>Open automatically</translation>
    </message>
    <message>
        <source>Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?</source>
        <translation>Open the created exposure series in your external editor?</translation>
    </message>
    <message>
        <source>Die Belichtungsreihe hat keine Tiefenkarte.</source>
        <translation>The exposure series has no depth map.</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>Tiefenkarte wird gespeichert</source>
        <translation>Saving the depth map</translation>
    </message>
    <message>
        <source>Zu wenig Speicher für den VRML-Export verfügbar.</source>
        <translation>Not enough memory available for the VRML export.</translation>
    </message>
    <message>
        <source>Nicht genug RAM zum Speichern verfügbar.</source>
        <translation>Not enough RAM available for saving.</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Belichtungsreihe exportieren</source>
        <translation>Export exposure series</translation>
    </message>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Create exposure series</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Save depth map</translation>
    </message>
    <message>
        <source>VRML Export</source>
        <translation>VRML export</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Belichtungsreihe erzeugen</source>
        <translation>Create exposure series</translation>
    </message>
    <message>
        <source>Wie viele Belichtungen soll die Belichtungsreihe beinhalten?</source>
        <translation>How many exposures should the exposure series contain?</translation>
    </message>
    <message>
        <source>Drei (-2, 0 EV, +2)</source>
        <translation>Three (-2, 0 EV, +2)</translation>
    </message>
    <message>
        <source>Fünf (-2 .. 0 EV .. +2)</source>
        <translation>Five (-2 .. 0 EV .. +2)</translation>
    </message>
    <message>
        <source>Neun (-4 .. 0 EV .. +4)</source>
        <translation>Nine (-4 .. 0 EV .. +4)</translation>
    </message>
</context>
</TS>
