<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Sternenhimmel</source>
        <translation>Starry sky</translation>
    </message>
    <message>
        <source>Himmelschärfe</source>
        <translation>Sky sharpness</translation>
    </message>
    <message>
        <source>tooltip Himmelschärfe</source>
        <translation>Sets “Sky sharpness”.</translation>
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
        <source>Mond</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>zunehmend</source>
        <translation>waxing</translation>
    </message>
    <message>
        <source>Neumond</source>
        <translation>new moon</translation>
    </message>
    <message>
        <source>tooltip Phase</source>
        <translation>Sets “Phase”.</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Polarlicht</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>tooltip Höhe</source>
        <translation>Sets “Height”.</translation>
    </message>
    <message>
        <source>Fluktuation</source>
        <translation>Fluctuation</translation>
    </message>
    <message>
        <source>tooltip Fluktuation</source>
        <translation>Sets “Fluctuation”.</translation>
    </message>
    <message>
        <source>Variante</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>tooltip Variante</source>
        <translation>Sets “Variant”.</translation>
    </message>
</context>
</TS>
