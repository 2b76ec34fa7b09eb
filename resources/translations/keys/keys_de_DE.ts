<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>MyImage</source>
        <translation>MeinBild</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>MeinProjekt</translation>
    </message>
</context>
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>MyPreset</source>
        <translation>MeineVoreinstellung</translation>
    </message>
</context>
<context>
    <name>HDRStatisticWindow</name>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Statistikfenster schließen</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Zu diesem Wiederherstellungspunkt zurückkehren</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Diesen Wiederherstellungspunkt löschen</translation>
    </message>
</context>
</TS>
