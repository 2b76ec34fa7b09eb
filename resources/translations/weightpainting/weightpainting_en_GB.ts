<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>paintColorRedAct</source>
        <translation>Red: paint the weight of the exposure marked red</translation>
    </message>
    <message>
        <source>paintColorGreenAct</source>
        <translation>Green: paint the weight of the exposure marked green</translation>
    </message>
    <message>
        <source>paintColorBlueAct</source>
        <translation>Blue: paint the weight of the exposure marked blue</translation>
    </message>
    <message>
        <source>paintBrushAct</source>
        <translation>Brush: give the chosen exposure more weight</translation>
    </message>
    <message>
        <source>paintSoftenAct</source>
        <translation>Soften: let the painted weights blend smoothly</translation>
    </message>
    <message>
        <source>paintFlatAct</source>
        <translation>Flatten: reset the painted weights under the brush</translation>
    </message>
    <message>
        <source>paintStampAct</source>
        <translation>Stamp: give every other exposure less weight at the same time</translation>
    </message>
    <message>
        <source>paintEraseAct</source>
        <translation>Eraser: give the chosen exposure less weight</translation>
    </message>
    <message>
        <source>paintSizeSmallAct</source>
        <translation>Small brush</translation>
    </message>
    <message>
        <source>paintSizeSmallMediumAct</source>
        <translation>Small to medium brush</translation>
    </message>
    <message>
        <source>paintSizeMediumAct</source>
        <translation>Medium brush</translation>
    </message>
    <message>
        <source>paintSizeMediumLargeAct</source>
        <translation>Medium to large brush</translation>
    </message>
    <message>
        <source>paintSizeLargeAct</source>
        <translation>Large brush</translation>
    </message>
    <message>
        <source>paintFullDeGhostAct</source>
        <translation>Replace all weights by an automatic ghost removal</translation>
    </message>
    <message>
        <source>paintFullEraseAct</source>
        <translation>Delete all painted weights</translation>
    </message>
    <message>
        <source>painter Panorama Mode</source>
        <translation>Panorama mode: strokes wrap around the left and right edges</translation>
    </message>
    <message>
        <source>Zeichenutensilien</source>
        <translation>Painting tools</translation>
    </message>
    <message>
        <source>Weightmaps löschen</source>
        <translation>Delete weight maps</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht werden?</source>
        <translation>Do you really want to delete the current weights?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur</source>
        <translation>Automatic ghost removal</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und durch eine automatische Geisterbildkorrektur ersetzt werden?</source>
        <translation>Do you really want to delete the current weights and replace them by an automatic ghost removal?</translation>
    </message>
</context>
</TS>
