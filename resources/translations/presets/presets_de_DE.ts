<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>natural</source>
        <translation>Natürlich</translation>
    </message>
    <message>
        <source>surreal</source>
        <translation>Surreal</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>Landschaft</translation>
    </message>
    <message>
        <source>architecture</source>
        <translation>Architektur</translation>
    </message>
    <message>
        <source>monochrome</source>
        <translation>Monochrom</translation>
    </message>
    <message>
        <source>artistic</source>
        <translation>Künstlerisch</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>tooltip Votreinstellungen kombinieren</source>
        <translation>Zwei Voreinstellungen zu einer neuen kombinieren.</translation>
    </message>
    <message>
        <source>Tooltip Preset Import</source>
        <translation>Voreinstellungsdateien zu den eigenen Voreinstellungen importieren.</translation>
    </message>
    <message>
        <source>Tooltip Preset Export</source>
        <translation>Die gewählte Voreinstellung in eine Datei exportieren.</translation>
    </message>
    <message>
        <source>Tooltip Shop</source>
        <translation>Die Webseite mit weiteren Voreinstellungen und Addons öffnen.</translation>
    </message>
    <message>
        <source>Tooltip PP Preset Suchfilter</source>
        <translation>Voreinstellungen nach Name und Suchbegriff durchsuchen.</translation>
    </message>
    <message>
        <source>Tooltip PP Preset SearchTag Combobox</source>
        <translation>Einen Suchbegriff wählen.</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox</source>
        <translation>Ein Klick auf das Bild wendet die Voreinstellung an.</translation>
    </message>
    <message>
        <source>SearchTag Benutzer</source>
        <translation>Eigene Suche</translation>
    </message>
    <message>
        <source>SearchTag leer</source>
        <translation>Alle Suchbegriffe</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget</source>
        <translation>&lt;h3&gt;Voreinstellungen&lt;/h3&gt;&lt;p&gt;Jede Kachel zeigt das aktuelle Bild mit einer Voreinstellung. Ein Klick auf ein Bild wendet seine Voreinstellung an; Kategorien, Favouriten und das Suchfeld grenzen die Liste ein.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget PresetCombiner</source>
        <translation>&lt;p&gt;Kombinieren mischt zwei Voreinstellungen zu einer neuen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget PresetImportExport</source>
        <translation>&lt;p&gt;Der Import fügt Voreinstellungsdateien den eigenen hinzu; der Export schreibt die gewählte Voreinstellung in eine Datei.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
