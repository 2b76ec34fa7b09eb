<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Mandelbrot</source>
        <translation>Mandelbrot</translation>
    </message>
    <message>
        <source>wenig</source>
        <translation>peu</translation>
    </message>
    <message>
        <source>viel</source>
        <translation>beaucoup</translation>
    </message>
    <message>
        <source>FarbOffset</source>
        <translation>Décalage de couleur</translation>
    </message>
    <message>
        <source>tooltip FarbOffset</source>
        <translation>Règle « Décalage de couleur ».</translation>
    </message>
</context>
</TS>
