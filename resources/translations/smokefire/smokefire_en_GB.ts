<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Mandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>wenig</source>
        <translation>few</translation>
    </message>
    <message>
        <source>viel</source>
        <translation>many</translation>
    </message>
    <message>
        <source>FarbOffset</source>
        <translation>Colour offset</translation>
    </message>
    <message>
        <source>Feuer</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>Rauch</source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>Flammen</source>
        <translation>Flames</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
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
        <source>Hitze</source>
        <translation>Heat</translation>
    </message>
    <message>
        <source>heiß</source>
        <translation>hot</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Kohäsion</source>
        <translation>Cohesion</translation>
    </message>
    <message>
        <source>LEER</source>
        <translation>EMPTY</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>Wirbel</source>
        <translation>Swirl</translation>
    </message>
    <message>
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>tooltip FarbOffset</source>
        <translation>Sets “Colour offset”.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Flammen</source>
        <translation>Sets “Flames”.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Länge</source>
        <translation>Sets “Length”.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Hitze</source>
        <translation>Sets “Heat”.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Aura</source>
        <translation>Sets “Aura”.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Wind</source>
        <translation>Sets “Wind”.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Kohäsion</source>
        <translation>Sets “Cohesion”.</translation>
    </message>
    <message>
        <source>tooltip AR Fire LEER</source>
        <translation>Not used.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Farbton</source>
        <translation>Sets “Hue”.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Glättung</source>
        <translation>Sets “Smoothing”.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke LEER</source>
        <translation>Not used.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Dichte</source>
        <translation>Sets “Density”.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wind</source>
        <translation>Sets “Wind”.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Kohäsion</source>
        <translation>Sets “Cohesion”.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wirbel</source>
        <translation>Sets “Swirl”.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Zufall</source>
        <translation>Sets “Variation”.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Farbton</source>
        <translation>Sets “Hue”.</translation>
    </message>
</context>
</TS>
