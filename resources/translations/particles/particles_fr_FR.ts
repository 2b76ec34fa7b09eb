<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Schnee</source>
        <translation>Neige</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Bulles d’air</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Bulles de savon</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Pluie</translation>
    </message>
    <message>
        <source>Bubble-Tea</source>
        <translation>Bubble tea</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Émetteur</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Trame</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>eng</source>
        <translation>étroit</translation>
    </message>
    <message>
        <source>weit</source>
        <translation>large</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>court</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>long</translation>
    </message>
    <message>
        <source>tooltip Emitter</source>
        <translation>Règle « Émetteur ».</translation>
    </message>
    <message>
        <source>tooltip Länge</source>
        <translation>Règle « Longueur ».</translation>
    </message>
    <message>
        <source>tooltip Richtung</source>
        <translation>Règle « Direction ».</translation>
    </message>
    <message>
        <source>tooltip Transparenz</source>
        <translation>Règle « Transparence ».</translation>
    </message>
    <message>
        <source>tooltip Raster</source>
        <translation>Règle « Trame ».</translation>
    </message>
    <message>
        <source>tooltip Struktur</source>
        <translation>Règle « Structure ».</translation>
    </message>
</context>
</TS>
