<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Der Addon-Ordner oder einer seiner Unterordner ist eine Verknüpfung. Aus Sicherheitsgründen wurde nichts importiert:</source>
        <translation>The add-on folder or one of its sub-folders is a link. For safety, nothing was imported:</translation>
    </message>
    <message>
        <source>Das Projekt enthält %1 Undo-Punkte; die neuesten %2 wurden übernommen</source>
        <translation>The project holds %1 undo points; the newest %2 were restored</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Dateinamen im Projekt enthielten Ordnerangaben; nur die Namen wurden übernommen</source>
        <translation>File names in the project held folder parts; only the names were kept</translation>
    </message>
    <message>
        <source>Das Projekt nennt kein Masterbild: ein Masterbild wurde gewählt</source>
        <translation>The project names no master image: a master image was chosen</translation>
    </message>
    <message>
        <source>Projekt konnte nicht geladen werden</source>
        <translation>The project could not be loaded</translation>
    </message>
</context>
<context>
    <name>CPostProcessing</name>
    <message>
        <source>Die Voreinstellung %1 ist keine Datei oder größer als %2 MB und wurde nicht geladen</source>
        <translation>The preset %1 is no file or larger than %2 MB and was not loaded</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Zu große Presets (mehr als %1 MB) oder keine Dateien:</source>
        <translation>Presets too large (over %1 MB) or no files:</translation>
    </message>
</context>
</TS>
