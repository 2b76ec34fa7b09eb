<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Turning the picture data</translation>
    </message>
    <message>
        <source>Bilddaten werden gespiegelt</source>
        <translation>Mirroring the picture data</translation>
    </message>
    <message>
        <source>Masterlight</source>
        <translation>Masterlight</translation>
    </message>
    <message>
        <source>Masterdark</source>
        <translation>Masterdark</translation>
    </message>
    <message>
        <source>Masterflat</source>
        <translation>Masterflat</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für das Stacking-Ergebnisbild</source>
        <translation>Not enough memory for the stacked result</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Bildverrechnung</source>
        <translation>Not enough memory to add the picture</translation>
    </message>
    <message>
        <source>gestapeltes Bild speichern</source>
        <translation>Save stacked picture</translation>
    </message>
    <message>
        <source>Das gestapelte Bild konnte nicht gespeichert werden:</source>
        <translation>The stacked picture could not be saved:</translation>
    </message>
    <message>
        <source>Gestapeltes Bild einladen</source>
        <translation>Load stacked picture</translation>
    </message>
    <message>
        <source>Wollen Sie das gestapelte Ergebnisbild einladen?</source>
        <translation>Do you want to load the stacked picture?</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Bildsequenz stapeln</source>
        <translation>Stack a picture sequence</translation>
    </message>
    <message>
        <source>Welche Art von Bildern wollen Sie stapeln?</source>
        <translation>What kind of pictures do you want to stack?</translation>
    </message>
    <message>
        <source>Lightframes</source>
        <translation>Light frames</translation>
    </message>
    <message>
        <source>Darkframes</source>
        <translation>Dark frames</translation>
    </message>
    <message>
        <source>Flatframes</source>
        <translation>Flat frames</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Bildsequenz Stapeln</source>
        <translation>Stacking picture sequence</translation>
    </message>
</context>
</TS>
