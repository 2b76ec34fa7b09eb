<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Listenimport</source>
        <translation>List import</translation>
    </message>
    <message>
        <source>Die Listendatei ist größer als %1 MB: nur ihr Anfang wurde gelesen.</source>
        <translation>The list file is larger than %1 MB: only its beginning was read.</translation>
    </message>
    <message>
        <source>Bilder ohne Importordner oder außerhalb davon wurden nicht geladen: %1</source>
        <translation>Images without an import folder or outside it were not loaded: %1</translation>
    </message>
    <message>
        <source>Die Listendatei nennt kein Bild, das geladen werden kann.</source>
        <translation>The list file names no image that can be loaded.</translation>
    </message>
    <message>
        <source>Die Listendatei verwendet die Entität &quot;%1&quot; und wurde nicht gelesen.</source>
        <translation>The list file uses the entity &quot;%1&quot; and was not read.</translation>
    </message>
    <message>
        <source>Die Listendatei hat eine Dokumenttypdeklaration und wurde nicht gelesen.</source>
        <translation>The list file has a document type declaration and was not read.</translation>
    </message>
    <message>
        <source>Die Listendatei überschreitet in Zeile %1 die Grenzen des Lesers: nur, was davor steht, wurde gelesen.</source>
        <translation>The list file exceeds the reader&apos;s limits in line %1: only what comes before it was read.</translation>
    </message>
</context>
</TS>
