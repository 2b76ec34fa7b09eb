<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Sternenhimmel</source>
        <translation>Ciel étoilé</translation>
    </message>
    <message>
        <source>Himmelschärfe</source>
        <translation>Netteté du ciel</translation>
    </message>
    <message>
        <source>tooltip Himmelschärfe</source>
        <translation>Règle « Netteté du ciel ».</translation>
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
        <source>Mond</source>
        <translation>Lune</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>zunehmend</source>
        <translation>croissante</translation>
    </message>
    <message>
        <source>Neumond</source>
        <translation>nouvelle lune</translation>
    </message>
    <message>
        <source>tooltip Phase</source>
        <translation>Règle « Phase ».</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Polarlicht</source>
        <translation>Aurore polaire</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>tooltip Höhe</source>
        <translation>Règle « Hauteur ».</translation>
    </message>
    <message>
        <source>Fluktuation</source>
        <translation>Fluctuation</translation>
    </message>
    <message>
        <source>tooltip Fluktuation</source>
        <translation>Règle « Fluctuation ».</translation>
    </message>
    <message>
        <source>Variante</source>
        <translation>Variante</translation>
    </message>
    <message>
        <source>tooltip Variante</source>
        <translation>Règle « Variante ».</translation>
    </message>
</context>
</TS>
