<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME</source>
        <translation>Test fr_FR</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program fr_FR</translation>
    </message>
</context>
</TS>
