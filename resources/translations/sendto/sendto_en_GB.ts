<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>MyImage</source>
        <translation>MyImage</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation>Save result image</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation>Preview mode! Recalculate?</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation>Preview mode! Recalculate for sending?</translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation>Preparing to save.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation>Not enough memory available.</translation>
    </message>
    <message>
        <source>App konnte nicht gestartet werden.</source>
        <translation>The application could not be started.</translation>
    </message>
    <message>
        <source>Der Ordner des Originalbilds ist nicht vorhanden oder enthält das Bild nicht mehr. Das Bild wird im Exportordner gespeichert.</source>
        <translation>The original picture's folder does not exist or no longer holds the picture. The picture is saved in the export folder.</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Bild speichern</source>
        <translation>Saving image</translation>
    </message>
</context>
</TS>
