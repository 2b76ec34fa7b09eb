<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="de_DE">
<context>
    <name>Program</name>
    <message>
        <source>Programm</source>
        <translation>Program it_IT</translation>
    </message>
</context>
</TS>
