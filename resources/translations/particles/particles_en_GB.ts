<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Schnee</source>
        <translation>Snow</translation>
    </message>
    <message>
        <source>Luftblasen</source>
        <translation>Air bubbles</translation>
    </message>
    <message>
        <source>Seifenblasen</source>
        <translation>Soap bubbles</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>Bubble-Tea</source>
        <translation>Bubble tea</translation>
    </message>
    <message>
        <source>Emitter</source>
        <translation>Emitter</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>eng</source>
        <translation>narrow</translation>
    </message>
    <message>
        <source>weit</source>
        <translation>wide</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>short</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>long</translation>
    </message>
    <message>
        <source>tooltip Emitter</source>
        <translation>Sets “Emitter”.</translation>
    </message>
    <message>
        <source>tooltip Länge</source>
        <translation>Sets “Length”.</translation>
    </message>
    <message>
        <source>tooltip Richtung</source>
        <translation>Sets “Direction”.</translation>
    </message>
    <message>
        <source>tooltip Transparenz</source>
        <translation>Sets “Transparency”.</translation>
    </message>
    <message>
        <source>tooltip Raster</source>
        <translation>Sets “Grid”.</translation>
    </message>
    <message>
        <source>tooltip Struktur</source>
        <translation>Sets “Structure”.</translation>
    </message>
</context>
</TS>
