<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Spiegelung</source>
        <translation>Reflection</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>flach</source>
        <translation>flat</translation>
    </message>
    <message>
        <source>Brechung</source>
        <translation>Refraction</translation>
    </message>
    <message>
        <source>tooltip Brechung</source>
        <translation>Sets “Refraction”.</translation>
    </message>
    <message>
        <source>Horizont</source>
        <translation>Horizon</translation>
    </message>
    <message>
        <source>tooltip Horizont</source>
        <translation>Sets “Horizon”.</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>tooltip Struktur</source>
        <translation>Sets “Structure”.</translation>
    </message>
</context>
</TS>
