<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Importierte Presets:</source>
        <translation>Imported presets:</translation>
    </message>
    <message>
        <source>Bereits vorhandene Presets:</source>
        <translation>Presets already present:</translation>
    </message>
    <message>
        <source>Inkompatible Presets:</source>
        <translation>Incompatible presets:</translation>
    </message>
    <message>
        <source>Fehlerhafte Presets:</source>
        <translation>Faulty presets:</translation>
    </message>
    <message>
        <source>Zu Addons gehörende Presets:</source>
        <translation>Presets belonging to add-ons:</translation>
    </message>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Preset import</translation>
    </message>
    <message>
        <source>Presets importieren</source>
        <translation>Import presets</translation>
    </message>
</context>
</TS>
