<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Dateiformat wird nicht unterstützt</source>
        <translation>File format not supported</translation>
    </message>
    <message>
        <source>Datei konnte nicht gelesen werden</source>
        <translation>File could not be read</translation>
    </message>
    <message>
        <source>%1 Datei(en) konnten nicht gelesen werden</source>
        <translation>%1 file(s) could not be read</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Please choose valid source &amp; target folders...</translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Choose source folder</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Searching the source folder for files.</translation>
    </message>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>The source folder contains no image files.</translation>
    </message>
    <message>
        <source>Order wird nach Belichtungsreihen durchsucht...</source>
        <translation>Searching the folder for exposure series...</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Previews der gefundenen Belichtungsreihen werden erzeugt...</source>
        <translation>Creating previews of the series found...</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Image search finished</translation>
    </message>
    <message>
        <source>Belichtungsreihen anpassen oder Berechnung starten</source>
        <translation>Adjust the exposure series or start processing</translation>
    </message>
    <message>
        <source>Bitte wählen Sie eine oder mehrere Dateien aus.</source>
        <translation>Please select one or more files.</translation>
    </message>
</context>
</TS>
