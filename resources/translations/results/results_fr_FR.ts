<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Calcul du post-traitement</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Tonemapping</source>
        <translation>Mappage des tons</translation>
    </message>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>Développement RAW</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Zurücksetzen</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Einstellungen speichern</source>
        <translation>Enregistrer les réglages</translation>
    </message>
</context>
</TS>
