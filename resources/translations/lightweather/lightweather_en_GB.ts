<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Blitz</source>
        <translation>Lightning</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>Teilung</source>
        <translation>Forking</translation>
    </message>
    <message>
        <source>Aura</source>
        <translation>Aura</translation>
    </message>
    <message>
        <source>Dynamik</source>
        <translation>Dynamics</translation>
    </message>
    <message>
        <source>Variation</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>Linsenreflexion</source>
        <translation>Lens flare</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>diamond</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>rectangle</translation>
    </message>
    <message>
        <source>Strahlen</source>
        <translation>Rays</translation>
    </message>
    <message>
        <source>viele</source>
        <translation>many</translation>
    </message>
    <message>
        <source>Lichtschein</source>
        <translation>Lens glow</translation>
    </message>
    <message>
        <source>Regenbogen</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>Bogen links</source>
        <translation>Arc left</translation>
    </message>
    <message>
        <source>Bogen rechts</source>
        <translation>Arc right</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>long</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>short</translation>
    </message>
    <message>
        <source>tooltip Energie</source>
        <translation>Sets “Energy”.</translation>
    </message>
    <message>
        <source>tooltip Teilung</source>
        <translation>Sets “Forking”.</translation>
    </message>
    <message>
        <source>tooltip Aura</source>
        <translation>Sets “Aura”.</translation>
    </message>
    <message>
        <source>tooltip Dynamik</source>
        <translation>Sets “Dynamics”.</translation>
    </message>
    <message>
        <source>tooltip Variation</source>
        <translation>Sets “Variation”.</translation>
    </message>
    <message>
        <source>tooltip Form</source>
        <translation>Sets “Shape”.</translation>
    </message>
    <message>
        <source>tooltip Strahlen</source>
        <translation>Sets “Rays”.</translation>
    </message>
    <message>
        <source>tooltip Bogen links</source>
        <translation>Sets “Arc left”.</translation>
    </message>
    <message>
        <source>tooltip Bogen rechts</source>
        <translation>Sets “Arc right”.</translation>
    </message>
</context>
</TS>
