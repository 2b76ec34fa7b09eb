<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Blitz</source>
        <translation>Éclair</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Énergie</translation>
    </message>
    <message>
        <source>Teilung</source>
        <translation>Ramification</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>Dynamik</source>
        <translation>Dynamique</translation>
    </message>
    <message>
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>Linsenreflexion</source>
        <translation>Reflet d’objectif</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>losange</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>rectangle</translation>
    </message>
    <message>
        <source>Strahlen</source>
        <translation>Rayons</translation>
    </message>
    <message>
        <source>viele</source>
        <translation>nombreux</translation>
    </message>
    <message>
        <source>Lichtschein</source>
        <translation>Halo lumineux</translation>
    </message>
    <message>
        <source>Regenbogen</source>
        <translation>Arc-en-ciel</translation>
    </message>
    <message>
        <source>Bogen links</source>
        <translation>Arc gauche</translation>
    </message>
    <message>
        <source>Bogen rechts</source>
        <translation>Arc droit</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>long</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>court</translation>
    </message>
    <message>
        <source>tooltip Energie</source>
        <translation>Règle « Énergie ».</translation>
    </message>
    <message>
        <source>tooltip Teilung</source>
        <translation>Règle « Ramification ».</translation>
    </message>
    <message>
        <source>tooltip Aura</source>
        <translation>Règle « Aura ».</translation>
    </message>
    <message>
        <source>tooltip Dynamik</source>
        <translation>Règle « Dynamique ».</translation>
    </message>
    <message>
        <source>tooltip Variation</source>
        <translation>Règle « Variation ».</translation>
    </message>
    <message>
        <source>tooltip Form</source>
        <translation>Règle « Forme ».</translation>
    </message>
    <message>
        <source>tooltip Strahlen</source>
        <translation>Règle « Rayons ».</translation>
    </message>
    <message>
        <source>tooltip Bogen links</source>
        <translation>Règle « Arc gauche ».</translation>
    </message>
    <message>
        <source>tooltip Bogen rechts</source>
        <translation>Règle « Arc droit ».</translation>
    </message>
</context>
</TS>
