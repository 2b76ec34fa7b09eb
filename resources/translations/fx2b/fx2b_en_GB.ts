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
        <source>tooltip FarbOffset</source>
        <translation>Sets “Colour offset”.</translation>
    </message>
</context>
</TS>
