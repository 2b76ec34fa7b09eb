<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Der Importordner ist kein absoluter Pfad und wurde abgelehnt: &quot;%1&quot;</source>
        <translation>The import folder is not an absolute path and was refused: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Nur die erste Angabe vor den Bildern zählt; nicht beachtet: %1</source>
        <translation>Only the first entry before the images counts; ignored: %1</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Nicht aufgenommene Operatoren des Katalogs: %1 (%2)</source>
        <translation>Operators of the catalogue that were not added: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Das Bild hat überall denselben Wert und zeigt keinen Kontrast</source>
        <translation>The image has the same value everywhere and shows no contrast</translation>
    </message>
</context>
</TS>
