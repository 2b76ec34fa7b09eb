<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME</source>
        <translation>HDR Tessaly 3</translation>
    </message>
    <message>
        <source>VERSION_VIREO</source>
        <translation>Studio</translation>
    </message>
    <message>
        <source>V3.34.02375</source>
        <translation>V3.34.02375</translation>
    </message>
</context>
<context>
    <name>CMissingOperatorReport</name>
    <message>
        <source>Noch nicht verfügbare Operatoren wurden ausgelassen: %1</source>
        <translation>Des opérateurs pas encore disponibles ont été ignorés : %1</translation>
    </message>
</context>
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Die HDR-Erzeugung ist fehlgeschlagen (Fehler %1).</source>
        <translation>La création de l’image HDR a échoué (erreur %1).</translation>
    </message>
</context>
</TS>
