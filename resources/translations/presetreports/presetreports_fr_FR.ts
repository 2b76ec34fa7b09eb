<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Importierte Presets:</source>
        <translation>Préréglages importés :</translation>
    </message>
    <message>
        <source>Bereits vorhandene Presets:</source>
        <translation>Préréglages déjà présents :</translation>
    </message>
    <message>
        <source>Inkompatible Presets:</source>
        <translation>Préréglages incompatibles :</translation>
    </message>
    <message>
        <source>Fehlerhafte Presets:</source>
        <translation>Préréglages défectueux :</translation>
    </message>
    <message>
        <source>Zu Addons gehörende Presets:</source>
        <translation>Préréglages appartenant à des modules complémentaires :</translation>
    </message>
    <message>
        <source>Preset Import Messagetitle</source>
        <translation>Importation de préréglages</translation>
    </message>
    <message>
        <source>Presets importieren</source>
        <translation>Importer des préréglages</translation>
    </message>
</context>
</TS>
