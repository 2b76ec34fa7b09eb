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
        <source>Feuer</source>
        <translation>Feu</translation>
    </message>
    <message>
        <source>Rauch</source>
        <translation>Fumée</translation>
    </message>
    <message>
        <source>Flammen</source>
        <translation>Flammes</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Longueur</translation>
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
        <source>Hitze</source>
        <translation>Chaleur</translation>
    </message>
    <message>
        <source>heiß</source>
        <translation>chaud</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Vent</translation>
    </message>
    <message>
        <source>Kohäsion</source>
        <translation>Cohésion</translation>
    </message>
    <message>
        <source>LEER</source>
        <translation>VIDE</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>clair</translation>
    </message>
    <message>
        <source>Wirbel</source>
        <translation>Tourbillon</translation>
    </message>
    <message>
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>tooltip FarbOffset</source>
        <translation>Règle « Décalage de couleur ».</translation>
    </message>
    <message>
        <source>tooltip AR Fire Flammen</source>
        <translation>Règle « Flammes ».</translation>
    </message>
    <message>
        <source>tooltip AR Fire Länge</source>
        <translation>Règle « Longueur ».</translation>
    </message>
    <message>
        <source>tooltip AR Fire Hitze</source>
        <translation>Règle « Chaleur ».</translation>
    </message>
    <message>
        <source>tooltip AR Fire Aura</source>
        <translation>Règle « Aura ».</translation>
    </message>
    <message>
        <source>tooltip AR Fire Wind</source>
        <translation>Règle « Vent ».</translation>
    </message>
    <message>
        <source>tooltip AR Fire Kohäsion</source>
        <translation>Règle « Cohésion ».</translation>
    </message>
    <message>
        <source>tooltip AR Fire LEER</source>
        <translation>Non utilisé.</translation>
    </message>
    <message>
        <source>tooltip AR Fire Farbton</source>
        <translation>Règle « Teinte ».</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Glättung</source>
        <translation>Règle « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip AR Smoke LEER</source>
        <translation>Non utilisé.</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Dichte</source>
        <translation>Règle « Densité ».</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wind</source>
        <translation>Règle « Vent ».</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Kohäsion</source>
        <translation>Règle « Cohésion ».</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Wirbel</source>
        <translation>Règle « Tourbillon ».</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Zufall</source>
        <translation>Règle « Variation ».</translation>
    </message>
    <message>
        <source>tooltip AR Smoke Farbton</source>
        <translation>Règle « Teinte ».</translation>
    </message>
</context>
</TS>
