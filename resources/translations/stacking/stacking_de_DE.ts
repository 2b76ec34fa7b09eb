<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Bilddaten werden gedreht</translation>
    </message>
    <message>
        <source>Bilddaten werden gespiegelt</source>
        <translation>Bilddaten werden gespiegelt</translation>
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
        <translation>Nicht genug Speicher für das Stacking-Ergebnisbild</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Bildverrechnung</source>
        <translation>Nicht genug Speicher für die Bildverrechnung</translation>
    </message>
    <message>
        <source>gestapeltes Bild speichern</source>
        <translation>gestapeltes Bild speichern</translation>
    </message>
    <message>
        <source>Das gestapelte Bild konnte nicht gespeichert werden:</source>
        <translation>Das gestapelte Bild konnte nicht gespeichert werden:</translation>
    </message>
    <message>
        <source>Gestapeltes Bild einladen</source>
        <translation>Gestapeltes Bild einladen</translation>
    </message>
    <message>
        <source>Wollen Sie das gestapelte Ergebnisbild einladen?</source>
        <translation>Wollen Sie das gestapelte Ergebnisbild einladen?</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Bildsequenz stapeln</source>
        <translation>Bildsequenz stapeln</translation>
    </message>
    <message>
        <source>Welche Art von Bildern wollen Sie stapeln?</source>
        <translation>Welche Art von Bildern wollen Sie stapeln?</translation>
    </message>
    <message>
        <source>Lightframes</source>
        <translation>Lightframes</translation>
    </message>
    <message>
        <source>Darkframes</source>
        <translation>Darkframes</translation>
    </message>
    <message>
        <source>Flatframes</source>
        <translation>Flatframes</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Bildsequenz Stapeln</source>
        <translation>Bildsequenz Stapeln</translation>
    </message>
</context>
</TS>
