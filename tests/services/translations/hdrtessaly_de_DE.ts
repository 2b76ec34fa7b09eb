<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME</source>
        <translation>Test de_DE</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program de_DE</translation>
    </message>
</context>
</TS>
