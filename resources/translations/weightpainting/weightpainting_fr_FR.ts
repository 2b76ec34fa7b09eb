<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>paintColorRedAct</source>
        <translation>Rouge : peindre le poids de l'exposition marquée en rouge</translation>
    </message>
    <message>
        <source>paintColorGreenAct</source>
        <translation>Vert : peindre le poids de l'exposition marquée en vert</translation>
    </message>
    <message>
        <source>paintColorBlueAct</source>
        <translation>Bleu : peindre le poids de l'exposition marquée en bleu</translation>
    </message>
    <message>
        <source>paintBrushAct</source>
        <translation>Pinceau : donner plus de poids à l'exposition choisie</translation>
    </message>
    <message>
        <source>paintSoftenAct</source>
        <translation>Adoucir : fondre en douceur les poids peints</translation>
    </message>
    <message>
        <source>paintFlatAct</source>
        <translation>Aplanir : remettre à zéro les poids peints sous le pinceau</translation>
    </message>
    <message>
        <source>paintStampAct</source>
        <translation>Tampon : donner en même temps moins de poids à toutes les autres expositions</translation>
    </message>
    <message>
        <source>paintEraseAct</source>
        <translation>Gomme : donner moins de poids à l'exposition choisie</translation>
    </message>
    <message>
        <source>paintSizeSmallAct</source>
        <translation>Petit pinceau</translation>
    </message>
    <message>
        <source>paintSizeSmallMediumAct</source>
        <translation>Pinceau petit à moyen</translation>
    </message>
    <message>
        <source>paintSizeMediumAct</source>
        <translation>Pinceau moyen</translation>
    </message>
    <message>
        <source>paintSizeMediumLargeAct</source>
        <translation>Pinceau moyen à grand</translation>
    </message>
    <message>
        <source>paintSizeLargeAct</source>
        <translation>Grand pinceau</translation>
    </message>
    <message>
        <source>paintFullDeGhostAct</source>
        <translation>Remplacer tous les poids par une correction automatique des images fantômes</translation>
    </message>
    <message>
        <source>paintFullEraseAct</source>
        <translation>Effacer tous les poids peints</translation>
    </message>
    <message>
        <source>painter Panorama Mode</source>
        <translation>Mode panorama : les traits passent d'un bord latéral à l'autre</translation>
    </message>
    <message>
        <source>Zeichenutensilien</source>
        <translation>Outils de dessin</translation>
    </message>
    <message>
        <source>Weightmaps löschen</source>
        <translation>Effacer les cartes de poids</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment effacer les poids actuels ?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur</source>
        <translation>Correction automatique des images fantômes</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und durch eine automatische Geisterbildkorrektur ersetzt werden?</source>
        <translation>Voulez-vous vraiment effacer les poids actuels et les remplacer par une correction automatique des images fantômes ?</translation>
    </message>
</context>
</TS>
