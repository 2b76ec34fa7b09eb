<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Bild einladen</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>Einzelbild laden</source>
        <translation>Load single image</translation>
    </message>
    <message>
        <source>Belichtungsreihe laden</source>
        <translation>Load exposure series</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Es können maximal %1 Bilder geladen werden.</source>
        <translation>At most %1 images can be loaded.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ladevorgang abgelehnt</source>
        <translation>Loading refused</translation>
    </message>
    <message>
        <source>Der Ladevorgang konnte nicht während des Batch ausgeführt werden.</source>
        <translation>The files could not be loaded while batch processing is running. They will be loaded when it has finished.</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Bild einladen</source>
        <translation>Loading picture</translation>
    </message>
</context>
</TS>
