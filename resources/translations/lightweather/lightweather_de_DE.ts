<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>tooltip Energie</source>
        <translation>Stellt „Energie“ ein.</translation>
    </message>
    <message>
        <source>tooltip Teilung</source>
        <translation>Stellt „Teilung“ ein.</translation>
    </message>
    <message>
        <source>tooltip Aura</source>
        <translation>Stellt „Aura“ ein.</translation>
    </message>
    <message>
        <source>tooltip Dynamik</source>
        <translation>Stellt „Dynamik“ ein.</translation>
    </message>
    <message>
        <source>tooltip Variation</source>
        <translation>Stellt „Variation“ ein.</translation>
    </message>
    <message>
        <source>tooltip Form</source>
        <translation>Stellt „Form“ ein.</translation>
    </message>
    <message>
        <source>tooltip Strahlen</source>
        <translation>Stellt „Strahlen“ ein.</translation>
    </message>
    <message>
        <source>tooltip Bogen links</source>
        <translation>Stellt „Bogen links“ ein.</translation>
    </message>
    <message>
        <source>tooltip Bogen rechts</source>
        <translation>Stellt „Bogen rechts“ ein.</translation>
    </message>
</context>
</TS>
