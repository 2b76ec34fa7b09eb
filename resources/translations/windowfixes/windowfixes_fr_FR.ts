<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>CLoadThread</name>
    <message>
        <source>Die Bilddatei ist beschädigt oder unvollständig und wird nicht geladen.</source>
        <translation>Le fichier image est endommagé ou incomplet ; il n’est pas chargé.</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Anderes Seitenverhältnis als das erste Bild (%1 × %2 statt %3 × %4): das Bild wird verzerrt angepasst.</source>
        <translation>Format différent de la première image (%1 × %2 au lieu de %3 × %4) : l’image est déformée pour s’y adapter.</translation>
    </message>
</context>
<context>
    <name>HDRLegacyFolders</name>
    <message>
        <source>Programmordner verschieben</source>
        <translation>Déplacer les dossiers du programme</translation>
    </message>
    <message>
        <source>Eine frühere Version hat ihre Ordner direkt im persönlichen Ordner angelegt:
%1

Sollen sie in den Datenordner %2 verschoben werden? Bei &quot;Nein&quot; bleiben sie, wo sie sind, und werden weiter benutzt.</source>
        <translation>Une version précédente a créé ses dossiers directement dans votre dossier personnel :
%1

Les déplacer dans le dossier de données %2 ? Avec « Non », ils restent où ils sont et continuent d’être utilisés.</translation>
    </message>
    <message>
        <source>Die Ordner konnten nicht verschoben werden; sie bleiben, wo sie sind:
%1</source>
        <translation>Les dossiers n’ont pas pu être déplacés ; ils restent où ils sont :
%1</translation>
    </message>
</context>
</TS>
