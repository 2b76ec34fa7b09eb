<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CCompareDockWidget</name>
    <message>
        <source>Compare Window</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>tooltip Compare Window Vertikal</source>
        <translation>Das Bild mit einer senkrechten Linie teilen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Das Bild mit einer waagerechten Linie teilen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Das Bild entlang der Diagonale von rechts oben nach links unten teilen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Das Bild entlang der Diagonale von links oben nach rechts unten teilen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Die beiden Bilder die Seiten tauschen lassen</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Bildpunkte der gewählten Helligkeit schraffiert markieren</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Welche Helligkeit markiert wird: nahe den beiden Schwellen, zwischen ihnen oder außerhalb</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Die beiden Griffe setzen die untere und obere Helligkeitsschwelle; ein Doppelklick setzt einen Griff zurück</translation>
    </message>
    <message>
        <source>HDR Compare Window Post Processing</source>
        <translation>Post Processing</translation>
    </message>
    <message>
        <source>HDR Compare Window Exposure Series</source>
        <translation>Belichtungsreihe</translation>
    </message>
</context>
</TS>
