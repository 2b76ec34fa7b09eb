<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Spiegelung</source>
        <translation>Reflet</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Brouillard</translation>
    </message>
    <message>
        <source>flach</source>
        <translation>plat</translation>
    </message>
    <message>
        <source>Brechung</source>
        <translation>Réfraction</translation>
    </message>
    <message>
        <source>tooltip Brechung</source>
        <translation>Règle « Réfraction ».</translation>
    </message>
    <message>
        <source>Horizont</source>
        <translation>Horizon</translation>
    </message>
    <message>
        <source>tooltip Horizont</source>
        <translation>Règle « Horizon ».</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>tooltip Struktur</source>
        <translation>Règle « Structure ».</translation>
    </message>
</context>
</TS>
