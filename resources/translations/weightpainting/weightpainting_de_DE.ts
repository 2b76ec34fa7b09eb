<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>paintColorRedAct</source>
        <translation>Rot: Gewichtung der rot markierten Belichtung malen</translation>
    </message>
    <message>
        <source>paintColorGreenAct</source>
        <translation>Grün: Gewichtung der grün markierten Belichtung malen</translation>
    </message>
    <message>
        <source>paintColorBlueAct</source>
        <translation>Blau: Gewichtung der blau markierten Belichtung malen</translation>
    </message>
    <message>
        <source>paintBrushAct</source>
        <translation>Pinsel: die gewählte Belichtung stärker gewichten</translation>
    </message>
    <message>
        <source>paintSoftenAct</source>
        <translation>Weichzeichner: die gemalten Gewichte weich verlaufen lassen</translation>
    </message>
    <message>
        <source>paintFlatAct</source>
        <translation>Glätten: die gemalten Gewichte unter dem Pinsel zurücksetzen</translation>
    </message>
    <message>
        <source>paintStampAct</source>
        <translation>Stempel: zugleich alle anderen Belichtungen schwächer gewichten</translation>
    </message>
    <message>
        <source>paintEraseAct</source>
        <translation>Radierer: die gewählte Belichtung schwächer gewichten</translation>
    </message>
    <message>
        <source>paintSizeSmallAct</source>
        <translation>Pinselgröße klein</translation>
    </message>
    <message>
        <source>paintSizeSmallMediumAct</source>
        <translation>Pinselgröße klein bis mittel</translation>
    </message>
    <message>
        <source>paintSizeMediumAct</source>
        <translation>Pinselgröße mittel</translation>
    </message>
    <message>
        <source>paintSizeMediumLargeAct</source>
        <translation>Pinselgröße mittel bis groß</translation>
    </message>
    <message>
        <source>paintSizeLargeAct</source>
        <translation>Pinselgröße groß</translation>
    </message>
    <message>
        <source>paintFullDeGhostAct</source>
        <translation>Alle Gewichte durch eine automatische Geisterbildkorrektur ersetzen</translation>
    </message>
    <message>
        <source>paintFullEraseAct</source>
        <translation>Alle gemalten Gewichte löschen</translation>
    </message>
    <message>
        <source>painter Panorama Mode</source>
        <translation>Panoramamodus: Pinselstriche laufen über den linken und rechten Rand</translation>
    </message>
    <message>
        <source>Zeichenutensilien</source>
        <translation>Zeichenutensilien</translation>
    </message>
    <message>
        <source>Weightmaps löschen</source>
        <translation>Weightmaps löschen</translation>
    </message>
</context>
</TS>
