<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Bilddaten werden gedreht</source>
        <translation>Rotation des données d'image</translation>
    </message>
    <message>
        <source>Bilddaten werden gespiegelt</source>
        <translation>Symétrie des données d'image</translation>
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
        <translation>Mémoire insuffisante pour l'image empilée</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für die Bildverrechnung</source>
        <translation>Mémoire insuffisante pour le calcul de l'image</translation>
    </message>
    <message>
        <source>gestapeltes Bild speichern</source>
        <translation>Enregistrer l'image empilée</translation>
    </message>
    <message>
        <source>Das gestapelte Bild konnte nicht gespeichert werden:</source>
        <translation>L'image empilée n'a pas pu être enregistrée :</translation>
    </message>
    <message>
        <source>Gestapeltes Bild einladen</source>
        <translation>Charger l'image empilée</translation>
    </message>
    <message>
        <source>Wollen Sie das gestapelte Ergebnisbild einladen?</source>
        <translation>Voulez-vous charger l'image empilée ?</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Bildsequenz stapeln</source>
        <translation>Empiler une séquence d'images</translation>
    </message>
    <message>
        <source>Welche Art von Bildern wollen Sie stapeln?</source>
        <translation>Quel type d'images voulez-vous empiler ?</translation>
    </message>
    <message>
        <source>Lightframes</source>
        <translation>Images de lumière</translation>
    </message>
    <message>
        <source>Darkframes</source>
        <translation>Images de noir</translation>
    </message>
    <message>
        <source>Flatframes</source>
        <translation>Images de plage uniforme</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Bildsequenz Stapeln</source>
        <translation>Empilement de la séquence d'images</translation>
    </message>
</context>
</TS>
