<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>Dateiformat wird nicht unterstützt</source>
        <translation>Dateiformat wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Datei konnte nicht gelesen werden</source>
        <translation>Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 Datei(en) konnten nicht gelesen werden</source>
        <translation>%1 Datei(en) konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Bitte gültigen Quell &amp; Zielordner wählen...</source>
        <translation>Bitte gültigen Quell &amp; Zielordner wählen...</translation>
    </message>
    <message>
        <source>Quellpfad auswählen</source>
        <translation>Quellpfad auswählen</translation>
    </message>
    <message>
        <source>Der Quellordner wird nach Dateien durchsucht.</source>
        <translation>Der Quellordner wird nach Dateien durchsucht.</translation>
    </message>
    <message>
        <source>Der Quellordner enthält keine Bilddateien.</source>
        <translation>Der Quellordner enthält keine Bilddateien.</translation>
    </message>
    <message>
        <source>Order wird nach Belichtungsreihen durchsucht...</source>
        <translation>Order wird nach Belichtungsreihen durchsucht...</translation>
    </message>
    <message>
        <source>Starten</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Previews der gefundenen Belichtungsreihen werden erzeugt...</source>
        <translation>Previews der gefundenen Belichtungsreihen werden erzeugt...</translation>
    </message>
    <message>
        <source>Bildersuche abgeschlossen</source>
        <translation>Bildersuche abgeschlossen</translation>
    </message>
    <message>
        <source>Belichtungsreihen anpassen oder Berechnung starten</source>
        <translation>Belichtungsreihen anpassen oder Berechnung starten</translation>
    </message>
    <message>
        <source>Bitte wählen Sie eine oder mehrere Dateien aus.</source>
        <translation>Bitte wählen Sie eine oder mehrere Dateien aus.</translation>
    </message>
</context>
</TS>
