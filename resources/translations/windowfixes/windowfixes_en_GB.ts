<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>CLoadThread</name>
    <message>
        <source>Die Bilddatei ist beschädigt oder unvollständig und wird nicht geladen.</source>
        <translation>The image file is damaged or incomplete and is not loaded.</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Anderes Seitenverhältnis als das erste Bild (%1 × %2 statt %3 × %4): das Bild wird verzerrt angepasst.</source>
        <translation>Aspect ratio differs from the first image (%1 × %2 instead of %3 × %4): the image is stretched to fit.</translation>
    </message>
</context>
<context>
    <name>HDRLegacyFolders</name>
    <message>
        <source>Programmordner verschieben</source>
        <translation>Move program folders</translation>
    </message>
    <message>
        <source>Eine frühere Version hat ihre Ordner direkt im persönlichen Ordner angelegt:
%1

Sollen sie in den Datenordner %2 verschoben werden? Bei &quot;Nein&quot; bleiben sie, wo sie sind, und werden weiter benutzt.</source>
        <translation>An earlier version created its folders directly in your home folder:
%1

Move them to the data folder %2? With &quot;No&quot; they stay where they are and remain in use.</translation>
    </message>
    <message>
        <source>Die Ordner konnten nicht verschoben werden; sie bleiben, wo sie sind:
%1</source>
        <translation>The folders could not be moved; they stay where they are:
%1</translation>
    </message>
</context>
</TS>
